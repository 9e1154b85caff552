/*
 * Carries the save system's sound requests to the game's sound commands. Each call builds a
 * short-lived GxGameSound over the shared context and state, so stops and restarts take the same
 * path as the script's own sound commands.
 */
#include "adv/gx_save_game_sound.h"

#include "adv/gx_cmd_game_sound.h"
#include "sound/gx_sound_manager.h"

bool GxGameSaveSound::IsStreamPlaying(int channel) {
    // A negative channel never plays, so it is rejected before the unsigned cast.
    return channel >= 0 && gx::IsStreamPlaying(static_cast<GxU32>(channel));
}

void GxGameSaveSound::StopAllForLoad() {
    GxGameSound sound(m_Context, m_State);
    sound.StopBGM(0);
    sound.StopBGV(0);
    sound.StopAllSE();
    gx::StopAllOneShots();
    sound.StopAllVoices();
}

// The records passed in are the state's own, which the play rewrites: each play works on a copy.

void GxGameSaveSound::PlayMusic(const GxSoundRecord& recorded, GxS32 fadeInTime) {
    const GxSoundRecord record = recorded;
    GxGameSound(m_Context, m_State)
        .PlayBGM(record.m_FileName, record.m_Loop, record.m_StartSeekPosTime, fadeInTime,
                 record.m_LoopPosTime, false);
}

void GxGameSaveSound::PlayAmbient(const GxSoundRecord& recorded, GxS32 fadeInTime) {
    const GxSoundRecord record = recorded;
    GxGameSound(m_Context, m_State)
        .PlayBGV(record.m_FileName, record.m_Loop, record.m_StartSeekPosTime, fadeInTime,
                 record.m_LoopPosTime);
}

void GxGameSaveSound::PlaySoundEffect(int index, const GxSoundRecord& recorded, GxS32 fadeInTime) {
    const GxSoundRecord record = recorded;
    GxGameSound(m_Context, m_State)
        .PlaySE(record.m_FileName, index, record.m_Loop, record.m_StartSeekPosTime, fadeInTime,
                record.m_LoopPosTime);
}
