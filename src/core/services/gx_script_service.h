#pragma once

#include "base/gx_types.h"

class GxRillEx;
class GxRillWorkerEx;
class GxRillBuiltinEx;

// The script engine with the compiled scripts, and the scripts' random numbers.
class GxScriptService {
public:
    virtual ~GxScriptService() = default;

    // Creates the engine and loads bincode/rillcode.rwb.
    virtual void StartScriptEngine() = 0;
    virtual void ReleaseScriptEngine() = 0;
    // Null before start-up and after release.
    virtual GxRillEx* GetScriptEngine() = 0;
    // Seeds the engine's MT19937 generator used by the scripts.
    virtual void SeedScriptRandom(GxU32 seed) = 0;
    // The main worker and the game's built-in dispatcher, made with the engine; null without.
    virtual GxRillWorkerEx* GetMainWorker() { return nullptr; }
    virtual GxRillBuiltinEx* GetDispatcher() { return nullptr; }
};
