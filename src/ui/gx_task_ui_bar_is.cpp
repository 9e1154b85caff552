/*
 * Draws a horizontal level bar from three pictures: the "_back" picture, the "_on" picture clipped
 * to the shown fraction of the value range, and the "_front" picture. SetValueAnimated starts a
 * glide from m_OldValue to m_Value; Update counts m_ChangeTimeLeft down by the elapsed
 * milliseconds, and GetShownValue blends the two values by the share of m_ChangeTimeTotal already
 * spent. Update also loads the pictures on first use and reports the mouse leave event, and
 * GetNextChangeDelay asks for every frame while any of this is in motion. Write and Read save and
 * restore the picture names and the glide state.
 */
#include "ui/gx_task_ui_bar_is.h"

#include <algorithm>
#include <cmath>

#include "base/gx_log.h"
#include "nc/gx_nc_pattern_draw.h"

GxTaskUIHBarIs::GxTaskUIHBarIs(GxTaskBase* parent, const GxString& name, const GxString& localName,
                               GxS32 localIndex)
    : GxTaskUIImageWidget(parent, name, localName, localIndex) {
    SetTag(GX_UI_HBAR_IS);
    // With the block flag off, OnMouseMove and OnLButtonDown return 0 even when the cursor is over
    // the bar; SetEventBlock(true) changes that.
    m_EventBlockFlag = false;
}

bool GxTaskUIHBarIs::LoadImages() {
    ReleaseImages();
    // Marked loaded before the attempt, so a failed load is not retried on every Update through
    // EnsureImagesLoaded.
    m_ImagesLoaded = true;
    if (!m_Pictures.Attach(u"GxTaskUIHBarIs", GetTaskPath()))
        return false;
    m_Front = m_Pictures.Find(u"_front.png");
    m_Fill = m_Pictures.Find(u"_on.png");
    m_Back = m_Pictures.Find(u"_back.png");
    // Only the fill picture is required; a missing "_back" or "_front" picture is simply not
    // drawn.
    if (!m_Fill) {
        gx::LogError(u"GxTaskUIHBarIs/Image not found:%s [%s]\n",
                     m_Pictures.m_ImageName + u"_on.png", GetTaskPath());
        ReleaseImages();
        return false;
    }
    // The widget takes its size from the fill picture, so the fill decides the hit rectangle.
    TakeSizeFrom(m_Fill);
    return true;
}

void GxTaskUIHBarIs::ReleaseImages() {
    m_Back = m_Fill = m_Front = nullptr;
    m_Pictures.Detach();
}

// The share of the glide already spent: with a total of 400 ms and 100 ms left, (400 - 100) / 400
// = 0.75. Callers check that the total is above 0 first.
GxF32 GxTaskUIHBarIs::Progress() const {
    return static_cast<GxF32>(m_ChangeTimeTotal - m_ChangeTimeLeft) /
           static_cast<GxF32>(m_ChangeTimeTotal);
}

// Example: old 0, value 10, progress 0.75 gives 0.25 * 0 + 0.75 * 10 = 7.5. Once no time is left,
// the target itself is shown.
GxF64 GxTaskUIHBarIs::GetShownValue() const {
    if (m_ChangeTimeTotal > 0 && m_ChangeTimeLeft != 0) {
        const GxF64 g = Progress();
        return (1 - g) * m_OldValue + g * m_Value;
    }
    return m_Value;
}

// Clamped into [m_Min, m_Max] and shown at once: the old value follows and the countdown stops.
void GxTaskUIHBarIs::SetValue(GxF64 value) {
    m_Value = Clamp(value);
    m_OldValue = m_Value;
    m_ChangeTimeLeft = m_ChangeTimeTotal = 0;
}

// During a running glide the start point becomes (1 - g) * old start + g * new target, with g the
// progress so far; the countdown then restarts at ms. With ms of 0 no glide starts, and the next
// Update sets the old value to the target.
void GxTaskUIHBarIs::SetValueAnimated(GxF64 value, GxS32 ms) {
    m_Value = Clamp(value);
    if (m_ChangeTimeTotal > 0 && m_ChangeTimeLeft != 0) {
        const GxF64 g = Progress();
        m_OldValue = (1 - g) * m_OldValue + g * m_Value;
    }
    m_ChangeTimeLeft = m_ChangeTimeTotal = ms;
}

void GxTaskUIHBarIs::FinishValueChange() {
    m_OldValue = m_Value;
    m_ChangeTimeLeft = m_ChangeTimeTotal = 0;
}

// Pulls both the target and the glide start into [m_Min, value]: with min 0, max 100 and value 80,
// SetMax(50) leaves both at 50. The countdown is kept.
void GxTaskUIHBarIs::SetMax(GxF64 value) {
    m_Max = value;
    if (m_Value < m_Min) {
        m_Value = m_Min;
    } else if (m_Value > value) {
        m_Value = value;
    }
    if (m_OldValue < m_Min) {
        m_OldValue = m_Min;
    } else if (m_OldValue > value) {
        m_OldValue = value;
    }
}

// Mirror of SetMax: pulls both values into [value, m_Max], leaving the countdown as it is.
void GxTaskUIHBarIs::SetMin(GxF64 value) {
    m_Min = value;
    if (m_Value < value) {
        m_Value = value;
    } else if (m_Value > m_Max) {
        m_Value = m_Max;
    }
    if (m_OldValue < value) {
        m_OldValue = value;
    } else if (m_OldValue > m_Max) {
        m_OldValue = m_Max;
    }
}

GxS32 GxTaskUIHBarIs::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    // Microseconds are truncated to whole milliseconds: 16667 us counts as 16 ms.
    const GxS32 elapsedMs = static_cast<GxS32>(elapsedMicroseconds / 1000);
    UpdateActions(elapsedMs);
    const GxVector2 cursor = gx::GetWidgetCursor();
    if (m_ChangeTimeTotal != 0) {
        m_ChangeTimeLeft -= elapsedMs;
        // Any remaining time below 1 ms, including an overshoot below zero, ends the glide and
        // settles the fill on the target.
        if (m_ChangeTimeLeft < 1) {
            m_ChangeTimeLeft = m_ChangeTimeTotal = 0;
            m_OldValue = m_Value;
        }
    } else {
        // With no glide running, keeps the start equal to the target after SetMin, SetMax or Read
        // changed either one.
        m_OldValue = m_Value;
    }
    // The leave event is sent only for a hover that began with an enter event and only when no
    // press holds the widget; the hover count is cleared even when input is refused.
    if (m_HoverCount == 1 && !m_Pressed && !HitTestBounds(GetWorldPosition(), cursor.x, cursor.y)) {
        m_HoverCount = 0;
        m_EventState = GX_UI_EVENT_MOUSE_LEAVE;
        if (CanTakeInput())
            ProduceEvent(GX_UI_EVENT_MOUSE_LEAVE, cursor);
    }
    // The event state lasts until this update only; GetNextChangeDelay reads it to ask for this
    // frame.
    m_EventState = 0;
    return 0;
}

// The leave test repeats the one in Update, so the frame that will send the leave event is
// requested.
GxS64 GxTaskUIHBarIs::GetNextChangeDelay() const {
    const GxS64 widget = GxTaskUIBase::GetNextChangeDelay();
    if (widget == kGxChangesEveryFrame || m_ChangeTimeTotal != 0 || m_OldValue != m_Value ||
        m_EventState != 0)
        return kGxChangesEveryFrame;
    const GxVector2 cursor = gx::GetWidgetCursor();
    const bool leaves =
        m_HoverCount == 1 && !m_Pressed && !HitTestBounds(GetWorldPosition(), cursor.x, cursor.y);
    return leaves ? kGxChangesEveryFrame : widget;
}

GxS32 GxTaskUIHBarIs::OnMouseMove(const GxVector2& point, GxU32) {
    if (!CanTakeInput())
        return 0;
    return TrackMouseEnter(HitTestBounds(GetWorldPosition(), point.x, point.y), point);
}

GxS32 GxTaskUIHBarIs::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    if (!CanTakeInput() || !HitTestBounds(GetWorldPosition(), point.x, point.y))
        return 0;
    ProduceEvent(GX_UI_EVENT_CLICK, point);
    // Returns 1 only when the click type is reported and the bar blocks events; the click event
    // itself is produced even then only if reported.
    return IsEventReported(GX_UI_EVENT_CLICK) && m_EventBlockFlag ? 1 : 0;
}

void GxTaskUIHBarIs::DrawPictures() {
    const GxF32 alpha = AlphaFactor();
    const GxMatrix matrix = gx::WidgetMatrix(*this);
    if (m_Back)
        gx::DrawPatternFrame(matrix, m_Back, m_PatternIndex, alpha, Color0(), Color1(),
                             GetBlendMode());
    if (const GxNcPattern* frame = m_Fill ? m_Fill->GetPattern(m_PatternIndex) : nullptr) {
        // k is the fraction of the range shown, 0 when the range is empty: min 0, max 100 and
        // shown 25 with a client width of 200 clip the fill 50 pixels right of the client left.
        const GxF64 k = m_Max == m_Min ? 0 : (GetShownValue() - m_Min) / (m_Max - m_Min);
        // The shift places the pattern's cropped top-left at the client origin, so the clip
        // rectangle and the picture line up.
        const GxVector4 shift{static_cast<GxF32>(m_ClientLeft - frame->m_CrammedOffsetLeft),
                              static_cast<GxF32>(m_ClientTop - frame->m_CrammedOffsetTop), 0, 0};
        const GxFRect clip{static_cast<GxF32>(m_ClientLeft), static_cast<GxF32>(m_ClientTop),
                           static_cast<GxF32>(m_ClientLeft + gx::TruncToS32(k * m_ClientWidth)),
                           static_cast<GxF32>(m_ClientTop + m_ClientHeight)};
        gx::DrawPatternFrameClipped(gx::WidgetMatrix(*this, shift), m_Fill, m_PatternIndex, clip,
                                    alpha, Color0(), Color1(), GetBlendMode());
    }
    if (m_Front)
        gx::DrawPatternFrame(matrix, m_Front, m_PatternIndex, alpha, Color0(), Color1(),
                             GetBlendMode());
}

// Success is judged by the writer's error count, which also catches errors from the base Write.
bool GxTaskUIHBarIs::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    GxTaskUIBase::Write(writer);
    writer.WriteValue("m_ImageName", m_Pictures.m_ImageName.c_str());
    writer.WriteValue("m_ImageSetName", m_Pictures.m_ImageSetName.c_str());
    writer.WriteValue("m_ImageIndex", m_ImageIndex);
    writer.WriteValue("m_PatternIndex", m_PatternIndex);
    writer.WriteValue("m_OldValue", m_OldValue);
    writer.WriteValue("m_ChangeTimeLeft", m_ChangeTimeLeft);
    writer.WriteValue("m_ChangeTimeTotal", m_ChangeTimeTotal);
    return writer.GetErrorCount() == errorsBefore;
}

// Every field is read into a local first, so a failed read leaves the bar unchanged.
bool GxTaskUIHBarIs::Read(GxContentReaderBase& reader) {
    if (!GxTaskUIBase::Read(reader))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    GxString imageName = reader.ReadWString("m_ImageName");
    GxString imageSetName = reader.ReadWString("m_ImageSetName");
    const GxS32 imageIndex = reader.ReadS32("m_ImageIndex");
    const GxS32 patternIndex = reader.ReadS32("m_PatternIndex");
    const GxF64 oldValue = reader.ReadF64("m_OldValue");
    const GxS32 left = reader.ReadS32("m_ChangeTimeLeft");
    const GxS32 total = reader.ReadS32("m_ChangeTimeTotal");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_Pictures.m_ImageName = std::move(imageName);
    m_Pictures.m_ImageSetName = std::move(imageSetName);
    m_ImageIndex = imageIndex;
    m_PatternIndex = patternIndex;
    m_OldValue = oldValue;
    m_ChangeTimeLeft = left;
    m_ChangeTimeTotal = total;
    // Drops the pictures and clears the loaded flag, so the next Update loads them under the
    // restored names.
    ReleaseImages();
    m_ImagesLoaded = false;
    ResetHover();
    return true;
}
