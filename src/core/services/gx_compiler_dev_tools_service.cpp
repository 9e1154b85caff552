/*
 * Forwards script compilation to gx::CompileScripts.
 */
#include "core/services/gx_compiler_dev_tools_service.h"

#include "script/gx_rill_compile.h"

void GxCompilerDevToolsService::CompileScripts() {
    gx::CompileScripts();
}
