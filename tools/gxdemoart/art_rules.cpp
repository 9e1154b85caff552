/*
 * Builds 1024 × 768 opaque gray transition rules. The helper evaluates a level function at the
 * centre of each pixel and writes the clamped value into all three colour channels. The wipe,
 * diagonal, circle and blinds rules pass a closed-form level to that helper. The noise rule fills
 * its own canvas: it replaces raw noise values with their rank among all pixels, so the gray
 * levels are spread evenly from 0 to 1.
 */
#include "art_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "art_noise.h"

namespace {

constexpr int kW = 1024, kH = 768;

template <typename Level>
GxArtCanvas RuleFrom(Level level) {
    GxArtCanvas c(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Sampling at the pixel centre keeps the wipe just below 1 in the last column (1023.5
            // / 1024). Clamp01 keeps every rule inside [0, 1].
            const float v = gx::Clamp01(level(x + 0.5f, y + 0.5f));
            c.Raw(x, y) = {v, v, v, 1.f};
        }
    return c;
}

}  // namespace

namespace gx {

GxArtCanvas PaintWipeRule() {
    return RuleFrom([](float x, float) { return x / kW; });
}

GxArtCanvas PaintDiagonalRule() {
    return RuleFrom([](float x, float y) { return (x + y) / (kW + kH); });
}

GxArtCanvas PaintCircleRule() {
    // Half the canvas diagonal, 640 for 1024 × 768, so distances from the centre map to roughly 0
    // in the middle and 1 at the corners.
    const float reach = std::hypot(kW * 0.5f, kH * 0.5f);
    return RuleFrom(
        [=](float x, float y) { return std::hypot(x - kW * 0.5f, y - kH * 0.5f) / reach; });
}

GxArtCanvas PaintBlindsRule() {
    // Every 48-row band ramps from 0 at its top row to just under 1 at its bottom, so all slats
    // open at the same time.
    return RuleFrom([](float, float y) { return std::fmod(y, 48.f) / 48.f; });
}

GxArtCanvas PaintNoiseRule() {
    // Noise bunches around the middle; ranking the pixels spreads it over all levels so the
    // transition runs at an even pace.
    std::vector<float> values(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            values[static_cast<size_t>(y) * kW + x] = FractalNoise(x / 90.f, y / 90.f, 5, 123);
    std::vector<std::uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0u);
    // Stable sorting keeps pixels with equal noise values in scan order, so the ranking is the
    // same on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    GxArtCanvas c(kW, kH);
    for (size_t rank = 0; rank < order.size(); ++rank) {
        // Rank 0 maps to 0 and the last rank to exactly 1. The stored index is split back into x
        // (index % kW) and y (index / kW).
        const float v = static_cast<float>(rank) / static_cast<float>(order.size() - 1);
        c.Raw(static_cast<int>(order[rank] % kW), static_cast<int>(order[rank] / kW)) = {v, v, v,
                                                                                         1.f};
    }
    return c;
}

}  // namespace gx
