/*
 * Reports command errors and statement positions through the worker when there is one, and
 * otherwise through the error log.
 */
#include "adv/gx_cmd_call.h"

void GxCommandCall::FailText(std::u16string_view message) const {
    if (worker) {
        worker->ReportErrorText(name, entity, message);
        return;
    }
    gx::LogError(u"err:[Script=\"*\"/line=0] %s:%s\n", name, message);
}

std::u16string GxCommandCall::ScriptName() const {
    return worker ? worker->GetScriptName() : std::u16string();
}

GxS32 GxCommandCall::LineNumber() const {
    // The worker's line is 0-based, so 1 is added, and a top stack element is needed to have any
    // line.
    return worker && worker->GetTopElement() ? worker->GetLine() + 1 : 0;
}
