/*
 * Supports track sampling with interpolation weights, per-type linear blends, and a binary search
 * for the keys around a time under a looping or one-shot clock. Picture tracks take the key found
 * without blending.
 */
#include "nc/gx_nc_motion_track.h"

#include <cmath>
#include <limits>

namespace gx {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Mode 1 is linear, 2 a power ease, and 3 and 4 add a sine bump of a half or a full period; each
// keeps 0 and 1 at the ends. Param -0.5 in mode 2 gives s cubed. Other modes and non-finite
// results give 0.
float NcInterpolationWeight(std::uint32_t mode, float param, float s) {
    double weight = 0;
    const double p = param;
    switch (mode) {
        case 1:
            weight = s;
            break;
        case 2:
            // Negative parameters start slowly, positive ones end slowly.
            weight = p <= 0 ? std::pow(s, 1.0 - 4.0 * p) : 1.0 - std::pow(1.0 - s, 4.0 * p + 1.0);
            break;
        case 3:
            weight = s + std::sin(kPi * s) * p / kPi;
            break;
        case 4:
            weight = s + std::sin(2.0 * kPi * s) * p / (2.0 * kPi);
            break;
        default:
            weight = 0;
            break;
    }
    return std::isfinite(weight) ? static_cast<float>(weight) : 0.0f;
}

float NcBlend(float a, float b, float weight) {
    return a + (b - a) * weight;
}

GxVector2 NcBlend(const GxVector2& a, const GxVector2& b, float weight) {
    return {NcBlend(a.x, b.x, weight), NcBlend(a.y, b.y, weight)};
}

GxVector4 NcBlend(const GxVector4& a, const GxVector4& b, float weight) {
    return {NcBlend(a.x, b.x, weight), NcBlend(a.y, b.y, weight), NcBlend(a.z, b.z, weight),
            NcBlend(a.w, b.w, weight)};
}

GxNcVertexColors NcBlend(const GxNcVertexColors& a, const GxNcVertexColors& b, float weight) {
    GxNcVertexColors result;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = NcBlend(a[i], b[i], weight);
    return result;
}

GxU32 NcBlend(GxU32 a, GxU32 b, float weight) {
    // Done in double so b minus a can go negative, then clamped to the GxU32 range.
    const double value =
        static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * weight;
    if (!(value > 0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<GxU32>::max()))
        return std::numeric_limits<GxU32>::max();
    return static_cast<GxU32>(value);
}

GxNcKeySpan NcFindKeySpanByTime(const GxS32* (*timeAt)(const void*, int), const void* keys,
                                int count, GxS32 time, const GxNcTrackClock& clock) {
    GxNcKeySpan span;
    std::int64_t period = clock.period;
    if (count == 0 || period <= 0)
        return span;
    std::int64_t t = time;
    if (clock.loopMode == 2) {
        // Loop mode 2 loops on the layer's last time instead; a last time below 1 pins the time to
        // 0.
        period = clock.lastTime;
        if (period < 1) {
            t = 0;
            period = 1;
        }
    }
    const bool loop = clock.loopMode != 0;
    if (loop) {
        t %= period;
        if (t < 0)
            t += period;
    }
    const auto keyTime = [&](int i) -> std::int64_t { return *timeAt(keys, i); };
    const int last = count - 1;
    span.time = t;
    if (t < keyTime(0)) {
        if (!loop)
            return span;
        // Between the last key (one period earlier) and the first.
        span.index = last;
        span.next = 0;
        span.timeA = keyTime(last) - period;
        span.timeB = keyTime(0);
        return span;
    }
    // The last key at or before t.
    int low = 0, high = last;
    while (low < high) {
        // Rounding the midpoint up keeps low moving when high is low + 1; the search ends on the
        // last key with time ≤ t.
        const int middle = low + (high - low + 1) / 2;
        if (keyTime(middle) <= t)
            low = middle;
        else
            high = middle - 1;
    }
    span.index = low;
    span.timeA = keyTime(low);
    if (low < last) {
        span.next = low + 1;
        span.timeB = keyTime(low + 1);
        // Equal or decreasing neighbour times push the second key a period later.
        if (span.timeB <= span.timeA)
            span.timeB += period;
    } else if (loop) {
        // After the last key the track wraps to the first key one period on.
        span.next = 0;
        span.timeB = keyTime(0) + period;
    }
    return span;
}

int NcSamplePictureTrack(const std::vector<GxNcPictureKey>& keys, GxS32 time,
                         const GxNcTrackClock& clock, GxNcPictureKey& out) {
    const GxNcKeySpan span = NcFindKeySpan(keys, time, clock);
    // No key found gives a default key.
    out = span.index < 0 ? GxNcPictureKey{} : keys[static_cast<size_t>(span.index)];
    return span.index;
}

}  // namespace gx
