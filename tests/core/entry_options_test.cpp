/*
 * Checks gx::ParseEntryOptions, which reads a list of UTF-8 command-line words into a
 * GxEntryOptions and reports a refusal through an error string, and gx::EntryUsage, which gives
 * the help text. Each test builds a fresh options object and error string, then either asserts the
 * expected fields (paths and labels arrive as UTF-16) or asserts failure with a non-empty message.
 * Together the cases fix which options need a value, which need another option beside them, which
 * values are in range, and that a help request ends the reading wherever it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gx_entry.h"

namespace {

TEST(EntryOptionsTest, OptionsAreReadAndBadOnesRefused) {
    GxEntryOptions options;
    std::string error;
    // Non-ASCII values show that the UTF-8 words reach the u16string fields as UTF-16 text,
    // unchanged.
    ASSERT_TRUE(gx::ParseEntryOptions({"--game", "dir/ゲーム", "--headless", "--frames", "120",
                                       "--label", "港", "--record-sound", "音.wav"},
                                      options, error));
    EXPECT_EQ(options.gameFolder, u"dir/ゲーム");
    EXPECT_EQ(options.recordSound, u"音.wav");
    EXPECT_EQ(options.label, u"港");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    // help stays false when it was not asked for, so a caller can tell a real run from a help
    // request.
    EXPECT_FALSE(options.help);

    // Each list fails for its own reason: a missing or empty value, a frame count that is not a
    // positive whole number ("12x" shows trailing characters are refused), an unknown option, or a
    // bare word that is no option at all.
    const std::vector<std::vector<std::string>> bad = {
        {"--game"},         {"--game", ""},      {"--frames"},      {"--frames", "0"},
        {"--frames", "-3"}, {"--frames", "12x"}, {"--unknown"},     {"game-folder"},
        {"--label"},        {"--label", ""},     {"--record-sound"}};
    for (const auto& arguments : bad) {
        // A fresh object per case, so no field left over from an earlier case can change the
        // outcome.
        GxEntryOptions ignored;
        // Cleared so the check below sees only the message of this call.
        error.clear();
        // The first word names the failing case in the test output.
        EXPECT_FALSE(gx::ParseEntryOptions(arguments, ignored, error)) << arguments.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(EntryOptionsTest, AutoplayOptionsAreReadAndImplyTheVirtualClock) {
    GxEntryOptions options;
    std::string error;
    // --choices is a comma list read in order into GxS32 values; --label may stand beside
    // --autoplay, unlike beside --load quick below.
    ASSERT_TRUE(gx::ParseEntryOptions(
        {"--autoplay", "--choices", "2,1,3", "--screenshot-every", "4", "--shots", "out",
         "--until-label", "END", "--max-seconds", "90", "--quicksave-every", "1", "--label", "CH2"},
        options, error))
        << error;
    EXPECT_TRUE(options.autoplay);
    // Set although no clock option was given: --autoplay alone turns it on.
    EXPECT_TRUE(options.virtualClock);
    EXPECT_EQ(options.choices, (std::vector<GxS32>{2, 1, 3}));
    EXPECT_EQ(options.screenshotEvery, 4);
    EXPECT_EQ(options.shotsFolder, u"out");
    EXPECT_EQ(options.untilLabel, u"END");
    EXPECT_EQ(options.maxSeconds, 90);
    EXPECT_EQ(options.quickSaveEvery, 1);
    EXPECT_EQ(options.label, u"CH2");

    GxEntryOptions plain;
    ASSERT_TRUE(gx::ParseEntryOptions({"--label", "MAIN"}, plain, error));
    // Without --autoplay the clock stays the real one.
    EXPECT_FALSE(plain.virtualClock);
}

TEST(EntryOptionsTest, LoadTakesASlotTheQuickSaveOrAFile) {
    struct Case {
        const char* value;
        GxEntryOptions::LoadKind kind;
        GxS32 slot;
        std::u16string path;
    };
    // The value is read as a slot number when it is digits, as the quick save for "quick", and
    // otherwise as a file path kept as written; a path holding digits ("003") still gives slot 0.
    const Case cases[] = {
        {"1", GxEntryOptions::LoadKind::Slot, 1, u""},
        {"80", GxEntryOptions::LoadKind::Slot, 80, u""},
        {"quick", GxEntryOptions::LoadKind::Quick, 0, u""},
        {"SAVE/gamedata003.gd", GxEntryOptions::LoadKind::File, 0, u"SAVE/gamedata003.gd"},
    };
    for (const Case& c : cases) {
        GxEntryOptions options;
        std::string error;
        ASSERT_TRUE(gx::ParseEntryOptions({"--load", c.value}, options, error)) << c.value;
        EXPECT_EQ(options.loadKind, c.kind) << c.value;
        EXPECT_EQ(options.loadSlot, c.slot) << c.value;
        EXPECT_EQ(options.loadPath, c.path) << c.value;
    }
}

TEST(EntryOptionsTest, BadAutoplayAndLoadOptionsAreRefused) {
    // Slots outside 1 to 80 are refused; the autoplay settings need --autoplay; choices are a
    // non-empty list of positive numbers; screenshots need both a period and a folder; a start
    // label and a quick-save load are refused together.
    const std::vector<std::vector<std::string>> bad = {
        {"--load", "0"},
        {"--load", "81"},
        {"--load"},
        {"--choices", "1"},  // without --autoplay
        {"--autoplay", "--choices", "1,,2"},
        {"--autoplay", "--choices", "0"},
        {"--autoplay", "--choices", "a"},
        {"--autoplay", "--screenshot-every", "3"},  // without --shots
        {"--autoplay", "--shots", "dir"},           // without --screenshot-every
        {"--autoplay", "--max-seconds", "0"},
        {"--autoplay", "--quicksave-every", "-1"},
        {"--quicksave-every", "1"},
        {"--label", "A", "--load", "quick"},
        {"--label"},
        {"--until-label", "X"},
    };
    for (const auto& arguments : bad) {
        GxEntryOptions ignored;
        std::string error;
        // Both ends are printed, since most lists start with the same --autoplay word.
        EXPECT_FALSE(gx::ParseEntryOptions(arguments, ignored, error))
            << arguments.front() << " " << arguments.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(EntryOptionsTest, HelpEndsTheReadingWhereverItStands) {
    const std::vector<std::vector<std::string>> asks = {
        {"--help"}, {"-h"}, {"--frames", "5", "-h"}, {"--help", "--bogus"}, {"-h", "--frames"}};
    for (const auto& arguments : asks) {
        GxEntryOptions options;
        std::string error;
        EXPECT_TRUE(gx::ParseEntryOptions(arguments, options, error)) << arguments.front();
        EXPECT_TRUE(options.help) << arguments.front();
        // A help request is not a failure, so no message is left behind.
        EXPECT_EQ(error, "");
    }
    const std::string usage = gx::EntryUsage();
    // The first 13 characters are "usage: gxadv ", and the text ends in a line break.
    EXPECT_EQ(usage.substr(0, 13), "usage: gxadv ");
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
