#pragma once

#include <memory>

#include "core/services/gx_script_service.h"

// The Rill engine running bincode/rillcode.rwb.
class GxRillScriptService final : public GxScriptService {
public:
    GxRillScriptService();
    ~GxRillScriptService() override;

    void StartScriptEngine() override;
    void ReleaseScriptEngine() override;
    GxRillEx* GetScriptEngine() override { return m_Engine.get(); }
    void SeedScriptRandom(GxU32 seed) override;

private:
    std::unique_ptr<GxRillEx> m_Engine;
};
