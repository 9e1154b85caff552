#include "core/services/gx_rill_script_service.h"

#include "script/gx_rill.h"
#include "script/gx_rill_compile.h"
#include "script/gx_rill_random.h"

GxRillScriptService::GxRillScriptService() = default;
GxRillScriptService::~GxRillScriptService() = default;

void GxRillScriptService::StartScriptEngine() {
    m_Engine = std::make_unique<GxRillEx>();
    gx::LoadCompiledScripts(*m_Engine);
}

void GxRillScriptService::ReleaseScriptEngine() {
    m_Engine.reset();
}

void GxRillScriptService::SeedScriptRandom(GxU32 seed) {
    gx::GetRillRandom().Seed(seed);
}
