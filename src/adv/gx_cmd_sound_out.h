#pragma once

#include <string_view>

#include "base/gx_types.h"

// The stream channels the sound commands play on (the music pair 0 and 1, ambient 2, sound
// effects 4 to 7, voices 8 to 11), as the sound manager offers them. Volumes in hundredths of a
// decibel.
class GxCommandSoundOut {
public:
    virtual ~GxCommandSoundOut() = default;
    virtual bool PlayStream(GxU32 channel, std::u16string_view file, GxS32 loop, GxU32 startMs,
                            GxU32 fadeInMs, GxS32 volume, GxS32 pan, GxU32 loopStartMs) = 0;
    // Cross-fades from the current music to `file` over `fadeMs`.
    virtual bool PlayMusic(std::u16string_view file, GxS32 loop, GxU32 startMs, GxU32 fadeMs,
                           GxS32 volume, GxS32 pan, GxU32 loopStartMs) = 0;
    virtual void StopStream(GxU32 channel, GxU32 fadeMs) = 0;
    virtual void StopMusic(GxU32 fadeMs) = 0;
    virtual bool StopStreamNow(GxU32 channel) = 0;
};

namespace gx {
// The process-wide sound manager's channels.
GxCommandSoundOut& GetSoundManagerOut();
}  // namespace gx
