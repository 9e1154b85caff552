// The user configuration: defaults, the exact bytes of "userconf.dat", loading and the volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "save/gx_user_config.h"
#include "save/gx_volume.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// The binary form written out by hand: type code, then the value big-endian.
class ExpectedBytes {
public:
    // The tag is padded with NULs to 16 bytes and then the version follows, so BCD and 100 give 20
    // bytes.
    void Header(const std::string& tag, std::uint32_t version) {
        std::string padded = tag;
        padded.resize(16, '\0');
        m_Bytes += padded;
        Big(version);
    }
    // One type byte 0x05 and then four bytes, five in all; a negative value is written as its
    // two's-complement bits, so -1 gives FF FF FF FF.
    void S32(std::int32_t value) {
        m_Bytes += '\x05';
        Big(static_cast<std::uint32_t>(value));
    }
    // Type byte 0x0b and then a single 0 or 1 byte, two in all.
    void Bool(bool value) {
        m_Bytes += '\x0b';
        m_Bytes += value ? '\x01' : '\x00';
    }
    const std::string& Bytes() const { return m_Bytes; }

private:
    void Big(std::uint32_t value) {
        // Shifts of 24, 16, 8 and 0 put the high byte first: 480 gives 00 00 01 E0.
        for (int shift = 24; shift >= 0; shift -= 8)
            m_Bytes += static_cast<char>(value >> shift & 0xFF);
    }
    std::string m_Bytes;
};

// Every field set to a value of its own, unlike its default.
GxUserConfig Unusual() {
    GxUserConfig c;
    c.m_ScreenMode = 1;
    c.m_TextWaitTime = 11;
    c.m_TextLongWaitTime = 12;
    c.m_AutoWaitTime = 13;
    c.m_TextWindowOpacity = 14;
    c.m_AllowSkipUnreadText = true;
    c.m_FastShowReadedText = false;
    c.m_ChangeColorReadedText = false;
    c.m_ChangeColorSelectedMenu = false;
    c.m_KeepAutoModeAfterSelect = true;
    c.m_KeepSkipModeAfterSelect = true;
    c.m_StopScreenSaver = false;
    c.m_VoiceStopTiming = true;
    c.m_WaitVoiceEndOnAutoMode = false;
    c.m_GameDataPage = 3;
    c.m_LastGameDataFileNum = 42;
    c.m_Volume_Master = 21;
    c.m_Volume_BGM = 22;
    c.m_Volume_BGV = 23;
    c.m_Volume_System = 24;
    c.m_Volume_Sound = 25;
    c.m_Volume_Movie = 26;
    c.m_Volume_RestrainBGM = 27;
    c.m_Volume_VoiceMaster = 28;
    // Voice i gets 60 + i, so index 31 holds 91, as the round-trip test checks.
    for (int i = 0; i < GxUserConfig::kVoiceVolumeCount; ++i)
        c.m_Volume_Voice[static_cast<std::size_t>(i)] = 60 + i;
    c.m_Game_SkipBattleEffect = true;
    c.m_Game_SkipSpecialAttackEffect = true;
    c.m_Game_SkipBattleVoice = true;
    c.m_Game_MapScrollSpeed_ScreenEdge = 7;
    c.m_Game_MapScrollSpeed_CursorKey = 8;
    return c;
}

}  // namespace

TEST(VolumeRule, LevelsBecomeAttenuationsExactly) {
    const struct {
        GxS32 level;
        GxS32 attenuation;
    } cases[] = {{100, 0},   {80, -480},  {50, -1440},   {29, -2496}, {10, -4128}, {1, -6528},
                 {0, -9600}, {-1, -9600}, {-500, -9600}, {101, 0},    {100000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(gx::VolumeLevelToAttenuation(c.level), c.attenuation) << c.level;
}

TEST(VolumeRule, AgreesWithTheFourthRootEverywhere) {
    for (GxS32 level = 0; level <= 100; ++level) {
        // The expected value is trunc(100 − 100·(level/100)^¼) × −96; for 50, 0.5^¼ ≈ 0.8409 gives
        // 15.9, truncated to 15, so −1440.
        const double root = 100.0 * std::pow(level / 100.0, 0.25);
        // Only exact fourth powers could round differently, and there are none in between.
        EXPECT_EQ(gx::VolumeLevelToAttenuation(level),
                  static_cast<GxS32>(std::trunc(100.0 - root)) * -96)
            << level;
    }
}

TEST(UserConfig, DefaultFileHasTheDocumentedBytes) {
    ExpectedBytes e;
    e.Header("BCD", 100);
    for (std::int32_t v : {0, 60, 480, 3000, 255})
        e.S32(v);
    for (bool b : {false, true, true, true, false, false, true, false, true})
        e.Bool(b);
    e.S32(0);   // m_GameDataPage
    e.S32(-1);  // m_LastGameDataFileNum
    for (std::int32_t v : {100, 80, 100, 100, 100, 100, 100, 100})
        e.S32(v);
    for (int i = 0; i < 32; ++i)
        e.S32(100);
    for (bool b : {false, false, false})
        e.Bool(b);
    e.S32(50);
    e.S32(50);
    // 20 header bytes, 49 five-byte integers and 12 two-byte flags: 20 + 245 + 24 = 289.
    ASSERT_EQ(e.Bytes().size(), 289u);

    gxtest::TempDir dir;
    // Save takes a directory and writes userconf.dat inside it.
    ASSERT_TRUE(GxUserConfig().Save(dir.U16()));
    EXPECT_EQ(dir.Read("userconf.dat"), e.Bytes());
}

TEST(UserConfig, EveryFieldRoundTripsExactly) {
    gxtest::TempDir dir;
    const GxUserConfig saved = Unusual();
    ASSERT_TRUE(saved.Save(dir.U16()));
    GxUserConfig loaded;
    ASSERT_TRUE(loaded.Load(dir.U16()));
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.m_Volume_Voice[31], 91);
}

TEST(UserConfig, MissingFileKeepsTheDefaults) {
    gxtest::TempDir dir;
    GxUserConfig config;
    EXPECT_FALSE(config.Load(dir.U16()));
    EXPECT_EQ(config, GxUserConfig());
    EXPECT_EQ(config.m_TextWaitTime, 60);
    EXPECT_EQ(config.m_Volume_BGM, 80);
    EXPECT_EQ(config.m_LastGameDataFileNum, -1);
}

TEST(UserConfig, DamagedFilesLoadNothing) {
    gxtest::TempDir dir;
    ASSERT_TRUE(Unusual().Save(dir.U16()));
    const std::string good = dir.Read("userconf.dat");
    std::string wrongType = good;
    // Byte 20 is the type code of the first value, right after the 20-byte header.
    wrongType[20] = '\x06';  // m_ScreenMode stored as GxU32
    std::string wrongTag = good;
    // Byte 2 is the last letter of the BCD tag.
    wrongTag[2] = 'X';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the middle", good.substr(0, 150)},
        {"cut before the last value", good.substr(0, good.size() - 1)},
        {"a value of another type", wrongType},
        {"another header", wrongTag},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        gxtest::LogCapture log;
        dir.Write("userconf.dat", c.bytes);
        GxUserConfig config;
        // A non-default value that a partial load would overwrite and a reset to defaults would
        // lose.
        config.m_Volume_BGM = 33;
        GxUserConfig before = config;
        EXPECT_FALSE(config.Load(dir.U16())) << c.what;
        EXPECT_EQ(config, before) << c.what;
    }
}

TEST(UserConfig, LevelsOutsideTheirRangeAreClampedOnLoad) {
    gxtest::TempDir dir;
    GxUserConfig wild;
    wild.m_Volume_Master = -3;
    wild.m_Volume_BGM = 250;
    wild.m_Volume_Voice[5] = 1000;
    wild.m_Volume_Voice[6] = -1000;
    wild.m_TextWindowOpacity = 999;
    ASSERT_TRUE(wild.Save(dir.U16()));
    GxUserConfig loaded;
    // The clamping happens on load: volumes go to 0..100 and opacity 999 comes down to 255.
    ASSERT_TRUE(loaded.Load(dir.U16()));
    EXPECT_EQ(loaded.m_Volume_Master, 0);
    EXPECT_EQ(loaded.m_Volume_BGM, 100);
    EXPECT_EQ(loaded.m_Volume_Voice[5], 100);
    EXPECT_EQ(loaded.m_Volume_Voice[6], 0);
    EXPECT_EQ(loaded.m_TextWindowOpacity, 255);
}

TEST(UserConfig, VolumeQueriesUseTheRuleForEveryChannel) {
    GxUserConfig c;
    c.m_Volume_Sound = 50;
    // Sound 50 at master 100 is level 50, which is -1440; with master 50 the level becomes 50 × 50
    // / 100 = 25.
    EXPECT_EQ(c.GetSoundVolume(), -1440);
    c.m_Volume_Master = 50;
    EXPECT_EQ(c.GetSoundVolume(), -2784);  // level 25
    c.m_Volume_Master = 100;

    c.m_Volume_Voice[3] = 50;
    EXPECT_EQ(c.GetVoiceVolume(3), -1440);
    c.m_Volume_VoiceMaster = 15;
    c.m_Volume_Master = 50;
    // One product, one division: 50 * 15 * 50 / 10000 = 3.
    EXPECT_EQ(c.GetVoiceVolume(3), gx::VolumeLevelToAttenuation(3));
    // Indexes outside the voice array act as level 100: 100 × 15 × 50 / 10000 = 7.5, truncated to
    // 7.
    EXPECT_EQ(c.GetVoiceVolume(-1), gx::VolumeLevelToAttenuation(7));
    EXPECT_EQ(c.GetVoiceVolume(32), gx::VolumeLevelToAttenuation(7));
    c.m_Volume_VoiceMaster = 100;
    c.m_Volume_Master = 100;

    c.m_Volume_BGM = 80;
    c.m_Volume_RestrainBGM = 50;
    // The expected levels lie on a line from the restrained to the full BGM level: 0 gives 80 × 50
    // / 100 = 40, 100 gives 80, and 50 gives 60.
    EXPECT_EQ(c.GetMusicVolume(0), -1920);  // level 40 while a voice plays
    EXPECT_EQ(c.GetMusicVolume(100), -480);
    EXPECT_EQ(c.GetMusicVolume(50), gx::VolumeLevelToAttenuation(60));
    c.m_Volume_Master = 50;
    EXPECT_EQ(c.GetMusicVolume(100), gx::VolumeLevelToAttenuation(40));

    c.m_Volume_BGV = 10;
    // BGV 10 at master 50 is level 5; passing true silences the ambient stream at -9600.
    EXPECT_EQ(c.GetAmbientVolume(false), gx::VolumeLevelToAttenuation(5));
    EXPECT_EQ(c.GetAmbientVolume(true), -9600);
    c.m_Volume_Movie = 80;
    EXPECT_EQ(c.GetMovieVolume(), gx::VolumeLevelToAttenuation(40));
}

TEST(UserConfig, ResetToDefaultsKeepsScreenModeAndSaveScreenPlace) {
    GxUserConfig c = Unusual();
    // Screen mode, save page and last save number survive the reset, and every other field returns
    // to its default.
    c.ResetToDefaults();
    GxUserConfig expected;
    expected.m_ScreenMode = 1;
    expected.m_GameDataPage = 3;
    expected.m_LastGameDataFileNum = 42;
    EXPECT_EQ(c, expected);
}
