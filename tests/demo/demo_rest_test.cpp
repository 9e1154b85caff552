#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/gx_string.h"
#include "platform/gx_process.h"
#include "support/temp_dir.h"

namespace {

// Plays the harbour scene of the game copied to `game` headless on the virtual clock, with the
// given extra options; the script's shots land where it names them.
void PlayHarbour(const gxtest::TempDir& game, const std::string& input, const std::string& extra) {
    const std::string at = game.Str() + "/";
    game.Write("input.txt", input);
    const std::string command = "exec \"$0\" --headless --virtual-clock --label HARBOUR " + extra +
                                " --game \"" + game.Str() + "\" --input \"" + at +
                                "input.txt\" 2>\"" + at + "stderr.txt\"";
    const char* bin = std::getenv("GX_BIN_DIR");
    gx::GxProcessId process = 0;
    ASSERT_TRUE(gx::StartProcess(
        {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/gxadv")},
        process));
    EXPECT_EQ(gx::WaitProcess(process), 0) << game.Read("stderr.txt");
}

// The game sleeps while it waits for a click and wakes for the fades, the typing and the
// wait icon; every shot of a run that rests is the shot of a run that draws every frame (a
// frame limit keeps the loop drawing). The shots fall in a fade, in a line being typed right
// after a click that ended a long rest, and at a click wait with its icon turning.
TEST(DemoGame, ARestingRunShowsWhatAContinuousRunShows) {
    const char* bin = std::getenv("GX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::filesystem::path built = std::filesystem::path(bin).parent_path() / "demo-game";
    ASSERT_TRUE(std::filesystem::exists(built / "system.gxp"));
    gxtest::TempDir resting, continuous, runtime, home;
    for (const gxtest::TempDir* game : {&resting, &continuous})
        std::filesystem::copy(built, game->Path(), std::filesystem::copy_options::recursive);
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    setenv("HOME", home.Str().c_str(), 1);

    const char* const shots[] = {"fading.png", "typing.png", "waiting.png", "next.png"};
    auto script = [&](const gxtest::TempDir& game) {
        const std::string at = game.Str() + "/";
        return "300 shot " + at + shots[0] + "\n" +   // the street fades in
               "2000 click 512 400\n" +               // the first line
               "4000 click 512 400\n" +               // after a rest: the next one types
               "4080 shot " + at + shots[1] + "\n" +  //
               "6000 shot " + at + shots[2] + "\n" +  // a click wait, the icon turning
               "6200 click 512 400\n" +               //
               "6250 shot " + at + shots[3] + "\n" + "6300 quit\n";
    };
    PlayHarbour(resting, script(resting), "");
    PlayHarbour(continuous, script(continuous), "--frames 100000");
    for (const char* shot : shots) {
        const std::string rested = resting.Read(shot);
        ASSERT_FALSE(rested.empty()) << shot;
        EXPECT_TRUE(rested == continuous.Read(shot)) << shot << " differs";
    }
    EXPECT_FALSE(resting.Read(shots[1]) == resting.Read(shots[2])) << "the line was typed on";
}

}  // namespace
