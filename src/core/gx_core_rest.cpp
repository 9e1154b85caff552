// Redraw only on change: the main loop's rest between frames (see docs/redraw.md).
#include <algorithm>

#include "core/gx_core.h"
#include "core/gx_thread_manage.h"
#include "platform/gx_clock.h"
#include "platform/gx_window.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"

namespace {

// A resting pass returns after this long at most, so the loop keeps the sound serviced and
// notices work handed over by other threads; a virtual clock jumps by it.
constexpr GxS64 kRestSliceMicroseconds = 100'000;

}  // namespace

GxS64 GxCore::ComputeNextChangeDelay() const {
    if (!m_RedrawOnChange || m_QuitAfterFrames > 0 || !m_TaskManage)
        return kGxChangesEveryFrame;
    GxTaskManage& tasks = *m_TaskManage;
    GxTaskBase* current = tasks.GetCurrentSequence();
    GxTaskBase* system = tasks.GetSystemSequence();
    if (!current || (m_ThreadManage && m_ThreadManage->HasQueuedRecords()))
        return kGxChangesEveryFrame;
    GxS64 delay = tasks.NextChangeDelay(current);
    if (system && delay > kGxChangesEveryFrame)
        delay = std::min(delay, tasks.NextChangeDelay(system));
    return delay;
}

GxS64 GxCore::FramePeriod() const {
    const GxS32 rate = m_FrameTimer.GetTargetRate() > 0 ? m_FrameTimer.GetTargetRate() : 60;
    return 1'000'000 / rate;
}

GxS64 GxCore::NextScriptedInputTime() const {
    if (m_NextInput >= m_InputScript.size() || m_ScriptStartMicroseconds < 0)
        return kGxNoChangeDue;
    return m_ScriptStartMicroseconds + m_InputScript[m_NextInput].time * 1000;
}

GxCore::RestOutcome GxCore::RestUntilChange() {
    if (m_NextChangeDelay <= kGxChangesEveryFrame || m_Quit || m_FramesRun == 0)
        return RestOutcome::NotResting;
    if (gx::PeekMessage() || (m_ThreadManage && m_ThreadManage->HasQueuedRecords()))
        return RestOutcome::Woken;
    const GxS64 period = FramePeriod();
    const GxS64 last = m_FrameTimer.GetLastFrameTime();
    GxS64 due = kGxNoChangeDue;
    if (m_NextChangeDelay < kGxNoChangeDue)
        due = last + m_NextChangeDelay;
    due = std::min(due, NextScriptedInputTime());
    // Frames start on the grid a continuous run would use, so both see the same times.
    if (due < kGxNoChangeDue)
        due = last + std::max<GxS64>(1, (due - last + period - 1) / period) * period;

    const GxS64 now = static_cast<GxS64>(gx::NowMicroseconds());
    bool woken = now >= due;
    if (!woken) {
        const GxS64 slice = std::min(due - now, kRestSliceMicroseconds);
        if (m_VirtualClockInstalled) {
            m_VirtualClock.SleepUntilMicroseconds(static_cast<std::uint64_t>(now + slice));
            woken = now + slice >= due;
        } else {
            woken = gx::WaitForMessage(static_cast<std::uint32_t>((slice + 999) / 1000)) ||
                    static_cast<GxS64>(gx::NowMicroseconds()) >= due;
        }
    }
    if (!woken)
        return RestOutcome::StillResting;
    ++m_RestCount;
    m_WokenFromRest = true;
    m_FrameTimer.ResumeAfterRest();
    return RestOutcome::Woken;
}
