// The per-frame update of a layer: movie end, world matrices, actions, shake,
// frame counts and the cross-fade clock.
#include <algorithm>
#include <cmath>

#include "adv/gx_layer_project.h"
#include "adv/gx_task_layer.h"
#include "content/gx_matrix.h"
#include "graphics/gx_graphics.h"
#include "task/gx_task_manage.h"
#include "task/gx_task_render_manage.h"

namespace {

// A back-buffer side of 0 falls back to the 1024 x 768 virtual screen.
GxU32 ScreenWidth() {
    const GxU32 width = GxGraphics::GetBackBufferWidth();
    return width ? width : GxTaskLayer::kVirtualScreenWidth;
}
GxU32 ScreenHeight() {
    const GxU32 height = GxGraphics::GetBackBufferHeight();
    return height ? height : GxTaskLayer::kVirtualScreenHeight;
}

// Time left after `elapsed`, never below 0 (and without overflow for a stored
// extreme value).
GxS32 CountDown(GxS32 left, GxS32 elapsed) {
    return static_cast<GxS32>(std::max<GxS64>(static_cast<GxS64>(left) - elapsed, 0));
}

}  // namespace

GxMatrix gx::BuildLayerWorldMatrix(const GxVector4& center, const GxVector4& scale,
                                   const GxVector4& rotationDegrees, const GxVector4& position) {
    return gx::CenteredTransform(center, {scale.x, scale.y, scale.z}, rotationDegrees, position);
}

// t runs from 0 to 1. Mode 1 adds sin(pi t) / pi to each linear weight, so at t = 0.5 both weights
// are about 0.82 instead of 0.5. Mode 2 takes three quarters of that and a quarter of the linear
// weight. Mode 3 fades the old slot out over the first half and the new slot in over the second,
// so both are 0 at t = 0.5. Any other mode is linear.
void gx::GetLayerTransitFactors(GxS32 mode, GxF32 t, GxF32& newFactor, GxF32& oldFactor) {
    const double pi = 3.14159265358979323846;
    const double bump = std::sin(pi * t) / pi;
    switch (mode) {
        case 1:
            newFactor = static_cast<GxF32>(t + bump);
            oldFactor = static_cast<GxF32>(1 - t + bump);
            break;
        case 2:
            newFactor = static_cast<GxF32>(0.75 * (t + bump) + 0.25 * t);
            oldFactor = static_cast<GxF32>(0.75 * (1 - t + bump) + 0.25 * (1 - t));
            break;
        case 3:
            if (t < 0.5f) {
                oldFactor = 1 - 2 * t;
                newFactor = 0;
            } else {
                oldFactor = 0;
                newFactor = 2 * t - 1;
            }
            break;
        default:
            newFactor = t;
            oldFactor = 1 - t;
            break;
    }
}

void GxTaskLayer::UpdateWorldMatrix(GxLayerContent& content) const {
    const GxActorVisualParam& p = GetVisualParam();
    GxVector4 position = GetWorldPosition();
    const bool project = content.m_ContentType == LAYER_CONTENT_PROJECT;
    if (project) {
        // A project's origin sits at the screen centre.
        position.x += static_cast<GxF32>(ScreenWidth()) * 0.5f;
        position.y += static_cast<GxF32>(ScreenHeight()) * 0.5f;
    }
    content.m_MatWorld = gx::BuildLayerWorldMatrix(p.m_CenterPos, p.m_Scale, p.m_Rot, position);
    if (project)
        gx::EvaluateLayerProject(content);
}

// d and e map a value in 0..32767 to -1..1. Multiplying each by its own absolute value keeps the
// sign but favours small offsets: d = 0.5 with amplitude 20 gives an offset of 5. Offsets are
// truncated to whole numbers, and z keeps its current value.
void GxTaskLayer::UpdateShake(GxS32 elapsedMs) {
    if (!m_Shake)
        return;
    GxActorRandomSource& random = Random();
    const double d = (random.NextRandom() / 32767.0 - 0.5) * 2;
    const double e = (random.NextRandom() / 32767.0 - 0.5) * 2;
    SetShakeOffset(static_cast<GxF32>(gx::TruncToS32(m_ShakeAmplitude.x * d * std::fabs(d))),
                   static_cast<GxF32>(gx::TruncToS32(e * std::fabs(e) * m_ShakeAmplitude.y)),
                   GetShakeOffset().z);
    // A negative total time shakes until StopShake. Otherwise the time counts down, and the shake
    // stops when it reaches 0.
    if (m_ShakeTimeTotal < 0)
        return;
    m_ShakeTimeLeft = CountDown(m_ShakeTimeLeft, elapsedMs);
    if (m_ShakeTimeLeft <= 0)
        StopShake();
}

// First, an ended movie that is set to auto-disappear is cleared; this happens only when no
// transition is running, and a positive m_MovieAutoDisappearTime makes it fade out. Then the
// matrices of the slots that will be drawn are updated, followed by the actions, the shake, the
// frame counts and the transition clock.
GxS32 GxTaskLayer::Update(GxS32, GxS64 elapsedMicroseconds) {
    GxLayerContent& current = GetCurrentContent();
    if (current.m_ContentType == LAYER_CONTENT_MOVIE && !m_TransitParam.m_Transit &&
        current.m_MovieAutoDisappear && !IsMoviePlaying()) {
        ClearContent(m_MovieAutoDisappearTime);
    }
    if (m_TransitParam.m_Transit)
        UpdateWorldMatrix(PreviousContent());
    // The current content is fetched again, because ClearContent switches slots and `current` may
    // now be the previous slot.
    UpdateWorldMatrix(GetCurrentContent());

    // Microseconds become milliseconds clamped to 0..0x7fffffff, so 16667 gives 16, and a negative
    // or huge elapsed time cannot overflow.
    const auto elapsedMs =
        static_cast<GxS32>(std::clamp<GxS64>(elapsedMicroseconds / 1000, 0, 0x7fffffff));
    UpdateActions(elapsedMs);
    UpdateShake(elapsedMs);
    // Both slots count frames, including the previous one while it is not drawn.
    ++m_Slot0.m_FrameCount;
    ++m_Slot1.m_FrameCount;
    if (m_TransitParam.m_Transit) {
        m_TransitParam.m_TransitTimeLeft = CountDown(m_TransitParam.m_TransitTimeLeft, elapsedMs);
        if (m_TransitParam.m_TransitTimeLeft <= 0)
            EndTransition();
    }
    AddFrameCounter();
    return 0;
}

GxS64 GxTaskLayer::GetNextChangeDelay() const {
    if (m_TransitParam.m_Transit || m_Shake)
        return kGxChangesEveryFrame;
    const GxLayerContent& current = GetCurrentContent();
    if (current.m_ContentType == LAYER_CONTENT_MOVIE &&
        (IsMoviePlaying() || current.m_MovieAutoDisappear))
        return kGxChangesEveryFrame;
    if (current.m_ContentType == LAYER_CONTENT_PROJECT && gx::IsLayerProjectAnimated(current))
        return kGxChangesEveryFrame;
    return GetActionsNextChangeDelay();
}

GxS32 GxTaskLayer::RequestRender(GxS32, GxS64) {
    if (GetManager()) {
        GetManager()->AddRenderRequest(kRenderListIndex, GX_RENDER_ASCENDING, this, GetOrderZ(), 0);
    }
    return 0;
}
