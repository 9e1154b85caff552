/*
 * Gives an actor its visual accessors over m_VisualParam and the queuing side of its two action
 * lists. Each helper builds an action with MakeAction and appends it through AddAction, which
 * checks the list number, zeroes the fourth vector components and clamps negative times.
 * GetActionsNextChangeDelay looks only at the front of each list to tell when the actor next
 * changes. Running the queues is done by UpdateActions and CompleteActions.
 */
#include "task/gx_task_actor.h"

#include <algorithm>
#include <typeinfo>

#include "base/gx_log.h"

GxTaskActor::GxTaskActor(GxTaskBase* parent, const GxString& name, const GxString& localName,
                         GxS32 localIndex)
    : GxTaskFolder(parent, name, localName, localIndex) {
    SetKindFlags(GX_KIND_ACTOR);
}

GxTaskActor::~GxTaskActor() = default;

GxVector4 GxTaskActor::GetPosition() const {
    return m_VisualParam.m_Pos;
}

// Recursion goes through each parent's world position and ends at a parent-less task, which counts
// as the origin. For position (10,0,0), shake (2,0,0) and a parent at (100,50,0), the result is
// (112,50,0).
GxVector4 GxTaskActor::GetWorldPosition() const {
    const GxVector4& pos = m_VisualParam.m_Pos;
    const GxVector4& shake = m_VisualParam.m_ShakeOffsetPos;
    const GxVector4 parent = GetParent() ? GetParent()->GetWorldPosition() : GxVector4{};
    return {pos.x + shake.x + parent.x, pos.y + shake.y + parent.y, pos.z + shake.z + parent.z, 0};
}

GxVector4 GxTaskActor::GetScale() const {
    return m_VisualParam.m_Scale;
}
GxVector4 GxTaskActor::GetRotation() const {
    return m_VisualParam.m_Rot;
}
GxVector4 GxTaskActor::GetCenter() const {
    return m_VisualParam.m_CenterPos;
}

void GxTaskActor::Hide() {
    m_VisualParam.m_Visible = false;
}
void GxTaskActor::Show() {
    m_VisualParam.m_Visible = true;
}
bool GxTaskActor::IsVisible() const {
    return m_VisualParam.m_Visible;
}
void GxTaskActor::SetOrderZ(GxF32 orderZ) {
    m_VisualParam.m_OrderZ = orderZ;
}
GxF32 GxTaskActor::GetOrderZ() const {
    return m_VisualParam.m_OrderZ;
}
void GxTaskActor::SetBlendMode(GxS32 blendMode) {
    m_VisualParam.m_BlendMode = blendMode;
}
GxS32 GxTaskActor::GetBlendMode() const {
    return m_VisualParam.m_BlendMode;
}
void GxTaskActor::SetAlpha(GxS32 alpha) {
    m_VisualParam.m_Alpha = alpha;
}
GxS32 GxTaskActor::GetAlpha() const {
    return m_VisualParam.m_Alpha;
}
// The w argument is ignored, and the stored w is always 0; the same holds for the other three
// setters.
void GxTaskActor::SetPos(GxF32 x, GxF32 y, GxF32 z, GxF32) {
    m_VisualParam.m_Pos = {x, y, z, 0};
}
void GxTaskActor::SetScale(GxF32 x, GxF32 y, GxF32 z, GxF32) {
    m_VisualParam.m_Scale = {x, y, z, 0};
}
void GxTaskActor::SetRot(GxF32 x, GxF32 y, GxF32 z, GxF32) {
    m_VisualParam.m_Rot = {x, y, z, 0};
}
void GxTaskActor::SetCenterPos(GxF32 x, GxF32 y, GxF32 z, GxF32) {
    m_VisualParam.m_CenterPos = {x, y, z, 0};
}
void GxTaskActor::SetUVOffset(GxF32 u, GxF32 v) {
    m_VisualParam.m_UVOffset = {u, v};
}
void GxTaskActor::SetColor(const GxFColor& color) {
    m_VisualParam.m_Color0 = color;
}
// Each 8-bit channel is scaled to 0..1 and alpha goes in the last member: 0x80FF0000 gives r 1, g
// 0, b 0 and a 128/255 ≈ 0.502.
void GxTaskActor::SetColorARGB(GxU32 argb) {
    m_VisualParam.m_Color0 = {static_cast<GxF32>((argb >> 16) & 0xff) / 255.0f,
                              static_cast<GxF32>((argb >> 8) & 0xff) / 255.0f,
                              static_cast<GxF32>(argb & 0xff) / 255.0f,
                              static_cast<GxF32>((argb >> 24) & 0xff) / 255.0f};
}
GxFColor GxTaskActor::GetColor() const {
    return m_VisualParam.m_Color0;
}
GxS32 GxTaskActor::GetWidth() const {
    return 0;
}
GxS32 GxTaskActor::GetHeight() const {
    return 0;
}

void GxTaskActor::SetShakeOffset(GxF32 x, GxF32 y, GxF32 z) {
    m_VisualParam.m_ShakeOffsetPos = {x, y, z, 0};
}

bool GxTaskActor::AddAction(int list, const GxActionParam& action) {
    if (list < 0 || list >= kActionListCount) {
        gx::LogError(u"GxTaskActor::AddAction/アクションリスト番号が不正です (%d)\n", list);
        return false;
    }
    GxActionParam copy = action;
    copy.m_Start.w = 0;
    copy.m_End.w = 0;
    // A negative remaining time would hand time back to the list.
    if (copy.m_TimeLeft < 0)
        copy.m_TimeLeft = 0;
    m_ActionList[list].push_back(copy);
    return true;
}

namespace {
// Left and total are equal, so progress starts at 0. m_Start stays at its default until the action
// starts running.
GxActionParam MakeAction(GxS32 type, GxS32 timeMs, const GxVector4& end,
                         GxU32 interMode = GX_INTER_LINEAR) {
    GxActionParam action;
    action.m_ActionType = type;
    action.m_TimeLeft = timeMs;
    action.m_TimeTotal = timeMs;
    action.m_End = end;
    action.m_InterMode = interMode;
    return action;
}
}  // namespace

void GxTaskActor::AddWait(int list, GxS32 timeMs) {
    AddAction(list, MakeAction(GX_ACTION_WAIT, timeMs, {}));
}
// Fades start from the alpha current when the action begins and end at 255 here, or at 0 for
// AddFadeOut.
void GxTaskActor::AddFadeIn(GxS32 timeMs) {
    AddAction(0, MakeAction(GX_ACTION_FADE, timeMs, {255.0f, 0, 0, 0}));
}
void GxTaskActor::AddFadeOut(GxS32 timeMs) {
    AddAction(0, MakeAction(GX_ACTION_FADE, timeMs, {}));
}
void GxTaskActor::AddMove(const GxVector4& target, GxS32 timeMs, GxU32 interMode) {
    AddAction(0, MakeAction(GX_ACTION_MOVE, timeMs, target, interMode));
}
// Goes on list 1, so it runs alongside list 0. The offset becomes an absolute end when the action
// starts.
void GxTaskActor::AddMoveBy(const GxVector4& offset) {
    AddAction(1, MakeAction(GX_ACTION_MOVE_BY, 200, offset));
}
// Zero time: the hide applies as soon as the actions queued before it on list 0 are done.
void GxTaskActor::AddHideAtEnd() {
    AddAction(0, MakeAction(GX_ACTION_HIDE, 0, {}));
}
void GxTaskActor::AddSetColor(const GxVector4& rgb) {
    AddAction(0, MakeAction(GX_ACTION_SET_COLOR0, 0, rgb));
}

bool GxTaskActor::IsActionIdle() const {
    return m_ActionList[0].empty() && m_ActionList[1].empty();
}

void GxTaskActor::ClearActions() {
    for (auto& list : m_ActionList)
        list.clear();
}

// A static empty queue is returned for a bad index, so the returned reference stays valid.
const std::deque<GxActionParam>& GxTaskActor::GetActionList(int list) const {
    static const std::deque<GxActionParam> kEmpty;
    if (list < 0 || list >= kActionListCount)
        return kEmpty;
    return m_ActionList[list];
}

GxActorRandomSource& GxTaskActor::Random() {
    return m_Random ? *m_Random : gx::GetDefaultActorRandom();
}

// Only an exact GxTaskActor is at rest; any subclass that does not override reports a change every
// frame.
GxS64 GxTaskActor::GetNextChangeDelay() const {
    return typeid(*this) == typeid(GxTaskActor) ? kGxNoChangeDue : kGxChangesEveryFrame;
}

namespace {

// Actions that change nothing until their time runs out.
bool ActsOnlyAtEnd(GxS32 actionType) {
    switch (actionType) {
        case GX_ACTION_WAIT:
        case GX_ACTION_SHOW:
        case GX_ACTION_HIDE:
        case GX_ACTION_SET_ALPHA:
        case GX_ACTION_SET_COLOR0:
        case GX_ACTION_SET_COLOR1:
        case GX_ACTION_SET_BLEND_MODE:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Only the front of each list is examined, and milliseconds become microseconds. With a 250 ms
// wait on list 0 and list 1 empty, the result is 250000; a move at the front of list 1 would make
// it every frame. A front action with no time left counts as every frame because the next update
// finishes it.
GxS64 GxTaskActor::GetActionsNextChangeDelay() const {
    GxS64 soonest = kGxNoChangeDue;
    for (const auto& list : m_ActionList) {
        if (list.empty())
            continue;
        const GxActionParam& front = list.front();
        if (!ActsOnlyAtEnd(front.m_ActionType) || front.m_TimeLeft <= 0)
            return kGxChangesEveryFrame;
        soonest = std::min<GxS64>(soonest, static_cast<GxS64>(front.m_TimeLeft) * 1000);
    }
    return soonest;
}
