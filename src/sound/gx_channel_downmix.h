#pragma once

#include <array>
#include <vector>

// How a multi-channel sound folds into the mixer's stereo: each input channel
// adds to left and right with the usual weights (centre and surrounds at -3 dB,
// the low-frequency channel left out), scaled so that no output can exceed full
// level. One and two channels pass unchanged.
enum class GxChannelOrder {
    Vorbis,  // L, C, R, rear L, rear R, LFE ...
    Wave,    // L, R, C, LFE, rear L, rear R ...
};

struct GxDownmix {
    std::vector<std::array<float, 2>> weights;  // per input channel: {left, right}
};

namespace gx {
// The weights for `channels` (3 or more) input channels. Beyond eight, whose
// order is not defined, the first two are left and right and the rest are dropped.
GxDownmix MakeStereoDownmix(int channels, GxChannelOrder order);
}  // namespace gx
