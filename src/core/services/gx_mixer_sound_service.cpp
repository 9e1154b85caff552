#include "core/services/gx_mixer_sound_service.h"

#include "sound/gx_sound_manager.h"

void GxMixerSoundService::StartSound() {
    InitializeSound(nullptr);
}

void GxMixerSoundService::ServiceSound() {
    UpdateSound();
}

void GxMixerSoundService::ShutdownSound() {
    ::ShutdownSound();
}
