#pragma once

#include "core/services/gx_sound_service.h"

// The sound manager on the engine's mixer and the platform's audio output.
class GxMixerSoundService final : public GxSoundService {
public:
    void StartSound() override;
    void ServiceSound() override;
    void ShutdownSound() override;
};
