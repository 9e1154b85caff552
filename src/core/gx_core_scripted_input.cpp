// The input-script and virtual-clock parts of the main loop.
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "core/gx_core.h"
#include "core/gx_mouse_scale.h"
#include "platform/gx_clock.h"
#include "platform/gx_synthetic_input.h"

namespace {

// The client pixel that maps back onto virtual `position` (the picture may be scaled).
int ClientAxis(int position, int start, int end, int size) {
    // Rounds up with 64-bit arithmetic so the product cannot overflow. For example, position 1 on
    // a 1024-wide screen shown 1536 pixels wide gives (1536 + 1023) / 1024 = 2.
    const GxS64 extent = end - start;
    return start + static_cast<int>((static_cast<GxS64>(position) * extent + size - 1) / size);
}

}  // namespace

// A start time of -1 marks the script as not started; the first PlayScriptedInput stamps it.
void GxCore::SetInputScript(std::vector<GxScriptedEvent> events) {
    m_InputScript = std::move(events);
    m_NextInput = 0;
    m_NextOutput = 0;
    m_ScriptStartMicroseconds = -1;
    m_InputScriptFailed = false;
}

void GxCore::AdvanceVirtualClock() {
    // Does nothing before the first pass and without the virtual clock. At the 60 fallback rate
    // each call moves the clock by 1000000 / 60 = 16666 microseconds.
    if (!m_VirtualClockInstalled || m_PassCount == 0)
        return;
    const GxS32 rate = m_FrameTimer.GetTargetRate() > 0 ? m_FrameTimer.GetTargetRate() : 60;
    m_VirtualClock.Advance(static_cast<std::uint64_t>(1'000'000 / rate));
}

GxS64 GxCore::ScriptMilliseconds() const {
    // Truncates to whole milliseconds since the script started.
    return (static_cast<GxS64>(gx::NowMicroseconds()) - m_ScriptStartMicroseconds) / 1000;
}

void GxCore::PlayScriptedInput() {
    if (m_InputScript.empty())
        return;
    if (m_ScriptStartMicroseconds < 0)
        m_ScriptStartMicroseconds = static_cast<GxS64>(gx::NowMicroseconds());
    const GxS64 now = ScriptMilliseconds();
    // Every event whose time has come plays in this pass, in script order, so several may fire
    // together. A failed event is logged and flagged, and playback goes on.
    for (; m_NextInput < m_InputScript.size() && m_InputScript[m_NextInput].time <= now;
         ++m_NextInput) {
        const GxScriptedEvent& event = m_InputScript[m_NextInput];
        // Shots and quits wait for PlayScriptedOutput, after the frame.
        if (event.kind == GxScriptedEvent::Kind::Shot || event.kind == GxScriptedEvent::Kind::Quit)
            continue;
        if (!PlayScriptedEvent(event)) {
            gx::LogErrorNarrow("Error/GxCore/InputScript: line %d could not be played\n",
                               event.line);
            m_InputScriptFailed = true;
        }
    }
}

bool GxCore::PlayScriptedEvent(const GxScriptedEvent& event) {
    using Kind = GxScriptedEvent::Kind;
    int width = 0;
    int height = 0;
    m_Services.window->GetClientSize(width, height);
    const GxRect picture = gx::PictureRectOfClient(width, height);
    // Event positions are in virtual-screen pixels and are mapped into the picture's part of the
    // client area.
    const int x = ClientAxis(event.x, picture.left, picture.right, gx::kVirtualScreenWidth);
    const int y = ClientAxis(event.y, picture.top, picture.bottom, gx::kVirtualScreenHeight);
    const GxSyntheticButton button =
        event.rightButton ? GxSyntheticButton::Right : GxSyntheticButton::Left;
    switch (event.kind) {
        case Kind::Move:
            return gx::PushSyntheticMouseMove(x, y);
        case Kind::Down:
            // Each button event first moves the pointer to its spot; the && chain stops at the
            // first push that fails and returns false.
            return gx::PushSyntheticMouseMove(x, y) &&
                   gx::PushSyntheticMouseButton(x, y, button, true);
        case Kind::Up:
            return gx::PushSyntheticMouseMove(x, y) &&
                   gx::PushSyntheticMouseButton(x, y, button, false);
        case Kind::Click:
            return gx::PushSyntheticMouseMove(x, y) &&
                   gx::PushSyntheticMouseButton(x, y, button, true) &&
                   gx::PushSyntheticMouseButton(x, y, button, false);
        case Kind::Wheel:
            return gx::PushSyntheticMouseWheel(event.wheelSteps);
        case Kind::Key:
            return gx::PushSyntheticKeyPress(event.keyName);
        case Kind::Close:
            return gx::PushSyntheticWindowClose();
        case Kind::Shot:
        case Kind::Quit:
            break;
    }
    return true;
}

// Only outputs whose place in the script the input cursor has passed are run, so a shot or a quit
// never runs before the inputs listed ahead of it.
void GxCore::PlayScriptedOutput() {
    if (m_InputScript.empty() || m_ScriptStartMicroseconds < 0)
        return;
    // The outputs due are those whose inputs this pass has played.
    for (; m_NextOutput < m_NextInput; ++m_NextOutput) {
        const GxScriptedEvent& event = m_InputScript[m_NextOutput];
        if (event.kind == GxScriptedEvent::Kind::Quit) {
            RequestQuit();
        } else if (event.kind == GxScriptedEvent::Kind::Shot &&
                   !m_Services.graphics->SaveScreenshot(gx::Utf8ToUtf16(event.shotPath))) {
            gx::LogErrorNarrow("Error/GxCore/InputScript: line %d: the shot %s was not written\n",
                               event.line, std::string_view(event.shotPath));
            m_InputScriptFailed = true;
        }
    }
}
