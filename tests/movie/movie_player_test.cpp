/*
 * Plays movies that ffmpeg makes at run time through the engine's movie channels, and checks the
 * shown frames and mixed sound against what ffmpeg itself decodes from the same files. MovieFiles
 * builds the movies once for the whole program. Each MoviePlayerTest moves into their folder,
 * installs a manual clock and a memory sound device, and starts and shuts down the movie system
 * around the test. Step is how time passes: the clock advances, the sound device renders, the
 * decoding thread is waited for and the channels update, in that order. Parameterised suites
 * repeat the checks for each container and codec, and for damaged copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file/gx_file.h"
#include "file/gx_pack_writer.h"
#include "graphics/gl_fixture.h"
#include "movie/gx_movie.h"
#include "movie/gx_texture_movie.h"
#include "movie_test_support.h"
#include "platform/gx_clock.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Size of every small test movie; ExpectFrameOfPosition samples its centre pixel (80, 60).
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kFrame = 0.04;  // 25 frames a second
// Equal to the 20 ms of kStepFrames, so in Step the engine clock and the sound clock advance by
// the same time.
constexpr GxU64 kStepMicroseconds = 20'000;
constexpr GxU32 kStepFrames = 882;  // 20 ms at 44,100 Hz

// The movies every test uses, made once by the ffmpeg command.
class MovieFiles {
public:
    // Built on the first call and kept for the whole test program, so ffmpeg runs once however
    // many tests ask for the movies.
    static MovieFiles& Get() {
        static MovieFiles files;
        return files;
    }
    const gxtest::TempDir& Dir() const { return m_Dir; }
    std::string Path(const std::string& name) const { return m_Dir.Str() + "/" + name; }
    // False when any ffmpeg run failed; the && chain below stops at the first failure, so the
    // later movies are then not made.
    bool ok = true;

private:
    MovieFiles() {
        const std::string av =
            gxtest::GreyFramesSource(kWidth, kHeight, 1.6) + " " + gxtest::ToneSource(1.6);
        // Four movies are 160 × 120: three carry a tone, and silent.avi has no sound. vga.avi is
        // 640 × 480 for the layer test, and huge.avi is 8200 wide, above the 8192 that the size
        // test expects to be refused.
        ok = gxtest::MakeMovie(Path("mjpeg.avi"), av, gxtest::kAviMjpegPcm) &&
             gxtest::MakeMovie(Path("mpeg4.avi"), av, gxtest::kAviMpeg4Pcm) &&
             gxtest::MakeMovie(Path("system.mpg"), av, gxtest::kMpegSystem) &&
             gxtest::MakeMovie(Path("silent.avi"), gxtest::GreyFramesSource(kWidth, kHeight, 1.0),
                               gxtest::kAviVideoOnly) &&
             gxtest::MakeMovie(Path("vga.avi"), gxtest::GreyFramesSource(640, 480, 0.2),
                               gxtest::kAviVideoOnly) &&
             gxtest::MakeMovie(Path("huge.avi"), gxtest::GreyFramesSource(8200, 16, 0.08),
                               gxtest::kAviVideoOnly);
        // Same bytes under other names: MOVIE.MPG tests a capitalised extension, and movie.mp4
        // holds AVI data, so its refusal can only come from the name.
        std::filesystem::copy_file(Path("system.mpg"), Path("MOVIE.MPG"));
        std::filesystem::copy_file(Path("mjpeg.avi"), Path("movie.mp4"));
    }
    gxtest::TempDir m_Dir;
};

// The whole file as bytes; a path that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Member initialisers run before SetUp: MovieFiles::Get() in inFolder makes the movies, and the
// current folder becomes theirs, so tests open movies by bare name. TearDown undoes SetUp in
// reverse order, and the sound device goes with the members afterwards, after MovieShutdown.
class MoviePlayerTest : public gxtest::GLTest {
protected:
    void SetUp() override {
        gxtest::GLTest::SetUp();
        // Asserting here ends the test at once, so no test runs against movies that were never
        // made.
        ASSERT_TRUE(MovieFiles::Get().ok) << "ffmpeg could not make the test movies";
        // Movies without sound take their time from this manual clock, which only Step and the
        // tests move.
        gx::SetClock(&clock);
        gx::MovieInitialize();
    }
    void TearDown() override {
        gx::MovieShutdown();
        gx::SetClock(nullptr);
        gx::CloseAllPackFiles();
    }

    // 20 ms of sound and of engine time, then the reader catches up and the channels update.
    void Step(GxMoviePlayerFile* player) {
        clock.Advance(kStepMicroseconds);
        device.Output().Render(kStepFrames);
        // Lets the decoding thread finish the work the new time asks for before the channels
        // update; without it, a frame check could race the thread.
        player->WaitUntilCaughtUp(10'000);
        gx::MovieUpdateAll();
    }
    void PlayUntil(GxMoviePlayerFile* player, double seconds) {
        // The 1,000-step cap is 20 s of engine time. It ends the loop if the position never
        // reaches seconds, so a stuck player fails the test instead of hanging it.
        for (int i = 0; i < 1000 && player->GetCurrentPosition() < seconds; ++i)
            Step(player);
    }
    // The frame shown matches ffmpeg's frame for the current position, give or take one frame.
    void ExpectFrameOfPosition(GxMoviePlayerFile* player, const std::string& path) {
        const double position = player->GetCurrentPosition();
        const std::uint32_t shown = player->GetTexture()->GetFrontPixel(kWidth / 2, kHeight / 2);
        // 255 is the largest ColorDistance, so any candidate lowers it. A time before 0 is
        // skipped, so at position 0 only the current frame and the next one count.
        int best = 255;
        for (double t : {position, position - kFrame, position + kFrame}) {
            if (t < 0)
                continue;
            best = std::min(
                best, gxtest::ColorDistance(
                          shown, gxtest::ReferencePixel(path, t, kWidth, kWidth / 2, kHeight / 2)));
        }
        // ReferencePixel takes the first frame at or after t, so the three times cover the frame
        // shown and one frame on each side.
        EXPECT_LE(best, 3) << path << " at " << position;
    }

    GxManualClock clock;
    gxtest::MemorySoundDevice device;
    gxtest::ScopedCurrentDir inFolder{MovieFiles::Get().Dir().Path()};
};

class MovieKindTest : public MoviePlayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MovieKindTest, ShowsTheFrameFfmpegDecodesForThePosition) {
    const std::string name = GetParam();
    ASSERT_TRUE(gx::MovieOpen(0, gxtest::ToU16(name), nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    ASSERT_TRUE(player->HasAudio());
    EXPECT_EQ(player->GetWidth(), GxU32(kWidth));
    EXPECT_EQ(player->GetHeight(), GxU32(kHeight));
    ASSERT_TRUE(gx::MoviePlay(0, 0, 0));
    // Positions are not frame boundaries, and ±0.03 s is less than one 0.04 s frame. More than 20
    // frames shown by 1.22 s means frames were converted along the way, not only at the checked
    // points.
    for (double t : {0.3, 0.74, 1.22}) {
        PlayUntil(player, t);
        EXPECT_NEAR(player->GetCurrentPosition(), t, 0.03);
        ExpectFrameOfPosition(player, MovieFiles::Get().Path(name));
    }
    EXPECT_GT(player->GetShownFrames(), 20u);
}

TEST_P(MovieKindTest, SoundIsWhatFfmpegDecodes) {
    const std::string name = GetParam();
    ASSERT_TRUE(gx::MovieOpen(1, gxtest::ToU16(name), nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(1);
    // Cleared before play, so the capture starts with the movie's first samples and lines up with
    // ffmpeg's decode sample for sample.
    device.Output().ClearCaptured();
    ASSERT_TRUE(gx::MoviePlay(1, 0, 0));
    // 60 steps render 60 × 882 = 52,920 frames, more than the 44,100 that are compared.
    for (int i = 0; i < 60; ++i)
        Step(player);
    const std::vector<GxS16>& heard = device.Output().GetCaptured();
    const std::vector<std::int16_t> reference =
        gxtest::ReferenceSound(MovieFiles::Get().Path(name));
    const size_t compared = 44100;  // the first second, both channels
    // Both vectors are interleaved, so one second of stereo is 88,200 samples.
    ASSERT_GE(heard.size(), compared * 2);
    ASSERT_GE(reference.size(), compared * 2);
    int worst = 0;
    for (size_t i = 0; i < compared * 2; ++i)
        worst = std::max(worst, std::abs(int(heard[i]) - int(reference[i])));
    EXPECT_LE(worst, 2) << name;
    // Two silent streams would also match, so the left channel of the first second must carry the
    // tone.
    EXPECT_GT(gxtest::ChannelRms(heard, 0, 0, compared), 1000.0);
}

INSTANTIATE_TEST_SUITE_P(AviAndMpeg, MovieKindTest,
                         ::testing::Values("mjpeg.avi", "mpeg4.avi", "system.mpg"));

TEST_F(MoviePlayerTest, MovieVolumeReachesTheMixer) {
    ASSERT_TRUE(gx::MovieOpen(0, u"mjpeg.avi", nullptr, true, false));
    device.Output().ClearCaptured();
    // Played at GxMixer::kSilence: every captured sample must be zero, although the movie has a
    // loud tone.
    ASSERT_TRUE(gx::MoviePlay(0, 0, GxMixer::kSilence));
    for (int i = 0; i < 10; ++i)
        Step(gx::MovieGetPlayer(0));
    const std::vector<GxS16>& heard = device.Output().GetCaptured();
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](GxS16 s) { return s == 0; }));
}

TEST_F(MoviePlayerTest, WithoutSoundThePictureRunsOnTheEngineClock) {
    ASSERT_TRUE(gx::MovieOpen(0, u"silent.avi", nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    EXPECT_FALSE(player->HasAudio());
    ASSERT_TRUE(gx::MoviePlay(0, 0, 0));
    // One 500 ms jump with no sound rendered: the position follows the engine clock exactly, to
    // 1e-6.
    clock.Advance(500'000);
    player->WaitUntilCaughtUp(10'000);
    EXPECT_NEAR(player->GetCurrentPosition(), 0.5, 1e-6);
    ExpectFrameOfPosition(player, MovieFiles::Get().Path("silent.avi"));

    gx::MovieStop(0);
    // After MovieStop, more clock time must not move the position.
    clock.Advance(300'000);
    EXPECT_NEAR(gx::MovieGetPosition(0), 0.5, 1e-6);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MoviePlayerTest, FramesAreNeverShownEarlyAndLateOnesAreDropped) {
    const std::string path = MovieFiles::Get().Path("silent.avi");
    ASSERT_TRUE(gx::MovieOpen(0, u"silent.avi", nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    ASSERT_TRUE(gx::MoviePlay(0, 0, 0));
    // One jump over most of a second: the frames in between are not converted at all.
    clock.Advance(395'000);
    player->WaitUntilCaughtUp(10'000);
    const auto centre = [&] {
        return player->GetTexture()->GetFrontPixel(kWidth / 2, kHeight / 2);
    };
    // ReferencePixel returns the first frame at or after its time. So 8.5 frames (0.34 s) gives
    // the frame that starts at 0.36 s, and 9.5 frames (0.38 s) gives the one at 0.40 s; the clock
    // at 0.395 s is 5 ms before the latter.
    const std::uint32_t frame9 =
        gxtest::ReferencePixel(path, 8.5 * kFrame, kWidth, kWidth / 2, kHeight / 2);
    const std::uint32_t frame10 =
        gxtest::ReferencePixel(path, 9.5 * kFrame, kWidth, kWidth / 2, kHeight / 2);
    // Guards the checks below: if the two frames looked alike, showing the wrong one would pass.
    ASSERT_GT(gxtest::ColorDistance(frame9, frame10), 10);
    EXPECT_LE(gxtest::ColorDistance(centre(), frame9), 3) << "5 ms before frame 10 shows frame 9";
    // Of the ten frames begun by 0.395 s, at least 8 must be dropped in the jump and at most 2
    // shown.
    EXPECT_GE(player->GetDroppedFrames(), 8u);
    EXPECT_LE(player->GetShownFrames(), 2u);

    // 5 ms more reaches 0.40 s exactly, when frame 10 is due.
    clock.Advance(5'000);
    player->WaitUntilCaughtUp(10'000);
    EXPECT_LE(gxtest::ColorDistance(centre(), frame10), 3) << "frame 10 on its time";
}

TEST_F(MoviePlayerTest, VgaMovieIntoALayerTextureCopiesOnlyTheVideoArea) {
    GxTextureMovie layer;
    ASSERT_TRUE(layer.Create(u"layer", 800, 600, 0, 0, false));
    ASSERT_TRUE(gx::MovieOpen(2, u"vga.avi", &layer, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(2);
    float u = 0, v = 0;
    // 0.625 = 640 / 1024 and 0.46875 = 480 / 1024, so only the video's part of the 1024-wide
    // texture is sampled.
    player->GetTextureScale(&u, &v);
    EXPECT_FLOAT_EQ(u, 0.625f);
    EXPECT_FLOAT_EQ(v, 0.46875f);
    // 1920 = 640 × 3, the bytes of one video row.
    EXPECT_EQ(player->GetPitch(), 1920u);
    EXPECT_EQ(player->GetTexture(), &layer);
    player->WaitUntilCaughtUp(10'000);
    // Pixels inside 640 × 480 get full alpha from the first frame; the first column and row
    // outside it stay 0, untouched by the copy.
    EXPECT_EQ(layer.GetFrontPixel(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(layer.GetFrontPixel(639, 479) >> 24, 0xFFu);
    EXPECT_EQ(layer.GetFrontPixel(640, 0), 0u);
    EXPECT_EQ(layer.GetFrontPixel(0, 480), 0u);
    gx::MovieClose(2);  // the layer's texture outlives the player
    EXPECT_EQ(layer.GetWidth(), 1024u);
}

TEST_F(MoviePlayerTest, LoopCountOneRestartsOnceAtTheLoopStartThenStopsAtZero) {
    ASSERT_TRUE(gx::MovieOpen(3, u"silent.avi", nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(3);
    // The loop start is set before play, and the player reports it back unchanged.
    gx::MovieSetLoopStart(3, 0.5);
    EXPECT_DOUBLE_EQ(player->GetLoopStart(), 0.5);
    ASSERT_TRUE(gx::MoviePlay(3, 1, 0));
    EXPECT_EQ(gx::MovieGetLoopCount(3), 1);
    int restarts = 0;
    double previous = 0.0;
    // The 400-step cap is 8 s of engine time, several runs of the 1 s movie. A position lower than
    // the last one while still playing counts as a restart; it must land near 0.5 s and use up the
    // loop count.
    for (int i = 0; i < 400 && player->IsPlaying(); ++i) {
        Step(player);
        const double position = player->GetCurrentPosition();
        if (player->IsPlaying() && position < previous) {
            ++restarts;
            EXPECT_NEAR(position, 0.5, 0.03);
            EXPECT_EQ(gx::MovieGetLoopCount(3), 0);
        }
        previous = position;
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(player->IsPlaying());
    // After the last run, the player stops with its position reset to 0 and the count at 0.
    EXPECT_EQ(gx::MovieGetPosition(3), 0.0);
    EXPECT_EQ(gx::MovieGetLoopCount(3), 0);
}

TEST_F(MoviePlayerTest, ExtensionInCapitalsOpensAndOtherKindsAreRefused) {
    EXPECT_TRUE(gx::MovieOpen(0, u"MOVIE.MPG", nullptr, true, false));
    gxtest::LogCapture log;
    EXPECT_FALSE(gx::MovieOpen(1, u"movie.mp4", nullptr, true, false));
    EXPECT_TRUE(gxtest::LogContains(
        log,
        u"GxMoviePlayerFile::この形式は再生できません。再生可能なのはavi,mpgのみです "
        u"(File=movie.mp4)\n"));
    ASSERT_NE(gx::MovieGetPlayer(1), nullptr);  // kept in the channel, playing nothing
    // A refused file leaves the channel unable to play, with no texture and position 0.
    EXPECT_FALSE(gx::MoviePlay(1, 0, 0));
    EXPECT_EQ(gx::MovieGetPlayer(1)->GetTexture(), nullptr);
    EXPECT_EQ(gx::MovieGetPosition(1), 0.0);

    // A missing file logs its own message, different from the one for a refused kind.
    EXPECT_FALSE(gx::MovieOpen(2, u"missing.avi", nullptr, true, false));
    EXPECT_TRUE(gxtest::LogContains(
        log, u"GxMoviePlayerFile::動画ファイルオープンに失敗 (File=missing.avi)\n"));
}

TEST_F(MoviePlayerTest, AMovieInsideAScrambledArchivePlaysLikeALooseOne) {
    gxtest::TempDir work;
    std::filesystem::create_directories(work.Path() / "pack/movie");
    std::filesystem::copy_file(MovieFiles::Get().Path("mjpeg.avi"),
                               work.Path() / "pack/movie/packed.avi");
    std::vector<GxPackSource> sources;
    std::string error;
    // Packs the folder under pack/, so the name inside the archive is movie/packed.avi, the path
    // opened below. The reference frame comes from the loose mjpeg.avi, which has the same
    // content.
    ASSERT_TRUE(gx::CollectPackSources(work.Str() + "/pack", sources, error)) << error;
    GxPackOptions options;
    options.scramble = true;
    ASSERT_TRUE(gx::WritePackFile(work.Str() + "/movies.gxp", sources, options, error)) << error;
    ASSERT_TRUE(gx::OpenPackFile(gxtest::ToU16(work.Str() + "/movies.gxp")));

    ASSERT_TRUE(gx::MovieOpen(0, u"movie/packed.avi", nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    EXPECT_TRUE(player->HasAudio());
    ASSERT_TRUE(gx::MoviePlay(0, 0, 0));
    PlayUntil(player, 0.62);
    ExpectFrameOfPosition(player, MovieFiles::Get().Path("mjpeg.avi"));
}

// Damaged copies: cut short, or with bytes flipped all through.
class DamagedMovieTest : public MoviePlayerTest,
                         public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(DamagedMovieTest, EndsWithAMessageAndNeverHangs) {
    const auto [source, flip] = GetParam();
    std::string bytes = ReadBytes(MovieFiles::Get().Path(source));
    // Flipped copies XOR every 61st byte from offset 2048 on, leaving the first 2048 bytes as they
    // were; cut copies keep the first half.
    if (flip) {
        for (size_t i = 2048; i < bytes.size(); i += 61)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    } else {
        bytes.resize(bytes.size() / 2);
    }
    gxtest::TempDir game;
    // The name carries the damage kind and the source, and the file goes into a fresh folder that
    // is current for this test only.
    const std::string name = std::string("damaged") + (flip ? "-flipped-" : "-cut-") + source;
    std::ofstream(game.Path() / name, std::ios::binary) << bytes;
    gxtest::ScopedCurrentDir inGame(game.Path());

    gxtest::LogCapture log;
    const bool opened = gx::MovieOpen(0, gxtest::ToU16(name), nullptr, true, false);
    // Only a cut file must open. A flipped one may be refused at open, and then only a logged line
    // is required.
    if (!flip) {
        ASSERT_TRUE(opened) << "a file cut short still opens";
    }
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    if (opened) {
        ASSERT_TRUE(gx::MoviePlay(0, 0, 0));
        // 500 steps are 10 s of engine time, over six times the 1.6 s movie, so a player that
        // never ends fails instead of hanging.
        for (int i = 0; i < 500 && player->IsPlaying(); ++i)
            Step(player);
        EXPECT_FALSE(player->IsPlaying()) << "the movie ends";
        // A damaged movie ends like a finished one, with the position back at 0.
        EXPECT_EQ(player->GetCurrentPosition(), 0.0);
    }
    if (opened) {
        EXPECT_TRUE(gxtest::LogContains(
            log, u"Error/GxMoviePlayerFile::動画データが壊れているか途中で終わっています (File=" +
                     gxtest::ToU16(name) + u")\n"));
    } else {
        EXPECT_FALSE(log.lines.empty()) << "a refused file is reported";
    }
}

INSTANTIATE_TEST_SUITE_P(CutAndFlipped, DamagedMovieTest,
                         ::testing::Combine(::testing::Values("mjpeg.avi", "mpeg4.avi",
                                                              "system.mpg"),
                                            ::testing::Bool()));

TEST_F(MoviePlayerTest, AVideoLargerThanTheLargestTextureIsRefused) {
    gxtest::LogCapture log;
    EXPECT_FALSE(gx::MovieOpen(0, u"huge.avi", nullptr, true, false));
    // 8200 × 16 is over the 8192 limit named in the message, and the refused channel has no
    // texture.
    EXPECT_TRUE(gxtest::LogContains(log, u"(File=huge.avi Size:8200,16 Max:8192)"));
    EXPECT_EQ(gx::MovieGetPlayer(0)->GetTexture(), nullptr);
}

TEST_F(MoviePlayerTest, ClosingWhileTheThreadDecodesJoinsItFirst) {
    for (int round = 0; round < 6; ++round) {
        GxTextureMovie layer;
        ASSERT_TRUE(layer.Create(u"layer", 256, 128, 0, 0, false));
        ASSERT_TRUE(
            gx::MovieOpen(round % 4, u"mpeg4.avi", round % 2 ? &layer : nullptr, true, false));
        ASSERT_TRUE(gx::MoviePlay(round % 4, -1, 0));
        device.Output().Render(kStepFrames * (round % 3));
        if (round % 3 == 1)
            gx::MovieOpen(round % 4, u"system.mpg", nullptr, true, false);  // replaces it
        gx::MovieClose(round % 4);
        // Closing empties the channel.
        EXPECT_EQ(gx::MovieGetPlayer(round % 4), nullptr);
    }
}

TEST_F(MoviePlayerTest, EmptyAndUnknownChannelsDoNothing) {
    // -1 and 4 lie outside the channels, and 0 and 3 are in range but have nothing opened. Every
    // call must fail or do nothing, and opening channel 4 is refused.
    for (int channel : {-1, 0, 3, 4}) {
        EXPECT_FALSE(gx::MoviePlay(channel, 0, 0));
        EXPECT_FALSE(gx::MovieSetPosition(channel, 1.0));
        EXPECT_EQ(gx::MovieGetPosition(channel), 0.0);
        EXPECT_EQ(gx::MovieGetLoopCount(channel), 0);
        EXPECT_EQ(gx::MovieGetPlayer(channel), nullptr);
        gx::MovieStop(channel);
        gx::MovieSetLoopStart(channel, 1.0);
        gx::MovieClose(channel);
    }
    gx::MovieStopAll();
    gx::MovieUpdateAll();
    EXPECT_FALSE(gx::MovieOpen(4, u"mjpeg.avi", nullptr, true, false));
}

TEST_F(MoviePlayerTest, SetPositionShowsTheFrameThereAndPlaysOnFromIt) {
    ASSERT_TRUE(gx::MovieOpen(0, u"system.mpg", nullptr, true, false));
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    EXPECT_NEAR(player->GetDuration(), 1.6, 0.1);
    // The position is set before play. The first frame shown must be the one at 0.9 s, and playing
    // on to 1.1 s must keep matching.
    ASSERT_TRUE(gx::MovieSetPosition(0, 0.9));
    ASSERT_TRUE(gx::MoviePlay(0, 0, 0));
    player->WaitUntilCaughtUp(10'000);
    EXPECT_NEAR(player->GetCurrentPosition(), 0.9, 0.03);
    ExpectFrameOfPosition(player, MovieFiles::Get().Path("system.mpg"));
    PlayUntil(player, 1.1);
    ExpectFrameOfPosition(player, MovieFiles::Get().Path("system.mpg"));
}

}  // namespace
