// The opening plays its movie over the screen to its end, or until a click, then the title.
#include <cstdlib>
#include <filesystem>

#include "front_end_fixture.h"
#include "frontend/gx_seq_opening.h"
#include "movie/gx_movie.h"
#include "movie/gx_movie_player.h"
#include "platform/gx_clock.h"

namespace {

class OpeningMovieTest : public fetest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // A sequence named SeqTitle, so the opening has a title screen to change to.
        new GxSeqTransitBase(m_Root, u"SeqTitle");
        gx::SetClock(&m_Clock);
        gx::MovieInitialize();
        std::filesystem::create_directories(m_Game.Path() / "movies");
        // 0.4 s of a red 32 x 24 picture.
        ASSERT_EQ(std::system(("ffmpeg -nostdin -y -v error -f lavfi -i "
                               "\"color=c=red:s=32x24:r=25:d=0.4\" -c:v mjpeg -q:v 2 -an \"" +
                               m_Game.Str() + "/movies/op.avi\" >/dev/null 2>&1")
                                  .c_str()),
                  0);
        GxFrontEndHost& host = gx::GetFrontEndHost();
        host.settings.openingMovie = u"op.avi";
        host.settings.movieFolder = m_Game.U16() + u"/movies/";
        // The opening checks for the movie file through this callback, which reads the real disk.
        host.fileExists = [](const std::u16string& path) {
            return std::filesystem::exists(std::filesystem::path(path));
        };
        m_Opening = new SeqOpening(m_Root);
    }
    void TearDown() override {
        // Shuts the movies down while the manual clock is still set.
        gx::MovieShutdown();
        gx::SetClock(nullptr);
        FrontEndTest::TearDown();
    }
    // 20 ms of engine time: the movie catches up, the channels update, one frame.
    std::vector<std::uint32_t> Step() {
        m_Clock.Advance(20'000);
        // Lets each open player on channels 1 and 2 catch up with the advanced clock before the
        // update.
        for (int channel = 1; channel <= 2; ++channel) {
            if (GxMoviePlayerFile* player = gx::MovieGetPlayer(channel))
                player->WaitUntilCaughtUp(10'000);
        }
        gx::MovieUpdateAll();
        return Frame();
    }
    static bool AnyMoviePlays() {
        for (int channel = 0; channel < kMovieChannelCount; ++channel) {
            if (GxMoviePlayerFile* player = gx::MovieGetPlayer(channel);
                player && player->IsPlaying())
                return true;
        }
        return false;
    }

    GxManualClock m_Clock;
    SeqOpening* m_Opening = nullptr;
};

TEST_F(OpeningMovieTest, TheMoviePlaysToItsEndThenTheTitleFollows) {
    Enter(m_Opening);
    EXPECT_TRUE(AnyMoviePlays());
    const auto frame = Step();
    // Bits 16 to 23 of the centre pixel must exceed 200 for the red picture.
    EXPECT_GT(static_cast<int>(At(frame, 512, 384) >> 16 & 0xFF), 200)
        << "the movie fills the screen";
    int frames = 0;
    // 0.4 s in 20 ms steps is about 20 steps. The 200-step bound makes a movie that never ends
    // fail the test instead of hanging it.
    while (frames < 200 && Applied() == u"SeqOpening") {
        Step();
        ++frames;
    }
    EXPECT_EQ(Applied(), u"SeqTitle");
    EXPECT_GE(frames, 10) << "the title waits for the movie";
    EXPECT_FALSE(AnyMoviePlays());
}

TEST_F(OpeningMovieTest, AClickSkipsTheMovieAndStopsIt) {
    Enter(m_Opening);
    Step();
    ASSERT_TRUE(AnyMoviePlays());
    // Any click skips, even one this far from the centre.
    Click(100, 100);
    EXPECT_EQ(Applied(), u"SeqTitle");
    EXPECT_FALSE(AnyMoviePlays());
}

}  // namespace
