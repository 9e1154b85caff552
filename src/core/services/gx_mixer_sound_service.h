#pragma once

#include <string>

#include "core/services/gx_sound_service.h"

// The sound manager on the engine's mixer and the platform's audio output, or, with a
// recording path, on an output that keeps the sound on the engine's clock and writes it there
// as a WAVE file at shutdown.
class GxMixerSoundService final : public GxSoundService {
public:
    GxMixerSoundService() = default;
    explicit GxMixerSoundService(std::u16string recordingPath)
        : m_RecordingPath(std::move(recordingPath)) {}
    void StartSound() override;
    void ServiceSound() override;
    void ShutdownSound() override;

private:
    std::u16string m_RecordingPath;
};
