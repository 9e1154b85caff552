#pragma once

#include <memory>
#include <vector>

#include "base/gx_types.h"

// The band-limited interpolation filter of one rate ratio: a Kaiser-windowed
// sinc cut just below the lower of the two Nyquist frequencies, tabulated at
// kPhases fractional positions. Row p holds the weights of `taps` input frames
// starting `taps / 2 - 1` frames before the one at or before the output frame,
// for an output frame p / kPhases past it.
struct GxResampleTable {
    static constexpr int kPhaseBits = 9;
    static constexpr int kPhases = 1 << kPhaseBits;

    int taps = 0;
    // kPhases rows of `taps` weights, each written twice (w0 w0 w1 w1 ...) to
    // match interleaved stereo frames.
    std::vector<float> weights;

    const float* Row(GxU32 fraction32) const {
        return weights.data() + static_cast<size_t>(fraction32 >> (32 - kPhaseBits)) * taps * 2;
    }
};

namespace gx {
// The shared table for playing `fromRate` at `toRate`; built once per ratio.
std::shared_ptr<const GxResampleTable> GetResampleTable(GxU32 fromRate, GxU32 toRate);
}  // namespace gx
