// The statement step: one statement per call, with IF/ELSE, declarations,
// text lines, the layer shorthand and the error stop.
#include "script/gx_rill_worker.h"

namespace {

// Orders positions by line, then column; equal positions are not after each other.
bool IsAfter(const GxRillRunPos& a, const GxRillRunPos& b) {
    return a.m_Line > b.m_Line || (a.m_Line == b.m_Line && a.m_Pos > b.m_Pos);
}

// Defines, built-in declarations and every type from STATIC to PERMAN; Step passes over their
// lines without running them.
bool IsDeclaration(GxU16 type) {
    return type == RILLTOKEN_DEFINE || type == RILLTOKEN_BUILTIN_DECL ||
           (type >= RILLTOKEN_STATIC && type <= RILLTOKEN_PERMAN);
}

}  // namespace

// Once the error stop is set, every later Step returns false before running a statement.
void GxRillWorker::StepError(const GxRillExecStackElement& element, std::u16string_view message) {
    m_pEngine->Error(GetFrameScriptName(element), element.m_Pos.m_Line, u"%s", message);
    m_pEngine->SetErrorStop(true);
}

void GxRillWorker::StepText(GxRillExecStackElement& element, const GxRillToken& token) {
    m_pEngine->Print(u"%s", token.GetStr());
    element.m_Pos.m_pEntity->GetScript()->NextToken(element.m_Pos);
}

// Returns true, so Step treats the skipped line as its statement.
bool GxRillWorker::StepWord(GxRillExecStackElement& element, const GxRillToken& token,
                            GxRillBuiltinBase*) {
    m_pEngine->Warning(GetFrameScriptName(element), element.m_Pos.m_Line,
                       u"不明な単語を発見。スキップされます[%s]", token.GetStr());
    element.m_Pos.m_pEntity->GetScript()->NextLine(element.m_Pos);
    return true;
}

// Runs at most one statement of the top element. Labels, commands and script ends are passed
// inside the loop; any other token ends it. The result is false on any failure, when the end of
// the script stops the worker, or when the stack is left empty.
bool GxRillWorker::Step(GxRillBuiltinBase* dispatcher) {
    if (m_ExecStack.empty())
        return false;
    GxRillExecStackElement& element = *m_ExecStack.back();
    GxRillScriptEntity* entity = ResolveEntity(element);
    if (!entity || !entity->GetScript()) {
        StepError(element, u"スクリプトが見つからないので実行できません");
        return false;
    }
    if (m_pEngine->GetErrorStop())
        return false;
    const GxRillScript& script = *entity->GetScript();
    GxRillRunPos& pos = element.m_Pos;
    for (;;) {
        // NextToken always moves: off-token positions, negative ones included, never stall.
        if (script.CheckPos(pos) != 1)
            script.NextToken(pos);
        // Running past the last line stops the worker with no value.
        if (pos.m_Line >= script.GetLineCount()) {
            Stop();
            return false;
        }
        const GxRillToken& token = script.GetToken(pos);
        switch (token.m_Type) {
            case RILLTOKEN_LABEL:
            case RILLTOKEN_COMMAND:
                script.NextToken(pos);
                continue;
            // Passed over like a label, except that with the error stop set the step ends here.
            case RILLTOKEN_SCRIPT_END:
                if (m_pEngine->GetErrorStop())
                    return false;
                script.NextToken(pos);
                continue;
            case RILLTOKEN_BUILTIN:
            case RILLTOKEN_VAR:
            case RILLTOKEN_ARRAYVAR:
            case RILLTOKEN_LOCAL: {
                // A LOCAL statement starts its evaluation at the next token in the line, with flag
                // 0; other statements start at the token itself with flag 1.
                const int flag = token.m_Type == RILLTOKEN_LOCAL ? 0 : 1;
                GxRillRunPos start = pos;
                if (flag == 0)
                    script.NextTokenInLine(start);
                // The end position is stored in the element before the statement runs,
                // so a jump, call or block reader inside it moves on from there. The
                // element may be gone afterwards and is not touched again.
                if (!gx::Eval_Token(m_pEngine, nullptr, dispatcher, this, start, &element.m_Pos,
                                    flag))
                    return false;
                break;
            }
            // The breakpoint counts as this step's statement.
            case RILLTOKEN_BREAKPOINT:
                m_pEngine->SetBreakpoint(true);
                script.NextToken(pos);
                break;
            case RILLTOKEN_TEXT:
                StepText(element, token);
                break;
            case RILLTOKEN_WORD:
                if (!StepWord(element, token, dispatcher))
                    return false;
                break;
            case RILLTOKEN_IF:
                if (!StepIf(element, script, dispatcher))
                    return false;
                break;
            // An ELSE reached without its IF is reported, sets the error stop and its line is
            // passed.
            case RILLTOKEN_ELSE:
                StepError(element, u"不正なELSE文です");
                script.NextLine(pos);
                break;
            case RILLTOKEN_WHILE:
            case RILLTOKEN_FOR:
            case RILLTOKEN_DO:
            case RILLTOKEN_CONTINUE:
            case RILLTOKEN_BREAK:
                StepError(element,
                          gx::Format(u"未実装の制御構造です[%s]", gx::DescribeToken(token)));
                script.NextLine(pos);
                break;
            // An IF or ELSE block end is reached only by running through the taken branch, so the
            // rest of the chain is skipped.
            case RILLTOKEN_BLOCK_END:
                if (token.m_Int == kRillBlockEndIf || token.m_Int == kRillBlockEndElse) {
                    SkipElseChain(element, script);
                } else {
                    StepError(element, gx::Format(u"未実装のブロック終端です[%s]",
                                                  gx::DescribeToken(token)));
                }
                break;
            default:
                if (IsDeclaration(token.m_Type)) {
                    script.NextLine(pos);
                    break;
                }
                // The position is not moved; the error stop keeps later steps from retrying this
                // token.
                StepError(element,
                          gx::Format(u"処理できないトークンです[%s]", gx::DescribeToken(token)));
                return false;
        }
        // Every handled statement leaves the loop; only the continue cases look at another token.
        break;
    }
    return IsRunning();
}

// Evaluates a condition. False on failure (reported); `gone` when a built-in in
// the condition removed the element.
bool GxRillWorker::EvalCondition(GxRillExecStackElement& element, const GxRillRunPos& start,
                                 GxRillBuiltinBase* dispatcher, bool& value, GxRillRunPos& end,
                                 bool& gone) {
    // The serial is taken first because a built-in in the condition may destroy the element. Gone
    // needs both a removal during evaluation and no remaining element with that serial.
    const GxU64 removedBefore = m_RemovedCount;
    const GxU64 serial = element.m_Serial;
    GxRillVariable result;
    if (!gx::Eval_Token(m_pEngine, &result, dispatcher, this, start, &end, 1)) {
        StepError(element, u"条件式が評価できません");
        return false;
    }
    gone = m_RemovedCount != removedBefore && !HoldsFrame(serial);
    value = result.IsTrue();
    return true;
}

// Tries the IF condition, then each ELSE IF in turn, and leaves the position at the first
// statement of the taken block, or after the whole chain when none is taken. True also when the
// element is gone, since it must not be touched.
bool GxRillWorker::StepIf(GxRillExecStackElement& element, const GxRillScript& script,
                          GxRillBuiltinBase* dispatcher) {
    GxRillRunPos& pos = element.m_Pos;
    GxRillRunPos condition = script.GetToken(pos).GetPosition(1);
    for (;;) {
        bool value = false;
        bool gone = false;
        GxRillRunPos at;
        if (!EvalCondition(element, condition, dispatcher, value, at, gone))
            return false;
        if (gone)
            return true;
        // From the token after the condition, the block start is sought.
        script.NextToken(at);
        if (!script.SeekBlockStart(at)) {
            pos = at;  // no block: the next step ends the script
            return true;
        }
        if (value) {
            // Taken: enter the block past its start token.
            script.NextToken(at);
            pos = at;
            return true;
        }
        // Past the block; a damaged target that does not move forward halts.
        const GxRillRunPos after = script.GetToken(at).GetPosition(0);
        if (!IsAfter(after, at)) {
            pos = at;
            StepError(element, gx::Format(u"処理できないトークンです[%s]",
                                          gx::DescribeToken(script.GetToken(at))));
            return false;
        }
        at = after;
        const GxRillToken& next = script.GetToken(at);
        // Not an ELSE: the chain ends and running resumes at this token.
        if (next.m_Type != RILLTOKEN_ELSE) {
            pos = at;
            return true;
        }
        condition = next.GetPosition(1);
        // A line of -1 marks a plain ELSE with no condition; its block is entered without a test.
        if (condition.m_Line == -1) {
            script.NextToken(at);
            script.SeekBlockStart(at);
            script.NextToken(at);
            pos = at;
            return true;
        }
        pos = at;  // errors in the else-if condition report its line
    }
}

// Called at an IF or ELSE block end: hops over each following ELSE block by its start token's
// forward target and leaves the position on the first token after the chain.
void GxRillWorker::SkipElseChain(GxRillExecStackElement& element, const GxRillScript& script) {
    GxRillRunPos at = element.m_Pos;
    script.NextToken(at);
    while (script.GetToken(at).m_Type == RILLTOKEN_ELSE) {
        GxRillRunPos block = at;
        // An ELSE without a block ends the chain where the search stopped.
        if (!script.SeekBlockStart(block)) {
            at = block;
            break;
        }
        const GxRillRunPos after = script.GetToken(block).GetPosition(0);
        if (!IsAfter(after, block)) {
            // Only line and column are copied, so the position keeps its entity.
            element.m_Pos.m_Line = block.m_Line;
            element.m_Pos.m_Pos = block.m_Pos;
            StepError(element, gx::Format(u"処理できないトークンです[%s]",
                                          gx::DescribeToken(script.GetToken(block))));
            return;
        }
        at = after;
    }
    element.m_Pos.m_Line = at.m_Line;
    element.m_Pos.m_Pos = at.m_Pos;
}
