/*
 * Checks the script compiler by passing source text through the Compiled helper. The helper adds
 * one or more named sources to a RillCompiler and calls Finish. Tests then inspect the resulting
 * model's per-line token types, jump slots, declarations, labels and built-in indices, or the
 * diagnostics it reports. Diagnostics are gathered as "path:line: message" lines, so refusals and
 * warnings are matched by line and by a part of the message. Further cases compile a folder from
 * disk, dump the model as text, write and read the model back through the fake content streams,
 * and read layer names from a character table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "base/gx_string.h"
#include "fake_content.h"
#include "rill_compiler.h"
#include "rill_dump.h"
#include "script/gx_rill_eval.h"
#include "support/temp_dir.h"

namespace {

// ok holds the result of Finish when the one-source constructor is used. A default-constructed
// Compiled lets a test call Add several times and then call compiler.Finish itself.
struct Compiled {
    RillCompiler compiler;
    bool ok = false;

    explicit Compiled(std::u16string_view text, std::u16string name = u"main.txt") {
        Add(text, std::move(name));
        ok = compiler.Finish();
    }
    Compiled() = default;
    void Add(std::u16string_view text, std::u16string name) {
        RillSourceFile source;
        // The path is the UTF-8 form of the script name, which is kept as given.
        source.path = gx::Utf16ToUtf8(name);
        source.scriptName = name;
        source.text = text;
        compiler.AddSource(source);
    }
    const GxRillScript& Script(std::u16string_view name = u"main.txt") {
        return *compiler.GetModel().FindScript(name);
    }
    // Takes a 1-based line number and maps it to m_Lines index line - 1. at() throws for a line
    // past the end.
    const std::vector<GxRillToken>& Line(int line) {
        return Script().m_Lines.at(line - 1).m_Tokens;
    }
    // The token types of a 1-based line, separated by spaces.
    std::string Types(int line) {
        std::string out;
        for (const GxRillToken& token : Line(line)) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(token.m_Type);
        }
        return out;
    }
    // Lists every diagnostic, warnings included, so tests that expect only errors match parts of
    // this text instead of comparing the whole.
    std::string Errors() {
        std::string out;
        for (const RillDiagnostic& d : compiler.GetDiagnostics()) {
            out += d.path + ":" + std::to_string(d.line) + ": " + d.message + "\n";
        }
        return out;
    }
};

// A run position is (0-based line, token index within that line). P builds one to compare against
// jump slots.
GxRillRunPos P(int line, int pos) {
    return GxRillRunPos(line, pos);
}

TEST(Rillc, LinesLabelsTextAndCommands) {
    Compiled c(
        u"*MAIN\n"
        u"  // a comment\n"
        u"\n"
        u"アリス「こんにちは」  \n"
        u"\\*not a label\n"
        u"\t#bg(\"cg/bg01\", 500)\n"
        u"*@local\n"
        u"#alice.color(0xFFC0C0)\n"
        u"#alice(\"smile\")\n"
        u"#msg.show\n"
        u"$a = getlastselect == 1\n"
        u"　全角スペースで始まる行\n");
    ASSERT_TRUE(c.ok) << c.Errors();
    EXPECT_EQ(c.Types(1), "7");
    EXPECT_EQ(c.Line(1)[0].GetStr(), u"MAIN");
    EXPECT_EQ(c.Types(2), "");
    EXPECT_EQ(c.Types(3), "");
    EXPECT_EQ(c.Types(4), "8");
    EXPECT_EQ(c.Line(4)[0].GetStr(), u"アリス「こんにちは」");
    // The leading backslash makes this a text line that starts with '*' instead of a label.
    EXPECT_EQ(c.Line(5)[0].GetStr(), u"*not a label");
    // #bg(...) compiles to 14, the name token 1, then 40 and 41 around its arguments. The name
    // token carries both the built-in index 1100 and the text bg.
    EXPECT_EQ(c.Types(6), "14 1 40 5 35 3 41");
    EXPECT_EQ(c.Line(6)[1].m_Int, 1100);
    EXPECT_EQ(c.Line(6)[1].GetStr(), u"bg");
    EXPECT_EQ(c.Types(8), "14 2 40 3 41");
    EXPECT_EQ(c.Line(8)[1].GetStr(), u"alice.color");
    EXPECT_EQ(c.Line(8)[3].m_Int, 0xFFC0C0);
    EXPECT_EQ(c.Types(9), "14 2 40 5 41");
    EXPECT_EQ(c.Types(10), "14 1 40 41");  // a bare built-in gets ()
    // getlastselect, a built-in used bare inside an expression, also gets an empty 40 41 pair,
    // placed before 42 (==).
    EXPECT_EQ(c.Types(11), "9 69 1 40 41 42 3");
    EXPECT_EQ(c.Types(12), "8");
    // A line starting with a full-width space is text, and the space stays part of it.
    EXPECT_EQ(c.Line(12)[0].GetStr(), u"　全角スペースで始まる行");

    GxRill& model = c.compiler.GetModel();
    ASSERT_NE(model.FindGlobalLabel(u"MAIN"), nullptr);
    EXPECT_EQ(model.FindGlobalLabel(u"MAIN")->m_Pos.m_Line, 0);
    EXPECT_EQ(model.FindGlobalLabel(u"MAIN")->m_Pos.m_Pos, 0);
    EXPECT_EQ(model.FindGlobalLabel(u"MAIN")->m_Pos.m_ScriptName, u"main.txt");
    // *@ labels are per script and never global. @local sits on the seventh line, which is index
    // 6.
    EXPECT_EQ(model.FindGlobalLabel(u"@local"), nullptr);
    ASSERT_NE(c.Script().FindLabel(u"@local"), nullptr);
    EXPECT_EQ(c.Script().FindLabel(u"@local")->m_Pos.m_Line, 6);
    // every built-in is defined, used or not
    EXPECT_EQ(model.FindBuiltinDefinition(u"text")->m_BuiltinIndex, 521);
    EXPECT_EQ(model.FindBuiltinDefinition(u"rand")->m_BuiltinIndex, 300);
    EXPECT_EQ(model.FindBuiltinDefinition(u"sp.color")->m_BuiltinIndex, 1000);
    EXPECT_EQ(model.FindBuiltinDefinition(u"stand")->m_BuiltinIndex, 1008);
    // The engine's own stand commands follow the standard ones, whose indices stay.
    EXPECT_EQ(model.FindBuiltinDefinition(u"sp.sub")->m_BuiltinIndex, 1009);
    EXPECT_EQ(model.FindBuiltinDefinition(u"sp.lis")->m_BuiltinIndex, 1010);
    EXPECT_EQ(model.FindBuiltinDefinition(u"vo.wa")->m_BuiltinIndex, 1515);
    EXPECT_EQ(model.FindBuiltinDefinition(u"getextraoption")->m_BuiltinIndex, 10002);
    EXPECT_EQ(model.FindBuiltinDefinition(u"log")->m_BuiltinIndex, 108);
    // Closing commands such as endtext have index 0, as endstand does in BlocksAndHereDocuments.
    EXPECT_EQ(model.FindBuiltinDefinition(u"endtext")->m_BuiltinIndex, 0);
}

TEST(Rillc, LiteralsAndOperators) {
    Compiled c(
        u"*MAIN\n"
        u"$a = -1.5 + \"q\\\"\\\\\\t\" : NULL - -2\n"
        u"$b[$i + 1] = ARRAY(1, 2)\n"
        u"$b[$i]++\n"
        u"$c = ($a - 1) - +3 // trailing comment\n"
        u"$d = 1 << 2 >> 1 & 3 | 4 ^ 5 && !~6 || 7 != 8 <= 9 >= 10 < 11 > 12 == 13 % 2 / 1\n"
        u"$e += 1\n$e := \"x\"\n$e -= 1\n$e *= 1\n$e /= 1\n$e %= 1\n$e &= 1\n$e |= 1\n$e ^= "
        u"1\n$e--\n");
    ASSERT_TRUE(c.ok) << c.Errors();
    // -1.5 compiles as a 55 token followed by the float 1.5, whose double bits are kept in m_Int.
    // "- -2" gives 50 and then 55.
    EXPECT_EQ(c.Types(2), "9 69 55 4 48 5 49 6 50 55 3");
    EXPECT_EQ(std::bit_cast<double>(c.Line(2)[3].m_Int), 1.5);
    EXPECT_EQ(c.Line(2)[5].GetStr(), u"q\"\\\t");
    EXPECT_EQ(c.Types(3), "10 38 40 9 48 3 41 39 69 13 40 3 35 3 41");
    EXPECT_EQ(c.Types(4), "10 38 9 39 67");
    // The trailing comment leaves no tokens, and "- +3" gives 50 followed by 54.
    EXPECT_EQ(c.Types(5), "9 69 40 9 50 3 41 50 54 3");
    EXPECT_EQ(c.Types(6),
              "9 69 3 60 3 61 3 56 3 57 3 58 3 63 62 59 3 64 3 43 3 47 3 45 3 46 3 44 3 42 3 53 3 "
              "52 3");
    for (int line = 7; line <= 15; ++line)
        EXPECT_EQ(c.Line(line)[1].m_Type, 63 + line) << line;
    EXPECT_EQ(c.Types(16), "9 68");
}

TEST(Rillc, IfElseJumpSlots) {
    Compiled c(
        u"*MAIN\n"                           // 1
        u"IF ($n == 1) {\n"                  // 2
        u"  $a = 1\n"                        // 3
        u"} ELSE IF ($n == 2 && !$met) {\n"  // 4
        u"  $a = 2\n"                        // 5
        u"} ELSE {\n"                        // 6
        u"  $a = 3\n"                        // 7
        u"}\n"                               // 8
        u"IF ($x)\n"                         // 9
        u"{\n"                               // 10
        u"}\n"                               // 11
        u"\n"                                // 12
        u"ELSE\n"                            // 13
        u"{\n"                               // 14
        u"  IF ($y) {\n"                     // 15
        u"  }\n"                             // 16
        u"}\n");                             // 17
    ASSERT_TRUE(c.ok) << c.Errors();
    // IF slot 1 points at the start of the condition: (1, 2) is $n on the second line, after IF
    // and '('. Slots 0 and 2 stay unset as (0, -1).
    const auto& ifToken = c.Line(2)[0];
    EXPECT_EQ(ifToken.m_Type, RILLTOKEN_IF);
    EXPECT_EQ(ifToken.GetPosition(1), P(1, 2));
    EXPECT_EQ(ifToken.GetPosition(0), P(0, -1));
    EXPECT_EQ(ifToken.GetPosition(2), P(0, -1));
    // A '{' slot 0 points past its block: at the ELSE after the closing '}' when there is one,
    // otherwise at the next line holding tokens.
    const auto& brace = c.Line(2)[6];
    EXPECT_EQ(brace.m_Type, RILLTOKEN_BLOCK_BEGIN);
    EXPECT_EQ(brace.GetPosition(0), P(3, 1));  // the ELSE after the '}'
    EXPECT_EQ(c.Line(4)[0].m_Int, 3);          // closes an IF block
    EXPECT_EQ(c.Line(4)[1].m_Type, RILLTOKEN_ELSE);
    EXPECT_EQ(c.Line(4)[1].GetPosition(1), P(3, 4));
    // The ELSE IF's '{' points at the sixth line (index 5), token 1, which is the ELSE after '}'.
    EXPECT_EQ(c.Line(4).back().GetPosition(0), P(5, 1));
    EXPECT_EQ(c.Line(6)[0].m_Int, 4);  // closes an ELSE IF block
    // A plain ELSE has no condition, so its slot 1 is (-1, -1). Its '{' points at (8, 0), the IF
    // on the ninth line.
    EXPECT_EQ(c.Line(6)[1].GetPosition(1), P(-1, -1));
    EXPECT_EQ(c.Line(6)[2].GetPosition(0), P(8, 0));
    // m_Int on a '}' is 3 after an IF block and 4 after an ELSE IF or ELSE block. A '}' carries no
    // positions of its own.
    EXPECT_EQ(c.Line(8)[0].m_Int, 4);
    EXPECT_FALSE(c.Line(8)[0].HasPositions());
    EXPECT_FALSE(c.Line(3)[0].HasPositions());
    // braces on their own lines; the '{' slot skips the empty line 12
    EXPECT_EQ(c.Line(10)[0].GetPosition(0), P(12, 0));
    EXPECT_EQ(c.Line(11)[0].m_Int, 3);
    EXPECT_EQ(c.Line(13)[0].GetPosition(1), P(-1, -1));
    EXPECT_EQ(c.Line(15)[4].GetPosition(0), P(16, 0));
    // the last '}' is followed by nothing: (line count, 0)
    EXPECT_EQ(c.Line(14)[0].GetPosition(0), P(17, 0));
    EXPECT_EQ(c.Line(17)[0].m_Int, 4);
}

// Walks an IF as the worker does: evaluate the condition from slot 1, move one
// token on, and find the block's '{' with SeekBlockStart.
TEST(Rillc, WorkerFindsTheBlockOfItsOwnIf) {
    Compiled c(
        u"*MAIN\n"
        u"IF ($a) {\n"
        u"}\n"
        u"IF ($b)\n"
        u"\n"
        u"{\n"
        u"}\n");
    ASSERT_TRUE(c.ok) << c.Errors();
    const GxRillScript& script = c.Script();
    for (int line : {2, 4}) {
        GxRillRunPos pos = c.Line(line)[0].GetPosition(1);
        GxRill engine;
        std::vector<GxRillVariable> opcodes;
        ASSERT_TRUE(gx::ParseRillExpression(engine, script, pos, opcodes));
        EXPECT_EQ(script.GetToken(pos).m_Type, RILLTOKEN_PAREN_END);
        script.NextToken(pos);
        ASSERT_TRUE(script.SeekBlockStart(pos));
        EXPECT_EQ(pos, line == 2 ? P(1, 4) : P(5, 0)) << line;
    }
}

TEST(Rillc, Declarations) {
    Compiled c(
        u"*MAIN\n"
        u"GLOBAL INGAME $met = 0\n"
        u"STATIC NOSAVE $tries[3]\n"
        u"EXTERN PERMAN $cleared = 0\n"
        u"LOCAL $n = rand(1, 3)\n"
        u"DEFINE FADE = 500\n"
        u"DEFINE NAME = \"アリス\"\n"
        u"DEFINE NEG = -2.5\n"
        u"BUILTIN len = 11\n"
        u"GLOBAL $g = FADE\n"
        u"STATIC PERMAN $s[2] = ARRAY(1, \"x\")\n"
        u"GLOBAL NOSAVE $h = NEG\n"
        u"EXTERN $e\n"
        u"$x = len(NAME) + FADE\n"
        u"FADE と NAME はテキストでは置き換わらない\n"
        u"#msg(\"FADE\")\n"
        u"STATIC $t = NULL\n"
        u"GLOBAL PERMAN $p = -7\n"
        u"BREAKPOINT\n");
    ASSERT_TRUE(c.ok) << c.Errors();
    GxRill& model = c.compiler.GetModel();
    struct Expect {
        const char16_t* name;
        int scope;
        int arraySize;
        const char* value;
    };
    auto show = [](const GxRillVariable& v) {
        return gx::Utf16ToUtf8(gx::GetRillVariableTypeName(v.GetType())) + ":" +
               gx::Utf16ToUtf8(v.GetString());
    };
    // Scopes as the model stores them: GLOBAL and GLOBAL INGAME 6, GLOBAL NOSAVE 7, GLOBAL PERMAN
    // 5, EXTERN PERMAN 8, and plain EXTERN 9 with a Null value. DEFINE names are replaced in
    // initial values, so $g gets 500 and $h gets -2.5.
    const Expect engineDefs[] = {{u"met", 6, -1, "Int:0"}, {u"cleared", 8, -1, "Int:0"},
                                 {u"g", 6, -1, "Int:500"}, {u"h", 7, -1, "Float:-2.500000"},
                                 {u"e", 9, -1, "Null:"},   {u"p", 5, -1, "Int:-7"}};
    for (const Expect& e : engineDefs) {
        const GxRillVariableDefinition* d = model.FindVariableDefinition(e.name);
        ASSERT_NE(d, nullptr) << gx::Utf16ToUtf8(e.name);
        EXPECT_EQ(d->m_Scope, e.scope) << gx::Utf16ToUtf8(e.name);
        EXPECT_EQ(d->m_ArraySize, e.arraySize);
        EXPECT_EQ(show(d->m_Value), e.value) << gx::Utf16ToUtf8(e.name);
        EXPECT_EQ(d->m_ScriptName, u"main.txt");
    }
    // m_Line counts from 0: $met, declared on the second line, has 1.
    EXPECT_EQ(model.FindVariableDefinition(u"met")->m_Line, 1);
    // STATIC declarations are kept per script in source order, with scopes NOSAVE 4, PERMAN 2 and
    // plain 3. An array declared without a value stays Null.
    const auto& statics = c.Script().m_VariableDefine;
    ASSERT_EQ(statics.size(), 3u);
    EXPECT_EQ(statics[0].m_Name, u"tries");
    EXPECT_EQ(statics[0].m_Scope, 4);
    EXPECT_EQ(statics[0].m_ArraySize, 3);
    EXPECT_TRUE(statics[0].m_Value.IsNull());
    EXPECT_EQ(statics[1].m_Scope, 2);
    EXPECT_EQ(statics[1].m_ArraySize, 2);
    EXPECT_EQ(show(statics[1].m_Value), "Array:2");
    EXPECT_EQ(statics[2].m_Scope, 3);
    EXPECT_EQ(model.FindBuiltinDefinition(u"len")->m_BuiltinIndex, 11);

    EXPECT_EQ(c.Types(2).substr(0, 5), "22 25");  // the worker skips declaration lines
    // A LOCAL line keeps its assignment after token 20 so that it still runs. DEFINE and BUILTIN
    // lines keep only their keyword and name.
    EXPECT_EQ(c.Types(5), "20 9 69 1 40 3 35 3 41");
    EXPECT_EQ(c.Types(6), "18 2");
    EXPECT_EQ(c.Types(9), "19 2");
    EXPECT_EQ(c.Types(14), "9 69 1 40 5 41 48 3");
    EXPECT_EQ(c.Line(14)[2].m_Int, 11);
    EXPECT_EQ(c.Line(14)[2].GetStr(), u"len");
    EXPECT_EQ(c.Line(14)[4].GetStr(), u"アリス");
    EXPECT_EQ(c.Line(14)[7].m_Int, 500);
    EXPECT_EQ(c.Line(15)[0].GetStr(), u"FADE と NAME はテキストでは置き換わらない");
    EXPECT_EQ(c.Line(16)[3].GetStr(), u"FADE");
    // BREAKPOINT compiles to the single token 15.
    EXPECT_EQ(c.Types(19), "15");
}

TEST(Rillc, BlocksAndHereDocuments) {
    Compiled c(
        u"*MAIN\n"
        u"#stand(\"alice\", \"M\")\n"
        u"body_a\n"
        u"// comment\n"
        u"  face_smile  \n"
        u"#endstand\n"
        u"#text(\"アリス\", \"ali_0001\")\n"
        u"「こんにちは。\n"
        u"\n"
        u"いい天気ね」\n"
        u"#endtext\n"
        u"#msg(<<<EOD)\n"
        u"first line\n"
        u"  second $line\n"
        u"EOD\n"
        u"$after = 1\n");
    ASSERT_TRUE(c.ok) << c.Errors();
    EXPECT_EQ(c.Types(3), "8");
    EXPECT_EQ(c.Types(4), "");
    // Inside a #stand block, lines are trimmed and the comment line leaves no tokens.
    EXPECT_EQ(c.Line(5)[0].GetStr(), u"face_smile");
    EXPECT_EQ(c.Types(6), "14 1");
    EXPECT_EQ(c.Line(6)[1].GetStr(), u"endstand");
    // The closing command compiles as a bare built-in name with no parentheses and index 0.
    EXPECT_EQ(c.Line(6)[1].m_Int, 0);
    EXPECT_EQ(c.Types(8), "8");
    EXPECT_EQ(c.Types(9), "");
    EXPECT_EQ(c.Line(11)[1].GetStr(), u"endtext");
    EXPECT_EQ(c.Types(12), "14 1 40 5 41");
    // The here-document's lines up to EOD are joined with %r into one string argument. Leading
    // spaces and $line are kept as plain text, and the body and EOD lines are left empty.
    EXPECT_EQ(c.Line(12)[3].GetStr(), u"first line%r  second $line");
    EXPECT_EQ(c.Types(13), "");
    EXPECT_EQ(c.Types(14), "");
    EXPECT_EQ(c.Types(15), "");
    EXPECT_EQ(c.Types(16), "9 69 3");
}

struct Refusal {
    const char16_t* source;
    int line;
    // Each refusal expects an error on the given line whose message contains this text.
    const char* message;  // a part of the message
};

TEST(Rillc, RefusesWhatTheEngineCannotRun) {
    // Each source is compiled alone. Several cases reuse one message part for different inputs,
    // such as "only '{' may follow" and "an operand is missing".
    const Refusal cases[] = {
        {u"WHILE ($a) {\n}\n", 1, "WHILE is reserved"},
        {u"$a = 1\nBREAK\n", 2, "BREAK is reserved"},
        {u"$a = 1; $b = 2\n", 1, "';' is not allowed"},
        {u"$a = ++$b\n", 1, "prefix '++'"},
        {u"$a = $b ? 1 : 2\n", 1, "'?' is not supported"},
        {u"$a = &$b\n", 1, "references"},
        {u"#foo.bar(1)\n", 1, "レイヤー操作に使用できない命令です[sp.bar]"},
        {u"#alice\n", 1, "Phase_Skip 次に来るべき記号 ( がありません"},
        {u"#1 + 2\n", 1, "a statement starts with"},
        {u"#bg(\"x\"))\n", 1, "the statement ends before"},
        {u"$a = (1))\n", 1, "the statement ends before"},
        {u"$a = 1 2\n", 1, "Phase_Expr 式に間違いがあります[整数値[2]]"},
        {u"$a = foo\n", 1, "Phase_Term 式として認識できないトークンです"},
        {u"IF ($a) $b = 1\n", 1, "only '{' may follow"},
        {u"IF ($a) ) {\n}\n", 1, "only '{' may follow"},
        {u"IF $a {\n}\n", 1, "'('"},
        {u"IF ($a, 1) {\n}\n", 1, "the condition ends before"},
        {u"IF () {\n}\n", 1, "empty condition"},
        {u"IF ($a) {\n", 1, "never closed"},
        {u"IF ($a)\n$b = 1\n", 1, "followed by '{'"},
        {u"}\n", 1, "without an open block"},
        {u"{\n", 1, "without IF or ELSE"},
        {u"IF ($a) {\n}\n*label\nELSE {\n}\n", 4, "ELSE must follow"},
        {u"IF ($a) {\n} ELSE {\n} ELSE {\n}\n", 3, "plain ELSE"},
        {u"IF ($a) { $b = 1\n}\n", 1, "only '{' may follow"},
        {u"GLOBAL $a = 1\nEXTERN $a = 2\n", 2, "both GLOBAL and EXTERN"},
        {u"GLOBAL $a = 1\nGLOBAL $a = 2\n", 2, "already declared"},
        {u"STATIC $t[3] = 0\n", 1, "needs an ARRAY"},
        {u"GLOBAL $a = $b\n", 1, "constants"},
        {u"BUILTIN myrand = 300\n", 1, "general built-ins"},
        {u"BUILTIN x = 18\n", 1, "no general built-in 18"},
        {u"BUILTIN strlen = 11\n", 1, "already a built-in"},
        {u"DEFINE X = $a\n", 1, "DEFINE value"},
        {u"#stand(\"a\", \"M\")\nbody\n", 1, "without its closing #endstand"},
        {u"#stand(\"a\", \"M\")\n#endtext\n", 2, "close the block with #endstand"},
        {u"#endstand\n", 1, "closes a block that is not open"},
        {u"#msg(<<<EOD)\nline\n", 1, "here-document without its closing line"},
        {u"*A\n*A\n", 2, "already defined"},
        {u"*@b\n*@b\n", 2, "defined twice"},
        {u"*\n", 1, "label without a name"},
        {u"$a = \"open\n", 1, "closing '\"'"},
        {u"$a = \"\\n\"\n", 1, "unknown escape"},
        {u"$a = 99999999999999999999\n", 1, "too large"},
        {u"LOCAL 1\n", 1, "LOCAL must be followed by a variable"},
        {u"ELSE {\n}\n", 1, "ELSE must follow"},
        {u"$a[] = 1\n", 1, "an operand is missing"},
        {u"$a = ()\n", 1, "an operand is missing"},
        {u"IF (()) {\n}\n", 1, "an operand is missing"},
    };
    // A case passes when some error, not a warning, sits on the expected line and contains the
    // message part. Other diagnostics may appear alongside it.
    for (const Refusal& r : cases) {
        Compiled c(std::u16string(u"") + r.source);
        EXPECT_FALSE(c.ok) << gx::Utf16ToUtf8(r.source);
        const std::string errors = c.Errors();
        const std::string expected = "main.txt:" + std::to_string(r.line) + ": ";
        bool found = false;
        for (const RillDiagnostic& d : c.compiler.GetDiagnostics()) {
            found |=
                !d.warning && d.line == r.line && d.message.find(r.message) != std::string::npos;
        }
        EXPECT_TRUE(found) << gx::Utf16ToUtf8(r.source) << "\nexpected " << expected << r.message
                           << "\ngot:\n"
                           << errors;
    }
}

TEST(Rillc, ScopesAcrossScripts) {
    Compiled c;
    c.Add(u"*MAIN\nGLOBAL $shared = 1\nBUILTIN len = 11\n*@here\n", u"main.txt");
    c.Add(u"*CH1\nEXTERN $shared = 2\n*@here\n$a = len\n", u"ch1/day1.txt");
    EXPECT_FALSE(c.compiler.Finish());
    const std::string errors = c.Errors();
    // The conflicting declaration is reported in the second script, together with the location of
    // the first.
    EXPECT_NE(
        errors.find(
            "ch1/day1.txt:2: $shared is declared both GLOBAL and EXTERN (also at main.txt:2)"),
        std::string::npos)
        << errors;
    // BUILTIN names and DEFINEs reach to the end of their own script only.
    EXPECT_NE(errors.find("ch1/day1.txt:4: Phase_Term"), std::string::npos) << errors;
    // The second script's *@here is still recorded as a label of ch1/day1.txt.
    EXPECT_NE(c.Script(u"ch1/day1.txt").FindLabel(u"@here"), nullptr);
}

TEST(Rillc, JumpsToMissingLabelsAreWarnings) {
    Compiled c(u"*MAIN\n*@here\n#jump(\"@here\")\n#call(\"NOWHERE\", 1)\n#jump(\"MAIN\")\n");
    EXPECT_TRUE(c.ok);
    ASSERT_EQ(c.compiler.GetDiagnostics().size(), 1u);
    EXPECT_TRUE(c.compiler.GetDiagnostics()[0].warning);
    EXPECT_EQ(c.compiler.GetDiagnostics()[0].line, 4);
    EXPECT_EQ(c.compiler.GetDiagnostics()[0].message, "no label *NOWHERE for this jump");
}

TEST(Rillc, MissingMainIsAWarning) {
    // A script without *MAIN still compiles, with exactly one diagnostic, a warning.
    Compiled c(u"$a = 1\n");
    EXPECT_TRUE(c.ok);
    ASSERT_EQ(c.compiler.GetDiagnostics().size(), 1u);
    EXPECT_TRUE(c.compiler.GetDiagnostics()[0].warning);
}

TEST(Rillc, SourceNamesAndDecoding) {
    // Script names are lowercased and backslashes become '/'.
    EXPECT_EQ(gx::MakeRillScriptName(u"Ch1\\Day1.TXT"), u"ch1/day1.txt");
    // A leading UTF-8 byte-order mark is dropped before the text is decoded.
    EXPECT_EQ(gx::DecodeRillSource("\xEF\xBB\xBF\xE3\x81\x82"), u"あ");
    EXPECT_EQ(gx::DecodeRillSource("\x82\xA0"), u"あ");  // CP932
}

}  // namespace

namespace {

TEST(Rillc, DumpListsStepsWithTheirTokens) {
    Compiled c(
        u"*MAIN\n"
        u"STATIC $s[2] = ARRAY(1, \"x\")\n"
        u"IF ($n == 1.5) {\n"
        u"}\n");
    ASSERT_TRUE(c.ok) << c.Errors();
    const std::string dump = gx::DumpRillModel(c.compiler.GetModel());
    for (const char* expected : {
             "label \"MAIN\" script=\"main.txt\" step=0\n",
             "builtin \"strlen\" index=11\n",
             "script \"main.txt\" steps=4\n",
             "  static \"s\" scope=3 size=2 init=Array(Int:1, Str:\"x\") script=\"main.txt\" "
             "line=1\n",
             "  step 0: [7 ラベル宣言 \"MAIN\"]\n",
             "  step 2: [27 IF slot1=(2,2)] [40 (] [9 変数名 \"n\"] [42 ==] [4 小数値 1.500000] "
             "[41 )] "
             "[36 { slot0=(4,0)]\n",
             "  step 3: [37 } 3]\n",
         }) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\nin:\n" << dump;
    }
}

}  // namespace

#include "support/temp_dir.h"

namespace {

TEST(Rillc, CompilesAFolderOfScripts) {
    gxtest::TempDir dir;
    dir.Write("scripts/Main.txt", "\xEF\xBB\xBF*MAIN\r\n#jump(\"CH1\")\r\n");
    dir.Write("scripts/Ch1/Day1.TXT", "*CH1\n\x82\xA0\x82\xA2\n");  // CP932 text
    dir.Write("scripts/notes.md", "not a script {");
    RillCompiler compiler;
    // Subfolders are searched and .TXT matches regardless of case. notes.md is not compiled, so
    // only two scripts remain.
    ASSERT_TRUE(gx::CompileRillFolder(dir.Str() + "/scripts", compiler));
    const GxRill& model = compiler.GetModel();
    ASSERT_EQ(model.GetScripts().size(), 2u);
    ASSERT_NE(model.FindScript(u"main.txt"), nullptr);
    const GxRillScript* day1 = model.FindScript(u"ch1/day1.txt");
    ASSERT_NE(day1, nullptr);
    EXPECT_EQ(day1->m_Lines.at(1).m_Tokens.at(0).GetStr(), u"あい");
    // CRLF endings give two lines for main.txt, with no extra empty ones.
    EXPECT_EQ(model.FindScript(u"main.txt")->m_Lines.size(), 2u);
    EXPECT_EQ(model.FindGlobalLabel(u"CH1")->m_Pos.m_ScriptName, u"ch1/day1.txt");

    RillCompiler missing;
    // A folder that does not exist makes CompileRillFolder return false.
    EXPECT_FALSE(gx::CompileRillFolder(dir.Str() + "/nothing", missing));
}

}  // namespace

namespace {

// NestedArrayText(2) yields ARRAY(ARRAY(1)): levels ARRAY( openers, the 1, then as many closing
// parentheses.
std::u16string NestedArrayText(int levels) {
    std::u16string text;
    for (int i = 0; i < levels; ++i)
        text += u"ARRAY(";
    text += u"1";
    text += std::u16string(levels, u')');
    return text;
}

}  // namespace

TEST(Rillc, ArrayNestingHasTheEnginesLimit) {
    const int limit = GxRillVariable::kMaxNesting;
    struct Case {
        std::u16string line;
        bool ok;
    };
    const Case cases[] = {
        {u"GLOBAL $g = " + NestedArrayText(limit), true},
        {u"GLOBAL $g = " + NestedArrayText(limit + 1), false},
        {u"STATIC $s = " + NestedArrayText(100000), false},
        {u"$a = " + NestedArrayText(limit), true},
        {u"$a = " + NestedArrayText(limit + 6), false},
    };
    for (const Case& c : cases) {
        Compiled compiled(u"*MAIN\n" + c.line + u"\n");
        EXPECT_EQ(compiled.ok, c.ok) << compiled.Errors().substr(0, 300);
        if (!c.ok) {
            EXPECT_NE(
                compiled.Errors().find("main.txt:2: ARRAY(...) is nested more than 64 levels"),
                std::string::npos)
                << compiled.Errors().substr(0, 300);
        }
    }
    // What compiles loads: the engine's reader takes the deepest initial value.
    Compiled deepest(u"*MAIN\nGLOBAL $g = " + NestedArrayText(limit) + u"\n");
    // The model is written into the fake writer's entries and read back by a new GxRill. The
    // deepest initial value keeps all of its levels.
    gxtest::FakeContentWriter writer;
    ASSERT_TRUE(deepest.compiler.GetModel().Write(writer));
    GxRill loaded;
    gxtest::FakeContentReader reader(writer.entries);
    ASSERT_TRUE(loaded.Read(reader));
    EXPECT_EQ(loaded.FindVariableDefinition(u"g")->m_Value.GetArrayNesting(), limit);
}

TEST(Rillc, WarningsForWhatRunsOtherwiseThanWritten) {
    Compiled c;
    c.Add(
        u"GLOBAL $shown = 0\n"
        u"*MAIN\n"
        u"LOCAL $shown = 1\n"
        u"LOCAL $later = 2\n"
        u"LOCAL $mine = 3\n"
        u"#prnt(\"x\")\n"
        u"GLOBAL $three[3] = ARRAY(1, 2)\n"
        u"STATIC $two[2] = ARRAY(1, 2)\n"
        u"#jumpif($mine, \"NOWHERE\", \"\")\n"
        u"#callif(0, \"MAIN\", \"@missing\", 5)\n"
        u"IF (call(\"GONE\") == 0) {\n"
        u"}\n"
        u"#jumpif(1, $mine, \"MAIN\")\n",
        u"main.txt");
    c.Add(u"EXTERN $later = 0\n", u"other.txt");
    EXPECT_TRUE(c.compiler.Finish()) << c.Errors();
    // Every diagnostic is a warning, so Finish still returns true.
    for (const RillDiagnostic& d : c.compiler.GetDiagnostics())
        EXPECT_TRUE(d.warning) << d.message;
    const std::string expected =
        "main.txt:3: LOCAL $shown makes no new variable: it assigns the GLOBAL $shown declared "
        "at main.txt:1\n"
        "main.txt:4: LOCAL $later makes no new variable: it assigns the EXTERN $later declared "
        "at other.txt:1\n"
        "main.txt:9: no label *NOWHERE for this jump\n"
        "main.txt:10: no label *@missing for this jump\n"
        "main.txt:11: no label *GONE for this jump\n"
        "main.txt:6: #prnt is neither a built-in nor a layer name; did you mean #print?\n"
        "main.txt:7: $three[3] is declared with that many elements, but its initial value has 2; "
        "the initial value wins\n";
    std::string diagnostics = c.Errors();
    // Each expected line may appear anywhere in the diagnostics, so their order is not checked.
    // The count of 7 rules out extra warnings, such as for $two[2], whose value has exactly two
    // elements, or for the last jumpif, whose label argument is the variable $mine.
    for (size_t at = 0; at < expected.size();) {
        const size_t end = expected.find('\n', at) + 1;
        const std::string line = expected.substr(at, end - at);
        EXPECT_NE(diagnostics.find(line), std::string::npos) << line << "in\n" << diagnostics;
        at = end;
    }
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 7) << diagnostics;
}

TEST(Rillc, LayerNamesComeFromTheCharacterTable) {
    const std::u16string text =
        u"*MAIN\n#mio(\"smile\")\n#mio.color(1)\n#ren.color(1)\n#prnt(\"x\")\n";
    Compiled unknown(text);
    // Without layer names, #mio, #mio.color and #ren.color are not reported; only #prnt gets a
    // suggestion.
    EXPECT_EQ(unknown.Errors(),
              "main.txt:5: #prnt is neither a built-in nor a layer name; did you mean #print?\n");

    Compiled known;
    // Once layer names are set, layer commands are checked against them, so ren is reported and
    // the messages name the character table.
    known.compiler.SetLayerNames({u"mio"});
    known.Add(text, u"main.txt");
    EXPECT_TRUE(known.compiler.Finish());
    EXPECT_EQ(known.Errors(),
              "main.txt:4: #ren.color is neither a built-in nor a layer name of the character "
              "table\n"
              "main.txt:5: #prnt is neither a built-in nor a layer name of the character table; "
              "did you mean #print?\n");

    gxtest::TempDir dir;
    // The table has a header line starting with #, tab-separated columns and the name in the
    // second column. The quotes around ren are removed and CRLF is accepted. Rows named * or with
    // an empty name are left out, so the set holds only mio and ren.
    dir.Write(
        "db_avgchar.txt",
        "\xEF\xBB\xBF#ID\tCharName\tSubLayerNum\n1\tmio\t3\n2\t\"ren\"\t3\r\n3\t*\t1\n4\t\t1\n");
    const auto names = gx::ReadRillLayerNames(dir.Str() + "/db_avgchar.txt");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::set<std::u16string, std::less<>>{u"mio", u"ren"}));
    // A missing file gives an empty result instead of an empty set.
    EXPECT_FALSE(gx::ReadRillLayerNames(dir.Str() + "/missing.txt"));
}
