// Headers that claim far more sound than their file holds: decoding whole grows
// with what is really decoded, and playing ends where the data does.
#include <gtest/gtest.h>

#include <fstream>

#include "sound/gx_sound_loader_acm.h"
#include "sound/gx_sound_loader_ogg.h"
#include "sound/gx_sound_manager.h"
#include "sound/gx_wav_data.h"
#include "sound/ogg_test_support.h"
#include "sound/sound_test_support.h"
#include "support/temp_dir.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets the sample count of the fact chunk of a WAVE file.
void SetFactSamples(std::string& wave, GxU32 samples) {
    const size_t at = wave.find("fact");
    ASSERT_NE(at, std::string::npos);
    for (int i = 0; i < 4; ++i)
        wave[at + 8 + i] = static_cast<char>(samples >> (8 * i));
}

struct Tampered {
    const char* name;
    const char* make;  // shell command run in the test's folder, makes "source"
    GxU32 realSamples;
    int kind;
};

class HeaderClaims : public ::testing::TestWithParam<Tampered> {};

TEST_P(HeaderClaims, WholeDecodeHoldsOnlyTheRealSound) {
    const Tampered& c = GetParam();
    gxtest::TempDir dir;
    const std::string d = dir.Str() + "/";
    ASSERT_TRUE(gxtest::Run("cd " + d + " && " + c.make));
    std::string bytes =
        gxtest::ReadFileBytes(d + "source" + (c.kind == SOUND_LOADER_OGG ? ".ogg" : ".wav"));
    if (c.kind == SOUND_LOADER_OGG)
        gxtest::SetLastGranule(bytes, GxU64{1} << 36);
    else
        SetFactSamples(bytes, 0x7FFFFFF0u);
    const std::string path = d + c.name;
    WriteBytes(path, bytes);

    GxWavData sound;
    ASSERT_TRUE(sound.CreateFromFile(gxtest::U16(path)));
    EXPECT_NEAR(double(sound.GetTotalSamples()), double(c.realSamples), 1200.0);
    EXPECT_EQ(sound.GetSize(), sound.GetTotalSamples() * sound.GetFormat().blockAlign);

    // What the header may claim is bounded by the file's own size.
    GxU64 claimed = 0;
    if (c.kind == SOUND_LOADER_OGG) {
        GxSoundLoaderOgg loader;
        ASSERT_TRUE(loader.Open(gxtest::U16(path)));
        claimed = loader.GetTotalBytes();
    } else {
        GxSoundLoaderAcm loader;
        ASSERT_TRUE(loader.Open(gxtest::U16(path)));
        claimed = loader.GetTotalBytes();
    }
    EXPECT_LE(claimed, GxU64{bytes.size()} * 4096 * 4);

    // A one-shot of it ends when its real sound has played.
    GxSoundManager& manager = GxSoundManager::Get();
    auto output = std::make_unique<GxAudioOutputMemory>();
    GxAudioOutputMemory* memory = output.get();
    ASSERT_TRUE(manager.InitializeWithOutput(std::move(output)));
    GxU32 id = 0;
    ASSERT_TRUE(manager.PlayOneShot(&id, gxtest::U16(path), 0, 0, 0, 0, 0, 0));
    for (int step = 0; step < 40 && manager.GetOneShotCount() > 0; ++step) {
        memory->Render(4410);
        manager.Service();
    }
    EXPECT_EQ(manager.GetOneShotCount(), 0u);
    manager.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeaderClaims,
    ::testing::Values(
        Tampered{"granule.ogg",
                 "sox -n -r 22050 -c 2 -b 16 source.wav synth 2 sine 440 pinknoise vol 0.5 && "
                 "oggenc -Q -q 0 -o source.ogg source.wav",
                 44100, SOUND_LOADER_OGG},
        Tampered{"fact.wav",
                 "sox -n -r 22050 -c 1 -b 16 t.wav synth 1 sine 440 vol 0.5 && "
                 "ffmpeg -v error -y -i t.wav -c:a adpcm_ms source.wav",
                 22050, SOUND_LOADER_ACM}),
    [](const ::testing::TestParamInfo<Tampered>& tested) {
        return std::string(tested.param.kind == SOUND_LOADER_OGG ? "Ogg" : "AdpcmWave");
    });

}  // namespace
