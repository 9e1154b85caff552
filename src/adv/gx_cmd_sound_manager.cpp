/*
 * Adapts the process-wide sound manager's free functions to the GxCommandSoundOut interface; each
 * override passes its arguments through unchanged. GetSoundManagerOut hands out one function-local
 * static instance that every caller shares.
 */
#include "adv/gx_cmd_sound_out.h"
#include "sound/gx_sound_manager.h"

namespace {

class SoundManagerOut final : public GxCommandSoundOut {
public:
    bool PlayStream(GxU32 channel, std::u16string_view file, GxS32 loop, GxU32 startMs,
                    GxU32 fadeInMs, GxS32 volume, GxS32 pan, GxU32 loopStartMs) override {
        return gx::PlayStream(channel, file, loop, startMs, fadeInMs, volume, pan, loopStartMs);
    }
    bool PlayMusic(std::u16string_view file, GxS32 loop, GxU32 startMs, GxU32 fadeMs, GxS32 volume,
                   GxS32 pan, GxU32 loopStartMs) override {
        return gx::PlayMusic(file, loop, startMs, fadeMs, volume, pan, loopStartMs);
    }
    void StopStream(GxU32 channel, GxU32 fadeMs) override { gx::StopStream(channel, fadeMs); }
    void StopMusic(GxU32 fadeMs) override { gx::StopMusic(fadeMs); }
    bool StopStreamNow(GxU32 channel) override { return gx::StopStreamNow(channel); }
};

}  // namespace

GxCommandSoundOut& gx::GetSoundManagerOut() {
    // The local static is initialised once on the first call, with concurrent first calls
    // serialised by the language, and lasts until program exit.
    static SoundManagerOut out;
    return out;
}
