/*
 * Tests the `GxSoundManager` singleton over a `GxAudioOutputMemory` with a hand-driven clock. It
 * also covers volume levels, the sound cache, pack archives, and the SDL device and recording
 * output reached through the `gx::` functions. The fixture installs the clock and initializes the
 * manager before each test, then shuts down and clears the clock after. `AdvanceMs` moves the
 * clock and then calls `Service`, so fades and ends are only noticed at a `Service`. `Render`
 * pulls frames from the memory output and returns just those frames. The sound files are made once
 * per suite with sox, oggenc and ffmpeg.
 */
#include "sound/gx_sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/gx_string.h"
#include "file/gx_file.h"
#include "platform/gx_clock.h"
#include "sound/gx_audio_output_recorder.h"
#include "sound/gx_sound_volume.h"
#include "sound/sound_test_support.h"
#include "support/temp_dir.h"

namespace {

// A manager over a memory output with a hand-driven clock, and a few sounds.
class SoundManagerTest : public ::testing::Test {
protected:
    // The files are made once and shared by every fixture test. The folder lives on the heap
    // because it must outlast each test and is deleted only in `TearDownTestSuite`.
    static void SetUpTestSuite() {
        s_Dir = new gxtest::TempDir();
        const std::string d = s_Dir->Str() + "/";
        ASSERT_TRUE(
            gxtest::Run("sox -n -r 44100 -c 2 -b 16 " + d + "tone.wav synth 3 sine 441 vol 0.5"));
        ASSERT_TRUE(gxtest::Run("sox -n -r 22050 -c 1 -b 16 " + d +
                                "short.wav synth 0.2 sine 441 vol 0.5"));
        ASSERT_TRUE(gxtest::Run("oggenc -Q -q 2 -o " + d + "tone.ogg " + d + "tone.wav"));
        ASSERT_TRUE(gxtest::Run("ffmpeg -v error -y -i " + d + "short.wav -c:a adpcm_ima_wav " + d +
                                "click.wav"));
    }
    static void TearDownTestSuite() {
        delete s_Dir;
        s_Dir = nullptr;
    }
    void SetUp() override {
        // The clock is installed before `InitializeWithOutput` and cleared only after `Shutdown`,
        // so the manager sees the manual clock for its whole life.
        gx::SetClock(&m_Clock);
        auto output = std::make_unique<GxAudioOutputMemory>();
        // The raw pointer is taken before the move. It stays usable while the manager owns the
        // output, that is, until `Shutdown` in `TearDown`.
        m_Output = output.get();
        ASSERT_TRUE(Manager().InitializeWithOutput(std::move(output)));
    }
    void TearDown() override {
        Manager().Shutdown();
        gx::SetClock(nullptr);
    }
    static GxSoundManager& Manager() { return GxSoundManager::Get(); }
    static std::u16string Path(const std::string& name) {
        return gxtest::U16(s_Dir->Str() + "/" + name);
    }
    void AdvanceMs(GxU64 ms) {
        // `Advance` takes microseconds, hence `ms * 1000`.
        m_Clock.Advance(ms * 1000);
        Manager().Service();
    }
    const std::vector<GxS16>& Render(GxU32 frames) {
        // Clearing first makes the returned vector hold only this call's frames. The reference is
        // only meaningful until the next `Render`.
        m_Output->ClearCaptured();
        m_Output->Render(frames);
        return m_Output->GetCaptured();
    }

    static gxtest::TempDir* s_Dir;
    GxManualClock m_Clock;
    GxAudioOutputMemory* m_Output = nullptr;
};
gxtest::TempDir* SoundManagerTest::s_Dir = nullptr;

// The table shows levels above 100 clamping to 0 and levels below 0 clamping to -9600, the same as
// level 0. For example, 50 gives -1440.
TEST(SoundVolume, LevelsFollowTheFourthRootRule) {
    const std::pair<GxS32, GxS32> table[] = {{100, 0},    {80, -480},  {50, -1440}, {29, -2496},
                                             {25, -2784}, {10, -4128}, {1, -6528},  {0, -9600},
                                             {150, 0},    {-5, -9600}};
    for (auto [level, volume] : table)
        EXPECT_EQ(gx::SoundLevelToVolume(level), volume) << level;
}

TEST_F(SoundManagerTest, FadeInFollowsItsLineInTheRenderedSound) {
    // The checks below trace a line from -6400 at 0 ms to the target -1000 at 1000 ms: volume =
    // -6400 + 5400 × ms / 1000. At 500 ms that is -3700. At 1200 ms the fade is over and the
    // volume stays at -1000.
    ASSERT_TRUE(Manager().PlayStream(4, Path("tone.wav"), -1, 0, 1000, -1000, 0, 0));
    GxSoundPlayerStream* player = Manager().GetStreamPlayer(4);
    // A sine with peak 16384 has an RMS of 16384/√2 ≈ 11,585. The measured dB is compared with
    // volume/100, so volumes are in hundredths of a decibel.
    const double fullRms = 16384 / std::sqrt(2.0);  // sox "vol 0.5" of full scale
    for (GxU64 at : {0, 250, 500, 750, 1000, 1200}) {
        // Steps of 250 ms reach 1000, and a last step of 200 ms reaches 1200.
        if (at)
            AdvanceMs(at == 1200 ? 200 : 250);
        const GxS32 expected = at >= 1000 ? -1000 : GxS32(-6400 + 5400 * GxS64(at) / 1000);
        EXPECT_EQ(player->GetVolume(), expected) << at;
        EXPECT_EQ(player->GetFadeState(), at >= 1000 ? SOUND_FADE_NONE : SOUND_FADE_IN) << at;
        const auto& out = Render(4410);
        const double db = 20 * std::log10(gxtest::Rms(out, 0, 0, 4410) / fullRms);
        EXPECT_NEAR(db, expected / 100.0, 0.1) << at;
    }
}

// Stopping with a 1000 ms fade gives -3200 halfway, which matches a line from 0 down to -6400; the
// stream ends at 1000 ms. Streams 6 and 7 show that a fade never raises a volume that already
// starts at -9600.
TEST_F(SoundManagerTest, FadeOutStopsAndNeverRisesFromBelowItsSilence) {
    ASSERT_TRUE(Manager().PlayStream(5, Path("tone.wav"), -1, 0, 0, 0, 0, 0));
    Manager().StopStream(5, 1000);
    AdvanceMs(500);
    EXPECT_EQ(Manager().GetStreamPlayer(5)->GetVolume(), -3200);
    AdvanceMs(500);
    EXPECT_FALSE(Manager().IsStreamPlaying(5));

    ASSERT_TRUE(Manager().PlayStream(6, Path("tone.wav"), -1, 0, 0, -9600, 0, 0));
    Manager().StopStream(6, 1000);
    AdvanceMs(500);
    EXPECT_EQ(Manager().GetStreamPlayer(6)->GetVolume(), -9600);
    ASSERT_TRUE(Manager().PlayStream(7, Path("tone.wav"), -1, 0, 1000, -9600, 0, 0));
    AdvanceMs(1);
    EXPECT_EQ(Manager().GetStreamPlayer(7)->GetVolume(), -9600);
}

TEST_F(SoundManagerTest, SetVolumeDuringFadesMovesTheRightEnd) {
    // The player is fetched before `PlayStream`, and the same pointer is used afterwards.
    GxSoundPlayerStream* player = Manager().GetStreamPlayer(8);
    ASSERT_TRUE(Manager().PlayStream(8, Path("tone.wav"), -1, 0, 1000, 0, 0, 0));
    // Setting the volume during a fade moves only its end. The line now runs from -6400 to -2000,
    // giving -6400 + 4400 × 0.5 = -4200 at 500 ms. `FinishFade` jumps straight to -2000 and the
    // stream keeps playing.
    Manager().SetStreamVolume(8, -2000);
    EXPECT_EQ(player->GetTargetVolume(), -2000);
    AdvanceMs(500);
    EXPECT_EQ(player->GetVolume(), -4200);
    player->FinishFade();
    EXPECT_EQ(player->GetVolume(), -2000);
    EXPECT_TRUE(player->IsPlaying());
}

// Music alternates between channels 0 and 1. Each new track fades in on the channel that is not
// current, while the current one fades out.
TEST_F(SoundManagerTest, MusicTakesTheChannelThatIsNotCurrent) {
    auto playing = [&](GxU32 channel) { return Manager().IsStreamPlaying(channel); };
    auto fade = [&](GxU32 channel) { return Manager().GetStreamPlayer(channel)->GetFadeState(); };
    ASSERT_TRUE(Manager().PlayMusic(Path("tone.ogg"), -1, 0, 1000, 0, 0, 0));
    EXPECT_TRUE(playing(0));
    EXPECT_FALSE(playing(1));
    EXPECT_EQ(Manager().GetCurrentMusicChannel(), 0u);

    AdvanceMs(300);
    ASSERT_TRUE(Manager().PlayMusic(Path("tone.wav"), -1, 0, 1000, 0, 0, 0));
    EXPECT_TRUE(playing(1));
    EXPECT_EQ(fade(0), SOUND_FADE_OUT);
    EXPECT_EQ(Manager().GetCurrentMusicChannel(), 1u);

    AdvanceMs(300);
    ASSERT_TRUE(Manager().PlayMusic(Path("tone.ogg"), -1, 0, 1000, 0, 0, 0));
    EXPECT_EQ(fade(0), SOUND_FADE_IN);
    EXPECT_EQ(fade(1), SOUND_FADE_OUT);
    EXPECT_EQ(Manager().GetCurrentMusicChannel(), 0u);

    // Channel 1 still fades out while 0 is current: the next track goes to 1,
    // and the current track on 0 fades out rather than being cut.
    AdvanceMs(300);
    ASSERT_TRUE(Manager().PlayMusic(Path("tone.wav"), -1, 0, 1000, 0, 0, 0));
    EXPECT_EQ(fade(1), SOUND_FADE_IN);
    EXPECT_EQ(fade(0), SOUND_FADE_OUT);
    EXPECT_TRUE(playing(0));
    EXPECT_EQ(Manager().GetCurrentMusicChannel(), 1u);

    // Stopping music fades out both channels. After 600 ms, more than the 500 ms fade, neither is
    // playing.
    Manager().StopMusic(500);
    AdvanceMs(600);
    EXPECT_FALSE(playing(0));
    EXPECT_FALSE(playing(1));
}

TEST_F(SoundManagerTest, PlayersRefuseWhatTheyCannotPlay) {
    gxtest::LogCapture log;
    // The fourth argument is a start position in milliseconds. 3000 equals the 3 s tone's length
    // and is refused, while 2999 is accepted.
    EXPECT_FALSE(Manager().PlayStream(3, Path("tone.wav"), 0, 3000, 0, 0, 0, 0));
    EXPECT_TRUE(
        log.Contains(u"GxSoundPlayerStream::PlayFromFile シーク不可能な位置が指定されました("));
    EXPECT_TRUE(Manager().PlayStream(3, Path("tone.wav"), 0, 2999, 0, 0, 0, 0));
    // The IMA ADPCM `click.wav` cannot be streamed. The log line shows the loader failure from the
    // static player's code.
    EXPECT_FALSE(
        Manager().PlayStream(3, Path("click.wav"), 0, 0, 0, 0, 0, 0));  // compressed: not streamed
    EXPECT_TRUE(log.Contains(u"GxSoundPlayerStatic::PlayFromFile ローダー作成に失敗("));
    // `tone.mp3` was never made, so it is refused. Channel 32 is refused, while channels 3 to 10
    // work in these tests.
    EXPECT_FALSE(Manager().PlayStream(3, Path("tone.mp3"), 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Manager().PlayStream(32, Path("tone.wav"), 0, 0, 0, 0, 0, 0));

    GxSoundPlayerStatic* player = Manager().GetStaticPlayer(0);
    ASSERT_TRUE(player->PlayFromFile(Path("click.wav"), 0, 0, 0, 0, 0, 0));
    // The length is in milliseconds. A start just past it is refused with the same seek message as
    // streams.
    const GxU32 length = player->GetLength();  // whole ADPCM blocks: a little over 200 ms
    EXPECT_GE(length, 200u);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->PlayFromFile(Path("click.wav"), 0, 0, length + 1, 0, 0, 0));
    EXPECT_TRUE(
        log.Contains(u"GxSoundPlayerStatic::PlayFromFile シーク不可能な位置が指定されました("));
}

// The 0.2 s sound is fully consumed by one second of rendering, but the stream only reports its
// end after `Service`.
TEST_F(SoundManagerTest, StreamedSoundEndsAndFreesItsPlayer) {
    ASSERT_TRUE(Manager().PlayStream(9, Path("short.wav"), 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(Manager().IsStreamPlaying(9));
    Render(44100);
    Manager().Service();
    EXPECT_FALSE(Manager().IsStreamPlaying(9));
}

// A second one-shot of the same file is refused at 0 ms and 3 ms after the first, and accepted at
// 4 ms. Both one-shots share one cache entry. The 20 later starts, 10 ms apart, cap the count at
// `kOneShotLimit`. A second of rendering then ends them all at the next `Service`.
TEST_F(SoundManagerTest, OneShotsPlayOnceWithinThreeMillisecondsAndAreCounted) {
    GxU32 first = 0, second = 0;
    ASSERT_TRUE(Manager().PlayOneShot(&first, Path("click.wav"), 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Manager().PlayOneShot(&second, Path("click.wav"), 0, 0, 0, 0, 0, 0));
    m_Clock.Advance(3000);
    EXPECT_FALSE(Manager().PlayOneShot(&second, Path("click.wav"), 0, 0, 0, 0, 0, 0));
    m_Clock.Advance(1000);
    ASSERT_TRUE(Manager().PlayOneShot(&second, Path("click.wav"), 0, 0, 0, 0, 0, 0));
    EXPECT_NE(first, second);
    EXPECT_EQ(Manager().GetOneShotCount(), 2u);
    EXPECT_EQ(Manager().GetCache().GetCount(), 1u);
    for (int i = 0; i < 20; ++i) {
        m_Clock.Advance(10000);
        Manager().PlayOneShot(nullptr, Path("click.wav"), 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(Manager().GetOneShotCount(), GxSoundManager::kOneShotLimit);
    Render(44100);
    Manager().Service();
    EXPECT_EQ(Manager().GetOneShotCount(), 0u);
    // The players gave their references back, so the sound can be purged.
    Manager().GetCache().Purge();
    EXPECT_EQ(Manager().GetCache().GetCount(), 0u);
}

// The byte limit allows exactly the tone plus the short sound, and the entry limit is 1024.
// Getting `short.wav` twice gives it 2 references. `click.wav` is preloaded as kept, and
// `tone.wav` as not kept.
TEST_F(SoundManagerTest, CachePurgesUnreferencedUnkeptSoundsAtItsLimits) {
    GxSoundCache& cache = Manager().GetCache();
    const GxU32 shortBytes = 4410 * 2;  // 0.2 s mono 22,050 Hz 16-bit
    const GxU32 toneBytes = 3 * 44100 * 4;
    cache.SetLimits(toneBytes + shortBytes, 1024);
    GxWavData* held = cache.Get(Path("short.wav"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetSize(), shortBytes);
    EXPECT_EQ(cache.Get(Path("short.wav")), held);
    EXPECT_EQ(held->GetRefCount(), 2);
    ASSERT_TRUE(cache.Preload(Path("click.wav"), true));
    // The decoded size of the ADPCM file is taken from the total rather than worked out, since
    // whole blocks decode to a little over 0.2 s.
    const GxU32 clickBytes = GxU32(cache.GetTotalSize()) - shortBytes;
    ASSERT_TRUE(cache.Preload(Path("tone.wav"), false));
    EXPECT_EQ(cache.GetCount(), 3u);
    EXPECT_EQ(cache.GetTotalSize(), toneBytes + shortBytes + clickBytes);

    // Over the byte limit: the unreferenced, unkept tone goes.
    ASSERT_TRUE(cache.Preload(Path("tone.ogg"), false));
    EXPECT_FALSE(cache.Contains(Path("tone.wav")));
    EXPECT_TRUE(cache.Contains(Path("short.wav")));
    EXPECT_TRUE(cache.Contains(Path("click.wav")));
    EXPECT_TRUE(cache.Contains(Path("tone.ogg")));

    // After two releases and `SetKeep(false)`, nothing is held. Preloading `tone.wav` makes four
    // entries against a limit of 3, and the purge leaves only the entry just loaded.
    cache.SetLimits(1ull << 30, 3);
    cache.Release(Path("short.wav"));
    cache.Release(Path("short.wav"));
    cache.SetKeep(Path("click.wav"), false);
    ASSERT_TRUE(cache.Preload(Path("tone.wav"), false));  // the entry limit purges
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.GetTotalSize(), toneBytes);
    EXPECT_FALSE(cache.Get(Path("missing.ogg")));
}

// A pack archive of the given entries (plain names, no scrambling).
std::string MakeArchive(const std::vector<std::pair<std::string, std::string>>& files) {
    // Writes the low `bytes` bytes of `v`, least significant first.
    auto le = [](GxU64 v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(char(v >> (8 * i)));
        return out;
    };
    std::string directory, data;
    for (const auto& [name, bytes] : files) {
        const GxU32 entrySize = GxU32(32 + name.size() + 1);
        directory += le(entrySize, 4) + le(bytes.size(), 4) + std::string(8, '\0') + le(0, 8) +
                     le(data.size(), 8) + name + '\0';
        data += bytes;
    }
    std::string header(48, '\0');
    header.replace(24, 4, le(files.size(), 4));
    header.replace(28, 4, le(directory.size(), 4));
    header.replace(40, 8, le(48 + directory.size(), 8));
    return header + directory + data;
}

TEST_F(SoundManagerTest, SoundsPlayFromPackArchives) {
    gxtest::TempDir dir;
    dir.Write(
        "sound.gxp",
        MakeArchive({{"packed/tone.ogg", gxtest::ReadFileBytes(s_Dir->Str() + "/tone.ogg")},
                     {"packed/click.wav", gxtest::ReadFileBytes(s_Dir->Str() + "/click.wav")}}));
    ASSERT_TRUE(gx::OpenPackFile(dir.U16() + u"/sound.gxp"));
    // The upper-case "TONE" still finds "packed/tone.ogg", so names in the archive are matched
    // without regard to case.
    EXPECT_TRUE(Manager().PlayStream(10, u"packed/TONE.ogg", 0, 1000, 0, 0, 0, 0));
    EXPECT_GT(gxtest::Rms(Render(4410), 0, 0, 4410), 1000.0);
    GxU32 id = 0;
    EXPECT_TRUE(Manager().PlayOneShot(&id, u"packed/click.wav", 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(Manager().GetStaticPlayer(1)->PlayFromFile(u"packed/click.wav", 0, 0, 0, 0, 0, 0));
    Manager().StopStreamNow(10);
    // Closing the archive keeps its files from being found by later tests.
    gx::CloseAllPackFiles();
}

// Skips the first two bytes and joins the rest into little-endian 16-bit units. A trailing odd
// byte is dropped.
std::u16string ReadUtf16Log(const std::string& path) {
    std::string bytes = gxtest::ReadFileBytes(path);
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(GxU8(bytes[i]) | (GxU8(bytes[i + 1]) << 8)));
    return text;
}

// With the dummy SDL driver, start-up writes the device's capabilities to `device.log`. With an
// unknown driver, start-up still succeeds and writes a single line. Time keeps passing so streams
// still end, and no error is counted.
TEST(SoundDevice, OpensTheSystemDeviceOrRunsSilentWithOneLine) {
    gxtest::TempDir dir;
    gx::SetLogPaths(dir.U16() + u"/error.log", dir.U16() + u"/debug.log",
                    dir.U16() + u"/device.log");
    gxtest::TempDir sounds;
    ASSERT_TRUE(
        gxtest::Run("sox -n -r 44100 -c 2 -b 16 " + sounds.Str() + "/t.wav synth 0.3 sine 441"));
    const std::u16string tone = sounds.U16() + u"/t.wav";

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(gx::InitializeSound(nullptr));
    EXPECT_TRUE(ReadUtf16Log(dir.Str() + "/device.log").find(u"サウンドデバイスの能力情報") !=
                std::u16string::npos);
    ASSERT_TRUE(gx::PlayStream(2, tone, 0, 0, 0, 0, 0, 0));
    gx::UpdateSound();
    gx::ShutdownSound();
    // The log is removed so that the second start-up's log is read on its own.
    std::filesystem::remove(dir.Path() / "device.log");

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const int errorsBefore = gx::GetErrorCount();
    ASSERT_TRUE(gx::InitializeSound(nullptr));
    const std::u16string log = ReadUtf16Log(dir.Str() + "/device.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), u'\n'), 1) << gx::Utf16ToUtf8(log);
    // Silent, but time passes: the sound still ends.
    GxManualClock clock;
    gx::SetClock(&clock);
    ASSERT_TRUE(gx::PlayStream(2, tone, 0, 0, 0, 0, 0, 0));
    // Up to 20 steps of 100 ms is two seconds, well past the 0.3 s tone.
    for (int i = 0; i < 20 && gx::IsStreamPlaying(2); ++i) {
        clock.Advance(100'000);
        gx::UpdateSound();
    }
    EXPECT_FALSE(gx::IsStreamPlaying(2));
    gx::ShutdownSound();
    gx::SetClock(nullptr);
    EXPECT_EQ(gx::GetErrorCount(), errorsBefore);
    // Restores the dummy driver and clears the log paths for later tests in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gx::SetLogPaths(u"", u"", u"");
}

// The recording output renders on the engine's clock and writes what played as 16-bit stereo
// WAVE when the sound shuts down: a 0.3 s tone in half a second of time, then silence.
TEST(SoundDevice, ARecordingOutputWritesWhatPlayedOnTheEngineClock) {
    gxtest::TempDir dir;
    ASSERT_TRUE(gxtest::Run("sox -n -r 44100 -c 2 -b 16 " + dir.Str() +
                            "/t.wav synth 0.3 sine 441 vol 0.5"));
    GxManualClock clock;
    gx::SetClock(&clock);
    ASSERT_TRUE(GxSoundManager::Get().InitializeWithOutput(
        std::make_unique<GxAudioOutputRecorder>(dir.U16() + u"/recorded.wav")));
    ASSERT_TRUE(gx::PlayStream(2, dir.U16() + u"/t.wav", 0, 0, 0, 0, 0, 0));
    for (int i = 0; i < 5; ++i) {
        clock.Advance(100'000);
        gx::UpdateSound();
    }
    gx::ShutdownSound();
    gx::SetClock(nullptr);

    constexpr size_t kHeader = 44, kFrames = 5 * 4410;
    const std::string wave = dir.Read("recorded.wav");
    ASSERT_EQ(wave.size(), kHeader + kFrames * 4);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wave.substr(36, 4), "data");
    // Reads the left sample of a frame as a little-endian 16-bit value at `frame × 4` past the
    // header.
    const auto left = [&wave](size_t frame) {
        const size_t at = kHeader + frame * 4;
        return static_cast<GxS16>(static_cast<GxU8>(wave[at]) | static_cast<GxU8>(wave[at + 1])
                                                                    << 8);
    };
    int loud = 0, heard = 0;
    for (size_t frame = 0; frame < 13000; ++frame)
        loud += std::abs(left(frame)) > 1000 ? 1 : 0;
    for (size_t frame = 14000; frame < kFrames; ++frame)
        heard += left(frame) != 0 ? 1 : 0;
    EXPECT_GT(loud, 6000) << "the tone";
    EXPECT_EQ(heard, 0) << "silence after it";
}

}  // namespace
