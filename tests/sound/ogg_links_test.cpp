// Chained Ogg files, whose links each have their own rate and channels, and
// sounds of more than two channels, as the mixer receives them.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/gx_sound_buffer_stream.h"
#include "sound/gx_sound_loader_ogg.h"
#include "sound/gx_wav_data.h"
#include "sound/sound_test_support.h"
#include "support/temp_dir.h"

namespace {

std::vector<GxS16> ReadAll(GxSoundLoaderBase& loader) {
    std::vector<GxS16> out;
    std::vector<GxS16> buffer(3000);
    // The loop stops after 10000 reads so that a loader that never reports its end cannot hang the
    // test.
    for (int guard = 0; guard < 10000 && !loader.IsEnd(); ++guard) {
        GxU32 got = 0;
        // Read takes a size in bytes and returns a count in bytes. That is why the buffer size is
        // doubled and `got` is halved into samples.
        EXPECT_TRUE(loader.Read(buffer.data(), GxU32(buffer.size() * 2), &got));
        out.insert(out.end(), buffer.begin(), buffer.begin() + got / 2);
        // A read of zero bytes before IsEnd also ends the loop.
        if (got == 0)
            break;
    }
    return out;
}

// Signal to difference in decibels of `got` against `want`, over their common length.
double SignalToDifference(const std::vector<GxS16>& got, const std::vector<GxS16>& want) {
    double signal = 0, difference = 0;
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        signal += double(want[i]) * want[i];
        difference += (double(got[i]) - want[i]) * (double(got[i]) - want[i]);
    }
    // The difference is floored at 1 so that identical inputs give a large finite value instead of
    // dividing by zero.
    return 10 * std::log10(signal / std::max(difference, 1.0));
}

std::vector<GxS16> ReadS16(const std::string& path) {
    const std::string bytes = gxtest::ReadFileBytes(path);
    // The file is read as raw 16-bit samples; a trailing odd byte is dropped.
    std::vector<GxS16> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

class OggLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // Link one: 1 s of 440 Hz, mono at 22,050 Hz; link two: 1 s of 1,000 Hz,
        // stereo at 44,100 Hz.
        ASSERT_TRUE(gxtest::Run("cd " + m_Dir.Str() +
                                " && sox -n -r 22050 -c 1 -b 16 a.wav synth 1 sine 440 vol 0.5"
                                " && sox -n -r 44100 -c 2 -b 16 b.wav synth 1 sine 1000 vol 0.5"
                                " && oggenc -Q -q 4 -o a.ogg a.wav && oggenc -Q -q 4 -o b.ogg b.wav"
                                " && (cat a.ogg b.ogg > chained.ogg)"));
    }
    std::u16string Chained() const { return gxtest::U16(m_Dir.Str() + "/chained.ogg"); }

    // Both links at their own pitch, one after the other, at 44,100 Hz stereo.
    static void ExpectBothLinks(const std::vector<GxS16>& stereo) {
        // Both links come out as 44,100 Hz stereo, so two one-second links total about 88,200
        // frames.
        ASSERT_NEAR(double(stereo.size() / 2), 2 * 44100.0, 100.0);
        for (int channel = 0; channel < 2; ++channel) {
            // Crossings of 440 per second in both channels show that the mono 22,050 Hz link was
            // resampled and copied to both sides.
            EXPECT_NEAR(gxtest::RisingCrossings(stereo, channel, 0, 44100), 440, 2);
            EXPECT_NEAR(gxtest::RisingCrossings(stereo, channel, 44100, 88200), 1000, 2);
            // A half-amplitude sine has an RMS near 11,600, so a level above 8000 in the middle of
            // link two rules out a faded or silent link.
            EXPECT_GT(gxtest::Rms(stereo, channel, 50000, 80000), 8000.0);
        }
    }

    gxtest::TempDir m_Dir;
};

TEST_F(OggLinks, EveryLinkIsDecodedInItsOwnFormat) {
    GxSoundLoaderOgg loader;
    ASSERT_TRUE(loader.Open(Chained()));
    EXPECT_EQ(loader.GetLinkCount(), 2u);
    // The reported format is that of the output, not of the mono first link.
    EXPECT_EQ(loader.GetFormat(), gx::MakePcmFormat(2, 44100, 16));
    // Total samples are counted in output frames, so the 22,050-frame first link counts as 44,100.
    EXPECT_NEAR(double(loader.GetTotalSamples()), 88200.0, 100.0);
    ExpectBothLinks(ReadAll(loader));

    // A seek into the second link lands in it.
    ASSERT_TRUE(loader.Seek(66150));
    EXPECT_EQ(loader.Tell(), 66150u);
    const auto tail = ReadAll(loader);
    EXPECT_NEAR(double(tail.size() / 2), 22050.0, 100.0);
    // The remaining half second of the 1000 Hz link gives about 500 rising crossings.
    EXPECT_NEAR(gxtest::RisingCrossings(tail, 0, 0, 22050), 500, 2);
}

TEST_F(OggLinks, WholeDecodeAndStreamingPlayBothLinks) {
    GxWavData sound;
    ASSERT_TRUE(sound.CreateFromFile(Chained()));
    // GetSize is in bytes; halving it gives the number of 16-bit samples.
    std::vector<GxS16> whole(sound.GetSize() / 2);
    std::memcpy(whole.data(), sound.GetData(), whole.size() * 2);
    ExpectBothLinks(whole);

    gxtest::MemoryDevice device;
    GxSoundLoaderOgg loader;
    GxSoundBufferStream stream;
    ASSERT_TRUE(loader.Open(Chained()));
    ASSERT_TRUE(stream.Create(&loader));
    ASSERT_TRUE(stream.PlayEx(0, 0, 0, 0, 0, 0));
    // Three seconds are rendered, one more than the sound, so the stream has time to stop on its
    // own.
    std::vector<GxS16> played = device.Render(3 * 44100);
    EXPECT_FALSE(stream.IsPlaying());
    // The output is cut back to exactly two seconds of stereo before the checks.
    played.resize(88200 * 2);
    ExpectBothLinks(played);
}

TEST(OggChannels, FiveOneFoldsToStereoWithTheUsualWeights) {
    gxtest::TempDir dir;
    // Each of the six channels carries its own frequency, so any channel placed wrongly in the mix
    // changes the result.
    ASSERT_TRUE(gxtest::Run("cd " + dir.Str() +
                            " && sox -n -r 44100 -c 6 -b 16 six.wav synth 1 sine 300 sine 500"
                            " sine 700 sine 900 sine 1100 sine 60 vol 0.4"
                            " && oggenc -Q -q 6 -o six.ogg six.wav"
                            " && ffmpeg -v error -y -i six.ogg -ac 2 -f s16le -c:a pcm_s16le"
                            " stereo.s16"));
    GxSoundLoaderOgg loader;
    ASSERT_TRUE(loader.Open(gxtest::U16(dir.Str() + "/six.ogg")));
    EXPECT_EQ(loader.GetFormat(), gx::MakePcmFormat(2, 44100, 16));
    const auto folded = ReadAll(loader);
    const auto reference = ReadS16(dir.Str() + "/stereo.s16");
    EXPECT_NEAR(double(folded.size()), double(reference.size()), 4.0);
    // The loader's folded output must match the reference with a signal-to-difference ratio above
    // 30 dB.
    EXPECT_GT(SignalToDifference(folded, reference), 30.0);
}

}  // namespace
