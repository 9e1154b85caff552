#pragma once

#include "core/services/gx_dev_tools_service.h"

// Runs the external script compiler; the debug console comes with the developer screens.
class GxCompilerDevToolsService final : public GxDevToolsService {
public:
    void StartDebugConsole() override {}
    void CompileScripts() override;
};
