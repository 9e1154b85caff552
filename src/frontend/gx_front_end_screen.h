#pragma once

#include "frontend/gx_front_end_host.h"
#include "task/gx_seq_base.h"

class GxTaskLayer;
class GxTaskUIBase;

// The common skeleton of a front-end screen: "$ROOT:<name>" under the sequence, the widget
// folder "$UI:<name>" and the background layer "$BGLAYER:<name>" (behind, Z -10) under it;
// the sequence takes UI events.
class GxFrontEndScreen : public GxSeqTransitBase {
public:
    GxFrontEndScreen(GxTaskBase* root, const GxString& name);

    GxTaskFolder* GetUIFolder() const { return m_UI; }
    GxTaskLayer* GetBackgroundLayer() const { return m_Background; }
    // A widget of the screen's UI folder by local name; null when there is none.
    GxTaskUIBase* Widget(const GxString& localName, GxS32 localIndex = 0) const;
    // A screen changes through its widgets, its background layer and its events: at rest
    // outside its transition.
    GxS64 GetNextChangeDelay() const override { return TransitionNextChangeDelay(); }

protected:
    // The widgets of the UI layout table for "$UI:<name>".
    void BuildWidgetsFromTable();
    // Requests the change; a missing sequence is logged by the task manager.
    bool ChangeTo(const GxString& name);
    // The push sound of buttons (kind flag 0x80).
    static void PlayPushSound(const GxUIEvent& event);
    static GxFrontEndHost& Host() { return gx::GetFrontEndHost(); }
    static GxString LocalNameOf(const GxUIEvent& event);

private:
    GxTaskFolder* m_Root = nullptr;
    GxTaskFolder* m_UI = nullptr;
    GxTaskLayer* m_Background = nullptr;
};
