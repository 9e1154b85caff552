#pragma once

#include "adv/gx_cmd_call.h"
#include "adv/gx_cmd_context.h"
#include "script/gx_rill_builtin_ex.h"

// The game's dispatcher with the scenario commands: the general built-ins and the game queries
// of GxRillBuiltinEx, and every command name of the game ranges run against the context.
class GxRillBuiltinScenario : public GxRillBuiltinEx {
public:
    GxRillBuiltinScenario(GxRillGameHost* host, const GxCommandContext& context)
        : GxRillBuiltinEx(host), m_Context(context) {}

    GxCommandContext& GetContext() { return m_Context; }

protected:
    bool CallCommand(std::u16string_view name, GxS32 index, GxRillVariable& arguments,
                     GxRillEvalWorker* worker, GxRillEvalFrame* frame,
                     GxRillVariable& result) override;

private:
    GxCommandContext m_Context;
};

namespace gx {
// The command of that script name; null for a name that is no scenario command.
GxCommandHandler FindScenarioCommand(std::u16string_view name);
}  // namespace gx
