// Running the timed actions: start capture, time consumption with left-over
// time flowing into the next action, easing and application.
#include <algorithm>
#include <cmath>

#include "task/gx_task_actor.h"

namespace {

// The w component is always set to 0.
void SetXYZ(GxVector4& target, const GxVector4& value) {
    target = {value.x, value.y, value.z, 0};
}

// e 0 gives start and e 1 gives end; from 0 to 100 at e 0.25 gives 25.
GxVector4 Lerp(const GxVector4& start, const GxVector4& end, GxF32 e) {
    return {(1 - e) * start.x + e * end.x, (1 - e) * start.y + e * end.y,
            (1 - e) * start.z + e * end.z, 0};
}

// A total of 0 or less counts as finished. With a total of 200 and 50 left, progress is 0.75.
GxF32 Progress(const GxActionParam& action) {
    if (action.m_TimeTotal <= 0)
        return 1.0f;
    const double p = (static_cast<double>(action.m_TimeTotal) - action.m_TimeLeft) /
                     static_cast<double>(action.m_TimeTotal);
    return static_cast<GxF32>(std::clamp(p, 0.0, 1.0));
}

// Draws 0..modulus-1 whatever sign an injected source returns.
GxS32 DrawBelow(GxActorRandomSource& random, GxS32 modulus) {
    // C++ % keeps the dividend's sign, so -7 % 360 is -7, which becomes 353.
    const GxS32 value = random.NextRandom() % modulus;
    return value < 0 ? value + modulus : value;
}

constexpr double kDegreesToRadians = 0.017453292;

}  // namespace

// The absolute and relative kinds of each motion drive the same vector.
GxVector4* GxTaskActor::TargetOf(GxS32 actionType) {
    switch (actionType) {
        case GX_ACTION_MOVE:
        case GX_ACTION_MOVE_BY:
            return &m_VisualParam.m_Pos;
        case GX_ACTION_SCALE:
        case GX_ACTION_SCALE_BY:
            return &m_VisualParam.m_Scale;
        case GX_ACTION_ROTATE:
        case GX_ACTION_ROTATE_BY:
            return &m_VisualParam.m_Rot;
        default:
            return nullptr;
    }
}

// The started flag makes this run once per action. A relative action's offset becomes an absolute
// end: position (10,20,0) plus a move-by of (5,0,0) ends at (15,20,0). The range test relies on
// the relative kinds' constants lying between GX_ACTION_MOVE_BY and GX_ACTION_ROTATE_BY. Types
// that drive no vector start at zero.
void GxTaskActor::BeginAction(GxActionParam& action) {
    action.m_InitCompleted = true;
    const GxS32 type = action.m_ActionType;
    if (type == GX_ACTION_FADE) {
        action.m_Start.x = static_cast<GxF32>(m_VisualParam.m_Alpha);
        return;
    }
    if (const GxVector4* current = TargetOf(type)) {
        SetXYZ(action.m_Start, *current);
        if (type >= GX_ACTION_MOVE_BY && type <= GX_ACTION_ROTATE_BY) {
            action.m_End = {action.m_End.x + current->x, action.m_End.y + current->y,
                            action.m_End.z + current->z, 0};
        }
        return;
    }
    action.m_Start = {};
}

// On odd frames the previous offset stays in place. The angle turns 20 degrees per whole 16 ms
// elapsed, so 100 ms adds 120 degrees. Each radius is a fraction of the end's x or y amplitude,
// and z is never set. Four values are drawn in a fixed order, so reordering the draws changes the
// offsets an injected source produces.
void GxTaskActor::ApplyShake(const GxActionParam& action) {
    if (GetFrameCounter() % 2 != 0)
        return;
    GxActorRandomSource& random = Random();
    const GxS64 elapsed = static_cast<GxS64>(action.m_TimeTotal) - action.m_TimeLeft;
    const double turn = static_cast<double>(elapsed / 16) * 20.0;
    const double angle1 = (DrawBelow(random, 360) + turn) * kDegreesToRadians;
    const double r1 = DrawBelow(random, 10000);
    const double angle2 = (DrawBelow(random, 360) + turn) * kDegreesToRadians;
    const double r2 = DrawBelow(random, 10000);
    m_VisualParam.m_ShakeOffsetPos.x =
        static_cast<GxF32>(gx::TruncToS32(std::sin(angle1) * r1 / 10000.0 * action.m_End.x));
    m_VisualParam.m_ShakeOffsetPos.y =
        static_cast<GxF32>(gx::TruncToS32(std::cos(angle2) * r2 / 10000.0 * action.m_End.y));
}

// Fades and motions apply on every update from the eased progress, while show, hide and set
// actions apply only once the time has run out. A fade from 0 to 255 at eased 0.5 gives 127 after
// truncation.
void GxTaskActor::ApplyAction(GxActionParam& action, GxF32 eased) {
    const bool ended = action.m_TimeLeft <= 0;
    const GxVector4& end = action.m_End;
    switch (action.m_ActionType) {
        case GX_ACTION_FADE:
            m_VisualParam.m_Alpha = gx::TruncToS32((1 - eased) * action.m_Start.x + eased * end.x);
            break;
        case GX_ACTION_MOVE:
        case GX_ACTION_SCALE:
        case GX_ACTION_ROTATE:
        case GX_ACTION_MOVE_BY:
        case GX_ACTION_SCALE_BY:
        case GX_ACTION_ROTATE_BY:
            *TargetOf(action.m_ActionType) = Lerp(action.m_Start, end, eased);
            break;
        case GX_ACTION_SHAKE:
            ApplyShake(action);
            break;
        case GX_ACTION_SHOW:
            if (ended)
                m_VisualParam.m_Visible = true;
            break;
        case GX_ACTION_HIDE:
            if (ended)
                m_VisualParam.m_Visible = false;
            break;
        case GX_ACTION_SET_ALPHA:
            if (ended)
                m_VisualParam.m_Alpha = gx::TruncToS32(end.x);
            break;
        case GX_ACTION_SET_COLOR0:
            if (ended) {
                m_VisualParam.m_Color0.r = end.x;
                m_VisualParam.m_Color0.g = end.y;
                m_VisualParam.m_Color0.b = end.z;
            }
            break;
        case GX_ACTION_SET_COLOR1:
            if (ended) {
                m_VisualParam.m_Color1.r = end.x;
                m_VisualParam.m_Color1.g = end.y;
                m_VisualParam.m_Color1.b = end.z;
            }
            break;
        case GX_ACTION_SET_BLEND_MODE:
            if (ended)
                m_VisualParam.m_BlendMode = gx::TruncToS32(end.x);
            break;
        default:  // a wait, or a type this engine does not know
            break;
    }
}

// Time left over from a finished action flows into the next one. With 100 ms elapsed and a front
// action at 30 ms, followed by one at 200 ms, the first ends with 70 ms to spare and the second
// drops to 130. Negative elapsed time counts as 0. With no time left, a zero-time front action
// still completes, but only one per call.
bool GxTaskActor::AdvanceList(std::deque<GxActionParam>& list, GxS32 elapsedMs) {
    GxS32 left = std::max<GxS32>(elapsedMs, 0);
    while (!list.empty()) {
        GxActionParam& action = list.front();
        if (!action.m_InitCompleted)
            BeginAction(action);
        if (action.m_TimeLeft < left) {
            // An action already below zero consumes none of the elapsed time.
            left -= std::max<GxS32>(action.m_TimeLeft, 0);
            action.m_TimeLeft = 0;
        } else {
            action.m_TimeLeft -= left;
            left = 0;
        }
        ApplyAction(action, gx::EaseActionProgress(action.m_InterMode, Progress(action)));
        if (action.m_TimeLeft > 0)
            return true;
        // A finished shake leaves no displacement behind.
        if (action.m_ActionType == GX_ACTION_SHAKE)
            SetShakeOffset(0, 0, 0);
        list.pop_front();
        if (left <= 0)
            return !list.empty();
    }
    return false;
}

bool GxTaskActor::UpdateActions(GxS32 elapsedMs) {
    // Both lists receive the full elapsed time.
    const bool first = AdvanceList(m_ActionList[0], elapsedMs);
    const bool second = AdvanceList(m_ActionList[1], elapsedMs);
    return first || second;
}

void GxTaskActor::CompleteActions() {
    // Each round advances by at least the longest remaining time of the front
    // actions, so a queue of very long actions still ends in few rounds; the end
    // states are the same as with fixed steps.
    while (!IsActionIdle()) {
        // Because the step is at least every front action's time left, each round finishes the
        // front of each non-empty list, so the loop runs no more rounds than the longest list
        // holds.
        GxS32 step = kCompleteStepMs;
        for (const auto& list : m_ActionList) {
            if (!list.empty())
                step = std::max(step, list.front().m_TimeLeft);
        }
        AdvanceList(m_ActionList[0], step);
        AdvanceList(m_ActionList[1], step);
    }
    // Also zeroes an offset left over when no action was queued.
    SetShakeOffset(0, 0, 0);
}
