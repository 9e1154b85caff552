#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/gx_string.h"
#include "demo_play.h"
#include "demo_script_scan.h"
#include "graphics/gx_image.h"
#include "platform/gx_process.h"
#include "support/temp_dir.h"

namespace {

using gxtest::Lines;

namespace fs = std::filesystem;
using gxtest::BrightPixels;
using gxtest::Pixel;
using gxtest::ReadPicture;

// The story as the scripts write it: its first text line (the harbour, where MAIN leads) and
// the closing message that the ending shows before it goes back to the title.
struct StoryEnds {
    std::string first;
    std::string last;
};

StoryEnds ReadStoryEnds(const fs::path& scripts) {
    StoryEnds ends;
    for (const auto& [where, text] : gxtest::ScanTextLines(scripts)) {
        if (where.rfind("harbour.txt:", 0) == 0) {
            ends.first = text;
            break;
        }
    }
    for (const gxtest::ScriptCall& call : gxtest::ScanScriptCalls(scripts)) {
        if (call.where.rfind("main.txt:", 0) == 0 && call.command == "msg" && !call.args.empty() &&
            call.args[0].literal) {
            ends.last = call.args[0].text;
        }
    }
    return ends;
}

// The demo played by itself from the title's start to its end, with a picture of every
// message: the transcript opens and closes with the story's lines, and the pictures show the
// street, Ren's stand, his name and the lines in the message window where the first scene puts
// them (the street at (850, 100), his stand at (240, 300), the name window from (36, 514) with
// the name from x 120, the lines from (52, 596)).
TEST(DemoGame, AutoplayPlaysTheStoryToItsEndWithPicturesOfItsMessages) {
    const char* bin = std::getenv("GX_BIN_DIR");
    const char* source = std::getenv("GX_SOURCE_DIR");
    ASSERT_NE(bin, nullptr);
    ASSERT_NE(source, nullptr);
    const fs::path built = fs::path(bin).parent_path() / "demo-game";
    ASSERT_TRUE(fs::exists(built / "system.gxp"));
    const StoryEnds story = ReadStoryEnds(fs::path(source) / "demo" / "scripts");
    ASSERT_FALSE(story.first.empty());
    ASSERT_FALSE(story.last.empty());

    gxtest::TempDir game, runtime, home;
    fs::copy(built, game.Path(), fs::copy_options::recursive);
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    setenv("HOME", home.Str().c_str(), 1);
    const std::string at = game.Str() + "/";
    const std::string command =
        "exec \"$0\" --headless --autoplay --screenshot-every 1 --shots \"" + at +
        "shots\" --max-seconds 3600 --game \"" + game.Str() + "\" >\"" + at + "stdout.txt\" 2>\"" +
        at + "stderr.txt\"";
    gx::GxProcessId process = 0;
    ASSERT_TRUE(gx::StartProcess(
        {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/gxadv")},
        process));
    EXPECT_EQ(gx::WaitProcess(process), 0) << game.Read("stderr.txt");
    EXPECT_FALSE(fs::exists(game.Path() / "Lanternfall_SAVE" / "error.log"))
        << "error.log was written";

    const std::vector<std::string> transcript = Lines(game.Read("stdout.txt"));
    ASSERT_FALSE(transcript.empty());
    EXPECT_EQ(transcript.front(), "MSG\t\t" + story.first);
    EXPECT_EQ(transcript.back(), "MSG\t\t" + story.last);

    // Messages are numbered from 1 in the order shown; choices do not count.
    std::vector<std::string> messages;
    for (const std::string& line : transcript) {
        if (line.rfind("MSG\t", 0) == 0)
            messages.push_back(line);
    }
    size_t firstSpoken = 0;
    for (size_t i = 0; i < messages.size() && firstSpoken == 0; ++i) {
        if (messages[i].rfind("MSG\tレン\t", 0) == 0)
            firstSpoken = i + 1;
    }
    ASSERT_GT(firstSpoken, 1u) << "Ren speaks after the opening narration";
    auto shotOf = [&](size_t message) {
        char name[32];
        std::snprintf(name, sizeof name, "shot-%05zu.png", message);
        return ReadPicture(game.Path() / "shots" / name);
    };
    EXPECT_EQ(shotOf(messages.size()).width, 1024) << "a picture of the last message";
    const GxImage narration = shotOf(1);
    const GxImage speaking = shotOf(firstSpoken);
    for (const GxImage* shot : {&narration, &speaking}) {
        ASSERT_EQ(shot->width, 1024);
        ASSERT_EQ(shot->height, 768);
    }
    EXPECT_NE(Pixel(narration, 850, 100), 0xFF000000u) << "the street";
    EXPECT_GT(BrightPixels(narration, 52, 596, 600, 640), 0) << "the first line in the window";
    EXPECT_EQ(BrightPixels(narration, 120, 525, 200, 555), 0) << "no name for narration";

    EXPECT_EQ(Pixel(speaking, 850, 100), Pixel(narration, 850, 100)) << "the same street";
    EXPECT_NE(Pixel(speaking, 240, 300), Pixel(narration, 240, 300)) << "Ren's stand";
    EXPECT_NE(Pixel(speaking, 45, 540), Pixel(narration, 45, 540)) << "the name window";
    EXPECT_GT(BrightPixels(speaking, 120, 525, 200, 555), 0) << "his name in it";
    EXPECT_GT(BrightPixels(speaking, 52, 596, 600, 640), 0) << "his line in the window";
}

}  // namespace
