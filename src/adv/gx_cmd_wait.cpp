// The wait commands: each sets one hold of the game state.
#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stand_lookup.h"
#include "save/gx_user_data.h"

namespace {

// Sets `field` (a hold of the game state) to the call's mask, read from argument `first`.
bool SetHold(GxCommandCall& call, GxS32 GxGameState::*field, int first = 0, GxS32 extraBits = 0) {
    // The hold is always read from the arguments, but it is only stored when there is a game
    // state. Every caller gets true either way.
    const GxCommandHold hold = gx::ReadCommandHold(call.args, first);
    if (GxUserData* state = call.context.userData) {
        // This only raises the flag and never clears it, so a window hidden by an earlier command
        // stays hidden.
        if (hold.hideWindow)
            state->m_HideWindowByCommandFlag = true;
        // `extraBits` is ORed over the mask; WaitClick passes 2.
        state->*field = hold.mask | extraBits;
    }
    return true;
}

// Sets the per-layer hold and then names the layer it waits for. Both go to the same game state,
// and neither is stored without one.
bool WaitLayer(GxCommandCall& call, std::u16string_view layerName, int first) {
    SetHold(call, &GxGameState::m_Hold_EndOfLayerActionSeparate, first);
    if (GxUserData* state = call.context.userData)
        state->m_Hold_EndOfLayerActionSeparate_LayerName = layerName;
    return true;
}

}  // namespace

bool gx::cmd::WaitBackground(GxCommandCall& call) {
    return WaitLayer(call, u"$BGLAYER:SeqAvgMain", 0);
}

bool gx::cmd::WaitFlash(GxCommandCall& call) {
    return WaitLayer(call, u"$GLOBALFLASH:SeqAvgMain", 0);
}

bool gx::cmd::StandWait(GxCommandCall& call) {
    // The stand is checked first, so a wrong name fails before any hold is set. Its arguments
    // start at 1 because argument 0 is the stand's name.
    if (!FindCommandStand(call, GxStandMessage::WrongCommandOrUndefined))
        return false;
    return WaitLayer(call, call.args.Str(0), 1);
}

bool gx::cmd::WaitLayers(GxCommandCall& call) {
    return SetHold(call, &GxGameState::m_Hold_EndOfLayerActionAll);
}

bool gx::cmd::WaitMusic(GxCommandCall& call) {
    return SetHold(call, &GxGameState::m_Hold_EndOfBGM);
}

bool gx::cmd::WaitAmbient(GxCommandCall& call) {
    return SetHold(call, &GxGameState::m_Hold_EndOfBGV);
}

bool gx::cmd::WaitSoundEffects(GxCommandCall& call) {
    return SetHold(call, &GxGameState::m_Hold_EndOfSE);
}

bool gx::cmd::WaitVoices(GxCommandCall& call) {
    // The voice records are cleared after the hold is set, and only when there is a game state.
    SetHold(call, &GxGameState::m_Hold_EndOfVoice);
    if (GxUserData* state = call.context.userData)
        state->ClearVoiceRecords();
    return true;
}

bool gx::cmd::WaitClick(GxCommandCall& call) {
    // Bit 2 is always added, so even a mask of 0 stores 2.
    return SetHold(call, &GxGameState::m_Hold_WaitClick, 0, 2);
}

bool gx::cmd::WaitTime(GxCommandCall& call) {
    // The hold is read from argument 1 because argument 0 is the time. A missing time stores 0.
    SetHold(call, &GxGameState::m_Hold_WaitTime, 1);
    if (GxUserData* state = call.context.userData)
        state->m_Hold_WaitTime_TimeLeft = CommandIntOr(call.args, 0, 0);
    return true;
}

bool gx::cmd::WaitMovie(GxCommandCall& call) {
    return SetHold(call, &GxGameState::m_Hold_EndOfMovie);
}
