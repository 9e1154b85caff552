/*
 * Creates the scenario command dispatcher by passing the host and the context straight to
 * GxRillBuiltinScenario's constructor.
 */
#include "adv/gx_cmd_register.h"

std::unique_ptr<GxRillBuiltinScenario> gx::CreateScenarioDispatcher(
    GxRillGameHost* host, const GxCommandContext& context) {
    return std::make_unique<GxRillBuiltinScenario>(host, context);
}
