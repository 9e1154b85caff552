#pragma once

#include "save/gx_game_state.h"

// What saving and loading a game needs of the sound: which streams still play, and stopping and
// restarting them. Stream channels: music 0 and 1, ambient 2, sound effects 4 to 7.
class GxSaveSoundHost {
public:
    virtual ~GxSaveSoundHost() = default;

    virtual bool IsStreamPlaying(int channel) = 0;
    // Before a loaded game's sounds start: stops the music and the ambient stream at once, every
    // sound effect, every one-shot sound and every voice.
    virtual void StopAllForLoad() = 0;
    // Restarts a recorded stream from its recorded start position, fading in over `fadeInTime`
    // milliseconds: the music with loop count m_Loop - 1 at the music volume, the ambient stream
    // and the sound effects with their recorded loop counts and loop positions.
    virtual void PlayMusic(const GxSoundRecord& record, GxS32 fadeInTime) = 0;
    virtual void PlayAmbient(const GxSoundRecord& record, GxS32 fadeInTime) = 0;
    virtual void PlaySoundEffect(int index, const GxSoundRecord& record, GxS32 fadeInTime) = 0;
};
