/*
 * A picture widget that resolves its image through m_Pictures under the image and set names and
 * draws one pattern frame of it. It reports mouse enter, leave and clicks over its bounds. Read
 * replaces the names and pattern index and drops the loaded picture, so the picture is attached
 * again on demand. GxTaskUIAnimePanelIs adds frame stepping: each Update advances m_PatternIndex
 * once every m_AnimeSpeed updates, counted on the frame counter. Its GetNextChangeDelay tells the
 * scheduler how many frame periods remain until the next step.
 */
#include "ui/gx_task_ui_panel_is.h"

#include <algorithm>
#include <cstdlib>

#include "base/gx_log.h"
#include "nc/gx_nc_pattern_draw.h"

GxTaskUIPanelIs::GxTaskUIPanelIs(GxTaskBase* parent, const GxString& name,
                                 const GxString& localName, GxS32 localIndex)
    : GxTaskUIImageWidget(parent, name, localName, localIndex) {
    SetTag(GX_UI_PANEL_IS);
}

bool GxTaskUIPanelIs::LoadImages() {
    // The old picture is released before anything else, so a failed load leaves the widget without
    // a picture instead of with the previous one.
    ReleaseImages();
    m_ImagesLoaded = true;
    if (m_Pictures.m_ImageName.empty()) {
        m_Width = 0;
        m_Height = 0;
        // An empty image name is not an error: the widget becomes 0 x 0 and the method reports
        // success.
        return true;
    }
    if (!m_Pictures.Attach(u"GxTaskUIPanelIs", GetTaskPath()))
        return false;
    m_Picture = m_Pictures.Find(u".png");
    if (!m_Picture) {
        gx::LogError(u"GxTaskUIPanelIs/Image not found:%s [%s]\n", m_Pictures.m_ImageName,
                     GetTaskPath());
        // Detached again because a missing ".png" makes the whole attach useless; m_Picture stays
        // null.
        m_Pictures.Detach();
        return false;
    }
    TakeSizeFrom(m_Picture);
    return true;
}

void GxTaskUIPanelIs::ReleaseImages() {
    m_Picture = nullptr;
    m_Pictures.Detach();
}

void GxTaskUIPanelIs::UpdateLeave(const GxVector2& cursor) {
    // A hovered widget that is not pressed and has the cursor outside its bounds gets a leave
    // event. The hover count drops even when input is off, but the event is then not sent.
    if (m_HoverCount == 1 && !m_Pressed && !HitTestBounds(GetWorldPosition(), cursor.x, cursor.y)) {
        m_HoverCount = 0;
        m_EventState = GX_UI_EVENT_MOUSE_LEAVE;
        if (CanTakeInput())
            ProduceEvent(GX_UI_EVENT_MOUSE_LEAVE, cursor);
    }
}

GxS32 GxTaskUIPanelIs::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    const GxS32 elapsedMs = static_cast<GxS32>(elapsedMicroseconds / 1000);
    UpdateActions(elapsedMs);
    const GxVector2 cursor = gx::GetWidgetCursor();
    UpdateLeave(cursor);
    // The leave state set by UpdateLeave lasts only for the event it produced.
    m_EventState = 0;
    AdvanceAutoHelp(elapsedMs, cursor);
    return 0;
}

GxS64 GxTaskUIPanelIs::GetNextChangeDelay() const {
    const GxS64 widget = GxTaskUIBase::GetNextChangeDelay();
    if (widget == kGxChangesEveryFrame)
        return widget;
    const GxVector2 cursor = gx::GetWidgetCursor();
    const bool inside = m_Pressed || HitTestBounds(GetWorldPosition(), cursor.x, cursor.y);
    return std::min(widget, HoverNextChangeDelay(inside));
}

GxS32 GxTaskUIPanelIs::OnMouseMove(const GxVector2& point, GxU32) {
    if (!CanTakeInput())
        return 0;
    return TrackMouseEnter(HitTestBounds(GetWorldPosition(), point.x, point.y), point);
}

GxS32 GxTaskUIPanelIs::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    if (!CanTakeInput() || !HitTestBounds(GetWorldPosition(), point.x, point.y))
        return 0;
    ProduceEvent(GX_UI_EVENT_CLICK, point);
    // Returns 1 only when the click is reported and the widget blocks events. The animated panel
    // clears the block flag, so it always returns 0 here.
    return IsEventReported(GX_UI_EVENT_CLICK) && m_EventBlockFlag ? 1 : 0;
}

void GxTaskUIPanelIs::DrawPictures() {
    gx::DrawPatternFrame(gx::WidgetMatrix(*this), m_Picture, m_PatternIndex, AlphaFactor(),
                         Color0(), Color1(), GetBlendMode());
}

bool GxTaskUIPanelIs::Write(GxContentWriterBase& writer) const {
    // The result compares error counts, so errors from the base Write count as a failure too.
    const int errorsBefore = writer.GetErrorCount();
    GxTaskUIBase::Write(writer);
    writer.WriteValue("m_ImageName", m_Pictures.m_ImageName.c_str());
    writer.WriteValue("m_ImageSetName", m_Pictures.m_ImageSetName.c_str());
    writer.WriteValue("m_PatternIndex", m_PatternIndex);
    return writer.GetErrorCount() == errorsBefore;
}

bool GxTaskUIPanelIs::Read(GxContentReaderBase& reader) {
    if (!GxTaskUIBase::Read(reader))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    // Values are read into locals and applied only if the reader recorded no new error, so a
    // failed read leaves the widget unchanged.
    GxString imageName = reader.ReadWString("m_ImageName");
    GxString imageSetName = reader.ReadWString("m_ImageSetName");
    const GxS32 patternIndex = reader.ReadS32("m_PatternIndex");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_Pictures.m_ImageName = std::move(imageName);
    m_Pictures.m_ImageSetName = std::move(imageSetName);
    m_PatternIndex = patternIndex;
    ReleaseImages();
    // Clearing the flag with the picture released lets the new names take effect the next time
    // images are ensured.
    m_ImagesLoaded = false;
    ResetHover();
    return true;
}

// ---- animated panel

GxTaskUIAnimePanelIs::GxTaskUIAnimePanelIs(GxTaskBase* parent, const GxString& name,
                                           const GxString& localName, GxS32 localIndex)
    : GxTaskUIPanelIs(parent, name, localName, localIndex) {
    SetTag(GX_UI_ANIME_PANEL_IS);
    // With the flag off, the inherited click handler returns 0.
    m_EventBlockFlag = false;
}

bool GxTaskUIAnimePanelIs::LoadImages() {
    ReleaseImages();
    m_ImagesLoaded = true;
    // Unlike the plain panel this does not check for an empty name first, and it passes an extra
    // empty argument to Attach.
    if (!m_Pictures.Attach(u"GxTaskUIAnimePanelIs", GetTaskPath(), u""))
        return false;
    m_Picture = m_Pictures.Find(u".png");
    if (!m_Picture) {
        gx::LogError(u"GxTaskUIAnimePanelIs/Image not found:%s.png[%s]\n", m_Pictures.m_ImageName,
                     GetTaskPath());
        m_Pictures.Detach();
        return false;
    }
    TakeSizeFrom(m_Picture);
    return true;
}

GxS32 GxTaskUIAnimePanelIs::Update(GxS32 step, GxS64 elapsedMicroseconds) {
    GxTaskUIPanelIs::Update(step, elapsedMicroseconds);
    const GxS32 frames = GetFrameCount();
    // Steps only with a picture, a nonzero speed and at least one frame. The counter is tested
    // before AddFrameCounter, so with speed 3 the updates that find the counter at 0, 3, 6 and so
    // on step, and the index wraps with modulo frames.
    if (m_Picture && m_AnimeSpeed != 0 && frames > 0 && GetFrameCounter() % m_AnimeSpeed == 0)
        m_PatternIndex = (m_PatternIndex + 1) % frames;
    AddFrameCounter();
    return 0;
}

GxS64 GxTaskUIAnimePanelIs::GetNextChangeDelay() const {
    const GxS64 panel = GxTaskUIPanelIs::GetNextChangeDelay();
    // The speed's sign does not matter here: a multiple test under % gives the same answer for -3
    // as for 3.
    const GxS32 speed = std::abs(m_AnimeSpeed);
    if (panel == kGxChangesEveryFrame || !m_Picture || speed == 0 || GetFrameCount() < 2 ||
        !IsVisibleInChain() || !IsDrawn())
        return panel;
    // The update that steps is the one that finds the counter at a multiple of the speed.
    const GxS64 updates = (speed - GetFrameCounter() % speed) % speed + 1;
    return std::min(panel, updates * kGxFramePeriodMicroseconds);
}
