/*
 * Collects the text lines of a block from the script position of the worker's top stack element.
 * The position is advanced in place, so execution continues after the block.
 */
#include "script/gx_rill_block_reader.h"

#include "script/gx_rill_worker.h"

bool gx::ReadRillBlock(GxRillWorker& worker, std::u16string_view endName,
                       std::vector<std::u16string>& lines, std::u16string& badToken) {
    GxRillExecStackElement* element = worker.GetTopElement();
    GxRillScriptEntity* entity = element ? worker.ResolveEntity(*element) : nullptr;
    // With no running script, the failure names the script-end token, as if the block had been cut
    // off.
    if (!entity || !entity->GetScript()) {
        badToken = DescribeToken(GetRillScriptEndToken());
        return false;
    }
    const GxRillScript& script = *entity->GetScript();
    GxRillRunPos& pos = element->m_Pos;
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
                if (token.m_Type == RILLTOKEN_BUILTIN && token.GetStr() == endName) {
                    script.NextLine(pos);
                    return true;
                }
                badToken = DescribeToken(token);
                return false;
        }
    }
    // Running past the last line ends the block without its closing name, and this still counts as
    // success.
    return true;
}
