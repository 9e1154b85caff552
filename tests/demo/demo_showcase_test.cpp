// The demo's moving pictures, played headless on the virtual clock: the title's floating
// lantern (an animated panel), and in the story Mio's animated stand, the beacon's sparks from
// the effect table and the lantern movie of the last scene.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "demo_play.h"

namespace {

using gxtest::ChangedPixels;
using gxtest::DemoPlay;
using gxtest::ScreenRect;

TEST(DemoShowcase, TheTitlesLanternFloatsWhileTheSkyStandsStill) {
    DemoPlay game;
    const std::string at = game.Folder();
    // A click ends the opening movie; then the title stands still but for its lantern panel
    // (96 x 160 at 464, 180), which steps through its eight frames every eight updates.
    ASSERT_TRUE(game.Play("", "1500 click 512 300\n4000 shot " + at + "a.png\n4300 shot " + at +
                                  "b.png\n4500 quit\n"))
        << game.Stderr();
    EXPECT_EQ(game.ErrorLog(), "");
    const GxImage a = game.Shot("a.png"), b = game.Shot("b.png");
    ASSERT_EQ(a.width, 1024);
    EXPECT_GT(ChangedPixels(a, b, {464, 180, 560, 340}), 100) << "the lantern moves";
    EXPECT_EQ(ChangedPixels(a, b, {0, 0, 400, 400}), 0) << "the sky beside it does not";
}

// From the lighthouse scene on, a click a second: the lamp is lit at about 26 s, the sparks rise
// from it and Mio stands on the right in her lantern motion until about 36 s; the last scene's
// movie plays over the lanterns from about 38 s to 43 s. Shots are taken between clicks.
TEST(DemoShowcase, TheStoryShowsAnimatedStandSparksAndItsMovie) {
    DemoPlay game;
    const std::string at = game.Folder();
    const std::pair<int, const char*> shots[] = {
        {33250, "lit1"}, {33750, "lit2"}, {40250, "movie1"}, {40750, "movie2"}, {46500, "after"}};
    std::string input;
    size_t next = 0;
    for (int ms = 1000; ms <= 47000; ms += 1000) {
        for (; next < std::size(shots) && shots[next].first < ms; ++next)
            input +=
                std::to_string(shots[next].first) + " shot " + at + shots[next].second + ".png\n";
        input += std::to_string(ms) + (ms < 47000 ? " click 512 400\n" : " quit\n");
    }
    ASSERT_TRUE(game.Play("--label REPLAY_BEACON", input)) << game.Stderr();
    EXPECT_EQ(game.ErrorLog(), "");
    const GxImage lit1 = game.Shot("lit1.png"), lit2 = game.Shot("lit2.png");
    const GxImage movie1 = game.Shot("movie1.png"), movie2 = game.Shot("movie2.png");
    const GxImage after = game.Shot("after.png");
    for (const GxImage* shot : {&lit1, &lit2, &movie1, &movie2, &after})
        ASSERT_EQ(shot->width, 1024);

    EXPECT_GT(ChangedPixels(lit1, lit2, {600, 60, 1000, 540}), 500) << "Mio's stand breathes";
    EXPECT_GT(ChangedPixels(lit1, lit2, {120, 0, 480, 260}), 100) << "sparks rise from the lamp";
    EXPECT_GT(ChangedPixels(movie1, movie2, {0, 0, 1024, 540}), 5000) << "the movie plays";
    EXPECT_GT(ChangedPixels(movie1, after, {0, 0, 1024, 540}), 5000)
        << "the movie is not the picture it leaves behind";
}

}  // namespace
