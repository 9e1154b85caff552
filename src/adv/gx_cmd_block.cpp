/*
 * Resolves the worker's top stack element and its script entity, then walks tokens from that
 * element's own position. The position is advanced in place, so the worker resumes after the
 * block. A missing worker, element, entity or script fails at once, and a script that runs out
 * restores the starting position before failing.
 */
#include "adv/gx_cmd_block.h"

#include "script/gx_rill_script.h"

bool gx::ReadCommandBlock(GxCommandCall& call, std::u16string_view endName,
                          std::u16string_view badTokenFormat, std::vector<std::u16string>& lines) {
    GxRillExecStackElement* element = call.worker ? call.worker->GetTopElement() : nullptr;
    GxRillScriptEntity* entity = element ? call.worker->ResolveEntity(*element) : nullptr;
    if (!entity || !entity->GetScript())
        return call.Fail(badTokenFormat, DescribeToken(GetRillScriptEndToken()));
    const GxRillScript& script = *entity->GetScript();
    // This is a reference into the stack element: every NextToken here moves the worker itself.
    GxRillRunPos& pos = element->m_Pos;
    const GxRillRunPos start(pos.m_Line, pos.m_Pos);
    while (pos.m_Line < script.GetLineCount()) {
        const GxRillToken& token = script.GetToken(pos);
        switch (token.m_Type) {
            case RILLTOKEN_WORD:
            case RILLTOKEN_STRING:
            case RILLTOKEN_TEXT:
                lines.push_back(token.GetStr());
                script.NextToken(pos);
                break;
            case RILLTOKEN_COMMAND:
            case RILLTOKEN_SCRIPT_END:
                script.NextToken(pos);
                break;
            default:
                // Only the built-in named endName closes the block, and NextLine skips the rest of
                // its line.
                if (token.m_Type == RILLTOKEN_BUILTIN && token.GetStr() == endName) {
                    script.NextLine(pos);
                    return true;
                }
                return call.Fail(badTokenFormat, DescribeToken(token));
        }
    }
    // A block without its end line would swallow the rest of the script: the command fails,
    // reported at its own line.
    pos.m_Line = start.m_Line;
    pos.m_Pos = start.m_Pos;
    return call.Fail(badTokenFormat, DescribeToken(GetRillScriptEndToken()));
}
