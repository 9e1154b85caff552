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
    // Autoplay acts on the scenario after the frame, outside the tasks' own clocks, and runs
    // on the virtual clock anyway: it never rests.
    if (!m_RedrawOnChange || m_QuitAfterFrames > 0 || !m_TaskManage || m_Autoplay)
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
    if (gx::PeekMessage() || (m_ThreadManage && m_ThreadManage->HasQueuedRecords())) {
        CatchUpAfterRest(static_cast<GxS64>(gx::NowMicroseconds()), false);
        return RestOutcome::Woken;
    }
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
    const GxS64 wokenAt = static_cast<GxS64>(gx::NowMicroseconds());
    CatchUpAfterRest(wokenAt, wokenAt >= due);
    return RestOutcome::Woken;
}

void GxCore::CatchUpAfterRest(GxS64 now, bool dueNow) {
    const GxS64 period = FramePeriod();
    const GxS64 last = m_FrameTimer.GetLastFrameTime();
    // The frames a continuous run would have drawn before this one. A frame that is due draws
    // now; one woken by input waits for its slot on the grid, as a continuous run's would.
    const GxS64 slept = std::max<GxS64>(0, now - last);
    const GxS64 periods = dueNow ? slept / period : (slept + period - 1) / period;
    const GxS64 skipped = std::max<GxS64>(0, periods - 1);
    if (skipped > 0 && m_TaskManage) {
        if (m_NextChangeDelay == kGxNoChangeDue) {
            // Nothing counts time: one step carries it all.
            RunUpdateSteps(skipped * period, 1);
        } else {
            // A timer or a frame count runs: each skipped frame gets its own step, so timers
            // that count whole milliseconds per frame, and animations that count updates,
            // reach the state a continuous run shows.
            for (GxS64 frame = 0; frame < skipped && !m_TaskManage->IsChangePending(); ++frame)
                RunUpdateSteps(period, 1);
        }
    }
    m_FrameTimer.ResumeAfterRest(skipped * period);
}
