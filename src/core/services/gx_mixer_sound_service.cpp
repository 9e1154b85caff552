#include "core/services/gx_mixer_sound_service.h"

#include "sound/gx_sound_manager.h"

void GxMixerSoundService::StartSound() {
    gx::InitializeSound(nullptr);
}

void GxMixerSoundService::ServiceSound() {
    gx::UpdateSound();
}

void GxMixerSoundService::ShutdownSound() {
    gx::ShutdownSound();
}
