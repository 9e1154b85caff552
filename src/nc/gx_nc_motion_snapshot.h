#pragma once

#include <cstdint>
#include <vector>

#include "nc/gx_nc_layer_snapshot.h"
#include "nc/gx_nc_project_types.h"

class GxNcProject;
class GxNcMotionSnapShotEx;

// Told about the sound and event keys that fall exactly on an evaluated time.
class GxNcMotionListenerBase {
public:
    virtual ~GxNcMotionListenerBase() = default;
    virtual void OnSoundKey(GxNcMotionSnapShotEx* snapshot, std::uint64_t userValue, int track,
                            const GxNcSoundKey& key) = 0;
    virtual void OnEventKey(GxNcMotionSnapShotEx* snapshot, std::uint64_t userValue, int track,
                            const GxNcEventKey& key) = 0;
};

// How many nesting levels a motion shown by a picture layer evaluates.
constexpr int kNcDefaultNestDepth = 8;
// Layers evaluated by one top-level Evaluate, nested ones included: a small file
// whose motions nest each other many times over cannot make a frame explode.
constexpr int kNcMaxEvaluatedLayers = 4096;

// One motion evaluated at one time: a snapshot per layer, in the order of the
// motion's m_LayerList.
class GxNcMotionSnapShotEx {
public:
    GxNcMotionSnapShotEx() = default;
    virtual ~GxNcMotionSnapShotEx() = default;
    GxNcMotionSnapShotEx(const GxNcMotionSnapShotEx&) = delete;
    GxNcMotionSnapShotEx& operator=(const GxNcMotionSnapShotEx&) = delete;

    // Evaluates every layer of `motion` (of `project`) at `time`: keys,
    // transforms along the layer tree from `parent`, quads, colours times
    // `color`; nested motions while `depth` is above 0; then tells `listener`
    // (may be null) about sound and event keys at exactly `time`. False when
    // there is no motion.
    bool Evaluate(const GxNcProject* project, const GxNcMotion* motion, GxS32 time,
                  const GxMatrix& parent, const GxFColor& color, GxNcMotionListenerBase* listener,
                  int depth = kNcDefaultNestDepth);
    // Draws the layers in list order, a nested motion in place of its layer, each
    // with the layer's blend, filter and test modes.
    void Draw() const;

    void SetUserValue(std::uint64_t value) { m_UserValue = value; }
    std::uint64_t GetUserValue() const { return m_UserValue; }

    const GxNcProject* m_Project = nullptr;
    const GxNcMotion* m_Motion = nullptr;
    GxS32 m_Time = 0;
    std::vector<GxNcLayerSnapShotEx> m_Layers;
    GxMatrix m_WorldMatrix;

private:
    struct Budget {
        int layersLeft = kNcMaxEvaluatedLayers;
        bool reported = false;
    };
    bool EvaluateWithin(const GxNcProject* project, const GxNcMotion* motion, GxS32 time,
                        const GxMatrix& parent, const GxFColor& color,
                        GxNcMotionListenerBase* listener, int depth, Budget& budget);
    void SampleLayer(const GxNcLayer& layer, GxNcLayerSnapShotEx& snapshot) const;
    void CombineAlongTree();
    void EvaluateNested(const GxNcLayer& layer, GxNcLayerSnapShotEx& snapshot,
                        const GxFColor& color, GxNcMotionListenerBase* listener, int depth,
                        Budget& budget);
    void ReportKeys(GxNcMotionListenerBase* listener);
    void DrawLayer(const GxNcLayer& layer, const GxNcLayerSnapShotEx& snapshot) const;

    std::uint64_t m_UserValue = 0;
    bool m_TreeErrorReported = false;
};
