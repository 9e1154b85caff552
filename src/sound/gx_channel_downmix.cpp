/*
 * Gives each input channel a left and right weight. It looks up the channel's speaker in the
 * Vorbis or WAVE layout row for that channel count, then divides every weight by the larger of the
 * left and right sums when that sum exceeds 1.
 */
#include "sound/gx_channel_downmix.h"

#include <algorithm>
#include <cmath>

namespace {

enum Speaker { FL, FR, FC, LFE, BL, BR, SL, SR, BC, NONE };

constexpr int kKnownLayouts = 8;

// Speaker of each channel for 1 to 8 channels.
constexpr Speaker kVorbis[kKnownLayouts][kKnownLayouts] = {
    {FC},
    {FL, FR},
    {FL, FC, FR},
    {FL, FR, BL, BR},
    {FL, FC, FR, BL, BR},
    {FL, FC, FR, BL, BR, LFE},
    {FL, FC, FR, SL, SR, BC, LFE},
    {FL, FC, FR, SL, SR, BL, BR, LFE},
};
constexpr Speaker kWave[kKnownLayouts][kKnownLayouts] = {
    {FC},
    {FL, FR},
    {FL, FR, FC},
    {FL, FR, BL, BR},
    {FL, FR, FC, BL, BR},
    {FL, FR, FC, LFE, BL, BR},
    {FL, FR, FC, LFE, BC, SL, SR},
    {FL, FR, FC, LFE, BL, BR, SL, SR},
};

std::array<float, 2> Weights(Speaker speaker) {
    // 1/sqrt(2), about -3 dB.
    constexpr float kHalfPower = 0.70710678f;
    switch (speaker) {
        case FL:
            return {1.0f, 0.0f};
        case FR:
            return {0.0f, 1.0f};
        case FC:
            return {kHalfPower, kHalfPower};
        case BL:
        case SL:
            return {kHalfPower, 0.0f};
        case BR:
        case SR:
            return {0.0f, kHalfPower};
        case BC:
            return {0.5f, 0.5f};
        case LFE:
        case NONE:
            break;
    }
    return {0.0f, 0.0f};
}

}  // namespace

namespace gx {

GxDownmix MakeStereoDownmix(int channels, GxChannelOrder order) {
    GxDownmix mix;
    mix.weights.assign(static_cast<size_t>(std::max(channels, 0)), {0.0f, 0.0f});
    if (channels <= 0)
        return mix;
    // Every weight is already zero, so only the first two channels are set.
    if (channels > kKnownLayouts) {
        mix.weights[0] = Weights(FL);
        mix.weights[1] = Weights(FR);
        return mix;
    }
    const auto& speakers = order == GxChannelOrder::Vorbis ? kVorbis : kWave;
    float sumLeft = 0, sumRight = 0;
    for (int c = 0; c < channels; ++c) {
        mix.weights[c] = Weights(speakers[channels - 1][c]);
        sumLeft += mix.weights[c][0];
        sumRight += mix.weights[c][1];
    }
    // The floor of 1 leaves quiet layouts unscaled. For mono, FC gives 0.707 per side and the
    // scale stays 1. For six WAVE channels, left sums FL 1 + FC 0.707 + BL 0.707 = 2.414, so every
    // weight is multiplied by about 0.414.
    const float scale = 1.0f / std::max({sumLeft, sumRight, 1.0f});
    for (auto& w : mix.weights) {
        w[0] *= scale;
        w[1] *= scale;
    }
    return mix;
}

}  // namespace gx
