#pragma once

#include <cstdint>
#include <vector>

#include "nc/gx_nc_project_types.h"

// Sampling of key tracks: the time within a layer and the five interpolation
// modes between two keys.
// The clock every track of a layer shares.
struct GxNcTrackClock {
    GxS32 period = 0;    // the motion's m_TotalDuration
    GxU32 loopMode = 0;  // the layer's m_LoopMode
    GxS32 lastTime = 0;  // the layer's m_LastTime (the loop length of mode 2)
};

// Where `time` falls among the keys: key `index` and the key after it (`next`,
// with its time moved by a period when the track wraps), or no key at all.
struct GxNcKeySpan {
    int index = -1;  // -1: the track's default value
    int next = -1;   // -1: key `index` alone
    std::int64_t time = 0, timeA = 0, timeB = 0;
};
namespace gx {

// How far from A towards B a mode lies at s (0 at A, 1 at B): every mode is
// A + (B - A) · weight. Mode 0, unknown modes and non-finite results give 0.
float NcInterpolationWeight(std::uint32_t mode, float param, float s);

float NcBlend(float a, float b, float weight);
GxVector2 NcBlend(const GxVector2& a, const GxVector2& b, float weight);
GxVector4 NcBlend(const GxVector4& a, const GxVector4& b, float weight);
GxNcVertexColors NcBlend(const GxNcVertexColors& a, const GxNcVertexColors& b, float weight);
// Integers blend in double precision and truncate towards zero, kept in range.
GxU32 NcBlend(GxU32 a, GxU32 b, float weight);

// Keys must be in time order (projects sort them when read).
template <class Key>
GxNcKeySpan NcFindKeySpan(const std::vector<Key>& keys, GxS32 time, const GxNcTrackClock& clock);

// The track's value at `time`: a copy of the current key with its value
// interpolated towards the next. Returns the current key's index, or -1 with the
// default key (value zero, mode 1).
template <class Key>
int NcSampleTrack(const std::vector<Key>& keys, GxS32 time, const GxNcTrackClock& clock, Key& out);

// The picture track never interpolates: the current key as it is.
int NcSamplePictureTrack(const std::vector<GxNcPictureKey>& keys, GxS32 time,
                         const GxNcTrackClock& clock, GxNcPictureKey& out);

}  // namespace gx

namespace gx {

// Internal: the span search over a track's key times.
GxNcKeySpan NcFindKeySpanByTime(const GxS32* (*timeAt)(const void*, int), const void* keys,
                                int count, GxS32 time, const GxNcTrackClock& clock);

template <class Key>
GxNcKeySpan NcFindKeySpan(const std::vector<Key>& keys, GxS32 time, const GxNcTrackClock& clock) {
    const auto timeAt = [](const void* data, int i) -> const GxS32* {
        return &static_cast<const Key*>(data)[i].m_Time;
    };
    return NcFindKeySpanByTime(timeAt, keys.data(), static_cast<int>(keys.size()), time, clock);
}

template <class Key>
int NcSampleTrack(const std::vector<Key>& keys, GxS32 time, const GxNcTrackClock& clock, Key& out) {
    const GxNcKeySpan span = NcFindKeySpan(keys, time, clock);
    if (span.index < 0) {
        out = Key{};
        return -1;
    }
    const Key& a = keys[static_cast<size_t>(span.index)];
    out = a;
    if (span.next < 0 || a.m_InterMode == 0 || span.time == span.timeA || span.timeB == span.timeA)
        return span.index;
    const float s = static_cast<float>(static_cast<double>(span.time - span.timeA) /
                                       static_cast<double>(span.timeB - span.timeA));
    const float weight = NcInterpolationWeight(a.m_InterMode, a.m_InterParam0, s);
    out.m_Value = NcBlend(a.m_Value, keys[static_cast<size_t>(span.next)].m_Value, weight);
    return span.index;
}

}  // namespace gx
