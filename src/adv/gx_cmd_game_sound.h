#pragma once

#include <string>
#include <string_view>

#include "adv/gx_cmd_context.h"
#include "base/gx_types.h"

class GxGameState;

// The game state's sound operations: each writes the sound record of its stream before the
// stream starts and empties it before the stream stops, so that a save names the sounds to
// restart. Volumes follow the user configuration's levels (defaults without one).
class GxGameSound {
public:
    static constexpr GxU32 kAmbientChannel = 2;
    static constexpr GxU32 kFirstSoundEffectChannel = 4;
    static constexpr GxU32 kFirstVoiceChannel = 8;

    // Nothing plays without `context.sound`; the records are kept all the same.
    GxGameSound(const GxCommandContext& context, GxGameState& state)
        : m_Context(context), m_State(state) {}

    void PlayBGM(std::u16string_view file, GxS32 loopCount, GxU32 start, GxS32 fadeTime,
                 GxU32 loopPos, bool keepIfSame);
    void PlayBGV(std::u16string_view file, GxS32 loopCount, GxU32 start, GxS32 fadeTime,
                 GxU32 loopPos);
    void PlaySE(std::u16string_view file, int n, GxS32 loopCount, GxU32 start, GxS32 fadeTime,
                GxU32 loopPos);
    void PlayVoice(std::u16string_view file, int n, GxS32 character);
    void StopBGM(GxS32 fadeTime);
    void StopBGV(GxS32 fadeTime);
    void StopSE(int n, GxS32 fadeTime);
    void StopAllSE();
    void StopVoice(int n);
    void StopAllVoices();
    void ClearVoiceRecords();

    // Attenuations (hundredths of a decibel) of each kind of stream.
    GxS32 GetMusicVolume() const;
    GxS32 GetAmbientVolume() const;
    GxS32 GetSoundEffectVolume() const;
    // The voice of character row `character` (0 to 79) at the volume its VoiceVolumeID names;
    // a character outside the table plays at the voice master level alone.
    GxS32 GetVoiceVolume(GxS32 character) const;

private:
    const GxCommandContext& m_Context;
    GxGameState& m_State;
};

namespace gx {
// Looks the voice up in the voice folders of character rows 1 to 79 (rows with an empty or "*"
// VoicePath skipped): the name itself, then with ".ogg", then ".wav". The first hit replaces
// `name` with its path and gives the row's number; 0 when none is found (`name` unchanged).
GxS32 FindVoiceFile(const GxCommandContext& context, std::u16string& name);
}  // namespace gx
