/*
 * Holds the state and behaviour shared by every widget: size and client rectangle, value and
 * range, text, modal and top-most flags, event reporting and hover tracking. The chain queries
 * walk from a widget up through its parents and stop at the first ancestor that is not a widget.
 * Events go through ProduceEvent or FireEvent to PostEvent, which hands them to the widget's own
 * receiver or else to the manager's current sequence; input and drawing permission are likewise
 * asked of that sequence. Pictures load on resume or sequence start, or lazily in Update, and
 * Write and Read save and restore the widget fields as a whole.
 */
#include "ui/gx_task_ui_base.h"

#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "platform/gx_window_messages.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_focus.h"
#include "ui/gx_ui_tip_help.h"

namespace {

// Empty until SetWidgetCursorSource installs a source; GetWidgetCursor then reads (-1, -1).
std::function<GxVector2()> g_CursorSource;

// RequestRender puts widgets in this layer, and widgets with a top-most widget anywhere in their
// chain in the next constant's layer.
constexpr GxS32 kWidgetRenderLayer = 5;
constexpr GxS32 kTopMostRenderLayer = 7;

}  // namespace

namespace gx {

void SetWidgetCursorSource(std::function<GxVector2()> source) {
    g_CursorSource = std::move(source);
}

GxVector2 GetWidgetCursor() {
    return g_CursorSource ? g_CursorSource() : GxVector2{-1, -1};
}

// The kind flag is tested before the cast, so a task without GX_KIND_WIDGET gives null without a
// dynamic_cast.
GxTaskUIBase* AsWidget(GxTaskBase* task) {
    return task && (task->GetKindFlags() & GX_KIND_WIDGET) ? dynamic_cast<GxTaskUIBase*>(task)
                                                           : nullptr;
}

const GxTaskUIBase* AsWidget(const GxTaskBase* task) {
    return task && (task->GetKindFlags() & GX_KIND_WIDGET) ? dynamic_cast<const GxTaskUIBase*>(task)
                                                           : nullptr;
}

}  // namespace gx

GxTaskUIBase::GxTaskUIBase(GxTaskBase* parent, const GxString& name, const GxString& localName,
                           GxS32 localIndex)
    : GxTaskActor(parent, name, localName, localIndex) {
    // Setting the widget kind is what lets AsWidget accept this task and lets chain queries pass
    // through it.
    SetKindFlags(GX_KIND_WIDGET);
    SetTag(GX_UI_NULL);
}

GxTaskUIBase::~GxTaskUIBase() = default;

// The loaded flag is set even when LoadImages fails, and the hover is reset so no leave event
// follows the resume.
void GxTaskUIBase::OnResume() {
    LoadImages();
    m_ImagesLoaded = true;
    ResetHover();
}

void GxTaskUIBase::OnSequenceStart() {
    OnResume();
}

// The flag is set before loading, so a load that fails is not retried on each frame.
void GxTaskUIBase::EnsureImagesLoaded() {
    if (m_ImagesLoaded)
        return;
    m_ImagesLoaded = true;
    LoadImages();
}

GxS32 GxTaskUIBase::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    UpdateActions(static_cast<GxS32>(elapsedMicroseconds / 1000));
    return 0;
}

// Asks for every frame until the pictures are loaded, so Update runs and loads them.
GxS64 GxTaskUIBase::GetNextChangeDelay() const {
    return m_ImagesLoaded ? GetActionsNextChangeDelay() : kGxChangesEveryFrame;
}

// The result is in microseconds: with an auto help time of 1500 ms and 600 ms already hovered, it
// is 900 * 1000. No time is due without hover, with auto help off (-1), or once the help time is
// reached.
GxS64 GxTaskUIBase::HoverNextChangeDelay(bool cursorInside) const {
    if (m_EventState != 0 || (m_HoverCount == 1 && !cursorInside))
        return kGxChangesEveryFrame;
    if (m_HoverCount == 0 || m_AutoHelpTime == -1 || m_HoverTime >= m_AutoHelpTime)
        return kGxNoChangeDue;
    return static_cast<GxS64>(m_AutoHelpTime - m_HoverTime) * 1000;
}

// Without a manager nothing is queued; otherwise the widget joins its layer with its Z order as
// the sort key.
GxS32 GxTaskUIBase::RequestRender(GxS32, GxS64) {
    GxTaskManage* manager = GetManager();
    if (!manager)
        return 0;
    const GxS32 layer = IsTopMostInChain() ? kTopMostRenderLayer : kWidgetRenderLayer;
    manager->AddRenderRequest(layer, GX_RENDER_ASCENDING, this, GetOrderZ(), 0);
    return 0;
}

// Clearing the hover here keeps a hidden widget from sending a leave event for a hover that began
// before it was hidden.
void GxTaskUIBase::Hide() {
    GxTaskActor::Hide();
    ResetHover();
}

void GxTaskUIBase::Show() {
    GxTaskActor::Show();
    ResetHover();
}

void GxTaskUIBase::ResetHover() {
    m_HoverCount = 0;
    m_HoverTime = 0;
    m_EventState = 0;
}

void GxTaskUIBase::ApplyModule(const DBUIModuleRow& module) {
    m_ModuleID = module.ID;
    m_Width = module.Width;
    m_Height = module.Height;
    m_ClientLeft = module.ClientLeft;
    m_ClientTop = module.ClientTop;
    m_ClientWidth = module.ClientWidth;
    m_ClientHeight = module.ClientHeight;
    m_ShapeType = module.ShapeType;
    m_AnimeSpeed = module.AnimeSpeed;
}

// Max is set before min and both before the value, so widgets that clamp see the row's range: a
// bar at 0..0 given max 100, min 10 and value 50 ends at 50, where setting the value first would
// clamp it to 0.
void GxTaskUIBase::ApplyLayout(const DBUILayoutRow& row) {
    m_VisualParam.m_Visible = row.Visible != 0;
    m_Enabled = row.Enabled != 0;
    SetMax(row.Max);
    SetMin(row.Min);
    SetValueInt(row.Value);
    m_GroupID = row.GroupID;
    SetText(row.Text);
    m_Label = row.Label;
    m_AutoHelpTime = row.AutoHelpTime;
    m_Descript = row.Descript;
    // The row gives only x and y; the current z is kept.
    SetPos(row.Left, row.Top, m_VisualParam.m_Pos.z);
    SetOrderZ(row.OrderZ);
}

// The base has no pictures, so naming and loading them succeed without effect.
bool GxTaskUIBase::SetImageName(const GxString&) {
    return true;
}

bool GxTaskUIBase::LoadImages() {
    return true;
}

void GxTaskUIBase::ReleaseImages() {}

void GxTaskUIBase::SetClientRect(GxS32 left, GxS32 top, GxS32 width, GxS32 height) {
    m_ClientLeft = left;
    m_ClientTop = top;
    m_ClientWidth = width;
    m_ClientHeight = height;
}

// The range check keeps the shift inside the 32-bit mask, where a shift by 32 or more is
// undefined.
void GxTaskUIBase::EnableEventReport(GxS32 type) {
    if (type < 0 || type > 31) {
        gx::LogError(u"Warning/GxTaskUIBase/EnableEventReport: event type %d is not 0..31 [%s]\n",
                     type, GetTaskPath());
        return;
    }
    m_EventReportFlags |= 1u << type;
}

void GxTaskUIBase::DisableEventReport(GxS32 type) {
    if (type < 0 || type > 31) {
        gx::LogError(u"Warning/GxTaskUIBase/DisableEventReport: event type %d is not 0..31 [%s]\n",
                     type, GetTaskPath());
        return;
    }
    m_EventReportFlags &= ~(1u << type);
}

// Out-of-range types are simply not reported, without a log entry.
bool GxTaskUIBase::IsEventReported(GxS32 type) const {
    return type >= 0 && type <= 31 && (m_EventReportFlags & (1u << type)) != 0;
}

// Integer halving: a parent of 1024 and a width of 301 give 723 / 2 = 361 before the offset is
// added.
void GxTaskUIBase::CenterX(GxF32 offset) {
    GxS32 parentWidth = 1024;
    if (const auto* actor = dynamic_cast<const GxTaskActor*>(GetParent()))
        parentWidth = actor->GetWidth();
    const GxVector4 position = GetPosition();
    SetPos(offset + static_cast<GxF32>((parentWidth - GetWidth()) / 2), position.y, position.z);
}

// Like CenterX, with 768 as the height when the parent is not an actor.
void GxTaskUIBase::CenterY(GxF32 offset) {
    GxS32 parentHeight = 768;
    if (const auto* actor = dynamic_cast<const GxTaskActor*>(GetParent()))
        parentHeight = actor->GetHeight();
    const GxVector4 position = GetPosition();
    SetPos(position.x, offset + static_cast<GxF32>((parentHeight - GetHeight()) / 2), position.z);
}

// The widget itself counts: one hidden widget in the chain makes the result false.
bool GxTaskUIBase::IsVisibleInChain() const {
    for (const GxTaskUIBase* widget = this; widget;
         widget = gx::AsWidget(static_cast<const GxTaskBase*>(widget->GetParent()))) {
        if (!widget->IsVisible())
            return false;
    }
    return true;
}

bool GxTaskUIBase::IsEnabledInChain() const {
    for (const GxTaskUIBase* widget = this; widget;
         widget = gx::AsWidget(static_cast<const GxTaskBase*>(widget->GetParent()))) {
        if (!widget->IsEnabled())
            return false;
    }
    return true;
}

// The highest priority among modal widgets in the chain, 0 when none is modal: a modal widget of
// priority 2 under a modal parent of priority 5 gives 5. Priorities of 0 or below never count.
GxS32 GxTaskUIBase::GetModalLevel() const {
    GxS32 level = 0;
    for (const GxTaskUIBase* widget = this; widget;
         widget = gx::AsWidget(static_cast<const GxTaskBase*>(widget->GetParent()))) {
        if (widget->GetModalFlag() && widget->GetModalPriority() > level)
            level = widget->GetModalPriority();
    }
    return level;
}

bool GxTaskUIBase::IsTopMostInChain() const {
    for (const GxTaskUIBase* widget = this; widget;
         widget = gx::AsWidget(static_cast<const GxTaskBase*>(widget->GetParent()))) {
        if (widget->GetTopMost())
            return true;
    }
    return false;
}

// Each widget ancestor scales the alpha with integer division: 200 under a parent of 128 gives 200
// * 128 / 255 = 100, and a further ancestor of 255 keeps it at 100.
GxS32 GxTaskUIBase::GetAlphaInChain() const {
    GxS32 alpha = GetAlpha();
    for (const GxTaskUIBase* widget = gx::AsWidget(static_cast<const GxTaskBase*>(GetParent()));
         widget; widget = gx::AsWidget(static_cast<const GxTaskBase*>(widget->GetParent()))) {
        alpha = alpha * widget->GetAlpha() / 255;
    }
    return alpha;
}

// Half-open on both axes: for a client left of 10 and width 20 at position 0, x = 10 hits and x =
// 30 misses.
bool GxTaskUIBase::HitTestClient(const GxVector4& position, GxF32 x, GxF32 y) const {
    const GxF32 left = position.x + static_cast<GxF32>(m_ClientLeft);
    const GxF32 top = position.y + static_cast<GxF32>(m_ClientTop);
    return left <= x && x < left + static_cast<GxF32>(m_ClientWidth) && top <= y &&
           y < top + static_cast<GxF32>(m_ClientHeight);
}

bool GxTaskUIBase::HitTestBounds(const GxVector4& position, GxF32 x, GxF32 y) const {
    return position.x <= x && x < position.x + static_cast<GxF32>(m_Width) && position.y <= y &&
           y < position.y + static_cast<GxF32>(m_Height);
}

// Unlike ProduceEvent, this posts the event whether or not its type is reported, leaves the event
// state alone and carries no cursor position.
void GxTaskUIBase::FireEvent(GxS32 type) {
    GxUIEvent event;
    event.m_Widget = this;
    event.m_Kind = type;
    PostEvent(event);
}

// An event for a killed or paused receiver, or with no receiver at all, is dropped and gives
// false.
bool GxTaskUIBase::PostEvent(const GxUIEvent& event) {
    GxTaskFolder* receiver = m_EventReceiver;
    if (!receiver && GetManager())
        receiver = GetManager()->GetCurrentSequence();
    if (!receiver || receiver->IsKilled() || receiver->IsPaused())
        return false;
    return receiver->PushUIEvent(event);
}

GxSeqBase* GxTaskUIBase::GetAskedSequence() const {
    return GetManager() ? GetManager()->GetCurrentSequence() : nullptr;
}

// No manager or no current sequence means no input.
bool GxTaskUIBase::CanTakeInput() const {
    GxSeqBase* sequence = GetAskedSequence();
    return sequence && sequence->CanWidgetTakeInput(this);
}

// Without a current sequence the widget's own visibility decides.
bool GxTaskUIBase::IsDrawn() const {
    GxSeqBase* sequence = GetAskedSequence();
    return sequence ? sequence->IsWidgetDrawn(this) : IsVisible();
}

bool GxTaskUIBase::ShowsHover() const {
    return m_HoverCount == 1 || gx::GetShownKeyboardFocus() == this;
}

// The press carries MK_LBUTTON and the release no keys; this base returns true whatever the
// handlers do.
bool GxTaskUIBase::PressByKey() {
    const GxVector2 point = GetFocusPoint();
    OnLButtonDown(point, MK_LBUTTON, false);
    OnLButtonUp(point, 0);
    return true;
}

// The client rectangle is used only when both its sides are positive: world (100, 50) with client
// (10, 5, 40, 20) gives (130, 65).
GxVector2 GxTaskUIBase::GetFocusPoint() const {
    const GxVector4 world = GetWorldPosition();
    const bool hasClient = m_ClientWidth > 0 && m_ClientHeight > 0;
    const GxS32 left = hasClient ? m_ClientLeft : 0;
    const GxS32 top = hasClient ? m_ClientTop : 0;
    const GxS32 width = hasClient ? m_ClientWidth : m_Width;
    const GxS32 height = hasClient ? m_ClientHeight : m_Height;
    return GxVector2{world.x + static_cast<GxF32>(left) + static_cast<GxF32>(width) / 2,
                     world.y + static_cast<GxF32>(top) + static_cast<GxF32>(height) / 2};
}

// Only the move from no hover to hover sends the enter event; the matching leave is detected in
// the subclasses' Update.
GxS32 GxTaskUIBase::TrackMouseEnter(bool inside, const GxVector2& point) {
    if (m_HoverCount == 0 && inside) {
        m_HoverCount = 1;
        ProduceEvent(GX_UI_EVENT_MOUSE_ENTER, point);
    }
    return m_EventBlockFlag && inside ? 1 : 0;
}

// The event state is set before the report check, so even an unreported event keeps the next frame
// requested.
void GxTaskUIBase::ProduceEvent(GxS32 type, const GxVector2& cursor, GxS32 param) {
    m_EventState = type;
    if (!IsEventReported(type))
        return;
    GxUIEvent event;
    event.m_Widget = this;
    event.m_Kind = type;
    event.m_Param = param;
    event.m_CursorPos = GxVector4{cursor.x, cursor.y, 0, 0};
    event.m_WorldPos = GetWorldPosition();
    PostEvent(event);
}

// The tip shows once, on the step that crosses the help time: with a help time of 1000, a hover
// time of 990 and 16 ms elapsed it shows, and the next step starts at 1006 and does not repeat it.
// The sum is capped at kMaxHoverTimeMs.
void GxTaskUIBase::AdvanceAutoHelp(GxS32 elapsedMs, const GxVector2& cursor) {
    if (m_HoverCount == 0 || m_AutoHelpTime == -1) {
        m_HoverTime = 0;
        return;
    }
    if (m_HoverTime < m_AutoHelpTime && m_AutoHelpTime <= m_HoverTime + elapsedMs)
        gx::ShowTipHelp(GetManager(), m_Descript, GxVector4{cursor.x, cursor.y, 0, 0});
    m_HoverTime =
        m_HoverTime + elapsedMs > kMaxHoverTimeMs ? kMaxHoverTimeMs : m_HoverTime + elapsedMs;
}

// (-1, -1) stands for no position, as in the field defaults.
void GxTaskUIBase::ClearPressed() {
    m_Pressed = false;
    m_PressPos = GxVector2{-1, -1};
    m_LatestPos = GxVector2{-1, -1};
    m_PressFrame = 0;
}

// The press frame is taken from the frame counter at the moment of the press.
void GxTaskUIBase::Press(const GxVector2& point) {
    m_Pressed = true;
    m_PressPos = point;
    m_LatestPos = point;
    m_PressFrame = GetFrameCounter();
}

// Success is judged by the writer's error count, so errors from GxTaskActor::Write also make the
// result false.
bool GxTaskUIBase::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    GxTaskActor::Write(writer);
    writer.WriteValue("m_Enabled", m_Enabled);
    writer.WriteValue("m_Value", m_Value);
    writer.WriteValue("m_Max", m_Max);
    writer.WriteValue("m_Min", m_Min);
    writer.WriteValue("m_Change", m_Change);
    writer.WriteValue("m_GroupID", m_GroupID);
    writer.WriteValue("m_ModuleID", m_ModuleID);
    writer.WriteValue("m_Text", m_Text.c_str());
    writer.WriteValue("m_Label", m_Label.c_str());
    writer.WriteValue("m_AutoHelpTime", m_AutoHelpTime);
    writer.WriteValue("m_Descript", m_Descript.c_str());
    writer.WriteValue("m_Width", m_Width);
    writer.WriteValue("m_Height", m_Height);
    writer.WriteValue("m_ClientLeft", m_ClientLeft);
    writer.WriteValue("m_ClientTop", m_ClientTop);
    writer.WriteValue("m_ClientWidth", m_ClientWidth);
    writer.WriteValue("m_ClientHeight", m_ClientHeight);
    writer.WriteValue("m_ShapeType", m_ShapeType);
    writer.WriteValue("m_AnimeSpeed", m_AnimeSpeed);
    writer.WriteValue("m_ModalFlag", m_ModalFlag);
    writer.WriteValue("m_ModalPriority", m_ModalPriority);
    writer.WriteValue("m_TopMostFlag", m_TopMostFlag);
    writer.WriteValue("m_ImageAlpha", m_ImageAlpha);
    writer.WriteValue("m_EventState", m_EventState);
    writer.WriteValue("m_HoverCount", m_HoverCount);
    writer.WriteValue("m_EventReportFlags", m_EventReportFlags);
    writer.WriteValue("m_EventBlockFlag", m_EventBlockFlag);
    return writer.GetErrorCount() == errorsBefore;
}

// All fields are read into locals and taken only when the reader's error count did not grow, so a
// failed read leaves the widget as it was.
bool GxTaskUIBase::Read(GxContentReaderBase& reader) {
    if (!GxTaskActor::Read(reader))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    const bool enabled = reader.ReadBool("m_Enabled");
    const GxF64 value = reader.ReadF64("m_Value");
    const GxF64 max = reader.ReadF64("m_Max");
    const GxF64 min = reader.ReadF64("m_Min");
    const GxF64 change = reader.ReadF64("m_Change");
    const GxS32 groupId = reader.ReadS32("m_GroupID");
    const GxS32 moduleId = reader.ReadS32("m_ModuleID");
    GxString text = reader.ReadWString("m_Text");
    GxString label = reader.ReadWString("m_Label");
    const GxS32 autoHelpTime = reader.ReadS32("m_AutoHelpTime");
    GxString descript = reader.ReadWString("m_Descript");
    const GxS32 width = reader.ReadS32("m_Width");
    const GxS32 height = reader.ReadS32("m_Height");
    const GxS32 clientLeft = reader.ReadS32("m_ClientLeft");
    const GxS32 clientTop = reader.ReadS32("m_ClientTop");
    const GxS32 clientWidth = reader.ReadS32("m_ClientWidth");
    const GxS32 clientHeight = reader.ReadS32("m_ClientHeight");
    const GxS32 shapeType = reader.ReadS32("m_ShapeType");
    const GxS32 animeSpeed = reader.ReadS32("m_AnimeSpeed");
    const bool modal = reader.ReadBool("m_ModalFlag");
    const GxS32 modalPriority = reader.ReadS32("m_ModalPriority");
    const bool topMost = reader.ReadBool("m_TopMostFlag");
    const GxS32 imageAlpha = reader.ReadS32("m_ImageAlpha");
    const GxS32 eventState = reader.ReadS32("m_EventState");
    const GxS32 hoverCount = reader.ReadS32("m_HoverCount");
    const GxU32 reportFlags = reader.ReadU32("m_EventReportFlags");
    const bool block = reader.ReadBool("m_EventBlockFlag");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_Enabled = enabled;
    m_Value = value;
    m_Max = max;
    m_Min = min;
    m_Change = change;
    m_GroupID = groupId;
    m_ModuleID = moduleId;
    m_Text = std::move(text);
    m_Label = std::move(label);
    m_AutoHelpTime = autoHelpTime;
    m_Descript = std::move(descript);
    m_Width = width;
    m_Height = height;
    SetClientRect(clientLeft, clientTop, clientWidth, clientHeight);
    m_ShapeType = shapeType;
    m_AnimeSpeed = animeSpeed;
    m_ModalFlag = modal;
    m_ModalPriority = modalPriority;
    m_TopMostFlag = topMost;
    m_ImageAlpha = imageAlpha;
    m_EventState = eventState;
    m_HoverCount = hoverCount;
    m_EventReportFlags = reportFlags;
    m_EventBlockFlag = block;
    // The press state is not saved, so a restored widget always starts unpressed.
    ClearPressed();
    return true;
}
