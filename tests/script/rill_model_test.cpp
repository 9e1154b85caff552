/*
 * Tests the Rill data model: moving over script lines and tokens, token descriptions and copies,
 * and the engine's label and definition tables. It also tests the persisted form written through a
 * content writer and read back. FakeContentWriter and FakeContentReader hold the written entries
 * as a list of names and values, so tests can count, edit, duplicate or cut them before reading.
 * Reading is checked for exact round trips, for keeping the first of two scripts with the same
 * name, for clearing everything on a damaged file, and for refusing counts and nesting beyond the
 * limits. The last tests cover GxRillVariable's numeric and text conversions and its nesting
 * limit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "base/gx_string.h"
#include "fake_content.h"
#include "script/gx_rill.h"

namespace {

// Lines with the given token counts (0 for an empty line); each token an Int of its index.
void Shape(GxRillScript& script, std::initializer_list<int> counts) {
    // Clearing first lets the same script be reshaped by a second call.
    script.m_Lines.clear();
    for (int count : counts) {
        GxRillScriptStep& step = script.m_Lines.emplace_back();
        for (int i = 0; i < count; ++i)
            step.m_Tokens.emplace_back(RILLTOKEN_INT, i);
    }
}

TEST(RillScript, CheckPosAndGetToken) {
    GxRillScript script;
    Shape(script, {2, 0, 1});
    // For shape {2, 0, 1}, CheckPos gives 1 for a real token and -1 for a spot past a line's end
    // or on an empty line. It gives -2 for a line past the last one and 0 for a negative line or
    // token.
    EXPECT_EQ(script.CheckPos(0, 1), 1);
    EXPECT_EQ(script.CheckPos(0, 2), -1);
    EXPECT_EQ(script.CheckPos(1, 0), -1);
    EXPECT_EQ(script.CheckPos(3, 0), -2);
    EXPECT_EQ(script.CheckPos(-1, 0), 0);
    EXPECT_EQ(script.CheckPos(0, -1), 0);
    // Every out-of-range position returns the one shared script-end token, so a caller can test
    // for it by address as well as by type.
    for (GxRillRunPos off : {GxRillRunPos(-1, 0), GxRillRunPos(0, 2), GxRillRunPos(3, 0)}) {
        EXPECT_EQ(&script.GetToken(off), &gx::GetRillScriptEndToken());
        EXPECT_EQ(script.GetToken(off).m_Type, RILLTOKEN_SCRIPT_END);
    }
}

TEST(RillScript, Navigation) {
    GxRillScript script;
    Shape(script, {1, 1, 1, 2, 0, 0, 1});
    GxRillRunPos pos(3, 1);
    EXPECT_TRUE(script.NextToken(pos));  // over the empty lines 4 and 5
    EXPECT_EQ(pos, GxRillRunPos(6, 0));
    EXPECT_FALSE(script.NextToken(pos));
    EXPECT_EQ(pos, GxRillRunPos(7, 0));

    pos = GxRillRunPos(3, 1);
    // NextTokenInLine moves to the slot just past the line's end, where GetToken gives the
    // script-end token. It stays there on later calls.
    EXPECT_FALSE(script.NextTokenInLine(pos));
    EXPECT_EQ(pos, GxRillRunPos(3, 2));
    EXPECT_EQ(script.GetToken(pos).m_Type, RILLTOKEN_SCRIPT_END);
    EXPECT_FALSE(script.NextTokenInLine(pos));
    EXPECT_EQ(pos, GxRillRunPos(3, 2));

    pos = GxRillRunPos(3, 1);
    // PrevTokenInLine succeeds from 1 to 0, then fails; the position stops at -1 and goes no lower
    // on another call.
    EXPECT_TRUE(script.PrevTokenInLine(pos));
    EXPECT_EQ(pos.m_Pos, 0);
    EXPECT_FALSE(script.PrevTokenInLine(pos));
    EXPECT_FALSE(script.PrevTokenInLine(pos));
    EXPECT_EQ(pos.m_Pos, -1);

    pos = GxRillRunPos(2, 0);
    // NextLine moves to token 0 of the following line, and at the line past the end it does not
    // move.
    script.NextLine(pos);
    EXPECT_EQ(pos, GxRillRunPos(3, 0));
    pos = GxRillRunPos(7, 0);
    script.NextLine(pos);
    EXPECT_EQ(pos, GxRillRunPos(7, 0));
}

TEST(RillScript, SeekBlockStartTestsTheTokenItStandsOn) {
    GxRillScript script;
    Shape(script, {3, 0, 1});
    script.m_Lines[0].m_Tokens[2].m_Type = RILLTOKEN_BLOCK_BEGIN;
    script.m_Lines[2].m_Tokens[0].m_Type = RILLTOKEN_BLOCK_BEGIN;
    GxRillRunPos pos(0, 2);  // an IF's worker stands on its own '{'
    // A position already on a block start is returned unchanged with true. From past a line's end
    // the search continues across the empty line. Past the last line it fails and stays at (3,0).
    EXPECT_TRUE(script.SeekBlockStart(pos));
    EXPECT_EQ(pos, GxRillRunPos(0, 2));
    pos = GxRillRunPos(0, 3);  // past the end of line 0: the next '{' is on line 2
    EXPECT_TRUE(script.SeekBlockStart(pos));
    EXPECT_EQ(pos, GxRillRunPos(2, 0));
    script.NextToken(pos);
    EXPECT_FALSE(script.SeekBlockStart(pos));
    EXPECT_EQ(pos, GxRillRunPos(3, 0));
}

TEST(RillToken, DescribeToken) {
    // Value tokens show their value. Types without a description, such as LOCAL or the
    // out-of-range 200, all give the same fixed text.
    EXPECT_EQ(gx::DescribeToken(GxRillToken(RILLTOKEN_INT, 42)), u"整数値[42]");
    EXPECT_EQ(gx::DescribeToken(GxRillToken(RILLTOKEN_VAR, std::u16string(u"x"))),
              u"変数名 String:x");
    EXPECT_EQ(gx::DescribeToken(GxRillToken(RILLTOKEN_FLOAT, std::bit_cast<GxS64>(1.5))),
              u"小数値[1.500000]");
    EXPECT_EQ(gx::DescribeToken(GxRillToken(RILLTOKEN_LOCAL)), u"**不明トークン**");
    EXPECT_EQ(gx::DescribeToken(GxRillToken(200)), u"**不明トークン**");
    EXPECT_EQ(gx::DescribeToken(GxRillToken(RILLTOKEN_WHILE)), u"WHILE");
    EXPECT_EQ(gx::GetRillTokenTypeText(RILLTOKEN_POSTINC), u"単項++");
    GxRillToken copy(RILLTOKEN_IF);
    copy.Position(1) = GxRillRunPos(4, 2);
    // The copy keeps its own position slots, so changing the original afterwards leaves it
    // unchanged; an unset slot reads as (0, -1).
    GxRillToken deep = copy;
    copy.Position(1).m_Line = 9;
    EXPECT_EQ(deep.GetPosition(1), GxRillRunPos(4, 2));
    EXPECT_EQ(deep.GetPosition(0), GxRillRunPos(0, -1));
}

// Builds a label at token 0 of the given line in the named script.
GxRillLabelDefinition Label(std::u16string name, std::u16string script, int line) {
    GxRillLabelDefinition label;
    label.m_Name = std::move(name);
    label.m_Pos = GxRillScriptPos(line, 0, std::move(script));
    return label;
}

// Two scripts with a global and a local label, definitions and tokens of every part.
void BuildEngine(GxRill& engine) {
    auto main = std::make_unique<GxRillScript>();
    main->m_ScriptName = u"main.txt";
    main->AddLabel(Label(u"@loop", u"main.txt", 1));
    GxRillVariableDefinition staticVar;
    staticVar.m_Name = u"tries";
    staticVar.m_ArraySize = 3;
    staticVar.m_Scope = 4;
    staticVar.m_Value = GxRillVariable::MakeArray(2);
    staticVar.m_Value.GetArray()[1] = GxRillVariable::MakeStr(u"x");
    staticVar.m_ScriptName = u"main.txt";
    main->m_VariableDefine.push_back(staticVar);
    main->m_Lines.resize(3);
    // main.txt gets a MAIN label token, then an IF token with a stored position followed by Int
    // tokens 0 and -5. The round trip relies on the zero Int.
    main->m_Lines[0].m_Tokens.emplace_back(RILLTOKEN_LABEL, std::u16string(u"MAIN"));
    GxRillToken ifToken(RILLTOKEN_IF);
    ifToken.Position(1) = GxRillRunPos(2, 2);
    main->m_Lines[2].m_Tokens.push_back(ifToken);
    main->m_Lines[2].m_Tokens.emplace_back(RILLTOKEN_INT, 0);
    main->m_Lines[2].m_Tokens.emplace_back(RILLTOKEN_INT, -5);
    engine.AddScript(std::move(main));
    auto other = std::make_unique<GxRillScript>();
    other->m_ScriptName = u"ch1/a.txt";
    other->AddLabel(Label(u"@loop", u"ch1/a.txt", 0));
    engine.AddScript(std::move(other));
    // MAIN is added at engine level as a global label, so any script can find it.
    engine.AddLabel(Label(u"MAIN", u"main.txt", 0));
    GxRillVariableDefinition global;
    global.m_Name = u"met";
    global.m_Scope = 6;
    global.m_Value = GxRillVariable::MakeFloat(0.25);
    engine.AddVariableDefinition(global);
    engine.AddBuiltinDefinition(GxRillBuiltinDefinition(u"strlen", 11));
}

TEST(RillEngine, LabelLookups) {
    GxRill engine;
    BuildEngine(engine);
    const GxRillScript* main = engine.FindScript(u"main.txt");
    ASSERT_NE(main, nullptr);
    // Labels beginning with '@' are local: they are found only with the script that holds them,
    // never with nullptr, and each script may have its own.
    EXPECT_EQ(engine.FindLabel(u"@loop", nullptr), nullptr);
    ASSERT_NE(engine.FindLabel(u"@loop", main), nullptr);
    EXPECT_EQ(engine.FindLabel(u"@loop", main)->m_Pos.m_ScriptName, u"main.txt");
    EXPECT_EQ(engine.FindLabel(u"@loop", engine.FindScript(u"ch1/a.txt"))->m_Pos.m_Line, 0);
    EXPECT_NE(engine.FindLabel(u"MAIN", main), nullptr);
    EXPECT_EQ(engine.FindLabel(u"loop", main), nullptr);  // without '@' only global labels
    EXPECT_EQ(engine.FindLabel(u"", main), nullptr);
    EXPECT_TRUE(engine.LabelExists(u"@loop", u"ch1/a.txt"));
    // Script names are compared case-sensitively.
    EXPECT_FALSE(engine.LabelExists(u"@loop", u"CH1/A.txt"));
    // Adding a global label or builtin under a name already present returns false and keeps the
    // first entry.
    EXPECT_FALSE(engine.AddLabel(Label(u"MAIN", u"other.txt", 9)));
    EXPECT_EQ(engine.FindGlobalLabel(u"MAIN")->m_Pos.m_ScriptName, u"main.txt");
    EXPECT_FALSE(engine.AddBuiltinDefinition(GxRillBuiltinDefinition(u"strlen", 12)));
    EXPECT_EQ(engine.FindBuiltinDefinition(u"strlen")->m_BuiltinIndex, 11);
}

TEST(RillEngine, WriteReadRoundTrip) {
    GxRill engine;
    BuildEngine(engine);
    gxtest::FakeContentWriter writer;
    ASSERT_TRUE(engine.Write(writer));
    // The zero m_Int of the second Int token is left out: its flags have bit 0 clear.
    int intValues = 0;
    for (const auto& entry : writer.entries)
        intValues += entry.name == "m_Int";
    EXPECT_EQ(intValues, 1);

    // A copy read back is written again and compared entry by entry, so any field that Read drops
    // or reorders shows up as a mismatch.
    GxRill copy;
    gxtest::FakeContentReader reader(writer.entries);
    ASSERT_TRUE(copy.Read(reader));
    gxtest::FakeContentWriter again;
    copy.Write(again);
    ASSERT_EQ(again.entries.size(), writer.entries.size());
    for (size_t i = 0; i < writer.entries.size(); ++i) {
        EXPECT_EQ(again.entries[i].name, writer.entries[i].name);
        EXPECT_EQ(again.entries[i].value, writer.entries[i].value) << writer.entries[i].name;
    }
    const GxRillScript* main = copy.FindScript(u"main.txt");
    ASSERT_NE(main, nullptr);
    // The IF token's position slot and both Int values come back; the zero Int left out of the
    // file reads as 0 with no positions.
    EXPECT_EQ(main->m_Lines[2].m_Tokens[0].GetPosition(1), GxRillRunPos(2, 2));
    EXPECT_EQ(main->m_Lines[2].m_Tokens[1].m_Int, 0);
    EXPECT_EQ(main->m_Lines[2].m_Tokens[2].m_Int, -5);
    EXPECT_FALSE(main->m_Lines[2].m_Tokens[1].HasPositions());
    EXPECT_EQ(main->m_VariableDefine.at(0).m_Value.GetArray().at(1).GetStr(), u"x");
    EXPECT_EQ(copy.FindVariableDefinition(u"met")->m_Value.GetRawFloat(), 0.25);
}

TEST(RillEngine, FirstScriptOfANameWins) {
    GxRill engine;
    BuildEngine(engine);
    gxtest::FakeContentWriter writer;
    engine.Write(writer);
    // Duplicate the "m_pScriptDefine" list's first element: count 2 -> 3.
    std::vector<gxtest::FakeEntry> entries;
    size_t listAt = 0;
    for (size_t i = 0; i < writer.entries.size(); ++i) {
        if (writer.entries[i].listBegin && writer.entries[i].name == "m_pScriptDefine")
            listAt = i;
    }
    ASSERT_GT(listAt, 0u);
    // The scripts are written in name order: ch1/a.txt first; it ends where main.txt begins.
    size_t secondAt = 0;
    for (size_t i = listAt + 1; i < writer.entries.size(); ++i) {
        if (writer.entries[i].name == "m_ScriptName" &&
            std::get<std::u16string>(writer.entries[i].value) == u"main.txt") {
            secondAt = i;
            break;
        }
    }
    // The new file is the written one up to the list header, then a header counting 3 scripts,
    // then the rest without the final entry.
    entries.assign(writer.entries.begin(), writer.entries.begin() + listAt);
    entries.push_back({"m_pScriptDefine", GxU32(3), true, false});
    entries.insert(entries.end(), writer.entries.begin() + listAt + 1, writer.entries.end() - 1);
    // a second "ch1/a.txt" that has a different local label
    std::vector<gxtest::FakeEntry> duplicate(writer.entries.begin() + listAt + 1,
                                             writer.entries.begin() + secondAt);
    // The duplicate copies ch1/a.txt's entries with every m_Line set to 77, so its label can be
    // told apart from the first.
    for (auto& entry : duplicate) {
        if (entry.name == "m_Line")
            entry.value = GxS32(77);
    }
    entries.insert(entries.end(), duplicate.begin(), duplicate.end());
    // The held-back final entry closes the file after the extra script.
    entries.push_back(writer.entries.back());
    GxRill copy;
    gxtest::FakeContentReader reader(entries);
    ASSERT_TRUE(copy.Read(reader));
    EXPECT_EQ(copy.GetScripts().size(), 2u);
    EXPECT_EQ(copy.FindLabel(u"@loop", copy.FindScript(u"ch1/a.txt"))->m_Pos.m_Line, 0);
}

TEST(RillEngine, DamagedFileLeavesNothingBehind) {
    GxRill engine;
    BuildEngine(engine);
    gxtest::FakeContentWriter writer;
    engine.Write(writer);
    // Cuts at the very start, after three entries, at half and one entry short of the end must all
    // fail. The target was filled by BuildEngine first, so these checks also show Read clears its
    // old tables on failure.
    for (size_t cut :
         {size_t(0), size_t(3), writer.entries.size() / 2, writer.entries.size() - 1}) {
        GxRill copy;
        BuildEngine(copy);  // old tables must not survive a failed read either
        std::vector<gxtest::FakeEntry> truncated(writer.entries.begin(),
                                                 writer.entries.begin() + cut);
        gxtest::FakeContentReader reader(truncated);
        EXPECT_FALSE(copy.Read(reader)) << cut;
        EXPECT_TRUE(copy.GetLabels().empty());
        EXPECT_TRUE(copy.GetVariableDefinitions().empty());
        EXPECT_TRUE(copy.GetBuiltinDefinitions().empty());
        EXPECT_TRUE(copy.GetScripts().empty());
    }
    // A count far beyond the data is not trusted for memory: reading stops at the end.
    std::vector<gxtest::FakeEntry> huge = writer.entries;
    // The first entry, read as a count, is set to the largest 32-bit value while the entries that
    // follow stay as they were.
    huge[0].value = GxU32(0xFFFFFFFF);
    GxRill copy;
    gxtest::FakeContentReader reader(huge);
    EXPECT_FALSE(copy.Read(reader));
    EXPECT_TRUE(copy.GetScripts().empty());
}

TEST(RillVariable, PersistedForm) {
    // One Array holds one of each kind of value, including Null and an Opcode, and each element
    // keeps its type and value through the round trip.
    GxRillVariable nested = GxRillVariable::MakeArray(0);
    nested.GetArray().push_back(GxRillVariable::MakeInt(-3));
    nested.GetArray().push_back(GxRillVariable::MakeFloat(2.5));
    nested.GetArray().push_back(GxRillVariable::MakeStr(u"あ"));
    nested.GetArray().push_back(GxRillVariable());
    nested.GetArray().push_back(GxRillVariable::MakeOpcode(RILLTOKEN_IF));
    gxtest::FakeContentWriter writer;
    nested.Write(writer);
    GxRillVariable back;
    gxtest::FakeContentReader reader(writer.entries);
    ASSERT_TRUE(back.Read(reader));
    ASSERT_EQ(back.GetArray().size(), 5u);
    EXPECT_EQ(back.GetArray()[0].GetRawInt(), -3);
    EXPECT_EQ(back.GetArray()[1].GetRawFloat(), 2.5);
    EXPECT_EQ(back.GetArray()[2].GetStr(), u"あ");
    EXPECT_TRUE(back.GetArray()[3].IsNull());
    EXPECT_EQ(back.GetArray()[4].GetType(), GxRillVariable::TYPE_OPCODE);

    // Arrays nested past the limit are refused rather than recursed into.
    std::vector<gxtest::FakeEntry> deep;
    // Each pair declares an Array of one element, so a reader without a limit would descend 10000
    // levels. Read fails and leaves the target Null.
    for (int i = 0; i < 10000; ++i) {
        deep.push_back({"m_ValueType", GxU32(GxRillVariable::TYPE_ARRAY)});
        deep.push_back({"m_ArraySize", GxS32(1)});
    }
    gxtest::FakeContentReader deepReader(deep);
    EXPECT_FALSE(back.Read(deepReader));
    EXPECT_TRUE(back.IsNull());
}

TEST(RillVariable, Conversions) {
    using V = GxRillVariable;
    // Float to integer truncates toward zero (-2.9 gives -2), maps NaN to 0 and clamps at the type
    // limits.
    EXPECT_EQ(V::MakeFloat(-2.9).GetInt64(), -2);
    EXPECT_EQ(V::MakeFloat(std::nan("")).GetInt64(), 0);
    EXPECT_EQ(V::MakeFloat(1e300).GetInt64(), INT64_MAX);
    EXPECT_EQ(V::MakeFloat(-1e300).GetInt64(), INT64_MIN);
    EXPECT_EQ(V::MakeFloat(1e10).GetInt32(), INT32_MAX);
    // GetInt32 of an Int keeps only the low 32 bits, so 0x100000005 gives 5, while a string too
    // large for 32 bits clamps to INT32_MAX.
    EXPECT_EQ(V::MakeInt(0x100000005).GetInt32(), 5);
    EXPECT_EQ(V::MakeStr(u"99999999999").GetInt32(), INT32_MAX);
    EXPECT_EQ(V::MakeStr(u"  -12.7x").GetInt64(), -12);
    EXPECT_EQ(V::MakeStr(u"abc").GetInt64(), 0);
    EXPECT_EQ(V::MakeStr(u" 2.5e1z").GetDouble(), 25.0);
    EXPECT_EQ(V::MakeStr(u"x").GetDouble(), 0.0);
    EXPECT_EQ(V::MakeFloat(1.5).GetString(), u"1.500000");
    EXPECT_EQ(V().GetString(), u"");
    EXPECT_EQ(V::MakeOpcode(3).GetString(), u"");
    // IsTrue is false for Float 0.5, for a non-numeric string and for an empty Array, and true for
    // the string "1".
    EXPECT_FALSE(V::MakeFloat(0.5).IsTrue());
    EXPECT_FALSE(V::MakeStr(u"abc").IsTrue());
    EXPECT_TRUE(V::MakeStr(u"1").IsTrue());
    EXPECT_FALSE(V::MakeArray(0).IsTrue());
    EXPECT_EQ(gx::GetRillVariableTypeName(V::TYPE_REFVAR), u"RefVar");
    EXPECT_EQ(gx::GetRillVariableTypeName(3), u"Unknown");
    V array = V::MakeInt(1);
    // SetElement refuses a negative index and kMaxArraySize itself and leaves the Int as it was. A
    // valid index turns it into an Array of index + 1 elements.
    EXPECT_FALSE(array.SetElement(-1, V()));
    EXPECT_FALSE(array.SetElement(V::kMaxArraySize, V()));
    EXPECT_EQ(array.GetType(), V::TYPE_INT);
    // Element 2 receives the value as it was before the call, Int 1.
    EXPECT_TRUE(array.SetElement(2, array));  // storing a value into itself
    ASSERT_EQ(array.GetArray().size(), 3u);
    EXPECT_EQ(array.GetArray()[2].GetRawInt(), 1);
}

}  // namespace

TEST(RillVariable, TextToFloatReadsDecimalTextOnly) {
    struct Case {
        const char16_t* text;
        double value;
    };
    // Only decimal text is read: hex prefixes, inf and nan give 0 and trailing text is ignored. An
    // exponent with no digits is dropped, so "2e" gives 2; underflow gives 0, and overflow gives
    // plus or minus HUGE_VAL.
    const Case cases[] = {
        {u"0x10", 0.0},   {u"inf", 0.0},        {u"-infinity", 0.0}, {u"nan", 0.0},
        {u"1.5x", 1.5},   {u" \t-2.25", -2.25}, {u"+.5", 0.5},       {u"7.", 7.0},
        {u"1e3", 1000.0}, {u"1e+2k", 100.0},    {u"2e", 2.0},        {u"3E-1", 0.3},
        {u".", 0.0},      {u"-", 0.0},          {u"", 0.0},          {u"1e-999", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GxRillVariable::MakeStr(c.text).GetDouble(), c.value) << gx::Utf16ToUtf8(c.text);
    }
    EXPECT_EQ(GxRillVariable::MakeStr(u"1e999").GetDouble(), HUGE_VAL);
    EXPECT_EQ(GxRillVariable::MakeStr(u"-1e999").GetDouble(), -HUGE_VAL);
    // Mul reads the hex string as 0.0, so the product is 0.
    const GxRillVariable product =
        GxRillVariable::Mul(GxRillVariable::MakeStr(u"0x10"), GxRillVariable::MakeFloat(1.0));
    EXPECT_EQ(product.GetRawFloat(), 0.0);
}

namespace {

// An Array holding an Array ... `levels` deep, built without recursion.
GxRillVariable NestedArray(int levels) {
    GxRillVariable value = GxRillVariable::MakeInt(1);
    for (int i = 0; i < levels; ++i) {
        GxRillVariable outer = GxRillVariable::MakeArray(0);
        outer.GetArray().push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

}  // namespace

TEST(RillVariable, OneNestingLimitForValuesAndTheirPersistedForm) {
    using V = GxRillVariable;
    // GetArrayNesting counts Array levels, 0 for a plain value, and exactly kMaxNesting levels can
    // be written and read back.
    EXPECT_EQ(V::MakeInt(1).GetArrayNesting(), 0);
    EXPECT_EQ(NestedArray(V::kMaxNesting).GetArrayNesting(), V::kMaxNesting);

    // The deepest value that exists is written and read back.
    gxtest::FakeContentWriter writer;
    EXPECT_TRUE(NestedArray(V::kMaxNesting).Write(writer));
    V back;
    gxtest::FakeContentReader reader(writer.entries);
    ASSERT_TRUE(back.Read(reader));
    EXPECT_EQ(back.GetArrayNesting(), V::kMaxNesting);

    // One level more cannot be stored into an element, and is not written.
    V holder = V::MakeArray(1);
    // Placing a kMaxNesting-deep value into an element would make the holder one level deeper than
    // the limit, so it is refused; one level less is accepted.
    EXPECT_FALSE(holder.SetElement(0, NestedArray(V::kMaxNesting)));
    EXPECT_TRUE(holder.SetElement(0, NestedArray(V::kMaxNesting - 1)));
    V tooDeep = NestedArray(V::kMaxNesting + 1);
    gxtest::FakeContentWriter refused;
    // A value over the limit fails to write. Reading what the writer produced still succeeds and
    // yields Null.
    EXPECT_FALSE(tooDeep.Write(refused));
    gxtest::FakeContentReader refusedReader(refused.entries);
    ASSERT_TRUE(back.Read(refusedReader));
    EXPECT_TRUE(back.IsNull());
}
