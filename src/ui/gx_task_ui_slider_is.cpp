/*
 * A slider with a knob on a track, drawn from up to six pictures named by suffix. One class serves
 * both axes: m_Vertical picks the coordinate that Along, SetAlong, TrackStart and TrackLength use.
 * The value maps linearly onto the client length as a pixel offset. m_TargetOffset is where the
 * knob belongs, and m_DisplayedOffset is where it is drawn, which glides toward the target after a
 * click on the track. Mouse drags, the wheel and focus keys all end in ChangeByUser, which clamps
 * the value, raises a value-changed event and passes the value to an optional linked widget.
 */
#include "ui/gx_task_ui_slider_is.h"

#include <algorithm>
#include <cmath>

#include "base/gx_log.h"
#include "nc/gx_nc_pattern_draw.h"
#include "platform/gx_window_messages.h"

namespace {

// The order matches the Slot enum, so m_Slots[slot] holds the picture with kSuffixes[slot].
const char16_t* const kSuffixes[GxTaskUIHSliderIs::kSlotCount] = {
    u"_off.png", u"_on.png", u"_over.png", u"_na.png", u"_back.png", u"_backna.png"};

}  // namespace

GxTaskUIHSliderIs::GxTaskUIHSliderIs(GxTaskBase* parent, const GxString& name,
                                     const GxString& localName, GxS32 localIndex)
    : GxTaskUIHSliderIs(parent, name, localName, localIndex, false) {}

GxTaskUIHSliderIs::GxTaskUIHSliderIs(GxTaskBase* parent, const GxString& name,
                                     const GxString& localName, GxS32 localIndex, bool vertical)
    : GxTaskUIImageWidget(parent, name, localName, localIndex), m_Vertical(vertical) {
    // The vertical flag is fixed at construction and also chooses the class name used for lookup
    // and logging.
    SetTag(vertical ? GX_UI_VSLIDER_IS : GX_UI_HSLIDER_IS);
    m_Max = 100;
    m_Min = 0;
}

GxTaskUIVSliderIs::GxTaskUIVSliderIs(GxTaskBase* parent, const GxString& name,
                                     const GxString& localName, GxS32 localIndex)
    : GxTaskUIHSliderIs(parent, name, localName, localIndex, true) {}

const char16_t* GxTaskUIHSliderIs::ClassName() const {
    return m_Vertical ? u"GxTaskUIVSliderIs" : u"GxTaskUIHSliderIs";
}

bool GxTaskUIHSliderIs::LoadImages() {
    ReleaseImages();
    m_ImagesLoaded = true;
    // ClassName is passed so the vertical and horizontal sliders resolve and log under their own
    // names.
    if (!m_Pictures.Attach(ClassName(), GetTaskPath()))
        return false;
    for (int slot = 0; slot < kSlotCount; ++slot)
        m_Slots[slot] = m_Pictures.Find(kSuffixes[slot]);
    // Only "_off" is required. Each other slot may be missing and is filled from another below, or
    // stays null.
    if (!m_Slots[kOff]) {
        gx::LogError(u"%s/Image not found:%s [%s]\n", ClassName(),
                     m_Pictures.m_ImageName + u"_off.png", GetTaskPath());
        ReleaseImages();
        return false;
    }
    if (!m_Slots[kOn])
        m_Slots[kOn] = m_Slots[kOver];
    if (!m_Slots[kNa])
        m_Slots[kNa] = m_Slots[kOff];
    if (!m_Slots[kBackNa])
        m_Slots[kBackNa] = m_Slots[kBack];
    // A slider without a track picture is sized by its knob.
    TakeSizeFrom(m_Slots[kBack] ? m_Slots[kBack] : m_Slots[kOff]);
    // The knob's size always comes from the "_off" picture, whichever picture is drawn.
    m_KnobWidth = gx::PictureWidth(m_Slots[kOff]);
    m_KnobHeight = gx::PictureHeight(m_Slots[kOff]);
    // Places the knob for the current value now that the track size is known, without a glide.
    SetAlong(m_TargetOffset, static_cast<GxF32>(ValueToPixel(m_Value)));
    m_DisplayedOffset = m_TargetOffset;
    return true;
}

void GxTaskUIHSliderIs::ReleaseImages() {
    m_Slots.fill(nullptr);
    m_Pictures.Detach();
}

void GxTaskUIHSliderIs::ResetHover() {
    GxTaskUIBase::ResetHover();
    // Dropping hover ends any drag and glide, and snaps the knob to its target.
    ClearPressed();
    m_GlideCountdown = 0;
    m_ValueAtPress = m_Value;
    m_DisplayedOffset = m_TargetOffset;
}

GxF64 GxTaskUIHSliderIs::Clamp(GxF64 value) const {
    return value < m_Min ? m_Min : value > m_Max ? m_Max : value;
}

GxF64 GxTaskUIHSliderIs::ValueToPixel(GxF64 value) const {
    // An empty range maps every value to the track's start, which avoids dividing by zero.
    if (m_Max == m_Min)
        return 0;
    const GxF64 length = TrackLength();
    // Example: range 0..100 on a 200-pixel track puts value 25 at pixel 50. Values outside the
    // range are clamped to 0..length.
    const GxF64 pixel = length * (value - m_Min) / (m_Max - m_Min);
    return pixel < 0 ? 0 : pixel > length ? length : pixel;
}

GxF64 GxTaskUIHSliderIs::PixelToValue(GxF64 pixel) const {
    const GxS32 length = TrackLength();
    // Points before the start give the minimum and points past the length give the maximum.
    // Inside, pixel 50 on a 200-pixel track for 0..100 gives 25.
    if (m_Max == m_Min || pixel < 0)
        return m_Min;
    if (pixel > length)
        return m_Max;
    // A track of length 0 has no inside: every point at or past its start is the maximum.
    if (length <= 0)
        return m_Max;
    return m_Min + (m_Max - m_Min) * pixel / length;
}

GxF64 GxTaskUIHSliderIs::PixelDeltaToValue(GxF64 delta) const {
    const GxS32 length = TrackLength();
    if (m_Max == m_Min || length <= 0)
        return 0;
    // Converts a drag distance to a value distance. On 200 pixels for 0..100, a 40-pixel drag is
    // worth 20.
    return delta / (static_cast<GxF64>(length) / (m_Max - m_Min));
}

void GxTaskUIHSliderIs::SetValue(GxF64 value) {
    // External sets clamp the value and move the knob without a glide or an event.
    m_Value = Clamp(value);
    SetAlong(m_TargetOffset, static_cast<GxF32>(ValueToPixel(m_Value)));
    m_DisplayedOffset = m_TargetOffset;
}

void GxTaskUIHSliderIs::SetMax(GxF64 value) {
    m_Max = value;
    // The value is pulled back into the new range, and SetValue then re-places the knob for it.
    if (m_Value < m_Min) {
        m_Value = m_Min;
    } else if (m_Value > value) {
        m_Value = value;
    }
    SetValue(m_Value);
}

void GxTaskUIHSliderIs::SetMin(GxF64 value) {
    m_Min = value;
    if (m_Value < value) {
        m_Value = value;
    } else if (m_Value > m_Max) {
        m_Value = m_Max;
    }
    SetValue(m_Value);
}

GxF32 GxTaskUIHSliderIs::TrackStart() const {
    const GxVector4 world = GetWorldPosition();
    return m_Vertical ? world.y + static_cast<GxF32>(m_ClientTop)
                      : world.x + static_cast<GxF32>(m_ClientLeft);
}

bool GxTaskUIHSliderIs::HitTestClient(const GxVector4& position, GxF32 x, GxF32 y) const {
    // The client rectangle is half-open: left and top are inside, right and bottom are not.
    const GxF32 left = position.x + static_cast<GxF32>(m_ClientLeft);
    const GxF32 top = position.y + static_cast<GxF32>(m_ClientTop);
    const GxF32 right = left + static_cast<GxF32>(m_ClientWidth);
    const GxF32 bottom = top + static_cast<GxF32>(m_ClientHeight);
    if (m_Vertical) {
        // Extends the rectangle by half a knob at both ends of the track, so the knob at either
        // end still takes clicks. A 20-pixel knob adds 10 pixels each way.
        const GxF32 half = static_cast<GxF32>(m_KnobHeight / 2);
        return left <= x && x < right && top - half <= y && y < bottom + half;
    }
    const GxF32 half = static_cast<GxF32>(m_KnobWidth / 2);
    return left - half <= x && x < right + half && top <= y && y < bottom;
}

bool GxTaskUIHSliderIs::HitTestKnob(const GxVector4& position, GxF32 x, GxF32 y) const {
    if (!HitTestClient(position, x, y))
        return false;
    // Tests against the target offset, not the drawn one, so during a glide the knob is hit where
    // it is going.
    const GxF32 knob = m_Vertical
                           ? position.y + static_cast<GxF32>(m_ClientTop) + m_TargetOffset.y
                           : position.x + static_cast<GxF32>(m_ClientLeft) + m_TargetOffset.x;
    const GxF32 at = m_Vertical ? y : x;
    return std::fabs(at - knob) <= static_cast<GxF32>(KnobAlong() / 2);
}

void GxTaskUIHSliderIs::ChangeByUser(GxF64 value) {
    const GxF64 before = m_Value;
    m_Value = Clamp(value);
    // m_Change is the clamped difference, so a request beyond the range reports only the part
    // actually applied.
    m_Change = m_Value - before;
    const GxVector2 cursor = m_LatestPos;
    // The event carries the last point the user acted at, set by the caller before the call.
    ProduceEvent(GX_UI_EVENT_VALUE_CHANGED, cursor);
    if (m_LinkedWidget)
        m_LinkedWidget->SetValue(m_Value);
}

GxS32 GxTaskUIHSliderIs::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    const GxS32 elapsedMs = static_cast<GxS32>(elapsedMicroseconds / 1000);
    UpdateActions(elapsedMs);
    const GxVector2 cursor = gx::GetWidgetCursor();
    const GxVector4 world = GetWorldPosition();
    // The leave test uses the widened client rectangle, not the full bounds.
    if (m_HoverCount == 1 && !m_Pressed && !HitTestClient(world, cursor.x, cursor.y)) {
        m_HoverCount = 0;
        m_EventState = GX_UI_EVENT_MOUSE_LEAVE;
        if (CanTakeInput())
            ProduceEvent(GX_UI_EVENT_MOUSE_LEAVE, cursor);
    }
    if (m_GlideCountdown > 0) {
        const GxF32 target = Along(m_TargetOffset);
        const GxF32 shown = Along(m_DisplayedOffset);
        // Weight kept of the old position. At a countdown of 100 it is 1, so the first update
        // after a click leaves the knob in place. At 99 it is about 0.44: with the knob drawn at 0
        // and a target of 100, the next update draws it near 56. By a countdown of about 90 the
        // weight is below 0.001.
        const GxF64 keep = std::pow(static_cast<GxF64>(m_GlideCountdown) / 100.0, 81.0);
        SetAlong(m_DisplayedOffset, static_cast<GxF32>(target + (shown - target) * keep));
        --m_GlideCountdown;
    } else {
        m_DisplayedOffset = m_TargetOffset;
    }
    // The knob picture is "_on" while dragged, "_over" while hovered and "_off" otherwise.
    m_ImageIndex = m_Pressed ? kOn : ShowsHover() ? kOver : kOff;
    AdvanceAutoHelp(elapsedMs, cursor);
    AddFrameCounter();
    return 0;
}

GxS64 GxTaskUIHSliderIs::GetNextChangeDelay() const {
    const GxS64 widget = GxTaskUIBase::GetNextChangeDelay();
    const GxS32 shown = m_Pressed ? kOn : ShowsHover() ? kOver : kOff;
    // Any frame that would still move the knob or swap its picture needs the next update at once.
    if (widget == kGxChangesEveryFrame || m_GlideCountdown > 0 ||
        m_DisplayedOffset.x != m_TargetOffset.x || m_DisplayedOffset.y != m_TargetOffset.y ||
        m_ImageIndex != shown)
        return kGxChangesEveryFrame;
    const GxVector2 cursor = gx::GetWidgetCursor();
    const bool inside = m_Pressed || HitTestClient(GetWorldPosition(), cursor.x, cursor.y);
    return std::min(widget, HoverNextChangeDelay(inside));
}

GxS32 GxTaskUIHSliderIs::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    const GxVector4 world = GetWorldPosition();
    if (!CanTakeInput() || !HitTestClient(world, point.x, point.y))
        return 0;
    // Pressing the knob starts a drag without changing the value.
    if (HitTestKnob(world, point.x, point.y)) {
        Press(point);
        m_ValueAtPress = m_Value;
        return m_EventBlockFlag ? 1 : 0;
    }
    const GxF32 at = m_Vertical ? point.y : point.x;
    // Elsewhere on the track the value jumps to the clicked point. With the track starting at 10,
    // a click at 110 on 200 pixels for 0..100 gives pixel 100 and value 50.
    const GxF64 value = Clamp(PixelToValue(at - TrackStart()));
    // The target is cut to a whole pixel; the drawn knob then glides there over kGlideSteps
    // updates.
    SetAlong(m_TargetOffset, std::trunc(static_cast<GxF32>(ValueToPixel(value))));
    m_GlideCountdown = kGlideSteps;
    Press(point);
    // The clicked value becomes the drag base, so a drag that follows without releasing continues
    // from there.
    m_ValueAtPress = value;
    ChangeByUser(value);
    return m_EventBlockFlag ? 1 : 0;
}

GxS32 GxTaskUIHSliderIs::OnMouseMove(const GxVector2& point, GxU32 keys) {
    if (!CanTakeInput())
        return 0;
    const GxVector4 world = GetWorldPosition();
    const bool inside = HitTestClient(world, point.x, point.y);
    if (!m_Pressed)
        return TrackMouseEnter(inside, point);
    // A release outside the window may never arrive; a move without the button ends the drag
    // instead of dragging on.
    if ((keys & MK_LBUTTON) == 0) {
        ClearPressed();
    } else {
        m_LatestPos = point;
        const GxF32 delta = m_Vertical ? point.y - m_PressPos.y : point.x - m_PressPos.x;
        // The drag is relative to the press point and the value at the press, so the knob does not
        // jump to the cursor when grabbed off-centre.
        ChangeByUser(m_ValueAtPress + PixelDeltaToValue(delta));
        SetAlong(m_TargetOffset, static_cast<GxF32>(ValueToPixel(m_Value)));
        m_DisplayedOffset = m_TargetOffset;
        // During a drag the knob follows the value directly; any glide from a track click is
        // cancelled.
        m_GlideCountdown = 0;
    }
    // Returns 1 only when the widget blocks events and the pointer is over the widened client
    // area.
    return m_EventBlockFlag && inside ? 1 : 0;
}

GxS32 GxTaskUIHSliderIs::OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32) {
    if (!CanTakeInput() || !HitTestClient(GetWorldPosition(), point.x, point.y))
        return 0;
    // Whole notches of 120 only: 240 gives 2 steps, and 60 gives 0 and is ignored.
    const GxS32 notches = delta / 120;
    if (notches == 0)
        return 0;
    // A notch away from the user raises the horizontal slider and moves the vertical one up.
    StepByUser(m_Vertical ? -notches : notches, point);
    return m_EventBlockFlag ? 1 : 0;
}

bool GxTaskUIHSliderIs::OnFocusKey(GxU32 virtualKey) {
    const GxU32 lower = m_Vertical ? VK_UP : VK_LEFT;
    const GxU32 higher = m_Vertical ? VK_DOWN : VK_RIGHT;
    if (virtualKey != lower && virtualKey != higher)
        return false;
    if (CanTakeInput())
        StepByUser(virtualKey == higher ? 1 : -1, GetFocusPoint());
    // Both slider keys are reported as consumed even when input is off, so they never pass on to
    // other handlers.
    return true;
}

void GxTaskUIHSliderIs::StepByUser(GxS32 steps, const GxVector2& at) {
    // A tenth of the range; a whole-number range (a scroll position) moves at least by one.
    const GxF64 range = m_Max - m_Min;
    // Example: range 0..5 steps by 1, 0..100 by 10 and 0..0.5 by 0.05.
    const GxF64 step = range >= 1 && range < 10 ? 1.0 : range / 10.0;
    m_LatestPos = at;
    ChangeByUser(m_Value + steps * step);
    SetAlong(m_TargetOffset, static_cast<GxF32>(ValueToPixel(m_Value)));
    m_DisplayedOffset = m_TargetOffset;
}

GxS32 GxTaskUIHSliderIs::OnLButtonUp(const GxVector2&, GxU32) {
    // Any release ends the drag, wherever it happens, and is never reported as handled.
    ClearPressed();
    return 0;
}

void GxTaskUIHSliderIs::DrawPictures() {
    // A disabled slider, or one with no range (minimum not below maximum), draws its "_na" knob
    // and "_backna" track.
    const bool active = IsEnabled() && m_Min < m_Max;
    const GxNcOriginImage* track = active ? m_Slots[kBack] : m_Slots[kBackNa];
    const GxNcOriginImage* knob =
        active ? (m_Slots[m_ImageIndex] ? m_Slots[m_ImageIndex] : m_Slots[kOff]) : m_Slots[kNa];
    const GxF32 alpha = AlphaFactor();
    gx::DrawPatternFrame(gx::WidgetMatrix(*this), track, m_PatternIndex, alpha, Color0(), Color1(),
                         GetBlendMode());
    GxVector4 knobAt{};
    if (m_Vertical) {
        // The knob is centred across the track. Along the track, its centre sits at the displayed
        // offset, cut to whole pixels. Half sizes use integer division, so a 21-pixel knob is
        // shifted by 10.
        knobAt.x = static_cast<GxF32>(m_ClientWidth / 2 + m_ClientLeft - m_KnobWidth / 2);
        knobAt.y = std::trunc(static_cast<GxF32>(m_ClientTop) + m_DisplayedOffset.y -
                              static_cast<GxF32>(m_KnobHeight / 2));
    } else {
        knobAt.x = std::trunc(static_cast<GxF32>(m_ClientLeft) + m_DisplayedOffset.x -
                              static_cast<GxF32>(m_KnobWidth / 2));
        knobAt.y = static_cast<GxF32>(m_ClientHeight / 2 + m_ClientTop - m_KnobHeight / 2);
    }
    gx::DrawPatternFrame(gx::WidgetMatrix(*this, knobAt), knob, m_PatternIndex, alpha, Color0(),
                         Color1(), GetBlendMode());
}
