/*
 * A script service with nothing to start, release or seed. The worker and dispatcher getters keep
 * the base class's null.
 */
#pragma once

#include "core/services/gx_script_service.h"

// No script engine: GetScriptEngine stays null.
class GxNullScriptService final : public GxScriptService {
public:
    void StartScriptEngine() override {}
    void ReleaseScriptEngine() override {}
    GxRillEx* GetScriptEngine() override { return nullptr; }
    void SeedScriptRandom(GxU32) override {}
};
