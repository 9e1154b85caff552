/*
 * Exercises the Rill expression evaluator through EvalHarness, which compiles a line of script and
 * runs it against a worker whose locals can be inspected. The harness also exposes a recording
 * engine that keeps every error and warning. Table-driven cases compare each result rendered by
 * Show, covering precedence, integer and float arithmetic, conversions, comparisons and calls.
 * Further tests check assignment forms, how array elements grow, and the nesting and size limits
 * that become errors rather than crashes. They also check the exact text of parser and interpreter
 * messages and how Exec_Opcode reacts to damaged opcode lists.
 */
#include <gtest/gtest.h>

#include "base/gx_string.h"
#include "eval_fixture.h"

namespace {

using gxtest::EvalHarness;

// Renders "Type:text", or only the type name for Null, so one string comparison checks both type
// and value; an Int 7 gives "Int:7".
std::string Show(const GxRillVariable& v) {
    std::string type = gx::Utf16ToUtf8(gx::GetRillVariableTypeName(v.GetType()));
    if (v.IsNull())
        return type;
    return type + ":" + gx::Utf16ToUtf8(v.GetString());
}

struct ExprCase {
    const char16_t* expr;
    const char* expected;
};

TEST(RillEval, ExpressionTable) {
    // The rows pin engine rules: division or remainder by zero yields Null, and integer overflow
    // wraps, so the maximum plus 1 becomes the minimum. Strings convert by their leading number,
    // so " -12abc" * 2 is -24. An Array converts to its element count. A shift of 257 uses 257 &
    // 255 = 1 and gives 2. "1.5" + 2 gives Int 3 while "1.5" + 2.0 gives Float 3.5.
    const ExprCase cases[] = {
        // precedence and associativity
        {u"1 + 2 * 3", "Int:7"},
        {u"10 - 4 - 3", "Int:3"},
        {u"(1 + 2) * 3", "Int:9"},
        {u"2 * 3 % 4", "Int:2"},
        {u"1 + 2 == 3", "Int:1"},
        {u"1 << 2 + 1", "Int:8"},
        {u"1 | 2 == 2", "Int:1"},   // | binds looser than ==
        {u"1 || 0 && 0", "Int:0"},  // && and || bind equally, left to right
        {u"-2 * -3", "Int:6"},
        {u"!!5", "Int:1"},
        {u"~0", "Int:-1"},
        {u"- - 4", "Int:4"},
        // division
        {u"7 / 2", "Int:3"},
        {u"-7 / 2", "Int:-3"},
        {u"-7 % 2", "Int:-1"},
        {u"7.0 / 2", "Float:3.500000"},
        {u"-7.5 % 2", "Float:-1.500000"},
        {u"1 / 0", "Null"},
        {u"1.0 / 0", "Null"},
        {u"5 % 0", "Null"},
        {u"0x7FFFFFFFFFFFFFFF + 1", "Int:-9223372036854775808"},
        {u"(-0x7FFFFFFFFFFFFFFF - 1) / -1", "Int:-9223372036854775808"},
        {u"(-0x7FFFFFFFFFFFFFFF - 1) % -1", "Int:0"},
        // concatenation and conversions
        {u"\"3\" : 4", "Str:34"},
        {u"3 : 4", "Str:34"},
        {u"1.5 : \"\"", "Str:1.500000"},
        {u"\"12\" + 1", "Int:13"},
        {u"\"1.5\" + 2", "Int:3"},
        {u"\"1.5\" + 2.0", "Float:3.500000"},
        {u"\" -12abc\" * 2", "Int:-24"},
        {u"\"99999999999999999999\" + 0", "Int:9223372036854775807"},
        {u"ARRAY(1, 2, 3) + 0", "Int:3"},
        {u"ARRAY(1, 2, 3) : \"\"", "Str:3"},
        {u"!0.5", "Int:1"},
        {u"-\"5\"", "Int:-5"},
        {u"~1.9", "Int:-2"},
        {u"-NULL", "Int:0"},
        {u"~NULL", "Int:-1"},
        {u"!NULL", "Int:1"},
        {u"+\"x\"", "Str:x"},
        // shifts
        {u"1 << 64", "Int:0"},
        {u"1 << 63", "Int:-9223372036854775808"},
        {u"-1 >> 60", "Int:15"},
        {u"1 << 257", "Int:2"},  // the count is its low 8 bits
        // equality and ordering
        {u"NULL == 0", "Int:1"},
        {u"NULL == \"\"", "Int:1"},
        {u"NULL == NULL", "Int:1"},
        {u"NULL == ARRAY()", "Int:0"},
        {u"NULL == 0.0", "Int:1"},
        {u"1 == 1.0000000000000002", "Int:1"},
        {u"1.0 == 1.0000000000000002", "Int:0"},
        {u"10 == \"10\"", "Int:1"},
        {u"ARRAY(1, 2, 3) == 3", "Int:1"},
        {u"\"abc\" != \"abd\"", "Int:1"},
        {u"\"ab\" < \"abc\"", "Int:1"},
        {u"\"b\" > \"abc\"", "Int:1"},
        {u"NULL < NULL", "Int:0"},
        {u"NULL <= NULL", "Int:1"},
        {u"NULL < 1", "Int:1"},
        {u"NULL > -0.5", "Int:1"},
        {u"NULL < \"a\"", "Int:1"},
        {u"2 < 10", "Int:1"},
        {u"\"2\" < \"10\"", "Int:0"},
        {u"2 < \"10\"", "Int:0"},  // mixed pairs compare as text
        {u"1.5 >= 1", "Int:1"},
        // logic evaluates both sides
        {u"0 && strlen(\"abc\")", "Int:0"},
        {u"2 && \"x\"", "Int:0"},
        {u"0 || \"1\"", "Int:1"},
        // calls
        {u"strlen(\"abcd\") + 1", "Int:5"},
        {u"strlen", "Int:0"},
    };
    // A fresh harness per case keeps locals and error state from carrying over. Each result is
    // checked both as returned and as stored in $r, so evaluation and assignment must agree.
    for (const ExprCase& c : cases) {
        EvalHarness h;
        bool ok = false;
        GxRillVariable value = h.Eval(std::u16string(u"$r = ") + c.expr, 1, &ok);
        ASSERT_TRUE(ok) << gx::Utf16ToUtf8(c.expr);
        EXPECT_EQ(Show(value), c.expected) << gx::Utf16ToUtf8(c.expr);
        EXPECT_EQ(Show(h.worker.locals[u"r"]), c.expected) << gx::Utf16ToUtf8(c.expr);
    }
}

TEST(RillEval, ArgumentListsAndArrays) {
    // An empty slot between commas is a Null argument, so a trailing comma adds one: args(1,) has
    // two elements.
    const ExprCase cases[] = {
        {u"args(1,,3)", "Array:3"},
        {u"args(,)", "Array:2"},
        {u"args()", "Array:0"},
        {u"args(1,)", "Array:2"},
        {u"ARRAY(1, ARRAY(2, 3))", "Array:2"},
    };
    for (const ExprCase& c : cases) {
        EvalHarness h;
        bool ok = false;
        GxRillVariable value = h.Eval(c.expr, 1, &ok);
        ASSERT_TRUE(ok) << gx::Utf16ToUtf8(c.expr);
        EXPECT_EQ(Show(value), c.expected) << gx::Utf16ToUtf8(c.expr);
    }
    EvalHarness h;
    GxRillVariable args = h.Eval(u"args(1,,\"x\")");
    ASSERT_EQ(args.GetArray().size(), 3u);
    EXPECT_EQ(Show(args.GetArray()[0]), "Int:1");
    EXPECT_TRUE(args.GetArray()[1].IsNull());
    EXPECT_EQ(Show(args.GetArray()[2]), "Str:x");
}

TEST(RillEval, AssignmentsAndPostfix) {
    EvalHarness h;
    // Assignment yields the assigned value and groups to the right, so both $a and $b end up as
    // Int 5.
    EXPECT_EQ(Show(h.Eval(u"$a = $b = 5")), "Int:5");
    EXPECT_EQ(Show(h.worker.locals[u"a"]), "Int:5");
    EXPECT_EQ(Show(h.worker.locals[u"b"]), "Int:5");

    h.worker.locals[u"i"] = GxRillVariable::MakeFloat(1.5);
    // Post-increment returns the old value with its old type (Float 1.5) but stores an Int, here
    // 2.
    EXPECT_EQ(Show(h.Eval(u"$i++")), "Float:1.500000");
    EXPECT_EQ(Show(h.worker.locals[u"i"]), "Int:2");
    EXPECT_EQ(Show(h.Eval(u"$i--")), "Int:2");
    EXPECT_EQ(Show(h.worker.locals[u"i"]), "Int:1");

    // := appends as text, so "x" followed by 1 gives "x1".
    EXPECT_EQ(Show(h.Eval(u"$s := \"x\"")), "Str:x");
    EXPECT_EQ(Show(h.Eval(u"$s := 1")), "Str:x1");
    // $n is unset before this line and behaves as 0, so += 3 gives 3 and *= 4 then gives 12.
    EXPECT_EQ(Show(h.Eval(u"$n += 3")), "Int:3");
    EXPECT_EQ(Show(h.Eval(u"$n *= 4")), "Int:12");
    // Dividing by zero through /= stores Null, matching plain division.
    EXPECT_EQ(Show(h.Eval(u"$n /= 0")), "Null");
    EXPECT_EQ(Show(h.Eval(u"$m = 1 + $m = 2")), "Int:3");  // assignment takes all to its right
}

TEST(RillEval, ArrayElements) {
    EvalHarness h;
    // Assigning to an element of an unknown variable creates an Array of index + 1 elements (4
    // here), fills the gaps with Null and logs one creation warning.
    EXPECT_EQ(Show(h.Eval(u"$arr[3] = 1")), "Int:1");
    const GxRillVariable& arr = h.worker.locals[u"arr"];
    ASSERT_TRUE(arr.IsArray());
    ASSERT_EQ(arr.GetArray().size(), 4u);
    EXPECT_TRUE(arr.GetArray()[0].IsNull());
    ASSERT_EQ(h.engine.warnings.size(), 1u);
    EXPECT_EQ(h.engine.warnings[0], u"ローカル変数 $arr を作成しました[pc=4]");

    // Index -1 reads the element count as an Array value; any other negative index reads Null.
    EXPECT_EQ(Show(h.Eval(u"$arr[-1]")), "Array:4");
    EXPECT_EQ(Show(h.Eval(u"$arr[-2]")), "Null");
    EXPECT_EQ(Show(h.Eval(u"$arr[5]")), "Null");
    EXPECT_EQ(h.worker.locals[u"arr"].GetArray().size(), 6u);  // a read grows the array
    EXPECT_EQ(Show(h.Eval(u"$arr[1 + 2]")), "Int:1");          // the compiler parenthesises
    // The post-increment returns 1 and leaves 2 in the element, so the following += 10 gives 12.
    EXPECT_EQ(Show(h.Eval(u"$arr[3]++")), "Int:1");
    EXPECT_EQ(Show(h.Eval(u"$arr[3] += 10")), "Int:12");
    EXPECT_EQ(Show(h.Eval(u"$x = 5")), "Int:5");
    EXPECT_EQ(Show(h.Eval(u"$x[1] = 7")), "Int:7");  // a plain value becomes an Array
    EXPECT_EQ(h.worker.locals[u"x"].GetArray().size(), 2u);

    EvalHarness quiet;
    // With 0 instead of 1 as the second Eval argument, the same creation logs no warning.
    quiet.Eval(u"$arr[3] = 1", 0);
    EXPECT_TRUE(quiet.engine.warnings.empty());  // LOCAL declarations create silently
}

// An index this large fails with an error stop and a message naming the element, whether written
// or read. The read also leaves the existing one-element array at its size.
TEST(RillEval, HugeIndexIsRefusedNotAllocated) {
    EvalHarness h;
    bool ok = true;
    h.Eval(u"$a[2000000000] = 1", 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(h.engine.GetErrorStop());
    ASSERT_FALSE(h.engine.errors.empty());
    EXPECT_NE(h.engine.errors.back().find(u"$a[2000000000]"), std::u16string::npos);

    EvalHarness read;
    read.worker.locals[u"a"] = GxRillVariable::MakeArray(1);
    read.Eval(u"$r = $a[2000000000]", 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read.worker.locals[u"a"].GetArray().size(), 1u);
}

// 100000 nested parentheses, or 100000 unary operators, must end in a nesting error rather than
// exhausting the stack. 50 levels are still accepted.
TEST(RillEval, DeepNestingIsAnErrorNotACrash) {
    EvalHarness h;
    std::u16string code = u"$r = ";
    for (int i = 0; i < 100000; ++i)
        code += u"(";
    code += u"1";
    for (int i = 0; i < 100000; ++i)
        code += u")";
    bool ok = true;
    h.Eval(code, 1, &ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(h.engine.errors.empty());
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the given text.
    EXPECT_EQ(h.engine.errors[0].rfind(u"Phase_Term 式の入れ子が深すぎます", 0), 0u);

    EvalHarness unary;
    unary.Eval(u"$r = " + std::u16string(100000, u'!') + u"1", 1, &ok);
    EXPECT_FALSE(ok);

    EvalHarness fine;
    EXPECT_EQ(
        Show(fine.Eval(u"$r = " + std::u16string(50, u'(') + u"1" + std::u16string(50, u')'))),
        "Int:1");
}

// Each round wraps $a in one more Array. The round that would pass kMaxNesting fails, so the count
// of successful rounds equals the limit and $a keeps the deepest allowed value.
TEST(RillEval, ArraysNestNoDeeperThanTheLimit) {
    EvalHarness h;
    bool ok = true;
    int built = 0;
    for (; built < 12000; ++built) {
        h.Eval(u"$a = ARRAY($a)", 1, &ok);
        if (!ok)
            break;
    }
    EXPECT_EQ(built, GxRillVariable::kMaxNesting);
    EXPECT_EQ(h.worker.locals[u"a"].GetArrayNesting(), GxRillVariable::kMaxNesting);
    ASSERT_FALSE(h.engine.errors.empty());
    EXPECT_EQ(
        h.engine.errors.back().rfind(u"Exec_Opcode 配列の入れ子が上限 64 を超えています[pc=", 0),
        0u);

    // Storing the deepest value into an element would pass the limit as well.
    EvalHarness element;
    element.worker.locals[u"a"] = h.worker.locals[u"a"];
    // Storing the deepest value into $b[0] adds one more level and must fail, while its inner
    // element, one level shallower, fits once the stop flag is cleared.
    element.Eval(u"$b[0] = $a", 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(element.engine.GetErrorStop());
    element.worker.locals[u"a"] = h.worker.locals[u"a"].GetArray()[0];
    element.engine.SetErrorStop(false);
    element.Eval(u"$b[0] = $a", 1, &ok);
    EXPECT_TRUE(ok);
}

struct ErrorCase {
    const char16_t* code;
    const char16_t* message;
};

// Each case compares the first logged error with an exact message, and every case must leave the
// error stop set.
TEST(RillEval, ParserAndInterpreterMessages) {
    const ErrorCase cases[] = {
        {u"$a = 1 2", u"Phase_Expr 式に間違いがあります[整数値[2]]"},
        {u"$a = * 2", u"Phase_IsTermRight 右側に項が存在しないか不正な式です[=]"},
        {u"$a = 1 + +", u"Phase_IsTermRight 右側に項が存在しないか不正な式です[単項+]"},
        {u"$a = (1", u"Phase_Skip 次に来るべき記号 ) がありません[スクリプト終端]"},
        {u"$a = 1 +", u"Phase_IsTermRight 右側に項が存在しないか不正な式です[+]"},
        {u"$a = foo", u"Phase_Term 式として認識できないトークンです[不明文字列 String:foo]"},
        {u"$a = args(1 2)", u"Phase_Expr 式に間違いがあります[整数値[2]]"},
        {u"$a = ARRAY(1]", u"Phase_Skip 次に来るべき記号 ) がありません[]]"},
        {u"$arr[-2] = 1", u"OPC_ASSIGN 変数の要素 $arr[-2] に代入できません[pc=5]"},
        {u"$arr[-2] += 1", u"OPC_ASSIGN_* 変数の要素 $arr[-2] に代入できません[pc=5]"},
        {u"$arr[-2]++", u"OPC_AFTER_* 変数の要素 $arr[-2] に代入できません[pc=3]"},
        {u"$a = nosuch()", u"関数実行時にエラーが発生したので停止します[builtin:getsavedir][pc=2]"},
    };
    for (const ErrorCase& c : cases) {
        EvalHarness h;
        // This case loads a getsavedir() call and runs it directly with Eval_Token, expecting the
        // message logged when a builtin call fails while running.
        if (std::u16string_view(c.code).find(u"nosuch") != std::u16string_view::npos) {
            h.names.builtins.erase(u"nosuch");
            h.Load(u"$a = getsavedir()");
            bool ok = gx::Eval_Token(&h.engine, nullptr, &h.builtins, &h.worker, GxRillRunPos(0, 0),
                                     nullptr, 1);
            EXPECT_FALSE(ok);
        } else {
            bool ok = true;
            h.Eval(c.code, 1, &ok);
            EXPECT_FALSE(ok) << gx::Utf16ToUtf8(c.code);
        }
        EXPECT_TRUE(h.engine.GetErrorStop());
        ASSERT_FALSE(h.engine.errors.empty()) << gx::Utf16ToUtf8(c.code);
        EXPECT_EQ(h.engine.errors[0], c.message) << gx::Utf16ToUtf8(c.code);
    }
}

// The index holds an unparenthesised i + 1, which the compiler never emits. The engine reads the
// index as one term and reports the missing ] at the +.
TEST(RillEval, IndexIsOneTermForTheEngine) {
    // Built straight from tokens, as a hand-made file would hold them.
    EvalHarness h;
    auto& tokens = h.script.m_Lines.emplace_back().m_Tokens;
    h.script.m_Lines.resize(1);
    tokens = {GxRillToken(RILLTOKEN_ARRAYVAR, std::u16string(u"arr")),
              GxRillToken(RILLTOKEN_INDEX_BEGIN),
              GxRillToken(RILLTOKEN_VAR, std::u16string(u"i")),
              GxRillToken(RILLTOKEN_ADD),
              GxRillToken(RILLTOKEN_INT, 1),
              GxRillToken(RILLTOKEN_INDEX_END)};
    EXPECT_FALSE(
        gx::Eval_Token(&h.engine, nullptr, &h.builtins, &h.worker, GxRillRunPos(0, 0), nullptr, 1));
    ASSERT_FALSE(h.engine.errors.empty());
    EXPECT_EQ(h.engine.errors[0], u"Phase_Skip 次に来るべき記号 ] がありません[+]");
}

TEST(RillEval, WorkerStates) {
    EvalHarness h;
    // A worker not marked running is refused before any code runs.
    h.worker.running = false;
    bool ok = true;
    h.Eval(u"$a = 1", 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(h.engine.errors.at(0),
              u"GxRill::Eval_Token 実行中ではないWorkerを計算しようとしました");
    // With no worker Exec_Opcode returns 0 and reports pc=-1.
    EXPECT_EQ(gx::Exec_Opcode(&h.builtins, &h.engine, nullptr, 1), 0);
    EXPECT_EQ(h.engine.errors.at(1),
              u"Exec_Opcode ExecStackとValueStackが指定されていません[pc=-1]");

    // A jump inside a statement drops the rest of it.
    EvalHarness jump;
    // jump leaves the statement, so the parenthesised assignment after ':' never runs and $b is
    // not created.
    jump.Eval(u"$a = jump(\"X\") : ($b = 1)");
    EXPECT_EQ(jump.worker.locals.count(u"b"), 0u);

    // Without a dispatcher a call fails with its own message.
    EvalHarness none;
    none.Load(u"$a = strlen(\"x\")");
    // Passing nullptr as the builtin dispatcher makes the call fail with its own message.
    EXPECT_FALSE(gx::Eval_Token(&none.engine, nullptr, nullptr, &none.worker, GxRillRunPos(0, 0),
                                nullptr, 1));
    EXPECT_EQ(none.engine.errors.at(0),
              u"OPC_CALL_BUILTIN 組み込み関数ポインタが設定されていません[pc=4]");
}

// Each list is placed straight into the worker's frame to reach the integrity checks. pc in a
// message is the index of the failing entry, so an ASSIGN after PUSH_NULL reports pc=1.
TEST(RillEval, DamagedOpcodeListsAreReported) {
    struct ListCase {
        std::vector<GxRillVariable> list;
        const char16_t* message;
    };
    using V = GxRillVariable;
    const ListCase cases[] = {
        {{V::MakeInt(1)}, u"Exec_Opcode Opcodeではないパラメータを演算しようとしました[pc=0]"},
        {{V::MakeOpcode(99)}, u"Exec_Opcode 不正な演算コードです[pc=0]"},
        {{V::MakeOpcode(RILLOPC_ADD)},
         u"Exec_IsValueLastTwo 計算スタックに必要なパラメータが積まれていません[pc=0]"},
        {{V::MakeOpcode(RILLOPC_MINUS)},
         u"Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません[pc=0]"},
        {{V::MakeOpcode(RILLOPC_PUSH_INT), V::MakeOpcode(1)},
         u"Exec_PushStack 計算スタックに積むパラメータが不足しています[pc=0]"},
        {{V::MakeOpcode(RILLOPC_ALTER_VAR), V::MakeStr(u"a")},
         u"OPC_ALTER_VAR 単体でこのコードは実行できません[pc=0]"},
        {{V::MakeOpcode(RILLOPC_ALTER_VARARY), V::MakeStr(u"a")},
         u"OPC_ALTER_VARARY 単体でこのコードは実行できません[pc=0]"},
        {{V::MakeOpcode(RILLOPC_PUSH_NULL), V::MakeOpcode(RILLOPC_ASSIGN)},
         u"OPC_ASSIGN Opecodeが壊れています[pc=1]"},
        {{V::MakeOpcode(RILLOPC_PUSH_NULL), V::MakeOpcode(RILLOPC_ASSIGN_ADD)},
         u"OPC_ASSIGN_* Opecodeが壊れています[pc=1]"},
        {{V::MakeOpcode(RILLOPC_POSTINC), V::MakeOpcode(RILLOPC_PUSH_VAR), V::MakeStr(u"a")},
         u"OPC_AFTER_* Opecodeが壊れています[pc=0]"},
        {{V::MakeOpcode(RILLOPC_ELEMENTNUM), V::MakeInt(3), V::MakeOpcode(RILLOPC_ARRAYINIT)},
         u"Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません[pc=2]"},
    };
    for (const ListCase& c : cases) {
        EvalHarness h;
        // The list replaces whatever the harness frame held, so only the listed entries run.
        h.worker.frame.m_OpcodeList = c.list;
        EXPECT_EQ(gx::Exec_Opcode(&h.builtins, &h.engine, &h.worker, 1), 0)
            << gx::Utf16ToUtf8(c.message);
        ASSERT_FALSE(h.engine.errors.empty());
        EXPECT_EQ(h.engine.errors[0], c.message);
    }
    EvalHarness empty;
    // An empty list runs to completion and returns 1.
    EXPECT_EQ(gx::Exec_Opcode(&empty.builtins, &empty.engine, &empty.worker, 1), 1);
}

TEST(RillEval, MessagesAreCutAt1024Characters) {
    gxtest::RecordingRill engine;
    // A 2000-character argument is cut so that the stored message is exactly 1024 characters long.
    engine.Error(u"a.txt", 0, u"%s", std::u16string(2000, u'x'));
    ASSERT_EQ(engine.errors.size(), 1u);
    EXPECT_EQ(engine.errors[0].size(), 1024u);
}

TEST(RillEval, OpcodeNames) {
    EXPECT_EQ(gx::GetRillOpcodeName(RILLOPC_PUSH_INT), u"PUSH_INT");
    EXPECT_EQ(gx::GetRillOpcodeName(RILLOPC_NOT), u"単項!");
    EXPECT_EQ(gx::GetRillOpcodeName(RILLOPC_ASSIGN_XOR), u"^=");
    // An opcode value with no name, such as 52, maps to "ERROR".
    EXPECT_EQ(gx::GetRillOpcodeName(52), u"ERROR");
}

}  // namespace
