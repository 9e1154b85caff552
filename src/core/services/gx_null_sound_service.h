/*
 * A sound service whose start, per-loop servicing and shutdown all do nothing.
 */
#pragma once

#include "core/services/gx_sound_service.h"

class GxNullSoundService final : public GxSoundService {
public:
    void StartSound() override {}
    void ServiceSound() override {}
    void ShutdownSound() override {}
};
