/*
 * Evaluates a motion at one time into per-layer snapshots, and recursively into nested motions.
 * EvaluateWithin samples each layer's tracks and local matrix, gives each layer a fallback world
 * matrix, then walks the layer tree to chain parents' world matrices. Quads, vertex colours and
 * nested motions are built only after that, because they read the final world matrix. One Budget,
 * shared by a top-level Evaluate and all its nested calls, caps the total layers evaluated. Sound
 * and event keys are reported last.
 */
#include "nc/gx_nc_motion_snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/gx_log.h"
#include "content/gx_matrix.h"
#include "graphics/gx_texture.h"
#include "nc/gx_nc_layer_snapshot_pattern.h"
#include "nc/gx_nc_motion_track.h"
#include "nc/gx_nc_project.h"

namespace {

// Rounds 0..1 to a byte; NaN and values at or below 0 give 0, and 0.5 gives 128 (127.5 + 0.5,
// truncated).
std::uint32_t ToByte(float value) {
    if (!(value > 0))
        return 0;
    if (value >= 1)
        return 255;
    return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
}

std::uint32_t PackColor(float r, float g, float b, float a) {
    return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
}

// Positive remainder; `period` must be at least 1.
std::int64_t Wrap(std::int64_t time, std::int64_t period) {
    // The remainder keeps the dividend's sign, so Wrap(-3, 10) gives -3, then 7.
    const std::int64_t r = time % period;
    return r < 0 ? r + period : r;
}

GxS32 ClampToS32(std::int64_t value) {
    // Nested times are worked out in 64 bits and saturated here for the 32-bit call.
    return static_cast<GxS32>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void BuildQuad(GxNcLayerSnapShotEx& snapshot) {
    snapshot.m_HasQuad = false;
    snapshot.m_Texture = nullptr;
    GxNcPatternQuad pattern;
    if (!snapshot.m_PictureKey.m_Picture ||
        !gx::NcFindPatternQuad(snapshot.m_PictureKey.m_Picture,
                               snapshot.m_PictureKey.m_PatternIndex, pattern)) {
        return;
    }
    const float l = pattern.left, t = pattern.top, w = pattern.width, h = pattern.height;
    // Corners in the order top-left, bottom-left, bottom-right, top-right, then the centre,
    // matching the UV array below.
    const float local[5][2] = {
        {l, t}, {l, t + h}, {l + w, t + h}, {l + w, t}, {l + w / 2, t + h / 2}};
    for (int i = 0; i < 5; ++i)
        snapshot.m_Positions[i] =
            gx::TransformPoint(snapshot.m_WorldMatrix, local[i][0], local[i][1], 0);

    // Raw UVs stored with the pattern win; otherwise the texture converts the crammed pixel
    // rectangle. With no texture the full 0..1 range stays.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (pattern.hasRawUV && pattern.texture) {
        u0 = pattern.rawUV.left;
        v0 = pattern.rawUV.top;
        u1 = pattern.rawUV.right;
        v1 = pattern.rawUV.bottom;
    } else if (pattern.texture) {
        u0 = pattern.texture->ToU(pattern.crammedLeft);
        v0 = pattern.texture->ToV(pattern.crammedTop);
        u1 = pattern.texture->ToU(pattern.crammedLeft + w);
        v1 = pattern.texture->ToV(pattern.crammedTop + h);
    }
    const GxVector2 offset = snapshot.m_UVOffset.m_Value;
    const GxVector2 uv[5] = {
        {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}, {(u0 + u1) / 2, (v0 + v1) / 2}};
    for (int i = 0; i < 5; ++i)
        snapshot.m_TexCoords[i] = {uv[i].x + offset.x, uv[i].y + offset.y};
    snapshot.m_Texture = pattern.texture;
    snapshot.m_HasQuad = pattern.drawable;
}

void BuildColors(GxNcLayerSnapShotEx& snapshot, const GxFColor& color) {
    // Diffuse is key colour × vertex multiplier × inherited colour, with alpha also × the layer
    // alpha; specular skips the multipliers. Alphas 1, 0.5 and 0.5 give 0.25, byte 64.
    const float alpha = snapshot.m_Alpha.m_Value;
    for (int i = 0; i < 5; ++i) {
        const GxVector4& c = snapshot.m_Colors[0].m_Value[i];
        const float* k = &snapshot.m_ColorMultipliers[static_cast<size_t>(i) * 4];
        snapshot.m_DiffuseColors[i] = PackColor(c.x * k[0] * color.r, c.y * k[1] * color.g,
                                                c.z * k[2] * color.b, c.w * alpha * k[3] * color.a);
        const GxVector4& s = snapshot.m_Colors[1].m_Value[i];
        snapshot.m_SpecularColors[i] =
            PackColor(s.x * color.r, s.y * color.g, s.z * color.b, s.w * alpha * color.a);
    }
}

}  // namespace

bool GxNcMotionSnapShotEx::Evaluate(const GxNcProject* project, const GxNcMotion* motion,
                                    GxS32 time, const GxMatrix& parent, const GxFColor& color,
                                    GxNcMotionListenerBase* listener, int depth) {
    // A fresh budget per top-level call; nested motions share it through EvaluateWithin.
    Budget budget;
    return EvaluateWithin(project, motion, time, parent, color, listener, depth, budget);
}

bool GxNcMotionSnapShotEx::EvaluateWithin(const GxNcProject* project, const GxNcMotion* motion,
                                          GxS32 time, const GxMatrix& parent, const GxFColor& color,
                                          GxNcMotionListenerBase* listener, int depth,
                                          Budget& budget) {
    m_Project = project;
    m_Motion = motion;
    m_Time = time;
    m_WorldMatrix = parent;
    if (!motion) {
        m_Layers.clear();
        return false;
    }
    const std::vector<GxNcLayer>& layers = motion->m_LayerList;
    m_Layers.resize(layers.size());
    // Charged for this motion's own layers without a check, so a top-level motion is never
    // refused, but it can leave nothing for nested ones. The cap keeps the subtraction within int
    // range.
    budget.layersLeft -= static_cast<int>(std::min<size_t>(layers.size(), INT32_MAX / 2));
    for (size_t i = 0; i < layers.size(); ++i) {
        SampleLayer(layers[i], m_Layers[i]);
        // Layers the tree does not reach hang under the motion itself.
        m_Layers[i].m_WorldMatrix = gx::MultiplyMatrix(m_Layers[i].m_LocalMatrix, parent);
    }
    CombineAlongTree();
    for (size_t i = 0; i < layers.size(); ++i) {
        BuildQuad(m_Layers[i]);
        BuildColors(m_Layers[i], color);
        EvaluateNested(layers[i], m_Layers[i], color, listener, depth, budget);
    }
    ReportKeys(listener);
    return true;
}

void GxNcMotionSnapShotEx::SampleLayer(const GxNcLayer& layer, GxNcLayerSnapShotEx& s) const {
    // All tracks of a layer share one clock: the motion's total duration, with the layer's loop
    // mode and last time.
    const GxNcTrackClock layerClock{m_Motion->m_TotalDuration, layer.m_LoopMode, layer.m_LastTime};
    gx::NcSamplePictureTrack(layer.m_PictureKeys, m_Time, layerClock, s.m_PictureKey);
    for (size_t track = 0; track < s.m_Vector4.size(); ++track)
        gx::NcSampleTrack(layer.m_Vector4Keys[track], m_Time, layerClock, s.m_Vector4[track]);
    gx::NcSampleTrack(layer.m_ScaleXYKeys, m_Time, layerClock, s.m_ScaleXY);
    gx::NcSampleTrack(layer.m_AlphaKeys, m_Time, layerClock, s.m_Alpha);
    gx::NcSampleTrack(layer.m_VisibleKeys, m_Time, layerClock, s.m_Visible);
    for (size_t track = 0; track < s.m_Colors.size(); ++track)
        gx::NcSampleTrack(layer.m_ColorKeys[track], m_Time, layerClock, s.m_Colors[track]);
    gx::NcSampleTrack(layer.m_UVOffsetKeys, m_Time, layerClock, s.m_UVOffset);

    const GxVector4& scale = s.m_Vector4[kNcTrackScale].m_Value;
    // The XY scale track multiplies X and Y of the 4-vector scale; scale (2,3,1) with XY (0.5,2)
    // gives (1,6,1).
    const GxVector3 combinedScale{s.m_ScaleXY.m_Value.x * scale.x, s.m_ScaleXY.m_Value.y * scale.y,
                                  scale.z};
    s.m_LocalMatrix = gx::CenteredTransform(s.m_Vector4[kNcTrackCenter].m_Value, combinedScale,
                                            s.m_Vector4[kNcTrackRotation].m_Value,
                                            s.m_Vector4[kNcTrackPosition].m_Value);
}

void GxNcMotionSnapShotEx::CombineAlongTree() {
    // Depth first without recursion; each entry carries its parent's world matrix.
    struct Pending {
        const GxSimpleNode* node;
        GxMatrix parentWorld;
    };
    std::vector<Pending> pending;
    for (const GxSimpleNode* top = m_Motion->m_LayerTree.GetTop(); top; top = top->GetNextSibling())
        pending.push_back({top, m_WorldMatrix});
    // Reversed so the first top-level node is popped first.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const Pending item = pending.back();
        pending.pop_back();
        const auto* node = dynamic_cast<const GxNcLayerNode*>(item.node);
        const GxS32 index = node ? node->m_LayerIndex : -1;
        if (index < 0 || static_cast<size_t>(index) >= m_Layers.size()) {
            // A node without a layer of this motion: its branch stays as it is.
            if (!m_TreeErrorReported) {
                gx::LogError(
                    u"GxNcMotionSnapShotEx::CreateCombinedParam_Sub/Layer:%s Tree is not "
                    u"prepared\n",
                    node ? node->m_LayerName : std::u16string());
                m_TreeErrorReported = true;
            }
            continue;
        }
        GxNcLayerSnapShotEx& layer = m_Layers[static_cast<size_t>(index)];
        layer.m_WorldMatrix = gx::MultiplyMatrix(layer.m_LocalMatrix, item.parentWorld);
        const size_t firstChild = pending.size();
        for (const GxSimpleNode* child = item.node->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            pending.push_back({child, layer.m_WorldMatrix});
        }
        // Reversing only this node's children keeps pre-order, with siblings visited first to
        // last.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
}

void GxNcMotionSnapShotEx::EvaluateNested(const GxNcLayer& layer, GxNcLayerSnapShotEx& snapshot,
                                          const GxFColor& color, GxNcMotionListenerBase* listener,
                                          int depth, Budget& budget) {
    snapshot.m_NestedActive = false;
    const GxNcPictureKey& key = snapshot.m_PictureKey;
    // No nested motion, or no depth left, leaves m_NestedActive false, so the layer's own quad is
    // used.
    if (!key.m_Motion || depth <= 0)
        return;
    const auto layerCount = static_cast<std::int64_t>(key.m_Motion->m_LayerList.size());
    // The whole nested motion is skipped if its own layers exceed what is left; the warning is
    // logged once per top-level evaluation.
    if (layerCount > budget.layersLeft) {
        if (!budget.reported) {
            gx::LogSlightError(
                u"Warning/GxNcMotionSnapShotEx Nested motions need more than %d layers; the rest "
                u"is not shown\n",
                kNcMaxEvaluatedLayers);
            budget.reported = true;
        }
        return;
    }
    std::int64_t layerTime = m_Time;
    // Loop mode 2 first wraps by the layer's last time; then the key maps into nested time,
    // floored at 0. Time 30, offset 5 and key time 10 give 25.
    if (layer.m_LoopMode == 2)
        layerTime = Wrap(layerTime, std::max<GxS32>(layer.m_LastTime, 1));
    std::int64_t nestedTime = std::max<std::int64_t>(layerTime + key.m_OffsetFrame - key.m_Time, 0);
    // A looping key wraps by the nested end time, so 25 with end time 20 gives 5.
    if (key.m_LoopMode != 0)
        nestedTime = Wrap(nestedTime, std::max<GxS32>(key.m_Motion->m_EndTime, 1));
    if (!snapshot.m_Nested)
        snapshot.m_Nested = std::make_unique<GxNcMotionSnapShotEx>();
    snapshot.m_Nested->m_UserValue = m_UserValue;
    // Only alpha takes the layer's alpha key.
    const GxFColor nestedColor{color.r, color.g, color.b, color.a * snapshot.m_Alpha.m_Value};
    snapshot.m_NestedActive = snapshot.m_Nested->EvaluateWithin(
        m_Project, key.m_Motion, ClampToS32(nestedTime), snapshot.m_WorldMatrix, nestedColor,
        listener, depth - 1, budget);
}

void GxNcMotionSnapShotEx::ReportKeys(GxNcMotionListenerBase* listener) {
    if (!listener)
        return;
    for (const GxNcSoundKey& key : m_Motion->m_SoundKeys) {
        // Only keys exactly at m_Time fire, so a time stepped over reports nothing.
        if (key.m_Time == m_Time)
            listener->OnSoundKey(this, m_UserValue, 0, key);
    }
    for (int track = 0; track < kNcEventTrackCount; ++track) {
        for (const GxNcEventKey& key : m_Motion->m_EventKeys[static_cast<size_t>(track)]) {
            if (key.m_Time == m_Time)
                listener->OnEventKey(this, m_UserValue, track, key);
        }
    }
}
