// Voices whose rate differs from the output's go through a band-limited
// resampler: measured against ffmpeg's own resampler on a recording as games ship.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/gx_mixer.h"
#include "sound/gx_sound_loader_wav.h"
#include "sound/sound_test_support.h"
#include "support/temp_dir.h"

namespace {

struct Recording {
    const char* what;
    // `synth` is the part of a sox command line that follows "synth 2", producing two seconds of
    // sound.
    const char* synth;  // sox synthesis of the source
    GxU32 rate;
    GxU16 bits;
};

class Resampler : public ::testing::TestWithParam<Recording> {};

TEST_P(Resampler, MatchesAReferenceResamplerWithin40Decibels) {
    const Recording& r = GetParam();
    gxtest::TempDir dir;
    const std::string d = dir.Str() + "/";
    ASSERT_TRUE(gxtest::Run("sox -n -r " + std::to_string(r.rate) + " -c 1 -b " +
                            std::to_string(r.bits) + " " + d + "voice.wav synth 2 " + r.synth));
    // ffmpeg converts the same WAVE file to 44,100 Hz mono raw 16-bit samples, the reference for
    // the mixer's resampler.
    ASSERT_TRUE(gxtest::Run("ffmpeg -v error -y -i " + d +
                            "voice.wav -ar 44100 -f s16le -c:a pcm_s16le " + d + "ref.s16"));
    GxSoundLoaderWav loader;
    ASSERT_TRUE(loader.Open(gxtest::U16(d + "voice.wav")));
    std::vector<GxU8> pcm(loader.GetTotalBytes());
    GxU32 got = 0;
    // The whole recording is read into memory and then written into a single mixer voice.
    ASSERT_TRUE(loader.Read(pcm.data(), GxU32(pcm.size()), &got));

    GxMixer mixer;
    auto voice = mixer.CreateVoice(loader.GetFormat(), GxU32(pcm.size()));
    ASSERT_TRUE(voice);
    voice->Write(0, pcm.data(), GxU32(pcm.size()));
    voice->Play(false);
    // Two seconds of interleaved stereo at 44,100 Hz are rendered.
    std::vector<GxS16> mixed(2 * 2 * 44100);
    mixer.Render(mixed.data(), 2 * 44100);

    const std::string bytes = gxtest::ReadFileBytes(d + "ref.s16");
    std::vector<GxS16> reference(bytes.size() / 2);
    std::memcpy(reference.data(), bytes.data(), reference.size() * 2);
    double signal = 0, difference = 0;
    ASSERT_GE(reference.size(), size_t(88000));
    // The first and last 1000 frames are skipped, so the start-up and tail behaviour of the two
    // resamplers does not count.
    for (size_t i = 1000; i < 87000; ++i) {
        const double want = reference[i], left = mixed[2 * i], right = mixed[2 * i + 1];
        // The mono reference is compared against both output channels, so its power is counted
        // twice.
        signal += 2 * want * want;
        difference += (left - want) * (left - want) + (right - want) * (right - want);
    }
    const double decibels = 10 * std::log10(signal / difference);
    RecordProperty("SignalToDifference", std::to_string(decibels));
    // A ratio of 40 dB means the difference power must stay below one ten-thousandth of the signal
    // power.
    EXPECT_GE(decibels, 40.0) << r.what;
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, Resampler,
    ::testing::Values(
        Recording{"8-bit 11,025 Hz voice-like sweep", "sine 150-3800 vol 0.6", 11025, 8},
        Recording{"16-bit 22,050 Hz sweep", "sine 300-9000 vol 0.5", 22050, 16},
        Recording{"16-bit 48,000 Hz sweep (downward)", "sine 100-16000 vol 0.5", 48000, 16}),
    [](const ::testing::TestParamInfo<Recording>& tested) {
        // This produces test names such as 11025Hz8bit; every recording has a distinct rate, so
        // the names are distinct.
        return std::to_string(tested.param.rate) + "Hz" + std::to_string(tested.param.bits) + "bit";
    });

}  // namespace
