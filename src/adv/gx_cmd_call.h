#pragma once

#include <string_view>

#include "adv/gx_cmd_context.h"
#include "base/gx_format.h"
#include "base/gx_log.h"
#include "script/gx_rill_builtin_args.h"
#include "script/gx_rill_worker.h"

// One scenario command being executed: its name, arguments, the worker and script entity it
// runs in, and what it acts on.
struct GxCommandCall {
    std::u16string_view name;
    GxRillArgs& args;
    // Null when the command runs without a worker (the error then goes to the error log).
    GxRillWorker* worker;
    GxRillScriptEntity* entity;
    GxCommandContext& context;

    // Reports the command's error at the statement ("name:message") and returns false.
    template <class... Args>
    bool Fail(std::u16string_view format, const Args&... values) const {
        FailText(gx::Format(format, values...));
        return false;
    }
    void FailText(std::u16string_view message) const;
    // The script name and the 1-based line of the statement (empty and 0 without a worker).
    std::u16string ScriptName() const;
    GxS32 LineNumber() const;
};

using GxCommandHandler = bool (*)(GxCommandCall& call);
