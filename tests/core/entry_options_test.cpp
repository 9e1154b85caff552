#include <gtest/gtest.h>

#include "core/gx_entry.h"

namespace {

TEST(EntryOptionsTest, OptionsAreReadAndBadOnesRefused) {
    GxEntryOptions options;
    std::string error;
    ASSERT_TRUE(gx::ParseEntryOptions(
        {"--game", "dir/ゲーム", "--headless", "--frames", "120", "--label", "港"}, options,
        error));
    EXPECT_EQ(options.gameFolder, u"dir/ゲーム");
    EXPECT_EQ(options.startLabel, u"港");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_FALSE(options.help);

    const std::vector<std::vector<std::string>> bad = {
        {"--game"},          {"--game", ""}, {"--frames"},    {"--frames", "0"}, {"--frames", "-3"},
        {"--frames", "12x"}, {"--unknown"},  {"game-folder"}, {"--label"},       {"--label", ""}};
    for (const auto& arguments : bad) {
        GxEntryOptions ignored;
        error.clear();
        EXPECT_FALSE(gx::ParseEntryOptions(arguments, ignored, error)) << arguments.front();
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
        EXPECT_EQ(error, "");
    }
    const std::string usage = gx::EntryUsage();
    EXPECT_EQ(usage.substr(0, 13), "usage: gxadv ");
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
