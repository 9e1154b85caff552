/*
 * Owns the Rill engine, its main worker and a dispatcher. All three are built together on each
 * start and torn down together on release or destruction.
 */
#include "core/services/gx_rill_script_service.h"

#include "script/gx_rill.h"
#include "script/gx_rill_builtin_ex.h"
#include "script/gx_rill_compile.h"
#include "script/gx_rill_random.h"
#include "script/gx_rill_worker_ex.h"

GxRillScriptService::GxRillScriptService(DispatcherFactory makeDispatcher)
    : m_MakeDispatcher(std::move(makeDispatcher)) {}

GxRillScriptService::~GxRillScriptService() {
    ReleaseScriptEngine();
}

void GxRillScriptService::StartScriptEngine() {
    // Clearing any earlier objects first lets StartScriptEngine run again without leaving an old
    // set alive.
    ReleaseScriptEngine();
    m_Engine = std::make_unique<GxRillEx>();
    // The scenario host is attached once the scenario sequence exists.
    m_Worker = std::make_unique<GxRillWorkerEx>(m_Engine.get(), nullptr);
    m_Dispatcher = m_MakeDispatcher ? m_MakeDispatcher() : nullptr;
    // A missing factory, or one that returns null, both fall back to the plain built-in
    // dispatcher.
    if (!m_Dispatcher)
        m_Dispatcher = std::make_unique<GxRillBuiltinEx>();
    // If the scripts fail to load, the three objects still exist, but neither the EXTERN variables
    // nor the worker's variables are initialised.
    if (gx::LoadCompiledScripts(*m_Engine)) {
        m_Engine->InitializeExtern();
        m_Worker->Initialize();
    }
}

void GxRillScriptService::ReleaseScriptEngine() {
    // Release runs in reverse of creation order, so the worker goes before the engine whose
    // pointer it holds.
    m_Dispatcher.reset();
    m_Worker.reset();
    m_Engine.reset();
}

void GxRillScriptService::SeedScriptRandom(GxU32 seed) {
    gx::GetRillRandom().Seed(seed);
}
