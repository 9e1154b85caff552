/*
 * Runs the gxplay program to render sound files into WAVE output, then checks the rendered samples
 * and the exit statuses. `RunGxplay` discards standard error and returns only the status.
 * `RunGxplayCapturing` sends both streams to files in the test folder and reads them back.
 * `ReadRendered` decodes a result through `GxSoundLoaderWav` and requires 16-bit stereo at 44,100
 * Hz, so its vector interleaves left and right and `size() / 2` is the frame count. The source
 * tones are made with sox and ffmpeg, which must be on the path.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>
#include <cstdlib>

#include "sound/gx_sound_loader_wav.h"
#include "sound/sound_test_support.h"
#include "support/temp_dir.h"

namespace {

// Falls back to the current folder when `GX_BIN_DIR` is unset. Returns -1 when the child does not
// exit normally.
int RunGxplay(const std::string& arguments) {
    const char* bin = std::getenv("GX_BIN_DIR");
    const std::string command =
        std::string(bin ? bin : ".") + "/gxplay " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Both capture files are overwritten on each call, so one folder serves every case in turn.
Outcome RunGxplayCapturing(const std::string& arguments, const std::string& dir) {
    const char* bin = std::getenv("GX_BIN_DIR");
    const std::string command = std::string(bin ? bin : ".") + "/gxplay " + arguments + " >" + dir +
                                "/stdout.txt 2>" + dir + "/stderr.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            gxtest::ReadFileBytes(dir + "/stdout.txt"), gxtest::ReadFileBytes(dir + "/stderr.txt")};
}

// The rendered file's frames, read back through the engine's own WAVE decoder.
std::vector<GxS16> ReadRendered(const std::string& path) {
    GxSoundLoaderWav loader;
    EXPECT_TRUE(loader.Open(gxtest::U16(path)));
    EXPECT_EQ(loader.GetFormat(), gx::MakePcmFormat(2, 44100, 16));
    // Two bytes per 16-bit sample, so the vector holds every sample of both channels.
    std::vector<GxS16> frames(loader.GetTotalBytes() / 2);
    GxU32 got = 0;
    loader.Read(frames.data(), loader.GetTotalBytes(), &got);
    return frames;
}

TEST(Gxplay, RendersStreamsAndOneShotsToWave) {
    gxtest::TempDir dir;
    const std::string d = dir.Str() + "/";
    ASSERT_TRUE(
        gxtest::Run("sox -n -r 22050 -c 2 -b 16 " + d + "tone.wav synth 1 sine 500 vol 0.5"));
    ASSERT_TRUE(
        gxtest::Run("ffmpeg -v error -y -i " + d + "tone.wav -c:a adpcm_ms " + d + "ms.wav"));

    ASSERT_EQ(RunGxplay(d + "tone.wav --out " + d + "full.wav"), 0);
    // The expectations below show the meaning of these two options. `--volume -600` lowers the
    // right channel by 6.0 dB against the full render, and `--pan 10000` leaves the left channel
    // silent.
    ASSERT_EQ(RunGxplay(d + "tone.wav --volume -600 --pan 10000 --out " + d + "quiet.wav"), 0);
    const auto full = ReadRendered(d + "full.wav");
    const auto quiet = ReadRendered(d + "quiet.wav");
    ASSERT_GE(full.size() / 2, 44100u);
    ASSERT_EQ(quiet.size(), full.size());
    // The arguments `1, 0, 44100` measure the second channel over the first 44,100 frames. The
    // frame ranges in the loops check use the same form.
    EXPECT_NEAR(20 * std::log10(gxtest::Rms(quiet, 1, 0, 44100) / gxtest::Rms(full, 1, 0, 44100)),
                -6.0, 0.05);
    EXPECT_EQ(gxtest::Rms(quiet, 0, 0, 44100), 0.0);
    // A 22,050 Hz source keeps its pitch.
    EXPECT_NEAR(gxtest::RisingCrossings(full, 0, 0, 44100), 500, 1);

    // At `--frequency 44100`, the 1 s source at 22,050 Hz plays in 0.5 s. Each of the two loops
    // from 500 ms replays the remaining half in 0.25 s, so sound lasts 1.0 s. `--seconds 3` fixes
    // the output at 3 × 44,100 frames.
    ASSERT_EQ(
        RunGxplay(d + "tone.wav --frequency 44100 --loops 2 --loop-start 500 --seconds 3 --out " +
                  d + "loops.wav"),
        0);
    const auto loops = ReadRendered(d + "loops.wav");
    EXPECT_EQ(loops.size() / 2, 3u * 44100);
    EXPECT_GT(gxtest::Rms(loops, 0, 0, 44100), 1000.0);  // 0.5 s + 2 x 0.25 s at double speed
    // From 1.05 s (44,100 + 2,205 frames) to the end, the output must be exactly silent. The 50 ms
    // margin lets the last loop finish.
    EXPECT_EQ(gxtest::Rms(loops, 0, 44100 + 2205, 3 * 44100), 0.0);

    ASSERT_EQ(RunGxplay(d + "ms.wav --oneshot --out " + d + "oneshot.wav"), 0);
    const auto oneShot = ReadRendered(d + "oneshot.wav");
    // At least 44,100 frames: the one-second ADPCM source at 22,050 Hz takes two output frames per
    // source frame.
    EXPECT_GE(oneShot.size() / 2, 2u * 22050);  // 1 s at 22,050 Hz mixed at 44,100 Hz
    EXPECT_GT(gxtest::Rms(oneShot, 0, 0, 44100), 1000.0);

    // A missing input gives status 1. Leaving out `--out` gives status 2.
    EXPECT_EQ(RunGxplay(d + "missing.ogg --out " + d + "x.wav"), 1);
    EXPECT_EQ(RunGxplay(d + "tone.wav"), 2);
}

TEST(Gxplay, HelpRefusalsAndReasons) {
    gxtest::TempDir dir;
    const std::string d = dir.Str() + "/";
    ASSERT_TRUE(
        gxtest::Run("sox -n -r 22050 -c 1 -b 16 " + d + "tone.wav synth 0.5 sine 500 vol 0.5"));
    struct Case {
        std::string arguments;
        int status;
        const char* inOut;  // expected on stdout
        const char* inErr;  // expected on stderr
    };
    const std::string tone = d + "tone.wav --out " + d + "x.wav ";
    // Looping for ever without `--seconds` is refused. `--frequency`, `--loop-start` and `--loops
    // 2` are each refused with `--oneshot`. A non-numeric volume shows the usage. A missing file
    // gives status 1, naming either the open failure or the file.
    const Case cases[] = {
        {"--help", 0, "usage: gxplay", ""},
        {"-h", 0, "usage: gxplay", ""},
        {tone + "--loops -1", 2, "", "--seconds"},
        {tone + "--oneshot --frequency 44100", 2, "", "--frequency"},
        {tone + "--oneshot --loop-start 10", 2, "", "--loop-start"},
        {tone + "--oneshot --loops 2", 2, "", "--loops"},
        {tone + "--volume loud", 2, "", "usage: gxplay"},
        {d + "missing.ogg --out " + d + "x.wav", 1, "", "ファイルのオープンに失敗しました"},
        {d + "missing.ogg --oneshot --out " + d + "x.wav", 1, "", "missing.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome got = RunGxplayCapturing(c.arguments, dir.Str());
        EXPECT_EQ(got.status, c.status);
        EXPECT_NE(got.out.find(c.inOut), std::string::npos) << got.out;
        EXPECT_NE(got.err.find(c.inErr), std::string::npos) << got.err;
        // Successful runs must keep standard error empty, and refusals must end it with a newline.
        if (c.status == 0)
            EXPECT_EQ(got.err, "");
        else
            EXPECT_EQ(got.err.back(), '\n');
    }

    // A one-shot that loops for ever sounds until the run's end.
    ASSERT_EQ(RunGxplay(tone + "--oneshot --loops -1 --seconds 2"), 0);
    const auto looped = ReadRendered(d + "x.wav");
    ASSERT_EQ(looped.size() / 2, 2u * 44100);
    EXPECT_GT(gxtest::Rms(looped, 0, 66150, 88200), 1000.0);
}

}  // namespace
