#include "save/gx_volume.h"

#include <algorithm>
#include <cstdint>

GxS32 gx::ClampVolumeLevel(GxS32 level) {
    return std::clamp<GxS32>(level, 0, 100);
}

GxS32 gx::VolumeLevelToAttenuation(GxS32 level) {
    // 100 * (L / 100)^(1/4) is the fourth root of 10^6 * L; its ceiling k is the smallest k
    // with k^4 >= 10^6 * L, and trunc(100 - root) is 100 - k.
    const std::int64_t target = std::int64_t{1'000'000} * ClampVolumeLevel(level);
    GxS32 root = 0;
    while (std::int64_t{root} * root * root * root < target)
        ++root;
    return (100 - root) * -96;
}
