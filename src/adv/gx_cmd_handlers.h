#pragma once

#include "adv/gx_cmd_call.h"

// The scenario commands by group; the dispatcher's table maps the script names to them.
namespace gx::cmd {
// Background and event picture.
bool Background(GxCommandCall& call);
bool EventPicture(GxCommandCall& call);
bool BackgroundColor(GxCommandCall& call);
bool BackgroundMove(GxCommandCall& call);
// Stands.
bool StandPicture(GxCommandCall& call);
bool StandBlock(GxCommandCall& call);
bool StandColor(GxCommandCall& call);
bool StandAlpha(GxCommandCall& call);
bool StandBlend(GxCommandCall& call);
bool StandShake(GxCommandCall& call);
bool StandShakeEnd(GxCommandCall& call);
bool StandWait(GxCommandCall& call);
// Our own: a picture over part of a stand, and one frame of an image set on any layer.
bool StandSubLayer(GxCommandCall& call);
bool LayerImageSet(GxCommandCall& call);
// Screen effects.
bool FadeIn(GxCommandCall& call);
bool FadeOut(GxCommandCall& call);
bool Flash(GxCommandCall& call);
bool Shake(GxCommandCall& call);
bool ShakeEnd(GxCommandCall& call);
// Holds.
bool WaitBackground(GxCommandCall& call);
bool WaitFlash(GxCommandCall& call);
bool WaitLayers(GxCommandCall& call);
bool WaitMusic(GxCommandCall& call);
bool WaitAmbient(GxCommandCall& call);
bool WaitSoundEffects(GxCommandCall& call);
bool WaitVoices(GxCommandCall& call);
bool WaitClick(GxCommandCall& call);
bool WaitTime(GxCommandCall& call);
// Messages and dialogs.
bool Message(GxCommandCall& call);
bool NamedMessage(GxCommandCall& call);
bool ShowWindows(GxCommandCall& call);
bool HideWindows(GxCommandCall& call);
bool ClearMessage(GxCommandCall& call);
bool TextBlock(GxCommandCall& call);
bool Dialog(GxCommandCall& call);
// Choices.
bool Select(GxCommandCall& call);
bool SelectGo(GxCommandCall& call);
bool SelectGosub(GxCommandCall& call);
bool SelectVisible(GxCommandCall& call);
bool SelectEnable(GxCommandCall& call);
bool SelectCancel(GxCommandCall& call);
bool SelectHash(GxCommandCall& call);
// Sound.
bool Music(GxCommandCall& call);
bool Ambient(GxCommandCall& call);
bool SoundEffect(GxCommandCall& call);
bool Voice(GxCommandCall& call);
// Replay and gallery records.
bool ReplaySet(GxCommandCall& call);
bool ReplayUnset(GxCommandCall& call);
bool ReplaySetAll(GxCommandCall& call);
bool ReplayUnsetAll(GxCommandCall& call);
bool ReplayEnd(GxCommandCall& call);
bool GallerySet(GxCommandCall& call);
bool GallerySetGroup(GxCommandCall& call);
bool GallerySetAll(GxCommandCall& call);
bool GalleryUnsetAll(GxCommandCall& call);
// Animation projects on stands and the movie layer.
bool StandProject(GxCommandCall& call);
bool Movie(GxCommandCall& call);
bool MovieAutoStop(GxCommandCall& call);
bool WaitMovie(GxCommandCall& call);
}  // namespace gx::cmd
