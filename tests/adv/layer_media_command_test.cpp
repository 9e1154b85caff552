// sp.lnc, mv, mv.autostop and mv.wa driven by compiled scripts over the fake scene.
#include "cmd_test_support.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

using cmdtest::ScenarioTest;

// The stands, the movie layer and the user data carry over between Run calls within one test.
class MediaCommands : public ScenarioTest {};

TEST_F(MediaCommands, AStandProjectWithoutAMotionClearsTheStandAndPlacesItAsGiven) {
    GxTaskLayer& alice = stage.Stand(u"alice");
    alice.SetPos(40, 50);
    ASSERT_TRUE(alice.LoadColor(0xFFFF0000u, 0));
    // The stand holds a colour before the call, so NONE content afterwards proves the command
    // cleared it. The empty y argument leaves y at its earlier 50, while x, order and transit mode
    // come from the call.
    ASSERT_TRUE(Run(u"*MAIN\n#sp.lnc(\"alice\", \"\", \"\", 300, \"\", 6, 200, 0, 2)\n"))
        << Errors();
    EXPECT_EQ(alice.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_TRUE(alice.IsTransiting());
    EXPECT_EQ(alice.GetPosition().x, 300.0f);
    EXPECT_EQ(alice.GetPosition().y, 50.0f) << "no y keeps the stand's own";
    EXPECT_EQ(alice.GetOrderZ(), 6.0f);
    EXPECT_EQ(alice.GetLocalTransitMode(), 2);

    // A second Run on the same stand gives both x and y with move mode 1. The stand moves over
    // time, so CompleteActions is needed before the final position can be checked.
    ASSERT_TRUE(Run(u"*MAIN\n#sp.lnc(\"alice\", \"\", \"\", 10, 20, \"\", 400, 1)\n")) << Errors();
    EXPECT_FALSE(alice.IsActionIdle()) << "a move mode glides";
    alice.CompleteActions();
    EXPECT_EQ(alice.GetPosition().x, 10.0f);
    EXPECT_EQ(alice.GetPosition().y, 20.0f);
    EXPECT_EQ(alice.GetLocalTransitMode(), 1);
}

TEST_F(MediaCommands, AStandProjectThatCannotBeLoadedFailsWithItsMessage) {
    files = {u"gnc/a.gnc"};  // found, but no project can be read from it
    // The command's error goes to the engine's error stream, so Run returns false and Errors()
    // holds the message.
    EXPECT_FALSE(Run(u"*MAIN\n#sp.lnc(\"alice\", \"\", \"idle\")\n"));
    EXPECT_NE(Errors().find("sp.lnc:モーショングループが存在しないか読み込みミスです"),
              std::string::npos)
        << Errors();
    EXPECT_EQ(stage.Stand(u"alice").GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
}

TEST_F(MediaCommands, MovieLoadsWithItsArgumentsOrClearsTheLayer) {
    // Real files are written in a temporary folder made the current directory, because the layer
    // opens the movie from disk while the command checks existence through the files set; both
    // must list the same paths.
    gxtest::TempDir game;
    game.Write("movies/op.mpg", std::string(64, 'x'));
    game.Write("movies/blank.mpg", "");
    gxtest::ScopedCurrentDir inGame(game.Path());
    files = {u"movies/op.mpg", u"movies/blank.mpg"};
    GxTaskLayer& movie = stage.movie;

    // A loop argument of 3 reads back as 2, and 1500 as a loop start of 1.5, so the layer stores
    // one loop fewer and the start in seconds.
    ASSERT_TRUE(Run(u"*MAIN\n#mv(\"op\", 0, 640, 480, 3, 1500)\n")) << Errors();
    const GxLayerContent& content = movie.GetCurrentContent();
    EXPECT_EQ(content.m_ContentType, LAYER_CONTENT_MOVIE);
    EXPECT_EQ(content.m_ContentFileName, u"movies/op.mpg");
    EXPECT_EQ(content.m_Width, 640);
    EXPECT_EQ(content.m_Height, 480);
    EXPECT_EQ(content.m_LoopCount, 2);
    EXPECT_EQ(content.m_LoopStartPos, 1.5);
    EXPECT_TRUE(content.m_MovieAutoDisappear);
    EXPECT_FALSE(movie.IsTransiting());

    // With only a name, the layer gets 1024 x 768, loop -1, start 0 and a 1000 ms transit.
    ASSERT_TRUE(Run(u"*MAIN\n#mv(\"op\")\n")) << Errors();
    EXPECT_EQ(movie.GetCurrentContent().m_Width, 1024);
    EXPECT_EQ(movie.GetCurrentContent().m_Height, 768);
    EXPECT_EQ(movie.GetCurrentContent().m_LoopCount, -1);
    EXPECT_EQ(movie.GetCurrentContent().m_LoopStartPos, 0.0);
    EXPECT_EQ(movie.GetTransitParam().m_TransitTimeTotal, 1000) << "the picture time";

    struct Case {
        const char16_t* script;
        GxS32 transit;
    } clears[] = {{u"*MAIN\n#mv(\"blank\", 0)\n", 0}, {u"*MAIN\n#mv(\"\", 300)\n", 300}};
    // Each case first puts a colour on the layer, so NONE content after the run proves the clear.
    // The empty file clears with transit 0, and the empty name clears with the given 300.
    for (const Case& c : clears) {
        ASSERT_TRUE(movie.LoadColor(0xFF0000FFu, 0));
        ASSERT_TRUE(Run(c.script)) << Errors();
        EXPECT_EQ(movie.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
        EXPECT_EQ(movie.GetTransitParam().m_TransitTimeTotal, c.transit);
    }
}

TEST_F(MediaCommands, AutoStopSetsTheClearingFadeAndTheMovieWaitSetsItsHold) {
    ASSERT_TRUE(Run(u"*MAIN\n#mv.autostop(300)\n")) << Errors();
    EXPECT_EQ(stage.movie.GetMovieAutoDisappearTime(), 300);
    // Each Run overwrites the value, so the call without an argument shows the default 800, not
    // the 300 left from before.
    ASSERT_TRUE(Run(u"*MAIN\n#mv.autostop()\n")) << Errors();
    EXPECT_EQ(stage.movie.GetMovieAutoDisappearTime(), 800);

    // mv.wa writes the hold and the window-hide flag into the user data; with no arguments the
    // hold is 15.
    ASSERT_TRUE(Run(u"*MAIN\n#mv.wa(1, 0)\n")) << Errors();
    EXPECT_EQ(userData.m_Hold_EndOfMovie, 1);
    EXPECT_TRUE(userData.m_HideWindowByCommandFlag);
    ASSERT_TRUE(Run(u"*MAIN\n#mv.wa()\n")) << Errors();
    EXPECT_EQ(userData.m_Hold_EndOfMovie, 15);
}

}  // namespace
