// Saved games: the whole stream in both forms, the sounds, and loads of damaged saves, which
// must leave the running game exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/gx_string.h"
#include "content/gx_content_text_writer.h"
#include "save/gx_save_file.h"
#include "save/gx_save_scene_block.h"
#include "save/gx_save_sound_host.h"
#include "save/gx_user_data.h"
#include "script/gx_rill_worker_ex.h"
#include "script/rill_run_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// The globals cover each storage class, so a save shows which ones it keeps. SUB returns the array
// size 3 joined with element 1, "two", and sets $gi, $ei and $si to 1, 2 and 3. A finished run
// therefore prints "back 1.250000 3two 123".
const char16_t kProgram[] =
    u"GLOBAL PERMAN $gp = 0\n"
    u"GLOBAL INGAME $gi = 0\n"
    u"GLOBAL NOSAVE $gn = 0\n"
    u"EXTERN INGAME $ei = 0\n"
    u"STATIC INGAME $si = 0\n"
    u"*MAIN\n"
    u"LOCAL $f = 1.25\n"
    u"#call(\"SUB\", ARRAY(1, \"two\", NULL))\n"
    u"#print(\"back \" : $f : \" \" : result() : \" \" : $gi : $ei : $si)\n"
    u"#stop()\n"
    u"*SUB\n"
    u"LOCAL $m = arraysize($_) : $_[1]\n"
    u"$gi = 1\n"
    u"$ei = 2\n"
    u"$si = 3\n"
    u"sub line\n"
    u"#return($m)\n";

// A scene of two layers, each a name and a position, in a list of its own.
class FakeScene final : public GxSaveSceneBlock {
public:
    // Defaulted equality lets a test compare whole layer lists after a load.
    struct Layer {
        std::u16string name;
        GxS32 x = 0;
        bool operator==(const Layer&) const = default;
    };
    // Holds what was read apart from the live layers, so a failed read leaves the scene untouched
    // until RestoreSceneBlock runs.
    struct Read final : GxSceneBlockState {
        std::vector<Layer> layers;
    };

    bool WriteSceneBlock(GxContentWriterBase& writer) override {
        // failWrite lets a test make a save fail part way through.
        if (failWrite)
            return false;
        writer.WriteListBegin("m_Layers", "", static_cast<GxU32>(layers.size()));
        for (const Layer& layer : layers) {
            writer.WriteValue("m_Name", layer.name);
            writer.WriteValue("m_X", layer.x);
        }
        writer.WriteListEnd();
        // Success means the writer recorded no error in any of the calls above.
        return writer.GetErrorCount() == 0;
    }
    std::unique_ptr<GxSceneBlockState> ReadSceneBlock(GxContentReaderBase& reader) override {
        auto read = std::make_unique<Read>();
        GxU32 count = 0;
        // A count over 16 is refused before the loop, so a damaged count cannot make it read or
        // grow the list without bound.
        if (!reader.ReadListBegin("m_Layers", &count) || count > 16)
            return nullptr;
        for (GxU32 i = 0; i < count; ++i) {
            Layer layer;
            layer.name = reader.ReadWString("m_Name");
            layer.x = reader.ReadS32("m_X");
            read->layers.push_back(layer);
        }
        // A failed field read shows up in the reader's error count, and the layers gathered so far
        // are then dropped along with read.
        if (!reader.ReadListEnd() || reader.GetErrorCount() != 0)
            return nullptr;
        return read;
    }
    void RestoreSceneBlock(std::unique_ptr<GxSceneBlockState> state) override {
        // The cast to Read relies on the state having come from ReadSceneBlock above.
        layers = static_cast<Read&>(*state).layers;
    }

    std::vector<Layer> layers;
    bool failWrite = false;
};

// Streams that play, and every call made.
class FakeSound final : public GxSaveSoundHost {
public:
    // A channel counts as playing only while it is in the set; Play adds it and StopAllForLoad
    // empties the set.
    bool IsStreamPlaying(int channel) override { return playing.count(channel) != 0; }
    void StopAllForLoad() override {
        calls.push_back("stop");
        playing.clear();
    }
    void PlayMusic(const GxSoundRecord& r, GxS32 fade) override { Play("music", 0, r, fade); }
    void PlayAmbient(const GxSoundRecord& r, GxS32 fade) override { Play("ambient", 2, r, fade); }
    // Effect n uses channel 4 + n, after music on 0 and ambient on 2, so effect 1 is channel 5.
    void PlaySoundEffect(int n, const GxSoundRecord& r, GxS32 fade) override {
        Play("se" + std::to_string(n), 4 + n, r, fade);
    }

    std::set<int> playing;
    std::vector<std::string> calls;

private:
    void Play(const std::string& what, int channel, const GxSoundRecord& r, GxS32 fade) {
        // Each call becomes one line, e.g. "se1 se/door.wav loop 1 from 30 loop at 0 fade 0", so a
        // test can compare the exact sequence of calls.
        calls.push_back(what + " " + gx::Utf16ToUtf8(r.m_FileName) + " loop " +
                        std::to_string(r.m_Loop) + " from " + std::to_string(r.m_StartSeekPosTime) +
                        " loop at " + std::to_string(r.m_LoopPosTime) + " fade " +
                        std::to_string(fade));
        playing.insert(channel);
    }
};

// Only the second varies, so two saves' stamps differ in one field and WithTime can swap one for
// the other.
gx::GxCalendarTime Time(int second) {
    gx::GxCalendarTime time;
    time.year = 2026;
    time.month = 12;
    time.day = 13;
    time.hour = 1;
    time.minute = 2;
    time.second = second;
    return time;
}

// One running game: the script, the scene, the sounds and the game state over them.
struct Game {
    // Members are built in declaration order, and the scenario, builtins and worker take the
    // program's output and engine, so program must stay first.
    gxtest::RillProgram program{kProgram};
    RillRunScenario scenario{program.out};
    RillRunBuiltins builtins{program.out, false};
    GxRillWorkerEx worker{&program.engine, &scenario};
    FakeScene scene;
    FakeSound sound;
    GxUserData data;
    int second = 0;

    // choiceCount sizes the choice list; the damaged-save test builds a wider game to write a list
    // too long for a default one.
    explicit Game(GxS32 choiceCount = GxUserData::kDefaultChoiceCount) : data(choiceCount) {
        program.engine.InitializeExtern();
        worker.Initialize();
        data.SetScript(&program.engine, &worker);
        data.SetScene(&scene);
        data.SetSound(&sound);
        // The lambda reads second at each call, so a test can change it between saves.
        data.SetTimeSource([this] { return Time(second); });
    }

    // Runs the script into the middle of its call and fills every part of the state.
    void Play() {
        worker.ClearAndJump(u"MAIN");
        // At most six steps; if the script stops earlier, Step returns false and the loop ends.
        for (int i = 0; i < 6 && worker.Step(&builtins); ++i) {
        }
        data.m_GameDataTitle = u"第一章「出会い」";
        data.m_RestoreSequence = u"SeqAvgMain";
        data.m_RestoreSubParam = u"sub\tparam";
        data.m_GameDataOption.bits = 0xA5u;
        data.m_IsSelecting = true;
        data.m_LastSelectNum = 2;
        data.m_CancelSelectNum = 3;
        data.m_SelectHash = u"main.txt:12";
        data.m_SelectMenuItemList[1] = {u"右へ", u"*RIGHT", true, true, true, false};
        // This text holds double quotes, which both save forms must carry through unchanged.
        data.m_SelectMenuItemList[2] = {u"左へ \"quoted\"", u"*LEFT", false, true, false, true};
        data.m_Hold_WaitClick = 1;
        data.m_Hold_WaitTime = 2;
        data.m_Hold_WaitTime_TimeLeft = 1500;
        data.m_Hold_EndOfMovie = 4;
        data.m_Hold_EndOfLayerActionAll = 5;
        data.m_Hold_EndOfLayerActionSeparate = 6;
        data.m_Hold_EndOfLayerActionSeparate_LayerName = u"$CHAR:SeqAvgMain";
        data.m_Hold_EndOfBGM = 7;
        data.m_Hold_EndOfBGV = 8;
        data.m_Hold_EndOfSE = 9;
        data.m_Hold_EndOfVoice = 10;
        data.m_NameIdentifyMode = 3;
        data.m_IgnoreKinsoku = true;
        data.m_LastDialogResult = -1;
        data.m_HideWindowByCommandFlag = true;
        data.m_VoiceRecords[1] = {u"voice/k001.ogg", 1, 0, 0, 0, 12};
        data.AddMessageLog(u"", u"narration\nline", false, true);
        data.AddMessageLog(u"香織", u"「こんにちは」", true, false);
        data.m_MusicRecord = {u"bgm/theme.ogg", 0, 1200, 3400, 500, 0};
        data.m_AmbientRecord = {u"bgv/rain.ogg", 2, 10, 20, 2000, 0};
        data.m_SoundEffectRecords[1] = {u"se/door.wav", 1, 30, 0, 0, 0};
        // Channel 5 is effect 1 under FakeSound's numbering, while the ambient channel 2 is
        // absent, so the ambient stream counts as stopped when saving.
        sound.playing = {1, 5};
        scene.layers = {{u"$BGLAYER:SeqAvgMain", 10}, {u"$EVLAYER:SeqAvgMain", -20}};
    }

    // Everything that a load may change, as text.
    std::string Snapshot() {
        // Covers the state values, sound records, extern and worker variables of every class, the
        // worker's execution state and the scene, then appends the sound calls and the replay
        // flag.
        GxMemoryOutputStream bytes;
        GxContentTextWriter writer(&bytes);
        gx::WriteGameStateValues(writer, data);
        gx::WriteSoundRecords(writer, data);
        program.engine.WriteExtern(writer, RILLCLASS_ALL);
        worker.WriteVariables(writer, RILLCLASS_ALL);
        worker.WriteState(writer);
        scene.WriteSceneBlock(writer);
        std::string out(bytes.GetBytes().begin(), bytes.GetBytes().end());
        for (const std::string& call : sound.calls)
            out += call + "\n";
        out += data.IsReplayMode() ? "replay\n" : "";
        return out;
    }

    // Runs the script to its end and returns what it printed after the call.
    std::string Finish() {
        // Step returns false once the script stops; on a finished worker the loop ends at once, so
        // a second Finish returns the same text.
        while (worker.Step(&builtins)) {
        }
        const std::string out = program.Out();
        const std::size_t back = out.find("back");
        // Without "back" the whole output is returned, so a failing comparison shows what was
        // printed.
        return back == std::string::npos ? out : out.substr(back);
    }
};

// The game state and its sound records, value by value.
std::string StateText(const GxGameState& state) {
    GxMemoryOutputStream bytes;
    GxContentTextWriter writer(&bytes);
    gx::WriteGameStateValues(writer, state);
    gx::WriteSoundRecords(writer, state);
    return std::string(bytes.GetBytes().begin(), bytes.GetBytes().end());
}

std::u16string SavePath(const gxtest::TempDir& dir, const char16_t* name = u"gamedata001.gd") {
    return dir.U16() + u"/" + name;
}

// The saved bytes with the time stamp of second `from` turned into that of `to`.
std::string WithTime(std::string bytes, int from, int to) {
    const std::string a = gx::Utf16ToUtf8(gx::FormatSaveTime(Time(from)));
    const std::string b = gx::Utf16ToUtf8(gx::FormatSaveTime(Time(to)));
    const std::size_t at = bytes.find(a);
    // If the stamp for from is not found, the bytes come back unchanged and the caller's
    // comparison fails.
    if (at != std::string::npos)
        bytes.replace(at, a.size(), b);
    return bytes;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A pattern that no longer occurs fails the test here, rather than letting an undamaged file
    // pass as a damaged one.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(GameSave, LoadRestoresTheWholeGameInBothForms) {
    // Binary first, then text, each with a fresh directory and a fresh pair of games.
    for (bool binary : {true, false}) {
        gxtest::TempDir dir;
        Game saved;
        ASSERT_EQ(saved.program.compileErrors, "");
        saved.Play();
        ASSERT_TRUE(saved.data.Save(SavePath(dir), binary));

        Game loaded;
        // Streams on channels 0 and 8 play before the load; the expected calls begin with stop,
        // which clears them.
        loaded.sound.playing = {0, 8};
        ASSERT_TRUE(loaded.data.Load(SavePath(dir), true)) << binary;
        EXPECT_EQ(StateText(loaded.data), StateText(saved.data));
        EXPECT_EQ(loaded.scene.layers, saved.scene.layers);
        // The music fades in over a second and the effect starts at once, both from their
        // recorded start; the ambient stream had stopped, so its record was emptied on saving.
        EXPECT_EQ(loaded.sound.calls,
                  (std::vector<std::string>{
                      "stop", "music bgm/theme.ogg loop 0 from 1200 loop at 3400 fade 1000",
                      "se1 se/door.wav loop 1 from 30 loop at 0 fade 0"}));
        // The script resumes inside its call with the saved in-game values.
        EXPECT_EQ(loaded.Finish(), saved.Finish()) << binary;
        // The worker is already done here, so this call rereads the same output.
        EXPECT_EQ(loaded.Finish(), "back 1.250000 3two 123\n");
    }
}

TEST(GameSave, SaveLoadSaveDiffersOnlyInTheTimeStamp) {
    for (bool binary : {true, false}) {
        gxtest::TempDir dir;
        Game first;
        first.Play();
        // Different seconds make the two files differ; turning 2 back into 1 in b must give
        // exactly a.
        first.second = 1;
        ASSERT_TRUE(first.data.Save(SavePath(dir, u"a.gd"), binary));

        Game second;
        ASSERT_TRUE(second.data.Load(SavePath(dir, u"a.gd"), true));
        second.second = 2;
        ASSERT_TRUE(second.data.Save(SavePath(dir, u"b.gd"), binary));

        const std::string a = dir.Read("a.gd");
        const std::string b = dir.Read("b.gd");
        EXPECT_NE(a, b);
        EXPECT_EQ(WithTime(b, 2, 1), a) << binary;
    }
}

TEST(GameSave, TextAndBinarySavesLoadToTheSameState) {
    gxtest::TempDir dir;
    Game game;
    game.Play();
    ASSERT_TRUE(game.data.Save(SavePath(dir, u"b.gd"), true));
    ASSERT_TRUE(game.data.Save(SavePath(dir, u"t.gd"), false));
    // rfind from position 0 can only match at the start, so this checks that the text save begins
    // with its header line.
    EXPECT_EQ(dir.Read("t.gd").rfind("TGD\t100\n", 0), 0u);

    Game fromBinary;
    Game fromText;
    ASSERT_TRUE(fromBinary.data.Load(SavePath(dir, u"b.gd"), true));
    ASSERT_TRUE(fromText.data.Load(SavePath(dir, u"t.gd"), true));
    EXPECT_EQ(fromText.Snapshot(), fromBinary.Snapshot());
    // Text loaded and saved again as binary must give the very bytes of the first binary save.
    ASSERT_TRUE(fromText.data.Save(SavePath(dir, u"t2.gd"), true));
    EXPECT_EQ(dir.Read("t2.gd"), dir.Read("b.gd"));
}

TEST(GameSave, EmptyAndFullBacklogsComeBackInOrder) {
    for (int entries : {0, 100}) {
        gxtest::TempDir dir;
        Game game;
        for (int i = 0; i < entries; ++i)
            game.data.AddMessageLog(u"n", gx::ToU16(i), false, false);
        ASSERT_TRUE(game.data.Save(SavePath(dir), true));
        Game loaded;
        // This old entry must be replaced by the loaded backlog, not kept beside it.
        loaded.data.AddMessageLog(u"old", u"old", false, false);
        ASSERT_TRUE(loaded.data.Load(SavePath(dir), true));
        EXPECT_EQ(loaded.data.m_MessageLog, game.data.m_MessageLog);
    }
}

TEST(GameSave, InfoIsReadWithoutLoading) {
    gxtest::TempDir dir;
    Game game;
    game.Play();
    game.second = 9;
    ASSERT_TRUE(game.data.Save(SavePath(dir), false));
    const GxSaveInfo info = GxUserData::ReadSaveInfo(SavePath(dir));
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.m_SaveTime, u"2026/12/13 01:02:09");
    EXPECT_EQ(info.m_GameDataTitle, u"第一章「出会い」");
    EXPECT_EQ(info.m_RestoreSequence, u"SeqAvgMain");
    EXPECT_EQ(info.m_RestoreSubParam, u"sub\tparam");
    EXPECT_EQ(info.m_GameDataOption.bits, 0xA5u);

    // A damaged save is named in one line of the log; a missing one is not logged.
    dir.Write("gamedata002.gd", "BGX");
    gxtest::LogCapture log;
    EXPECT_FALSE(GxUserData::ReadSaveInfo(SavePath(dir, u"gamedata002.gd")).valid);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(SavePath(dir, u"gamedata002.gd")), std::u16string::npos);
    EXPECT_FALSE(GxUserData::ReadSaveInfo(SavePath(dir, u"gamedata003.gd")).valid);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(GameSave, LoadWithoutSceneReadsOnlyTheGameState) {
    gxtest::TempDir dir;
    Game saved;
    saved.Play();
    ASSERT_TRUE(saved.data.Save(SavePath(dir), true));
    Game loaded;
    loaded.data.m_MusicRecord.m_FileName = u"bgm/now.ogg";
    const std::string before = loaded.Snapshot();
    // Passing false skips the scene and sounds: the title loads, the music record set above stays,
    // and no layers or sound calls appear, yet the snapshot changes because the state values do.
    ASSERT_TRUE(loaded.data.Load(SavePath(dir), false));
    EXPECT_EQ(loaded.data.m_GameDataTitle, saved.data.m_GameDataTitle);
    EXPECT_EQ(loaded.data.m_MusicRecord.m_FileName, u"bgm/now.ogg");
    EXPECT_TRUE(loaded.scene.layers.empty());
    EXPECT_TRUE(loaded.sound.calls.empty());
    EXPECT_NE(loaded.Snapshot(), before);
}

// Every damaged save is refused before anything changes: the state, the script, the scene and
// the sounds of the running game stay exactly as they were.
TEST(GameSave, DamagedSavesLeaveTheRunningGameAsItWas) {
    gxtest::TempDir dir;
    Game saver;
    saver.Play();
    ASSERT_TRUE(saver.data.Save(SavePath(dir, u"t.gd"), false));
    ASSERT_TRUE(saver.data.Save(SavePath(dir, u"b.gd"), true));
    const std::string text = dir.Read("t.gd");
    const std::string binary = dir.Read("b.gd");
    // Two more choices than the default give a save that a default-sized game must refuse.
    Game wider(GxUserData::kDefaultChoiceCount + 2);
    ASSERT_TRUE(wider.data.Save(SavePath(dir, u"w.gd"), true));

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a choice list longer than this game's", dir.Read("w.gd")},
        {"a backlog count far beyond its entries",
         Replace(text, "20\tGxMessageLogElement\t\t2\t{",
                 "20\tGxMessageLogElement\t\t4000000000\t{")},
        {"a backlog voice of no character",
         Replace(text, "05\tm_VoiceCharID\t12", "05\tm_VoiceCharID\t500")},
        {"a voice record of no character", Replace(text, "05\tm_CharID\t12", "05\tm_CharID\t-1")},
        {"a damaged value in the sound block",
         Replace(text, "06\tm_StartSeekPosTime\t1200", "05\tm_StartSeekPosTime\t1200")},
        {"a damaged value in the scene block", Replace(text, "05\tm_X\t-20", "0b\tm_X\t1")},
        {"a damaged value in the script block", Replace(text, "ExecStack", "ExecStock")},
        {"a binary save whose first byte is T", "T" + binary.substr(1)},
        {"a text file with the binary header", Replace(text, "TGD", "BGD")},
        {"an empty file", ""},
    };

    Game running;
    running.Play();
    // Replay mode adds a line to the snapshot, so a failed load that reset it would be caught too.
    running.data.SetReplayMode(true);
    const std::string before = running.Snapshot();
    for (const auto& c : cases) {
        dir.Write("damaged.gd", c.bytes);
        gxtest::LogCapture log;
        EXPECT_FALSE(running.data.Load(SavePath(dir, u"damaged.gd"), true)) << c.what;
        // One line, and it names the file.
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find(SavePath(dir, u"damaged.gd")), std::u16string::npos)
            << c.what << ": " << gx::Utf16ToUtf8(log.lines[0]);
        EXPECT_EQ(running.Snapshot(), before) << c.what;
    }

    // Every cut of the binary save, too.
    for (std::size_t size = 0; size < binary.size(); size += 7) {
        GxBinBuffer buffer(static_cast<std::uint32_t>(size));
        std::copy(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(size),
                  buffer.GetData());
        gxtest::LogCapture log;
        // The name is given only for the log line checked below.
        EXPECT_FALSE(running.data.LoadFromBuffer(buffer, true, u"cut.gd")) << size;
        ASSERT_EQ(log.lines.size(), 1u) << size;
        EXPECT_NE(log.lines[0].find(u"cut.gd"), std::u16string::npos) << size;
        // ASSERT stops at the first changed snapshot, since every later cut would then start from
        // a different state.
        ASSERT_EQ(running.Snapshot(), before) << size;
    }
}

TEST(GameSave, AFailedSaveKeepsThePreviousFileWhole) {
    gxtest::TempDir dir;
    Game game;
    game.Play();
    ASSERT_TRUE(game.data.Save(SavePath(dir), true));
    const std::string previous = dir.Read("gamedata001.gd");

    game.data.m_GameDataTitle = u"later";
    // The scene write fails part way, after the title changed, so this save cannot complete.
    game.scene.failWrite = true;
    gxtest::LogCapture log;
    EXPECT_FALSE(game.data.Save(SavePath(dir), true));
    EXPECT_EQ(dir.Read("gamedata001.gd"), previous);
    // A directory that does not exist makes the save fail as well.
    EXPECT_FALSE(game.data.Save(dir.U16() + u"/missing/gamedata002.gd", true));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // Only the first file is left: neither failed save left a partial or extra file behind.
    EXPECT_EQ(names, std::vector<std::string>{"gamedata001.gd"});
}
