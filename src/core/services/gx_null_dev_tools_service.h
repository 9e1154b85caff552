/*
 * A dev-tools service whose debug console and script compilation do nothing.
 */
#pragma once

#include "core/services/gx_dev_tools_service.h"

class GxNullDevToolsService final : public GxDevToolsService {
public:
    void StartDebugConsole() override {}
    void CompileScripts() override {}
};
