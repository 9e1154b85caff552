/*
 * Tests for the mixer's voice handling: volume in hundredths of a decibel, pan, the effect of rate
 * and frequency on pitch, exact playback at the output rate, 8-bit centring, position
 * notifications, refusal of bad formats, and folding six channels to stereo. Each test creates
 * voices from a PCM format and a byte size, fills them with Write, starts them with Play, and
 * reads interleaved stereo from GxMixer::Render. The SineVoice helper packages that sequence.
 * Levels are measured as RMS or rising zero crossings over one second of output.
 */
#include "sound/gx_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/sound_test_support.h"

namespace {

// One voice over a looping one-second sine, rendered for a second.
struct SineVoice {
    // Each SineVoice owns its own mixer, so voices built in different cases never mix into each
    // other's output.
    GxMixer mixer;
    std::shared_ptr<GxMixVoice> voice;
    std::vector<GxS16> out;

    SineVoice(GxU32 rate, GxU16 channels, double hz) {
        auto format = gx::MakePcmFormat(channels, rate, 16);
        auto bytes = gxtest::ToBytes(gxtest::Sine(rate, channels, hz, rate));
        voice = mixer.CreateVoice(format, GxU32(bytes.size()));
        voice->Write(0, bytes.data(), GxU32(bytes.size()));
    }
    // The output buffer holds two samples per frame whatever the voice's channel count, because
    // the mixer always renders stereo.
    void Render(GxU32 frames = 44100) {
        out.assign(size_t(frames) * 2, 0);
        mixer.Render(out.data(), frames);
    }
};

double Decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

TEST(Mixer, VolumeIsHundredthsOfADecibel) {
    SineVoice full(44100, 2, 441.0);
    full.voice->Play(true);
    full.Render();
    // This is the RMS of the left channel at the default volume; every other level is measured
    // against it.
    double reference = gxtest::Rms(full.out, 0, 0, 44100);

    for (GxS32 volume : {-600, -2000, -4000}) {
        SineVoice quiet(44100, 2, 441.0);
        quiet.voice->SetVolume(volume);
        quiet.voice->Play(true);
        quiet.Render();
        // For example, -600 expects -6 dB, an amplitude ratio of about 0.501, within 0.05 dB.
        EXPECT_NEAR(Decibels(gxtest::Rms(quiet.out, 0, 0, 44100) / reference), volume / 100.0, 0.05)
            << volume;
    }
    SineVoice silent(44100, 2, 441.0);
    // The lowest volume must give exact silence, not just a level near -100 dB.
    silent.voice->SetVolume(-10000);
    silent.voice->Play(true);
    silent.Render();
    EXPECT_EQ(gxtest::Rms(silent.out, 0, 0, 44100), 0.0);
}

TEST(Mixer, PanCutsTheFarChannel) {
    struct Case {
        GxS32 pan;
        // A NAN expectation means the channel must be exactly zero, not merely quiet.
        double leftDb;  // relative to full level; -inf as NAN means silent
        double rightDb;
    };
    const Case cases[] = {
        {0, 0, 0}, {10000, NAN, 0}, {-10000, 0, NAN}, {600, -6, 0}, {-1200, 0, -12}};
    SineVoice full(44100, 1, 441.0);
    full.voice->Play(true);
    full.Render();
    double reference = gxtest::Rms(full.out, 0, 0, 44100);
    for (const Case& c : cases) {
        SineVoice panned(44100, 1, 441.0);
        panned.voice->SetPan(c.pan);
        panned.voice->Play(true);
        panned.Render();
        double left = gxtest::Rms(panned.out, 0, 0, 44100);
        double right = gxtest::Rms(panned.out, 1, 0, 44100);
        if (std::isnan(c.leftDb)) {
            EXPECT_EQ(left, 0.0) << c.pan;
        } else {
            EXPECT_NEAR(Decibels(left / reference), c.leftDb, 0.05) << c.pan;
        }
        if (std::isnan(c.rightDb)) {
            EXPECT_EQ(right, 0.0) << c.pan;
        } else {
            EXPECT_NEAR(Decibels(right / reference), c.rightDb, 0.05) << c.pan;
        }
    }
}

TEST(Mixer, ResamplingKeepsThePitchAndFrequencyChangesIt) {
    SineVoice voice(22050, 1, 1000.0);
    voice.voice->Play(true);
    voice.Render();
    // A 1000 Hz sine stored at 22,050 Hz, rendered at 44,100 Hz, still gives about 1000 rising
    // crossings per second.
    EXPECT_NEAR(gxtest::RisingCrossings(voice.out, 0, 0, 44100), 1000, 1);

    // Setting the voice's rate to 44,100 Hz plays the 22,050 Hz data twice as fast, so the pitch
    // doubles to 2000 crossings per second.
    voice.voice->SetFrequency(44100);
    voice.Render();
    EXPECT_NEAR(gxtest::RisingCrossings(voice.out, 0, 0, 44100), 2000, 1);
}

TEST(Mixer, UnityRatePlaysSamplesExactlyAndAOneShotStopsAtItsEnd) {
    GxMixer mixer;
    auto ramp = gxtest::Ramp(2, 1000);
    auto bytes = gxtest::ToBytes(ramp);
    auto voice = mixer.CreateVoice(gx::MakePcmFormat(2, 44100, 16), GxU32(bytes.size()));
    voice->Write(0, bytes.data(), GxU32(bytes.size()));
    voice->Play(false);
    std::vector<GxS16> out(3000 * 2);
    mixer.Render(out.data(), 3000);
    // Only the left samples are compared; at the output rate they must be identical to the source,
    // with no filtering.
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(out[2 * i], ramp[2 * i]) << i;
    // A voice started with Play(false) ends after its 1000 frames and then contributes only zeros.
    for (size_t i = 1000; i < 3000; ++i)
        ASSERT_EQ(out[2 * i], 0) << i;
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(Mixer, EightBitSoundIsCentredOn128) {
    GxMixer mixer;
    std::vector<GxU8> bytes(100, 128);
    bytes[10] = 255;
    auto voice = mixer.CreateVoice(gx::MakePcmFormat(1, 44100, 8), 100);
    voice->Write(0, bytes.data(), 100);
    voice->Play(false);
    std::vector<GxS16> out(200);
    mixer.Render(out.data(), 100);
    // Byte 128 is silence; byte 255 maps to (255 - 128) * 256 = 127 * 256 in both channels of
    // frame 10.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[20], 127 * 256);
    EXPECT_EQ(out[21], 127 * 256);
}

TEST(Mixer, NotificationsFireOncePerPassOfEachPosition) {
    GxMixer mixer;
    auto voice = mixer.CreateVoice(gx::MakePcmFormat(2, 44100, 16), 4000);  // 1000 frames
    int fired = 0;
    voice->SetNotifications({1000, 2000, 3000, 3999}, [&] { ++fired; });
    voice->Play(true);
    std::vector<GxS16> out(2 * 2500);
    mixer.Render(out.data(), 249);  // byte 996: nothing passed yet
    EXPECT_EQ(fired, 0);
    // A notification fires when the play position reaches its byte, not only when it moves past
    // it.
    mixer.Render(out.data(), 1);  // byte 1000
    EXPECT_EQ(fired, 1);
    mixer.Render(out.data(), 2500);  // to byte 11000: 3 in lap one, 4 in lap two, 3 in lap three
    EXPECT_EQ(fired, 1 + 3 + 4 + 3);
}

TEST(Mixer, RefusesFormatsItCannotPlay) {
    GxMixer mixer;
    GxPcmFormat noChannels = gx::MakePcmFormat(2, 44100, 16);
    noChannels.channels = 0;
    GxPcmFormat badAlign = gx::MakePcmFormat(2, 44100, 16);
    badAlign.blockAlign = 0;
    EXPECT_FALSE(mixer.CreateVoice(noChannels, 400));
    EXPECT_FALSE(mixer.CreateVoice(badAlign, 400));
    EXPECT_FALSE(mixer.CreateVoice(gx::MakePcmFormat(2, 44100, 24), 600));
    // Three bytes cannot hold even one 4-byte stereo frame.
    EXPECT_FALSE(mixer.CreateVoice(gx::MakePcmFormat(2, 44100, 16), 3));
    // Refused formats must not leave a voice registered in the mixer.
    EXPECT_EQ(mixer.GetVoiceCount(), 0u);
}

}  // namespace

namespace {

// A WAVE-ordered six-channel voice (L R C LFE rear-L rear-R) with sound in one
// channel at a time reaches both sides with the usual weights, scaled so that
// all channels at full level cannot clip.
TEST(Mixer, SixChannelsFoldToStereo) {
    // kScale is 1 / (1 + 2 * 0.7071), about 0.4142. One side's weights are 1 for the front, 0.7071
    // for the centre and 0.7071 for the rear, and they sum to exactly 1 after scaling.
    constexpr float kCentre = 0.70710678f;
    constexpr float kScale = 1.0f / (1.0f + kCentre + kCentre);
    struct Case {
        int channel;
        float left, right;
    };
    const Case cases[] = {
        {0, kScale, 0.0f}, {1, 0.0f, kScale},           {2, kCentre * kScale, kCentre * kScale},
        {3, 0.0f, 0.0f},   {4, kCentre * kScale, 0.0f}, {5, 0.0f, kCentre * kScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        std::vector<GxS16> frames(6 * 100, 0);
        for (size_t i = 0; i < 100; ++i)
            frames[6 * i + size_t(c.channel)] = 20000;
        GxMixer mixer;
        auto voice = mixer.CreateVoice(gx::MakePcmFormat(6, 44100, 16), 6 * 2 * 100);
        ASSERT_TRUE(voice);
        auto bytes = gxtest::ToBytes(frames);
        voice->Write(0, bytes.data(), GxU32(bytes.size()));
        voice->Play(false);
        std::vector<GxS16> out(2 * 50);
        mixer.Render(out.data(), 50);
        // Frame 10 is checked, so the sample is taken well inside the sound.
        EXPECT_NEAR(out[20], 20000 * c.left, 1.0);
        EXPECT_NEAR(out[21], 20000 * c.right, 1.0);
    }
}

}  // namespace
