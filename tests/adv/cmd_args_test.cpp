// Argument conventions of the scenario commands: defaults, colours, holds, placement, files.
#include <gtest/gtest.h>

#include <set>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_files.h"

namespace {

using V = GxRillVariable;

// Builds an array variable that starts empty and holds the values in the given order.
GxRillVariable Arguments(std::initializer_list<V> values) {
    GxRillVariable array = V::MakeArray(0);
    for (const V& value : values)
        array.GetArray().push_back(value);
    return array;
}

TEST(CommandArgs, PresentArgumentsOverrideDefaultsAndEmptyOrMissingOnesDoNot) {
    struct Case {
        V value;
        GxS32 expected;
    };
    const Case cases[] = {
        {V::MakeInt(0), 0},       // 0 is present
        {V::MakeInt(250), 250},   //
        {V::MakeStr(u"12"), 12},  //
        {V::MakeStr(u""), 800},   // an empty string is not
        {V(), 800},               // Null is not
    };
    for (const Case& c : cases) {
        GxRillVariable array = Arguments({c.value});
        GxRillArgs args(array);
        // The message prints the value's string length so the failing case can be told apart.
        EXPECT_EQ(gx::CommandIntOr(args, 0, 800), c.expected) << c.value.GetString().size();
    }
    GxRillVariable empty = Arguments({});
    GxRillArgs args(empty);
    // Reading index 3 of an empty array gives the default, and the next check expects the args to
    // report 4 entries afterwards.
    EXPECT_EQ(gx::CommandIntOr(args, 3, 800), 800);  // beyond the end reads as Null
    EXPECT_EQ(args.Size(), 4u);
}

// 0x00FF8000 gives r = 255/255, g = 128/255 and b = 0, and alpha comes out 1 even though the given
// alpha byte is 0; a Null argument gives white with alpha 1, so the channels sum to 4.
TEST(CommandArgs, ColourArgumentForcesFullAlphaAndDefaultsToWhite) {
    GxRillVariable array = Arguments({V::MakeInt(0x00FF8000), V()});
    GxRillArgs args(array);
    const GxFColor given = gx::CommandColor(args, 0);
    EXPECT_FLOAT_EQ(given.r, 1.0f);
    EXPECT_FLOAT_EQ(given.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(given.b, 0.0f);
    EXPECT_FLOAT_EQ(given.a, 1.0f);
    const GxFColor absent = gx::CommandColor(args, 1);
    EXPECT_FLOAT_EQ(absent.r + absent.g + absent.b + absent.a, 4.0f);
}

TEST(CommandArgs, HoldArgumentsGiveTheMaskWithItsLowBitAndTheHideFlag) {
    struct Case {
        V hide, mask;
        bool expectedHide;
        GxS32 expectedMask;
    };
    // The mask defaults to 15 when it is Null or an empty string, and a given mask gets bit 1
    // added (0 gives 1, 2 gives 3, 8 gives 9). Only the nonzero integers 1 and 5 set the hide
    // flag.
    const Case cases[] = {
        {V(), V(), false, 15},
        {V::MakeInt(0), V::MakeInt(0), false, 1},
        {V::MakeInt(1), V::MakeInt(2), true, 3},
        {V::MakeStr(u""), V::MakeInt(8), false, 9},
        {V::MakeInt(5), V::MakeStr(u""), true, 15},
    };
    for (const Case& c : cases) {
        GxRillVariable array = Arguments({c.hide, c.mask});
        GxRillArgs args(array);
        const GxCommandHold hold = gx::ReadCommandHold(args, 0);
        EXPECT_EQ(hold.hideWindow, c.expectedHide);
        EXPECT_EQ(hold.mask, c.expectedMask);
    }
}

TEST(CommandArgs, LevelsAreTakenIntoZeroToHundred) {
    EXPECT_EQ(gx::ClampCommandLevel(-20), 0);
    EXPECT_EQ(gx::ClampCommandLevel(55), 55);
    // A value beyond the GxS32 range still comes out as 100.
    EXPECT_EQ(gx::ClampCommandLevel(4000000000LL), 100);
}

TEST(CommandPlacement, HorizontalRules) {
    struct Case {
        V argument;
        double expected;
    };
    // "R" gives 1024 - 301 = 723 and "M" half of it. A lower-case letter, a numeric string and
    // Null all fall back to the given 77.
    const Case cases[] = {
        {V::MakeStr(u"L"), 0},
        {V::MakeStr(u"M"), 361.5},  // trunc(1024 - 301) / 2
        {V::MakeStr(u"R"), 723},
        {V::MakeInt(40), 40},
        {V::MakeFloat(12.5), 12.5},
        {V::MakeStr(u"m"), 77},   // letters are upper case only
        {V::MakeStr(u"40"), 77},  // digits in a string are no number
        {V(), 77},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(gx::PlaceStandX(c.argument, 77, 301), c.expected);
}

TEST(CommandPlacement, VerticalRules) {
    struct Case {
        V argument;
        double expected;
    };
    // "B" truncates 768 - 500.5 to 267, while an unknown letter or Null gives the exact 267.5.
    const Case cases[] = {
        {V::MakeStr(u"T"), 0},
        {V::MakeStr(u"M"), 133.5},  // trunc(768 - 500.5) / 2
        {V::MakeStr(u"B"), 267},
        {V::MakeInt(-10), -10},
        {V::MakeStr(u"X"), 267.5},  // the bottom line, not truncated
        {V(), 267.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(gx::PlaceStandY(c.argument, 500.5), c.expected);
}

TEST(CommandFiles, NamesResolveThemselvesFirstThenByTheirKindsExtensionsInOrder) {
    std::set<std::u16string> files = {u"cg/bg/a.dds", u"cg/bg/a.jpg", u"cg/bg/b", u"cg/bg/b.png",
                                      u"s/c.wav",     u"s/c.ogg",     u"m/d.avi", u"g/e.gnc"};
    GxCommandContext context;
    // File existence is answered from the set above, with no disk access.
    context.fileExists = [&](std::u16string_view path) {
        return files.count(std::u16string(path)) != 0;
    };
    struct Case {
        std::u16string path;
        GxCommandFileKind kind;
        std::optional<std::u16string> expected;
    };
    // "a" exists as both .dds and .jpg and resolves to .dds, so .dds is tried first. "b" exists
    // with no extension and is kept as it is. "c" resolves to .ogg over .wav, and a sound file is
    // not found when the kind is Picture.
    const Case cases[] = {
        {u"cg/bg/a", GxCommandFileKind::Picture, u"cg/bg/a.dds"},
        {u"cg/bg/b", GxCommandFileKind::Picture, u"cg/bg/b"},
        {u"cg/bg/a.jpg", GxCommandFileKind::Picture, u"cg/bg/a.jpg"},
        {u"cg/bg/z", GxCommandFileKind::Picture, std::nullopt},
        {u"s/c", GxCommandFileKind::Sound, u"s/c.ogg"},
        {u"s/c", GxCommandFileKind::Picture, std::nullopt},
        {u"m/d", GxCommandFileKind::Movie, u"m/d.avi"},
        {u"g/e", GxCommandFileKind::Project, u"g/e.gnc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::ResolveCommandFile(context, c.path, c.kind), c.expected);
}

TEST(CommandFiles, BaseNamesDropFoldersAndEverythingFromTheFirstDot) {
    EXPECT_EQ(gx::GetCommandBaseName(u"cg/ev/sub/ev01.png"), u"ev01");
    // The last of a backslash or colon ends the folder, leaving "c.d.e", which is cut at its first
    // dot.
    EXPECT_EQ(gx::GetCommandBaseName(u"a\\b:c.d.e"), u"c");
    EXPECT_EQ(gx::GetCommandBaseName(u"plain"), u"plain");
}

}  // namespace
