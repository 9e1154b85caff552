#pragma once

#include "base/gx_types.h"

namespace gx {

// Attenuations are in hundredths of a decibel: 0 is full level, this is silence.
inline constexpr GxS32 kSilentAttenuation = -9600;

// A user level outside 0 to 100 is taken as the nearest end.
GxS32 ClampVolumeLevel(GxS32 level);

// Turns a user level (percent) into an attenuation:
// trunc(100 - 100 * (level / 100)^(1/4)) * -96, computed exactly in integers, so 100 gives 0,
// 80 gives -480, 50 gives -1440, 10 gives -4128 and 0 gives -9600. The fourth root lets the
// loudness fall slowly near full level and quickly near silence.
GxS32 VolumeLevelToAttenuation(GxS32 level);

}  // namespace gx
