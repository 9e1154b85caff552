#pragma once

#include "adv/gx_cmd_context.h"
#include "save/gx_save_sound_host.h"

class GxGameState;

// The running game's sounds as a save sees them: whether a stream still plays (so that a save
// drops the records of the streams that ended), and the stop and restart around a load. The
// restarts go through the sound commands' own channels, so they play at the volumes of the
// player's settings and write the records as the commands do.
class GxGameSaveSound final : public GxSaveSoundHost {
public:
    // `context` and `state` outlive this.
    GxGameSaveSound(const GxCommandContext& context, GxGameState& state)
        : m_Context(context), m_State(state) {}

    bool IsStreamPlaying(int channel) override;
    void StopAllForLoad() override;
    void PlayMusic(const GxSoundRecord& record, GxS32 fadeInTime) override;
    void PlayAmbient(const GxSoundRecord& record, GxS32 fadeInTime) override;
    void PlaySoundEffect(int index, const GxSoundRecord& record, GxS32 fadeInTime) override;

private:
    const GxCommandContext& m_Context;
    GxGameState& m_State;
};
