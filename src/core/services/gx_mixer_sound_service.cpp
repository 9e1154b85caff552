/*
 * Starts, services and stops the sound manager. Only start-up differs: with a recording path,
 * output goes to a recorder for that path; otherwise sound is initialised with no output given.
 */
#include "core/services/gx_mixer_sound_service.h"

#include "sound/gx_audio_output_recorder.h"
#include "sound/gx_sound_manager.h"

void GxMixerSoundService::StartSound() {
    if (m_RecordingPath.empty()) {
        gx::InitializeSound(nullptr);
        return;
    }
    GxSoundManager::Get().InitializeWithOutput(
        std::make_unique<GxAudioOutputRecorder>(m_RecordingPath));
}

void GxMixerSoundService::ServiceSound() {
    gx::UpdateSound();
}

void GxMixerSoundService::ShutdownSound() {
    gx::ShutdownSound();
}
