/*
 * Compiles a folder of scenario text files into GxRillScript token lines inside one GxRill model,
 * and gathers errors and warnings as diagnostics. CompileRillFolder finds and sorts the *.txt
 * files and decodes each one, then passes it to RillCompiler::AddSource. AddSource runs a fresh
 * RillScriptCompiler over the file. That compiler sorts each line into a label, a command, text or
 * code, lexes it, and checks the statements with the engine's own parser through a CheckEngine. It
 * also pairs IF/ELSE braces and records labels, variables and aliases in the shared model. Uses
 * that depend on every file, such as jump labels, LOCAL shadowing and the *MAIN entry point, are
 * queued and checked only by Finish, so Finish must run after the last AddSource.
 */
#include "rill_compiler.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "base/gx_string.h"
#include "platform/gx_file_system.h"
#include "rill_builtin_table.h"
#include "rill_lexer.h"
#include "script/gx_rill_eval.h"

namespace {

// An engine that only collects the parser's messages, for compile-time checks.
class CheckEngine : public GxRill {
public:
    // One entry per parser error, holding only the text. Statement and Conditional report each
    // entry against the line they are compiling, so the script and line arguments are not kept.
    std::vector<std::u16string> messages;

protected:
    void ErrorText(std::u16string_view, GxS32, std::u16string_view text) override {
        messages.emplace_back(text);
    }
};

// Only space and tab count as blanks; a trailing '\r' is removed separately by SplitLines.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether a line starts with one of the keywords that make it a code line.
bool StartsWithCodeKeyword(std::u16string_view line) {
    // Matched with case, at the very start of the trimmed line.
    static constexpr std::u16string_view kStarters[] = {
        u"IF",      u"ELSE",       u"LOCAL", u"STATIC", u"GLOBAL", u"EXTERN",   u"DEFINE",
        u"BUILTIN", u"BREAKPOINT", u"WHILE", u"FOR",    u"DO",     u"CONTINUE", u"BREAK"};
    for (std::u16string_view keyword : kStarters) {
        // A keyword counts only as a whole word: "IF (" and a bare "ELSE" match, while a word that
        // merely begins with a keyword and goes on with name characters does not.
        if (line.starts_with(keyword) &&
            (line.size() == keyword.size() || !gx::IsRillNameChar(line[keyword.size()]))) {
            return true;
        }
    }
    return false;
}

// Diagnostics carry std::string text, so every UTF-16 piece of a message is converted to UTF-8
// here.
std::string Narrow(std::u16string_view text) {
    return gx::Utf16ToUtf8(text);
}

// Runs an opcode list over a stack of placeholders: the parser accepts empty
// operands such as "()" or "$a[]" that would make the interpreter pop from an
// empty stack, so they are found here. An ELEMENTNUM placeholder keeps its count.
bool StackUseIsSound(const std::vector<GxRillVariable>& opcodes) {
    // Tracks only the shape of the stack, not any values. An element count from ELEMENTNUM sits on
    // top for the call or ARRAYINIT that consumes it.
    std::vector<GxS64> stack;  // -1 for a value, else an element count
    // Fails instead of underflowing. The caller turns any failure into a "missing operand"
    // diagnostic.
    auto pop = [&](size_t n) {
        if (stack.size() < n)
            return false;
        stack.resize(stack.size() - n);
        return true;
    };
    for (size_t pc = 0; pc < opcodes.size(); ++pc) {
        if (opcodes[pc].GetType() != GxRillVariable::TYPE_OPCODE)
            continue;  // an operand
        const GxS64 code = opcodes[pc].GetRawInt();
        // When ALTER_VARARY follows, the operation targets an array element, so the element's
        // index is one more stack entry to consume.
        const bool arrayTarget = pc + 1 < opcodes.size() &&
                                 opcodes[pc + 1].GetType() == GxRillVariable::TYPE_OPCODE &&
                                 opcodes[pc + 1].GetRawInt() == RILLOPC_ALTER_VARARY;
        switch (code) {
            case RILLOPC_PUSH_INT:
            case RILLOPC_PUSH_FLT:
            case RILLOPC_PUSH_STR:
            case RILLOPC_PUSH_NULL:
            case RILLOPC_PUSH_VAR:
                stack.push_back(-1);
                break;
            // Consumes the index and leaves the element's value.
            case RILLOPC_PUSH_VARARY:
                if (!pop(1))
                    return false;
                stack.push_back(-1);
                break;
            case RILLOPC_ELEMENTNUM:
                // Trace of f(a, b): the two pushes give [-1, -1], ELEMENTNUM 2 gives [-1, -1, 2],
                // and CALL_BUILTIN then pops the count and two values and pushes the result,
                // leaving [-1].
                stack.push_back(opcodes[pc + 1].GetRawInt());
                break;
            case RILLOPC_CALL_BUILTIN:
            case RILLOPC_ARRAYINIT: {
                // The count must be on top. A plain value there, or a count larger than the
                // entries below it, means the operand list is short.
                if (stack.empty() || stack.back() < 0)
                    return false;
                const GxS64 count = stack.back();
                if (!pop(1) || !pop(static_cast<size_t>(count)))
                    return false;
                stack.push_back(-1);
                break;
            }
            case RILLOPC_PLUS:
            case RILLOPC_MINUS:
            case RILLOPC_BITNOT:
            case RILLOPC_NOT:
                if (!pop(1))
                    return false;
                stack.push_back(-1);
                break;
            // The variable itself is not on the stack; only an element index is, and only when the
            // target is an array element.
            case RILLOPC_POSTINC:
            case RILLOPC_POSTDEC:
                if (arrayTarget && !pop(1))
                    return false;
                stack.push_back(-1);
                break;
            default:
                // These tests rely on EQ..OR and ASSIGN..ASSIGN_XOR being contiguous opcode
                // ranges, so a new binary or assignment opcode must be placed inside its range.
                // Every other opcode leaves the model stack unchanged.
                if (code >= RILLOPC_EQ && code <= RILLOPC_OR) {
                    if (!pop(2))
                        return false;
                    stack.push_back(-1);
                } else if (code >= RILLOPC_ASSIGN && code <= RILLOPC_ASSIGN_XOR) {
                    // An assignment consumes its value, plus an index when it writes an array
                    // element.
                    if (!pop(arrayTarget ? 2 : 1))
                        return false;
                    stack.push_back(-1);
                }
                break;
        }
    }
    return true;
}

// Edit distance of at most one (a letter missing, added, changed or two swapped).
bool IsOneTypoAway(std::u16string_view a, std::u16string_view b) {
    // Identical words are not a typo. This stops CheckLayerName from suggesting the very word it
    // is checking.
    if (a == b)
        return false;
    // Afterwards a is never longer than b, so only the case of a missing letter needs handling.
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    // i becomes the length of the common prefix. It is always less than b.size(), because a
    // differs from b.
    size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size()) {
        // "jumo" against "jump": i = 3, and both tails after index 3 are empty, so this is one
        // changed letter.
        if (a.substr(i + 1) == b.substr(i + 1))
            return true;  // one changed
        // "jmup" against "jump": i = 1, a[1] = 'm' = b[2] and a[2] = 'u' = b[1], and the tails "p"
        // match.
        return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
               a.substr(i + 2) == b.substr(i + 2);  // two swapped
    }
    // "jmp" against "jump": i = 1, and "mp" equals b.substr(2) = "mp". A letter added at the end
    // works too, because both sides are then empty.
    return a.substr(i) == b.substr(i + 1);  // one missing
}

std::string TooDeepMessage() {
    return "ARRAY(...) is nested more than " + std::to_string(GxRillVariable::kMaxNesting) +
           " levels deep; the engine cannot hold such a value";
}

// The deepest nesting of ARRAY(...) written in a line, counted without recursion.
int ArrayLiteralNesting(const std::vector<GxRillToken>& tokens) {
    // Every '(' is tracked so that its own ')' knows whether to lower the depth. A ')' with no
    // open '(' is ignored.
    std::vector<bool> opens;  // per open '(': whether it belongs to ARRAY
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].m_Type == RILLTOKEN_PAREN_BEGIN) {
            // Only a '(' that directly follows ARRAY counts. ARRAY(1, f(ARRAY(2))) gives 2,
            // because f's parenthesis adds no level.
            const bool array = i > 0 && tokens[i - 1].m_Type == RILLTOKEN_ARRAY;
            opens.push_back(array);
            if (array)
                deepest = std::max(deepest, ++depth);
        } else if (tokens[i].m_Type == RILLTOKEN_PAREN_END && !opens.empty()) {
            if (opens.back())
                --depth;
            opens.pop_back();
        }
    }
    return deepest;
}

}  // namespace

// Compiles one source file. AddSource builds it as a temporary and calls Run once. It writes
// diagnostics, global labels, variables, aliases and queued uses into the owning RillCompiler, and
// hands its script to the owner's model at the end of Run.
class RillScriptCompiler {
public:
    RillScriptCompiler(RillCompiler& owner, const RillSourceFile& source)
        : m_Owner(owner), m_Source(source), m_Script(std::make_unique<GxRillScript>()) {
        m_Script->m_ScriptName = source.scriptName;
        // Each script gets its own copy of the lexer's names. A BUILTIN alias or DEFINE therefore
        // reaches only the later lines of this file, although aliases are also recorded in the
        // shared model.
        for (const RillBuiltinName& entry : gx::GetRillBuiltinNames()) {
            m_Names.builtins.emplace(entry.name, entry.index);
        }
        SplitLines(source.text);
        // One token line for every source line, blank ones included, so a token line index is the
        // source line index that labels, positions and diagnostics use.
        m_Script->m_Lines.resize(m_Lines.size());
    }

    void Run() {
        // m_Line is a member because Lex's heredoc reader moves it onto the closing tag line, and
        // this loop then resumes after the lines it consumed.
        for (m_Line = 0; m_Line < m_Lines.size(); ++m_Line)
            CompileLine(m_Line);
        for (const OpenBlock& block : m_Blocks) {
            Error(block.line, "block opened here is never closed with '}'");
        }
        if (m_PendingBrace)
            Error(m_PendingBrace->line, "the condition is not followed by '{'");
        if (m_TextBlock != TextBlock::None) {
            Error(m_TextBlockLine, m_TextBlock == TextBlock::Stand
                                       ? "#stand block without its closing #endstand"
                                       : "#text block without its closing #endtext");
        }
        // Done only after every line is compiled, because a '{' is stored before its '}' is known.
        // Each opening brace's Position(0) receives the token position just after its matching
        // '}'.
        for (const BracePair& pair : m_Pairs) {
            GxRillRunPos after = pair.close;
            m_Script->NextToken(after);
            m_Script->m_Lines[pair.open.m_Line].m_Tokens[pair.open.m_Pos].Position(0) = after;
        }
        if (!m_Owner.m_Model->AddScript(std::move(m_Script))) {
            m_Owner.m_Diagnostics.push_back(
                {m_Source.path, 0,
                 "another script has the same name " + Narrow(m_Source.scriptName)});
        }
    }

private:
    enum class BlockKind { If, ElseIf, Else };
    enum class TextBlock { None, Stand, Text };
    // kind decides which end marker the '}' gets and whether an ELSE may follow it. brace is the
    // position of the '{'.
    struct OpenBlock {
        BlockKind kind;
        GxRillRunPos brace;
        size_t line;
    };
    struct BracePair {
        GxRillRunPos open, close;
    };
    // A condition or plain ELSE whose '{' is expected at the start of the next code line.
    struct Pending {
        BlockKind kind;
        size_t line;
    };

    // Splits on '\n' and drops one '\r' at the end of a line. "a\r\nb\n" gives "a" and "b", with
    // no empty third line, because the loop stops when start reaches the size. Empty text gives no
    // lines.
    void SplitLines(std::u16string_view text) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(u'\n', start);
            if (end == std::u16string_view::npos)
                end = text.size();
            std::u16string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == u'\r')
                line.remove_suffix(1);
            m_Lines.emplace_back(line);
            start = end + 1;
        }
    }

    // Takes the 0-based line index and stores it 1-based. The false marks the diagnostic as an
    // error, which counts in GetErrorCount.
    void Error(size_t line, const std::string& message) {
        m_Owner.m_Diagnostics.push_back(
            {m_Source.path, static_cast<int>(line) + 1, message, false});
    }
    void Error(size_t line, std::u16string_view message) { Error(line, Narrow(message)); }
    void Warning(size_t line, const std::string& message) {
        m_Owner.m_Diagnostics.push_back({m_Source.path, static_cast<int>(line) + 1, message, true});
    }

    // The stored token line for a source line. Parsers read statements from here through
    // positions, so tokens must be stored before they are parsed.
    std::vector<GxRillToken>& Step(size_t line) { return m_Script->m_Lines[line].m_Tokens; }

    void CompileLine(size_t line) {
        const std::u16string_view text = TrimBlanks(m_Lines[line]);
        // Lines that are blank after trimming, or that start with "//", produce no tokens. Inside
        // a text block they are skipped as well.
        const bool empty = text.empty() || text.starts_with(u"//");
        // Inside #stand or #text, every other line goes to BlockLine, even one starting with '*',
        // '$' or '{', until the block's closer.
        if (m_TextBlock != TextBlock::None) {
            if (!empty)
                BlockLine(line, text);
            return;
        }
        if (empty)
            return;
        // The permission lasts for one code line only. Blank and comment lines return above
        // without clearing it, so ELSE may still follow '}' after them.
        const bool elseAllowed = m_ElseAllowed;
        m_ElseAllowed = false;
        // The error is reported at the condition's line and the pending state is dropped, so it is
        // given only once. This line is then compiled normally.
        if (m_PendingBrace && text.front() != u'{') {
            Error(m_PendingBrace->line,
                  "the condition must be followed by '{' (on its line or the next)");
            m_PendingBrace.reset();
        }
        switch (text.front()) {
            case u'*':
                Label(line, text.substr(1));
                return;
            case u'#':
                Command(line, text.substr(1));
                return;
            // The backslash is dropped, so a text line can begin with '*', '#', '$' or a keyword.
            case u'\\':
                Step(line).emplace_back(RILLTOKEN_TEXT, std::u16string(text.substr(1)));
                return;
            case u'$':
            case u'{':
            case u'}':
                Code(line, text, elseAllowed);
                return;
            default:
                if (StartsWithCodeKeyword(text)) {
                    Code(line, text, elseAllowed);
                } else {
                    // Any other line is text and kept whole, so a misspelt keyword silently
                    // becomes text.
                    Step(line).emplace_back(RILLTOKEN_TEXT, std::u16string(text));
                }
        }
    }

    void BlockLine(size_t line, std::u16string_view text) {
        const std::u16string_view closer =
            m_TextBlock == TextBlock::Stand ? u"endstand" : u"endtext";
        if (text.front() == u'#') {
            std::u16string_view rest = TrimBlanks(text.substr(1));
            // Accepts "#endtext" and "#endtext()" with blanks inside, such as "# endtext ()".
            // "endtext ( )" does not match, because it does not end in "()".
            if (rest.ends_with(u"()"))
                rest = TrimBlanks(rest.substr(0, rest.size() - 2));
            if (rest != closer) {
                Error(line, u"a block line cannot be a command; close the block with #" +
                                std::u16string(closer));
                return;
            }
            // The closer is stored in the same COMMAND-then-BUILTIN shape as a lexed command line.
            Step(line).emplace_back(RILLTOKEN_COMMAND);
            Step(line).emplace_back(RILLTOKEN_BUILTIN, std::u16string(closer));
            m_TextBlock = TextBlock::None;
            return;
        }
        Step(line).emplace_back(RILLTOKEN_TEXT, std::u16string(text));
    }

    bool Lex(size_t line, std::u16string_view code, std::vector<GxRillToken>& tokens) {
        std::u16string error;
        // Called by the lexer with a tag. It joins the raw, untrimmed lines after this one with
        // "%r" up to the first line whose trimmed text equals the tag. With "a", "b" and then the
        // tag line at k, out becomes "a%rb" and m_Line becomes k. If the tag never appears, it
        // returns false and consumes nothing.
        RillHeredocReader heredoc = [&](std::u16string_view tag, std::u16string& out) {
            for (size_t k = m_Line + 1; k < m_Lines.size(); ++k) {
                if (TrimBlanks(m_Lines[k]) == tag) {
                    for (size_t j = m_Line + 1; j < k; ++j) {
                        if (j > m_Line + 1)
                            out += u"%r";
                        out += m_Lines[j];
                    }
                    m_Line = k;
                    return true;
                }
            }
            return false;
        };
        // On a lex error nothing is stored for the line, and a single diagnostic carries the
        // lexer's text.
        if (!gx::LexRillCode(code, m_Names, heredoc, tokens, error)) {
            Error(line, error);
            return false;
        }
        return true;
    }

    void Label(size_t line, std::u16string_view text) {
        size_t end = 0;
        // The name runs from after '*' up to the first blank, so "*start // x" is accepted while
        // "*start x" is rejected.
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        std::u16string name(text.substr(0, end));
        std::u16string_view rest = TrimBlanks(text.substr(end));
        if (name.empty() || name == u"@")
            return Error(line, "label without a name");
        if (!rest.empty() && !rest.starts_with(u"//")) {
            return Error(line, "unexpected text after the label name");
        }
        GxRillLabelDefinition label;
        label.m_Name = name;
        label.m_Pos = GxRillScriptPos(static_cast<GxS32>(line), 0, m_Source.scriptName);
        // Local labels are unique within this script only. Other labels must be unique across
        // every file, and m_GlobalLabelSites remembers where each first appeared so the second
        // site can cite it.
        if (label.IsLocal()) {
            if (!m_Script->AddLabel(label))
                return Error(line, "label *" + Narrow(name) + " is defined twice");
        } else {
            auto [site, added] = m_Owner.m_GlobalLabelSites.try_emplace(
                name, RillCompiler::Declared{m_Source.path, static_cast<int>(line) + 1});
            if (!added) {
                return Error(line, "label *" + Narrow(name) + " is already defined at " +
                                       site->second.path + ":" + std::to_string(site->second.line));
            }
            m_Owner.m_Model->AddLabel(label);
        }
        // The LABEL token is stored only after the label has been registered without error.
        Step(line).emplace_back(RILLTOKEN_LABEL, name);
    }

    void Command(size_t line, std::u16string_view code) {
        // The COMMAND marker goes in front of the lexed tokens, so tokens[0] is always the marker
        // and the command itself starts at tokens[1].
        std::vector<GxRillToken> tokens{GxRillToken(RILLTOKEN_COMMAND)};
        if (!Lex(line, code, tokens))
            return;
        if (tokens.size() == 1)
            return Error(line, "'#' without a command");
        size_t start = 1;
        if (tokens[1].m_Type == RILLTOKEN_LOCAL)
            start = 2;
        // A copy, because tokens is moved away next. For a bare "#LOCAL", start runs past the end,
        // so tokens[1] is taken and Statement then reports the missing variable.
        const GxRillToken first = tokens[start < tokens.size() ? start : 1];
        Step(line) = std::move(tokens);
        if (!Statement(line, start))
            return;
        // A #stand or #text block begins only if its opening command passed every check, so a
        // broken opener does not swallow the lines after it.
        if (first.m_Type == RILLTOKEN_BUILTIN &&
            (first.GetStr() == u"stand" || first.GetStr() == u"text")) {
            m_TextBlock = first.GetStr() == u"stand" ? TextBlock::Stand : TextBlock::Text;
            m_TextBlockLine = line;
        }
    }

    void Code(size_t line, std::u16string_view code, bool elseAllowed) {
        std::vector<GxRillToken> tokens;
        if (!Lex(line, code, tokens))
            return;
        if (tokens.empty())
            return;
        switch (tokens[0].m_Type) {
            case RILLTOKEN_VAR:
            case RILLTOKEN_ARRAYVAR:
                Step(line) = std::move(tokens);
                Statement(line, 0);
                return;
            case RILLTOKEN_LOCAL:
                Step(line) = std::move(tokens);
                Statement(line, 1);
                return;
            case RILLTOKEN_IF:
                return Conditional(line, tokens, 0, BlockKind::If);
            case RILLTOKEN_ELSE:
                // elseAllowed is the value CompileLine saved before it cleared the member, so it
                // reflects only the code line before this one.
                if (!elseAllowed)
                    return Error(line, "ELSE must follow the '}' of an IF or ELSE IF block");
                return ElseChain(line, tokens, 0);
            case RILLTOKEN_BLOCK_END:
                return CloseBlock(line, tokens);
            case RILLTOKEN_BLOCK_BEGIN:
                return OpenPendingBlock(line, tokens);
            case RILLTOKEN_STATIC:
            case RILLTOKEN_GLOBAL:
            case RILLTOKEN_EXTERN:
                return Declaration(line, tokens);
            case RILLTOKEN_DEFINE:
                return Define(line, tokens);
            case RILLTOKEN_BUILTIN_DECL:
                return Alias(line, tokens);
            case RILLTOKEN_BREAKPOINT:
                // BREAKPOINT takes no arguments or other tokens.
                if (tokens.size() != 1)
                    return Error(line, "BREAKPOINT stands alone on its line");
                Step(line) = std::move(tokens);
                return;
            default:
                return Error(line,
                             "this line cannot start with " + Narrow(gx::DescribeToken(tokens[0])));
        }
    }

    // Checks a statement with the engine's parser and the worker's rules.
    bool Statement(size_t line, size_t start) {
        const std::vector<GxRillToken>& tokens = Step(line);
        if (start >= tokens.size())
            return Error(line, "LOCAL must be followed by a variable"), false;
        for (const GxRillToken& token : tokens) {
            // Built-in tokens carrying index 0 (the table gives 0 to endstand and endtext) may
            // appear only as a block's closer, which BlockLine handles.
            if (token.m_Type == RILLTOKEN_BUILTIN && token.m_Int == 0) {
                Error(line, "#" + Narrow(token.GetStr()) + " closes a block that is not open");
                return false;
            }
        }
        // Checked before the parser runs, so the engine is never asked to build a value nested
        // deeper than it can hold.
        if (ArrayLiteralNesting(tokens) > GxRillVariable::kMaxNesting) {
            Error(line, TooDeepMessage());
            return false;
        }
        const GxRillToken& first = tokens[start];
        const bool local = start > 0 && tokens[start - 1].m_Type == RILLTOKEN_LOCAL;
        // The parser advances pos. CheckPos(pos) == -1 afterwards is taken to mean the whole line
        // was used.
        GxRillRunPos pos(static_cast<GxS32>(line), static_cast<GxS32>(start));
        CheckEngine check;
        std::vector<GxRillVariable> opcodes;
        bool parsed = false;
        // After LOCAL only a variable is accepted. A built-in or layer word right after LOCAL
        // falls through to the error branch.
        if (first.m_Type == RILLTOKEN_VAR || first.m_Type == RILLTOKEN_ARRAYVAR ||
            (first.m_Type == RILLTOKEN_BUILTIN && !local)) {
            parsed = gx::ParseRillExpression(check, *m_Script, pos, opcodes);
        } else if (first.m_Type == RILLTOKEN_WORD && !local) {
            const std::u16string& word = first.GetStr();
            const std::u16string layer = word.substr(0, word.find(u'.'));
            const std::u16string suffix = gx::GetExtension(word);
            // Layer shorthand: "Bg.Move" gives the layer "Bg" with its case kept and the command
            // "sp.move". A word with no extension, such as "bg", uses "sp.lcg".
            const std::u16string command =
                gx::ToLowerAscii(suffix.empty() ? u"sp.lcg" : u"sp" + suffix);
            const GxRillBuiltinDefinition* definition =
                m_Owner.m_Model->FindBuiltinDefinition(command);
            if (!definition) {
                // The command must already be known to the model, either from the table or from a
                // BUILTIN alias. The message names the command that was looked up.
                Error(line, u"レイヤー操作に使用できない命令です[" + command + u"]");
                return false;
            }
            // This can only warn, so the layer command is still parsed and stored.
            CheckLayerName(line, word, layer);
            parsed = gx::ParseRillLayerCommand(check, *m_Script, pos, layer,
                                               definition->m_BuiltinIndex, command, opcodes);
        } else {
            Error(
                line,
                (local ? "LOCAL must be followed by a variable, found "
                       : "a statement starts with a variable, a built-in or a layer name, found ") +
                    Narrow(gx::DescribeToken(first)));
            return false;
        }
        if (!parsed) {
            for (const std::u16string& message : check.messages)
                Error(line, message);
            return false;
        }
        if (!StackUseIsSound(opcodes)) {
            Error(line, "an operand is missing (empty parentheses or index)");
            return false;
        }
        // Label uses are queued only for statements that parsed without error, and starting at the
        // statement, so a leading LOCAL is skipped.
        NoteLabelUses(line, start);
        // Queued for Finish, because a GLOBAL or EXTERN of the same name may be declared in a file
        // read later.
        if (local) {
            m_Owner.m_LocalUses.push_back(
                {m_Source.path, static_cast<int>(line) + 1, m_Source.scriptName, first.GetStr()});
        }
        // Leftover tokens mean a second statement, or stray tokens, after the first statement on
        // the line.
        if (m_Script->CheckPos(pos) != -1) {
            Error(line, "the statement ends before " +
                            Narrow(gx::DescribeToken(m_Script->GetToken(pos))) +
                            ": one statement per line");
            return false;
        }
        return true;
    }

    // A layer-shorthand word names a layer that the scenario has; a typo of a
    // built-in name would otherwise run as a command on a missing layer.
    void CheckLayerName(size_t line, std::u16string_view word, std::u16string_view layer) {
        // m_LayerNames is empty when no table was loaded. In that case the unknown layer is
        // reported only when some built-in name is one letter away.
        const auto& layers = m_Owner.m_LayerNames;
        if (layers && layers->contains(layer))
            return;
        std::u16string close;
        // The whole word, such as "jmup.x", is compared with this script's names, aliases
        // included. The first match in the map's order is suggested.
        for (const auto& [name, index] : m_Names.builtins) {
            if (IsOneTypoAway(word, name)) {
                close = name;
                break;
            }
        }
        if (!layers && close.empty())
            return;
        std::string message = "#" + Narrow(word) + " is neither a built-in nor a layer name";
        if (layers)
            message += " of the character table";
        if (!close.empty())
            message += "; did you mean #" + Narrow(close) + "?";
        Warning(line, message);
    }

    // Literal labels of jump, call, jumpif and callif (in statements and in
    // conditions) are checked once all scripts are read.
    void NoteLabelUses(size_t line, size_t start) {
        const std::vector<GxRillToken>& tokens = Step(line);
        // Indexes 64 to 67 are jump, jumpif, call and callif in the table, and each must be
        // followed directly by '(' to be checked.
        for (size_t i = start; i + 1 < tokens.size(); ++i) {
            const GxRillToken& token = tokens[i];
            if (token.m_Type != RILLTOKEN_BUILTIN || token.m_Int < 64 || token.m_Int > 67 ||
                tokens[i + 1].m_Type != RILLTOKEN_PAREN_BEGIN) {
                continue;
            }
            const bool conditional = token.m_Int == 65 || token.m_Int == 67;
            const std::vector<const GxRillToken*> arguments = LiteralArguments(tokens, i + 1);
            // jump and call take the label as argument 0. jumpif and callif take two labels as
            // arguments 1 and 2, so jumpif($x, "a", "b") queues "a" and "b".
            for (size_t k = conditional ? 1 : 0; k < (conditional ? 3u : 1u); ++k) {
                if (k < arguments.size() && arguments[k] && !arguments[k]->GetStr().empty()) {
                    m_Owner.m_LabelUses.push_back({m_Source.path, static_cast<int>(line) + 1,
                                                   m_Source.scriptName, arguments[k]->GetStr()});
                }
            }
        }
    }

    // The arguments of the list opening at tokens[open]: the string literal when an
    // argument is one, else null.
    static std::vector<const GxRillToken*> LiteralArguments(const std::vector<GxRillToken>& tokens,
                                                            size_t open) {
        // Depth counts both parentheses and index brackets, so a comma inside a nested call or an
        // index does not split an argument.
        std::vector<const GxRillToken*> arguments;
        int depth = 0;
        size_t first = open + 1;
        for (size_t k = open; k < tokens.size(); ++k) {
            const GxU16 type = tokens[k].m_Type;
            if (type == RILLTOKEN_PAREN_BEGIN || type == RILLTOKEN_INDEX_BEGIN) {
                ++depth;
                continue;
            }
            const bool closes = type == RILLTOKEN_PAREN_END || type == RILLTOKEN_INDEX_END;
            if ((closes && depth == 1) || (type == RILLTOKEN_COMMA && depth == 1)) {
                // An argument is a literal only when it is exactly one STRING token. f("a", $b,
                // "c" + $d) gives {"a", null, null}, and "()" gives a single null.
                const bool literal = k == first + 1 && tokens[first].m_Type == RILLTOKEN_STRING;
                arguments.push_back(literal ? &tokens[first] : nullptr);
                first = k + 1;
            }
            if (closes && --depth == 0)
                break;
        }
        return arguments;
    }

    // IF (...) or the IF of ELSE IF (...) at tokens[at]; the line is stored here.
    void Conditional(size_t line, std::vector<GxRillToken>& tokens, size_t at, BlockKind kind) {
        // at is the IF token. For ELSE IF, tokens[at - 1] is the ELSE.
        if (at + 1 >= tokens.size() || tokens[at + 1].m_Type != RILLTOKEN_PAREN_BEGIN) {
            return Error(line, "IF must be followed by '(' and its condition");
        }
        size_t close = 0;
        int depth = 0;
        // close stays 0 when the parentheses never balance. 0 can never be a real close, since
        // close is greater than at + 1.
        for (size_t k = at + 1; k < tokens.size() && !close; ++k) {
            if (tokens[k].m_Type == RILLTOKEN_PAREN_BEGIN)
                ++depth;
            if (tokens[k].m_Type == RILLTOKEN_PAREN_END && --depth == 0)
                close = k;
        }
        if (!close)
            return Error(line, "the condition has no closing ')'");
        // "IF ()" has its ')' directly after the '(' at at + 1.
        if (close == at + 2)
            return Error(line, "empty condition");
        const GxRillRunPos conditionStart(static_cast<GxS32>(line), static_cast<GxS32>(at + 2));
        // The condition starts right after the '(' at at + 2. The ELSE of an ELSE IF gets the same
        // start.
        tokens[at].Position(1) = conditionStart;
        if (kind == BlockKind::ElseIf)
            tokens[at - 1].Position(1) = conditionStart;
        bool opens = false;
        // '{' is allowed only as the very last token. Its Position(0) is filled in by Run once the
        // matching '}' is known.
        if (close + 2 == tokens.size() && tokens[close + 1].m_Type == RILLTOKEN_BLOCK_BEGIN) {
            opens = true;
            tokens[close + 1].Position(0);
        } else if (close + 1 != tokens.size()) {
            return Error(line, "only '{' may follow the condition's ')'");
        }
        // Stored before parsing, because the parser reads the condition from the stored line. From
        // here on, errors still open or pend the block, so its '}' is not reported a second time.
        Step(line) = std::move(tokens);

        if (ArrayLiteralNesting(Step(line)) > GxRillVariable::kMaxNesting)
            Error(line, TooDeepMessage());
        CheckEngine check;
        std::vector<GxRillVariable> opcodes;
        GxRillRunPos pos = conditionStart;
        if (!gx::ParseRillExpression(check, *m_Script, pos, opcodes)) {
            for (const std::u16string& message : check.messages)
                Error(line, message);
        } else if (opcodes.empty() || !StackUseIsSound(opcodes)) {
            Error(line, "an operand is missing in the condition");
        } else if (pos.m_Pos != static_cast<GxS32>(close)) {
            Error(line, "the condition ends before " +
                            Narrow(gx::DescribeToken(m_Script->GetToken(pos))));
        } else {
            NoteLabelUses(line, static_cast<size_t>(conditionStart.m_Pos));
        }
        if (opens) {
            Open(kind, GxRillRunPos(static_cast<GxS32>(line), static_cast<GxS32>(close + 1)), line);
        } else {
            // Without '{' on this line, the next code line must start with it; CompileLine and
            // OpenPendingBlock check this.
            m_PendingBrace = Pending{kind, line};
        }
    }

    void ElseChain(size_t line, std::vector<GxRillToken>& tokens, size_t at) {
        // ELSE IF hands over to Conditional with the IF's index, and Conditional also records the
        // condition start on the ELSE.
        if (at + 1 < tokens.size() && tokens[at + 1].m_Type == RILLTOKEN_IF) {
            return Conditional(line, tokens, at + 1, BlockKind::ElseIf);
        }
        // A plain ELSE has no condition, so both fields of its Position(1) are -1.
        tokens[at].Position(1) = GxRillRunPos(-1, -1);
        if (at + 1 == tokens.size()) {
            m_PendingBrace = Pending{BlockKind::Else, line};
        } else if (at + 2 == tokens.size() && tokens[at + 1].m_Type == RILLTOKEN_BLOCK_BEGIN) {
            tokens[at + 1].Position(0);
            Open(BlockKind::Else,
                 GxRillRunPos(static_cast<GxS32>(line), static_cast<GxS32>(at + 1)), line);
        } else {
            // On this error nothing is stored, which CloseBlock relies on to detect it.
            return Error(line, "ELSE must be followed by '{' or IF");
        }
        Step(line) = std::move(tokens);
    }

    void Open(BlockKind kind, GxRillRunPos brace, size_t line) {
        m_Blocks.push_back({kind, brace, line});
    }

    void OpenPendingBlock(size_t line, std::vector<GxRillToken>& tokens) {
        // Only valid when the previous code line ended with a condition or ELSE and no '{'.
        if (!m_PendingBrace)
            return Error(line, "'{' without IF or ELSE");
        if (tokens.size() != 1)
            return Error(line, "nothing may follow '{' on its line");
        tokens[0].Position(0);
        Open(m_PendingBrace->kind, GxRillRunPos(static_cast<GxS32>(line), 0), line);
        m_PendingBrace.reset();
        Step(line) = std::move(tokens);
    }

    void CloseBlock(size_t line, std::vector<GxRillToken>& tokens) {
        if (m_Blocks.empty())
            return Error(line, "'}' without an open block");
        // The innermost open block. ELSE IF blocks end with the Else marker, just as plain ELSE
        // blocks do.
        const OpenBlock block = m_Blocks.back();
        m_Blocks.pop_back();
        tokens[0].m_Int = block.kind == BlockKind::If ? kRillBlockEndIf : kRillBlockEndElse;
        // The '}' is always at token 0 of this line, so every path below stores tokens[0] there.
        m_Pairs.push_back({block.brace, GxRillRunPos(static_cast<GxS32>(line), 0)});
        // The blocks of IF and ELSE IF may be followed by ELSE; a plain ELSE block may not.
        const bool chainable = block.kind != BlockKind::Else;
        if (tokens.size() == 1) {
            // A '}' alone allows an ELSE on the next code line.
            m_ElseAllowed = chainable;
            Step(line) = std::move(tokens);
            return;
        }
        if (tokens[1].m_Type != RILLTOKEN_ELSE) {
            // Only the '}' is kept, so the pair just recorded still finds its closing token at
            // position 0.
            Step(line).push_back(tokens[0]);
            return Error(line, "only ELSE may follow '}' on its line");
        }
        if (!chainable) {
            Step(line).push_back(tokens[0]);
            return Error(line, "ELSE cannot follow the block of a plain ELSE");
        }
        // Handles "} ELSE {" and "} ELSE IF (...) {" with ELSE at index 1. On success ElseChain or
        // Conditional stores the whole line. After an error nothing was stored, which the check
        // below detects.
        ElseChain(line, tokens, 1);
        if (Step(line).empty())
            Step(line).push_back(tokens[0]);  // keep the '}' after an error
    }

    // A constant for a declaration or DEFINE: a literal, a signed number, NULL or
    // ARRAY(...). `nesting` counts the ARRAY levels around it; the recursion stops
    // at the engine's limit, so no source line can exhaust the compiler's stack.
    bool Constant(const std::vector<GxRillToken>& tokens, size_t& at, GxRillVariable& value,
                  bool allowArray, int nesting = 0) {
        // On success, at points just past the constant. Nested ARRAY elements are read by
        // recursion, one level per ARRAY.
        if (at >= tokens.size())
            return false;
        const GxRillToken& token = tokens[at];
        switch (token.m_Type) {
            case RILLTOKEN_INT:
                value = GxRillVariable::MakeInt(token.m_Int);
                break;
            case RILLTOKEN_FLOAT:
                // A float token keeps the double's bits in m_Int, and bit_cast turns them back
                // into the double.
                value = GxRillVariable::MakeFloat(std::bit_cast<double>(token.m_Int));
                break;
            case RILLTOKEN_STRING:
                value = GxRillVariable::MakeStr(token.GetStr());
                break;
            case RILLTOKEN_NULL:
                value = GxRillVariable();
                break;
            case RILLTOKEN_PLUS:
            case RILLTOKEN_MINUS: {
                ++at;
                // A sign may only prefix a numeric literal, so "-5" becomes Negate(5), while
                // "--5", "-NULL" and "-ARRAY(...)" are rejected.
                if (at >= tokens.size() ||
                    (tokens[at].m_Type != RILLTOKEN_INT && tokens[at].m_Type != RILLTOKEN_FLOAT)) {
                    return false;
                }
                if (!Constant(tokens, at, value, false))
                    return false;
                if (token.m_Type == RILLTOKEN_MINUS)
                    value = GxRillVariable::Negate(value);
                return true;
            }
            case RILLTOKEN_ARRAY: {
                if (!allowArray || at + 1 >= tokens.size() ||
                    tokens[at + 1].m_Type != RILLTOKEN_PAREN_BEGIN) {
                    return false;
                }
                // The top-level ARRAY runs with nesting 0, so a literal nested deeper than
                // kMaxNesting levels fails here. m_TooDeep tells Declaration to give the depth
                // message rather than the syntax one.
                if (nesting >= GxRillVariable::kMaxNesting) {
                    m_TooDeep = true;
                    return false;
                }
                value = GxRillVariable::MakeArray(0);
                at += 2;
                // ARRAY() is an empty array.
                if (at < tokens.size() && tokens[at].m_Type == RILLTOKEN_PAREN_END) {
                    ++at;
                    return true;
                }
                for (;;) {
                    GxRillVariable element;
                    // An element that is not a constant, including a missing one as in
                    // "ARRAY(1,)", fails the whole literal.
                    if (!Constant(tokens, at, element, true, nesting + 1))
                        return false;
                    value.GetArray().push_back(std::move(element));
                    if (at < tokens.size() && tokens[at].m_Type == RILLTOKEN_COMMA) {
                        ++at;
                        continue;
                    }
                    if (at < tokens.size() && tokens[at].m_Type == RILLTOKEN_PAREN_END) {
                        ++at;
                        return true;
                    }
                    return false;
                }
            }
            default:
                return false;
        }
        ++at;
        return true;
    }

    void Declaration(size_t line, std::vector<GxRillToken>& tokens) {
        const GxU16 keyword = tokens[0].m_Type;
        // Scope = base + suffix. STATIC covers 2 to 4, GLOBAL 5 to 7 and EXTERN 8 to 10, with
        // PERMAN, INGAME and NOSAVE adding 0, 1 and 2. With no modifier INGAME applies, so a plain
        // GLOBAL is 6 and GLOBAL NOSAVE is 7.
        const GxS32 base = keyword == RILLTOKEN_STATIC ? 2 : keyword == RILLTOKEN_GLOBAL ? 5 : 8;
        GxS32 suffix = 1;
        size_t at = 1;
        if (at < tokens.size()) {
            switch (tokens[at].m_Type) {
                case RILLTOKEN_PERMAN:
                    suffix = 0, ++at;
                    break;
                case RILLTOKEN_INGAME:
                    suffix = 1, ++at;
                    break;
                case RILLTOKEN_NOSAVE:
                    suffix = 2, ++at;
                    break;
                default:
                    break;
            }
        }
        GxRillVariableDefinition definition;
        definition.m_Scope = base + suffix;
        definition.m_ScriptName = m_Source.scriptName;
        definition.m_Line = static_cast<GxS32>(line);
        // Accepts $name, or $name[SIZE] written as exactly four tokens with an integer literal for
        // the size.
        if (at < tokens.size() && tokens[at].m_Type == RILLTOKEN_VAR) {
            definition.m_Name = tokens[at++].GetStr();
        } else if (at + 3 < tokens.size() + 0 && tokens[at].m_Type == RILLTOKEN_ARRAYVAR &&
                   tokens[at + 2].m_Type == RILLTOKEN_INT &&
                   tokens[at + 3].m_Type == RILLTOKEN_INDEX_END) {
            definition.m_Name = tokens[at].GetStr();
            const GxS64 size = tokens[at + 2].m_Int;
            if (size > GxRillVariable::kMaxArraySize) {
                return Error(line, "array size " + std::to_string(size) + " is larger than " +
                                       std::to_string(GxRillVariable::kMaxArraySize));
            }
            definition.m_ArraySize = static_cast<GxS32>(size);
            at += 4;
        } else {
            return Error(line, "a declaration names $name or $name[SIZE] after its scope");
        }
        if (at < tokens.size()) {
            if (tokens[at].m_Type != RILLTOKEN_ASSIGN) {
                return Error(line, "a declaration's initial value follows '='");
            }
            ++at;
            // Cleared before parsing, so only this declaration's depth failure sets the flag.
            m_TooDeep = false;
            if (!Constant(tokens, at, definition.m_Value, true) || at != tokens.size()) {
                if (m_TooDeep)
                    return Error(line, TooDeepMessage());
                return Error(line,
                             "initial values are constants: numbers, strings, NULL or ARRAY(...)");
            }
            // A declared size needs an ARRAY(...) value. A mismatched element count only warns,
            // and the value's own count is kept.
            if (definition.m_ArraySize >= 0 && !definition.m_Value.IsArray()) {
                return Error(line, "an array size needs an ARRAY(...) initial value");
            }
            const size_t count = definition.m_Value.GetArray().size();
            if (definition.m_ArraySize >= 0 &&
                count != static_cast<size_t>(definition.m_ArraySize)) {
                Warning(line, "$" + Narrow(definition.m_Name) + "[" +
                                  std::to_string(definition.m_ArraySize) +
                                  "] is declared with that many elements, but its initial value "
                                  "has " +
                                  std::to_string(count) + "; the initial value wins");
            }
        }
        // The tokens are stored before the duplicate checks, so the line keeps its tokens even
        // when a duplicate is reported below.
        Step(line) = std::move(tokens);
        const std::string name = "$" + Narrow(definition.m_Name);
        // STATIC names are unique only within this script's own list.
        if (base == 2) {
            for (const GxRillVariableDefinition& other : m_Script->m_VariableDefine) {
                if (other.m_Name == definition.m_Name) {
                    return Error(line, name + " is already declared STATIC at line " +
                                           std::to_string(other.m_Line + 1));
                }
            }
            m_Script->m_VariableDefine.push_back(std::move(definition));
            return;
        }
        // GLOBAL and EXTERN names share the model's table across all files. The file read later
        // gets the error. m_VariableSites is filled together with the model's table below, so at()
        // finds the earlier site.
        if (const GxRillVariableDefinition* other =
                m_Owner.m_Model->FindVariableDefinition(definition.m_Name)) {
            const RillCompiler::Declared& site = m_Owner.m_VariableSites.at(definition.m_Name);
            const bool otherGlobal = other->m_Scope >= 5 && other->m_Scope <= 7;
            const std::string where = site.path + ":" + std::to_string(site.line);
            // A GLOBAL meeting an EXTERN of the same name gets its own message. Two GLOBALs, or
            // two EXTERNs, get the plain duplicate message.
            if (otherGlobal != (base == 5)) {
                return Error(line,
                             name + " is declared both GLOBAL and EXTERN (also at " + where + ")");
            }
            return Error(line, name + " is already declared at " + where);
        }
        m_Owner.m_VariableSites[definition.m_Name] = {m_Source.path, static_cast<int>(line) + 1};
        m_Owner.m_Model->AddVariableDefinition(definition);
    }

    // DEFINE NAME = constant: replaced in the code of the lines below it in this script.
    void Define(size_t line, std::vector<GxRillToken>& tokens) {
        // Exactly DEFINE WORD = constant. A name the lexer already reads as something else, such
        // as a built-in, gets a message naming the token it found.
        if (tokens.size() < 4 || tokens[1].m_Type != RILLTOKEN_WORD ||
            tokens[2].m_Type != RILLTOKEN_ASSIGN) {
            if (tokens.size() >= 2 && tokens[1].m_Type != RILLTOKEN_WORD) {
                return Error(
                    line, "DEFINE needs a new name, found " + Narrow(gx::DescribeToken(tokens[1])));
            }
            return Error(line, "DEFINE is written DEFINE NAME = constant");
        }
        size_t at = 3;
        GxRillVariable value;
        // ARRAY is not allowed here, since the value must become a single token.
        if (!Constant(tokens, at, value, false) || at != tokens.size()) {
            return Error(line, "a DEFINE value is one number, string or NULL");
        }
        GxRillToken replacement;
        // The constant is turned back into one literal token. A negative number becomes one INT
        // token carrying the negated value.
        switch (value.GetType()) {
            case GxRillVariable::TYPE_INT:
                replacement = GxRillToken(RILLTOKEN_INT, value.GetRawInt());
                break;
            case GxRillVariable::TYPE_FLOAT:
                replacement =
                    GxRillToken(RILLTOKEN_FLOAT, std::bit_cast<GxS64>(value.GetRawFloat()));
                break;
            case GxRillVariable::TYPE_STR:
                replacement = GxRillToken(RILLTOKEN_STRING, value.GetStr());
                break;
            default:
                replacement = GxRillToken(RILLTOKEN_NULL);
                break;
        }
        const std::u16string name = tokens[1].GetStr();
        // The lexer substitutes this token only on lines lexed afterwards in this script. Defining
        // the same name again replaces the earlier value for the lines that follow.
        m_Names.defines[name] = replacement;
        // Only "DEFINE NAME" stays on the stored line.
        tokens.resize(2);
        Step(line) = std::move(tokens);
    }

    // BUILTIN name = index: another name for a general built-in.
    void Alias(size_t line, std::vector<GxRillToken>& tokens) {
        if (tokens.size() != 4 || tokens[2].m_Type != RILLTOKEN_ASSIGN ||
            tokens[3].m_Type != RILLTOKEN_INT) {
            // A name that already lexes as a built-in gets its own message instead of the general
            // form error.
            if (tokens.size() >= 2 && tokens[1].m_Type == RILLTOKEN_BUILTIN) {
                return Error(line, Narrow(tokens[1].GetStr()) + " is already a built-in name");
            }
            return Error(line, "BUILTIN is written BUILTIN name = index");
        }
        if (tokens[1].m_Type != RILLTOKEN_WORD) {
            return Error(line,
                         "BUILTIN needs a new name, found " + Narrow(gx::DescribeToken(tokens[1])));
        }
        const GxS64 index = tokens[3].m_Int;
        // The range test rejects game built-ins. The table test then rejects gaps such as 18,
        // which lie in range but dispatch to nothing.
        if (index >= 300 || index < 1) {
            return Error(line,
                         "BUILTIN aliases name general built-ins (1 to 299) only: the game's "
                         "built-ins are dispatched by their exact name");
        }
        if (!gx::IsRillGeneralBuiltinIndex(static_cast<GxS32>(index))) {
            return Error(line, "there is no general built-in " + std::to_string(index));
        }
        const std::u16string name = tokens[1].GetStr();
        // The model is shared by every file. Repeating an alias with the same index is allowed,
        // while the same name with a different index is an error.
        if (const GxRillBuiltinDefinition* other = m_Owner.m_Model->FindBuiltinDefinition(name)) {
            if (other->m_BuiltinIndex != index) {
                return Error(line, "BUILTIN " + Narrow(name) + " already names built-in " +
                                       std::to_string(other->m_BuiltinIndex));
            }
        } else {
            m_Owner.m_Model->AddBuiltinDefinition(
                GxRillBuiltinDefinition(name, static_cast<GxS32>(index)));
        }
        // Lets later lines of this script lex the alias as a built-in.
        m_Names.builtins[name] = static_cast<GxS32>(index);
        tokens.resize(2);
        Step(line) = std::move(tokens);
    }

    RillCompiler& m_Owner;
    // A reference: the source must outlive this compiler, which holds for the temporary built in
    // AddSource.
    const RillSourceFile& m_Source;
    std::unique_ptr<GxRillScript> m_Script;
    // Owned copies of the source lines with '\r' removed, not yet trimmed.
    std::vector<std::u16string> m_Lines;
    // The line being compiled. Lex's heredoc reader may move it forward.
    size_t m_Line = 0;
    RillNames m_Names;
    // The stack of open blocks, innermost last.
    std::vector<OpenBlock> m_Blocks;
    // One pair per closed block, used by Run to patch the opening braces.
    std::vector<BracePair> m_Pairs;
    std::optional<Pending> m_PendingBrace;
    bool m_ElseAllowed = false;
    bool m_TooDeep = false;
    TextBlock m_TextBlock = TextBlock::None;
    // Where the open #stand or #text began, reported if the file ends inside it.
    size_t m_TextBlockLine = 0;
};

RillCompiler::RillCompiler() : m_Model(std::make_unique<GxRill>()) {
    // The model starts with every table name, so FindBuiltinDefinition can resolve layer commands
    // and detect clashing aliases before any file is read.
    for (const RillBuiltinName& entry : gx::GetRillBuiltinNames()) {
        m_Model->AddBuiltinDefinition(
            GxRillBuiltinDefinition(std::u16string(entry.name), entry.index));
    }
}

RillCompiler::~RillCompiler() = default;

void RillCompiler::AddSource(const RillSourceFile& source) {
    // Files are compiled in the order they are added. Duplicate labels and variables are reported
    // at the later file.
    RillScriptCompiler(*this, source).Run();
}

bool RillCompiler::Finish() {
    for (const LocalUse& use : m_LocalUses)
        WarnHiddenLocal(use);
    for (const LabelUse& use : m_LabelUses) {
        // A label's script is passed so local labels are found in the script that used them. A
        // missing label is only a warning.
        if (!m_Model->FindLabel(use.label, m_Model->FindScript(use.scriptName))) {
            m_Diagnostics.push_back(
                {use.path, use.line, "no label *" + Narrow(use.label) + " for this jump", true});
        }
    }
    // *MAIN is checked only when there are no errors, since scripts with errors may never have
    // registered their labels.
    if (GetErrorCount() == 0 && !m_Model->FindGlobalLabel(u"MAIN")) {
        m_Diagnostics.push_back(
            {"", 0, "no global label *MAIN: the scenario has no entry point", true});
    }
    // Warnings never fail the build.
    return GetErrorCount() == 0;
}

// LOCAL $x finds a declared $x first (the interpreter looks LOCAL, STATIC, GLOBAL,
// then EXTERN up before it creates anything), so it assigns that variable.
void RillCompiler::WarnHiddenLocal(const LocalUse& use) {
    std::string kind, where;
    if (const GxRillScript* script = m_Model->FindScript(use.scriptName)) {
        // A STATIC in the same script takes priority. Its site is reported under the using file's
        // path, because both are in that file.
        for (const GxRillVariableDefinition& definition : script->m_VariableDefine) {
            if (definition.m_Name == use.variable) {
                kind = "STATIC";
                where = use.path + ":" + std::to_string(definition.m_Line + 1);
                break;
            }
        }
    }
    if (kind.empty()) {
        const GxRillVariableDefinition* definition = m_Model->FindVariableDefinition(use.variable);
        if (!definition)
            return;
        // The model's table holds only GLOBAL and EXTERN declarations, so any scope above GLOBAL
        // NOSAVE is EXTERN.
        kind = definition->m_Scope <= RILLSCOPE_GLOBAL_NOSAVE ? "GLOBAL" : "EXTERN";
        const auto site = m_VariableSites.find(use.variable);
        if (site != m_VariableSites.end())
            where = site->second.path + ":" + std::to_string(site->second.line);
    }
    const std::string name = "$" + Narrow(use.variable);
    m_Diagnostics.push_back({use.path, use.line,
                             "LOCAL " + name + " makes no new variable: it assigns the " + kind +
                                 " " + name + " declared at " + where,
                             true});
}

int RillCompiler::GetErrorCount() const {
    return static_cast<int>(std::count_if(m_Diagnostics.begin(), m_Diagnostics.end(),
                                          [](const RillDiagnostic& d) { return !d.warning; }));
}

std::u16string gx::DecodeRillSource(std::string_view bytes) {
    // A UTF-8 byte order mark is dropped first. Text that is still not valid UTF-8 is read as the
    // system's ANSI code page.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return gx::IsValidUtf8(bytes) ? gx::Utf8ToUtf16(bytes) : gx::AnsiToUtf16(bytes);
}

std::u16string gx::MakeRillScriptName(std::u16string_view relativePath) {
    // "Sub\Intro.TXT" becomes "sub/intro.txt". The extension stays part of the name.
    std::u16string name(relativePath);
    std::replace(name.begin(), name.end(), u'\\', u'/');
    return gx::ToLowerAscii(name);
}

std::optional<std::set<std::u16string, std::less<>>> gx::ReadRillLayerNames(
    const std::string& path) {
    // nullopt means the table could not be read, which CheckLayerName handles differently from an
    // empty set.
    std::vector<std::uint8_t> raw;
    if (!gx::ReadWholeFile(path, raw))
        return std::nullopt;
    const std::string bytes(raw.begin(), raw.end());
    std::u16string text;
    if (bytes.starts_with("\xFF\xFE")) {
        // UTF-16LE with a byte order mark is decoded here byte pair by byte pair, and an odd final
        // byte is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        }
    } else {
        text = DecodeRillSource(bytes);
    }
    std::set<std::u16string, std::less<>> names;
    std::u16string_view rest = text;
    while (!rest.empty()) {
        // A missing '\n' gives npos, which min turns into the end of the text, so the last row
        // needs no newline.
        const size_t end = std::min(rest.find(u'\n'), rest.size());
        std::u16string_view row = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (row.empty() || row.front() == u'#')
            continue;
        // The layer name is the second tab-separated column. A row with only one column is
        // skipped.
        const size_t tab = row.find(u'\t');
        if (tab == std::u16string_view::npos)
            continue;
        std::u16string_view name = row.substr(tab + 1);
        name = name.substr(0, std::min(name.find(u'\t'), name.size()));
        while (!name.empty() && (name.back() == u'\r' || IsBlank(name.back())))
            name.remove_suffix(1);
        // The row 1⇥"bg"⇥x yields bg. Names that are empty or "*" are skipped.
        if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
            name = name.substr(1, name.size() - 2);
        if (!name.empty() && name != u"*")
            names.emplace(name);
    }
    return names;
}

namespace {

// Every *.txt below `folder` (any case of the extension), as paths relative to it with '/'.
// Folders nested deeper than any real project (or linked into themselves) are not followed.
void CollectRillSources(const std::string& root, const std::string& relative, int depth,
                        std::vector<std::string>& found) {
    // Folders more than 32 levels below the root are skipped, and so are folders that cannot be
    // listed.
    constexpr int kMaxFolderDepth = 32;
    std::vector<gx::GxFolderEntry> entries;
    if (depth > kMaxFolderDepth ||
        !gx::ListFolder(relative.empty() ? root : root + "/" + relative, entries)) {
        return;
    }
    for (const gx::GxFolderEntry& entry : entries) {
        const std::string path = relative.empty() ? entry.name : relative + "/" + entry.name;
        if (entry.kind == gx::GxPathKind::Folder) {
            CollectRillSources(root, path, depth + 1, found);
        } else if (entry.kind == gx::GxPathKind::File && entry.name.size() > 4 &&
                   gx::ToLowerAscii(entry.name.substr(entry.name.size() - 4)) == ".txt") {
            found.push_back(path);
        }
    }
}

}  // namespace

bool gx::CompileRillFolder(const std::string& scriptsDir, RillCompiler& compiler) {
    if (!gx::IsFolder(scriptsDir)) {
        compiler.AddDiagnostic({scriptsDir, 0, "scripts folder not found", false});
        return false;
    }
    std::string root = scriptsDir;
    // Trailing slashes are removed, but a lone "/" is kept as the root.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::vector<std::string> files;
    CollectRillSources(root, "", 0, files);
    // Folder by folder, as paths compare: "a/x.txt" before "a-b.txt".
    std::sort(files.begin(), files.end(), [](std::string a, std::string b) {
        std::replace(a.begin(), a.end(), '/', '\x01');
        std::replace(b.begin(), b.end(), '/', '\x01');
        return a < b;
    });
    for (const std::string& relative : files) {
        const std::string path = root + "/" + relative;
        std::vector<std::uint8_t> raw;
        // An unreadable file is an error, and the remaining files are still compiled.
        if (!gx::ReadWholeFile(path, raw)) {
            compiler.AddDiagnostic({path, 0, "cannot read the file", false});
            continue;
        }
        RillSourceFile source;
        source.path = path;
        // The script name comes from the path relative to the scripts folder, so it is the same
        // wherever the project sits.
        source.scriptName = MakeRillScriptName(gx::Utf8ToUtf16(relative));
        source.text = DecodeRillSource(
            std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
        compiler.AddSource(source);
    }
    // Finish runs once, after every file, so its cross-file checks see all declarations and
    // labels.
    return compiler.Finish();
}
