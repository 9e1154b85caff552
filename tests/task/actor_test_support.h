/*
 * Shared helpers for the actor tests: ScriptedRandom feeds the actor a fixed list of draws and
 * counts how many were taken, and Action builds a GxActionParam whose full time is still left.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "task/gx_task_actor.h"

namespace actortest {

// Hands out a fixed sequence of values, then zeros.
class ScriptedRandom : public GxActorRandomSource {
public:
    ScriptedRandom(std::initializer_list<GxS32> values) : m_Values(values) {}
    // Once the list is used up it returns 0 and m_Next stops growing, so Drawn never exceeds the
    // number of scripted values.
    GxS32 NextRandom() override { return m_Next < m_Values.size() ? m_Values[m_Next++] : 0; }
    size_t Drawn() const { return m_Next; }

private:
    std::vector<GxS32> m_Values;
    size_t m_Next = 0;
};

inline GxActionParam Action(GxS32 type, GxS32 timeMs, GxVector4 end = {},
                            GxU32 interMode = GX_INTER_LINEAR) {
    GxActionParam action;
    action.m_ActionType = type;
    action.m_TimeLeft = timeMs;
    action.m_TimeTotal = timeMs;
    action.m_End = end;
    action.m_InterMode = interMode;
    return action;
}

}  // namespace actortest
