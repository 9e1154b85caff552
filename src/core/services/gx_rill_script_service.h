#pragma once

#include <functional>
#include <memory>

#include "core/services/gx_script_service.h"

class GxRillGameHost;

// The Rill engine running bincode/rillcode.rwb, with the main worker and the game's
// dispatcher. The scenario's commands come with the dispatcher the factory makes.
class GxRillScriptService final : public GxScriptService {
public:
    using DispatcherFactory = std::function<std::unique_ptr<GxRillBuiltinEx>()>;

    // Without a factory the dispatcher answers the general built-ins and the game queries only.
    explicit GxRillScriptService(DispatcherFactory makeDispatcher = {});
    ~GxRillScriptService() override;

    // Engine, main worker and dispatcher, then the compiled scripts; when they load, the
    // EXTERN variables and the worker's variables are initialised.
    void StartScriptEngine() override;
    // Dispatcher, worker, engine.
    void ReleaseScriptEngine() override;
    GxRillEx* GetScriptEngine() override { return m_Engine.get(); }
    void SeedScriptRandom(GxU32 seed) override;
    GxRillWorkerEx* GetMainWorker() override { return m_Worker.get(); }
    GxRillBuiltinEx* GetDispatcher() override { return m_Dispatcher.get(); }

private:
    DispatcherFactory m_MakeDispatcher;
    std::unique_ptr<GxRillEx> m_Engine;
    std::unique_ptr<GxRillWorkerEx> m_Worker;
    std::unique_ptr<GxRillBuiltinEx> m_Dispatcher;
};
