// Music, ambient sound, sound effects and voices: channels, records and volumes.
#include "adv/gx_cmd_game_sound.h"
#include "cmd_test_support.h"
#include "save/gx_volume.h"

namespace {

using Calls = std::vector<std::string>;

// The fixture lists the files that the fake file check reports as present, and sets the volume
// levels the expected attenuations are computed from.
class SoundCommands : public cmdtest::ScenarioTest {
protected:
    SoundCommands() {
        files = {u"bgms/theme.ogg",      u"sounds/bgvs/sea.wav", u"sounds/se/door.ogg",
                 u"voices/alice/a1.ogg", u"voices/carol/c1.wav", u"voices/zero/z1.ogg"};
        config.m_Volume_Master = 90;
        config.m_Volume_BGM = 50;
        config.m_Volume_BGV = 30;
        config.m_Volume_Sound = 70;
        config.m_Volume_VoiceMaster = 80;
        // Only voice volume 3 is set; alice's voices use it, as the test below works out.
        config.m_Volume_Voice[3] = 50;
    }
    // Turns a 0 to 100 level into the attenuation that the fake sound output writes in its call
    // text, so expectations can be written as levels.
    static std::string Volume(GxS32 level) {
        return std::to_string(gx::VolumeLevelToAttenuation(level));
    }
};

TEST_F(SoundCommands, MusicCrossFadesAtTheMusicVolumeAndIsRecorded) {
    // The arguments are name, fade 2000, loop count 2 and loop position 1500. The call carries
    // loop=1, one less than the recorded count of 2, just as se with a count of 3 plays with
    // loop=2 below.
    ASSERT_TRUE(Run(u"*MAIN\n#bgm(\"theme\", 2000, 2, 1500)\n")) << Errors();
    // 50 % music of 90 % master: level 45.
    EXPECT_EQ(sound.calls, (Calls{"music bgms/theme.ogg loop=1 start=0 fade=2000 vol=" +
                                  Volume(45) + " pan=0 looppos=1500"}));
    const GxSoundRecord& record = userData.m_MusicRecord;
    EXPECT_EQ(record.m_FileName, u"bgms/theme.ogg");
    EXPECT_EQ(record.m_Loop, 2);
    EXPECT_EQ(record.m_LoopPosTime, 1500u);
    EXPECT_EQ(record.m_FadeInTime, 2000);

    sound.calls.clear();
    // With a fifth argument of 1, the already recorded theme produces no call at all.
    ASSERT_TRUE(Run(u"*MAIN\n#bgm(\"theme\", 0, 0, 0, 1)\n")) << Errors();
    EXPECT_TRUE(sound.calls.empty());
    // With no count, bgm plays with loop=-1 and no fade.
    ASSERT_TRUE(Run(u"*MAIN\n#bgm(\"theme\")\n")) << Errors();
    EXPECT_EQ(sound.calls, (Calls{"music bgms/theme.ogg loop=-1 start=0 fade=0 vol=" + Volume(45) +
                                  " pan=0 looppos=0"}));
}

TEST_F(SoundCommands, MusicFollowsTheRestraint) {
    config.m_Volume_RestrainBGM = 40;
    // With the restraint callback answering 0, the 40 % restraint level scales the music level.
    m_Context.musicRestraint = [] { return 0; };
    ASSERT_TRUE(Run(u"*MAIN\n#bgm(\"theme\")\n")) << Errors();
    // 40 % of 50 % music is 20, of 90 % master 18.
    EXPECT_EQ(sound.calls.at(0),
              "music bgms/theme.ogg loop=-1 start=0 fade=0 vol=" + Volume(18) + " pan=0 looppos=0");
}

TEST_F(SoundCommands, MusicWithoutAFileFadesOutAndForgetsTheRecord) {
    // An empty name with a fade stops the music with that fade and returns the record to its
    // default value.
    ASSERT_TRUE(Run(u"*MAIN\n#bgm(\"theme\")\n#bgm(\"\", 2000)\n")) << Errors();
    EXPECT_EQ(sound.calls.back(), "stop music fade=2000");
    EXPECT_EQ(userData.m_MusicRecord, GxSoundRecord{});
}

TEST_F(SoundCommands, MissingSoundsAreSkippedUnlessTheirSwitchIsOn) {
    // With every switch off, missing files make no call and Run still succeeds.
    ASSERT_TRUE(Run(u"*MAIN\n#bgm(\"none\")\n#bgv(\"none\")\n#se(\"none\")\n#vo(\"none\")\n"))
        << Errors();
    EXPECT_TRUE(sound.calls.empty());
    struct Case {
        const char16_t* script;
        bool GxCommandSettings::*flag;
        const char* message;
    };
    const Case cases[] = {
        {u"#bgm(\"none\")", &GxCommandSettings::errorStopNotFoundBGM,
         "bgm:BGMファイルが見つかりません[bgms/none]"},
        {u"#bgv(\"none\")", &GxCommandSettings::errorStopNotFoundBGV,
         "bgv:BGVファイルが見つかりません[sounds/bgvs/none]"},
        {u"#se_1(\"none\")", &GxCommandSettings::errorStopNotFoundSE,
         "se_1:SEファイルが見つかりません[sounds/se/none]"},
        {u"#vo_2(\"none\")", &GxCommandSettings::errorStopNotFoundVO,
         "vo_2:ボイスファイルが見つかりません[none]"},
    };
    for (const Case& c : cases) {
        // Settings are reset each round so that exactly one switch is on. The messages show the
        // searched path: bgms/, sounds/bgvs/ or sounds/se/ in front, and the bare name for a
        // voice.
        m_Context.settings = GxCommandSettings{};
        m_Context.settings.*c.flag = true;
        const size_t mark = Errors().size();
        EXPECT_FALSE(Run(u"*MAIN\n" + std::u16string(c.script) + u"\n"));
        EXPECT_NE(Errors().find(c.message, mark), std::string::npos) << Errors();
    }
}

TEST_F(SoundCommands, AmbientAndSoundEffectsPlayOnTheirChannels) {
    // bgv plays on channel 2. se_2 plays on 6 and se without a number plays on 4, each after a cut
    // of that channel. The records sit at index 2 and 0. Levels: ambient 30 % of 90 gives 27, and
    // sound 70 % of 90 gives 63.
    ASSERT_TRUE(Run(u"*MAIN\n#bgv(\"sea\", 500)\n#se_2(\"door\")\n#se(\"door\", 0, 3, 100)\n"))
        << Errors();
    EXPECT_EQ(sound.calls,
              (Calls{"play 2 sounds/bgvs/sea.wav loop=-1 start=0 fade=500 vol=" + Volume(27) +
                         " pan=0 looppos=0",
                     "cut 6",
                     "play 6 sounds/se/door.ogg loop=0 start=0 fade=0 vol=" + Volume(63) +
                         " pan=0 looppos=0",
                     "cut 4",
                     "play 4 sounds/se/door.ogg loop=2 start=0 fade=0 vol=" + Volume(63) +
                         " pan=0 looppos=100"}));
    EXPECT_EQ(userData.m_AmbientRecord.m_FileName, u"sounds/bgvs/sea.wav");
    EXPECT_EQ(userData.m_SoundEffectRecords[2].m_Loop, 1);
    EXPECT_EQ(userData.m_SoundEffectRecords[0].m_Loop, 3);

    sound.calls.clear();
    // se_2 with an empty name stops channel 6 with the given fade 300. bgv() stops channel 2 with
    // no fade, and both records are cleared.
    ASSERT_TRUE(Run(u"*MAIN\n#se_2(\"\", 300)\n#bgv()\n")) << Errors();
    EXPECT_EQ(sound.calls, (Calls{"stop 6 fade=300", "stop 2 fade=0"}));
    EXPECT_EQ(userData.m_SoundEffectRecords[2], GxSoundRecord{});
    EXPECT_EQ(userData.m_AmbientRecord, GxSoundRecord{});
}

TEST_F(SoundCommands, VoicesAreFoundInTheFoldersOfRowsOneToSeventyNine) {
    // vo_3 plays on channel 11 and vo on 8, recording character numbers 1 (alice) and 5 (carol).
    // vo_1 with z1 makes no call and leaves record 1 empty, even though voices/zero/z1.ogg is in
    // the file list.
    ASSERT_TRUE(Run(u"*MAIN\n#vo_3(\"a1\")\n#vo(\"c1\")\n#vo_1(\"z1\")\n")) << Errors();
    // alice: voice volume 3 at 50 %, voice master 80 %, master 90 %: level 36.
    // carol's VoiceVolumeID 40 is outside the 32 volumes: master levels only, 72.
    EXPECT_EQ(sound.calls,
              (Calls{"cut 11",
                     "play 11 voices/alice/a1.ogg loop=0 start=0 fade=0 vol=" + Volume(36) +
                         " pan=0 looppos=0",
                     "cut 8",
                     "play 8 voices/carol/c1.wav loop=0 start=0 fade=0 vol=" + Volume(72) +
                         " pan=0 looppos=0"}));
    EXPECT_EQ(userData.m_VoiceRecords[3].m_CharID, 1);
    EXPECT_EQ(userData.m_VoiceRecords[0].m_CharID, 5);
    EXPECT_TRUE(userData.m_VoiceRecords[1].m_FileName.empty());

    sound.calls.clear();
    ASSERT_TRUE(Run(u"*MAIN\n#vo_3()\n")) << Errors();
    EXPECT_EQ(sound.calls, (Calls{"stop 11 fade=0"}));
    EXPECT_TRUE(userData.m_VoiceRecords[3].m_FileName.empty());
}

// FindVoiceFile tries alice's folder with the name as given, then with .ogg, then with .wav. On a
// find it returns 1 and rewrites the name to the found path; on none it returns 0 and leaves the
// name alone. x exists bare, so the bare name wins over x.ogg; y has both, so .ogg wins over .wav.
TEST(VoiceLookUp, TheNameItselfThenOggThenWav) {
    GxDatabase database;
    cmdtest::LoadCharacters(database);
    std::set<std::u16string> files = {u"voices/alice/x", u"voices/alice/x.ogg",
                                      u"voices/alice/y.wav", u"voices/alice/y.ogg"};
    GxCommandContext context;
    context.database = &database;
    context.fileExists = [&](std::u16string_view path) {
        return files.count(std::u16string(path)) != 0;
    };
    std::u16string x = u"x", y = u"y", z = u"z";
    EXPECT_EQ(gx::FindVoiceFile(context, x), 1);
    EXPECT_EQ(x, u"voices/alice/x");
    EXPECT_EQ(gx::FindVoiceFile(context, y), 1);
    EXPECT_EQ(y, u"voices/alice/y.ogg");
    EXPECT_EQ(gx::FindVoiceFile(context, z), 0);
    EXPECT_EQ(z, u"z");
}

// A sound level of 150 comes back as attenuation 0, and a voice level of -20 as the silent
// attenuation. Character numbers -1, 80 and 100000 all give 0.
TEST(GameSound, LevelsAndCharacterNumbersOutsideTheirRangesAreHeldToThem) {
    GxDatabase database;
    cmdtest::LoadCharacters(database);
    GxUserConfig config;
    config.m_Volume_Sound = 150;
    config.m_Volume_Voice[3] = -20;
    GxCommandContext context;
    context.database = &database;
    context.config = &config;
    GxGameState state;
    GxGameSound sound(context, state);
    EXPECT_EQ(sound.GetSoundEffectVolume(), 0);
    EXPECT_EQ(sound.GetVoiceVolume(1), gx::kSilentAttenuation);
    for (GxS32 character : {-1, 80, 100000})
        EXPECT_EQ(sound.GetVoiceVolume(character), 0) << character;

    // The output is attached only after the volume checks; the volume queries made no call on it.
    cmdtest::FakeSoundOut out;
    context.sound = &out;
    // Character 0 is kept as given in voice record 0. The SE on channel 9 and StopVoice(-1) reach
    // the output not at all.
    sound.PlayVoice(u"v.ogg", 0, 4000);
    EXPECT_EQ(state.m_VoiceRecords[0].m_CharID, 0);
    sound.PlaySE(u"s.ogg", 9, 1, 0, 0, 0);
    sound.StopVoice(-1);
    EXPECT_EQ(out.calls.size(), 2u);  // the voice: cut and play; nothing for bad channels
}

}  // namespace
