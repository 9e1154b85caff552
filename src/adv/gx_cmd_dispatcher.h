#pragma once

#include <memory>

#include "adv/gx_cmd_call.h"
#include "adv/gx_cmd_context.h"
#include "adv/gx_cmd_stage.h"
#include "script/gx_rill_builtin_ex.h"

// The game's dispatcher with the scenario commands: the general built-ins and the game queries
// of GxRillBuiltinEx, and every command name of the game ranges run against the context.
class GxRillBuiltinScenario : public GxRillBuiltinEx {
public:
    GxRillBuiltinScenario(GxRillGameHost* host, const GxCommandContext& context)
        : GxRillBuiltinEx(host), m_Context(context) {}

    GxCommandContext& GetContext() { return m_Context; }
    // The scene the context's stage points at, kept alive with the dispatcher (null: none).
    void SetOwnedStage(std::unique_ptr<GxCommandStage> stage);

protected:
    bool CallCommand(std::u16string_view name, GxS32 index, GxRillVariable& arguments,
                     GxRillEvalWorker* worker, GxRillEvalFrame* frame,
                     GxRillVariable& result) override;

private:
    GxCommandContext m_Context;
    std::unique_ptr<GxCommandStage> m_OwnedStage;
};

namespace gx {
// The command of that script name; null for a name that is no scenario command.
GxCommandHandler FindScenarioCommand(std::u16string_view name);
}  // namespace gx
