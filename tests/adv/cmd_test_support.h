/*
 * Shared fixtures for the adventure-command tests: a scene, a sound output and dialogs that record
 * each request as counters and strings, loaders for the character and gallery tables, and a
 * ScenarioTest base that wires them all into one GxCommandContext. Run compiles a script, passes
 * the model through the content writer and reader into the engine, then steps a new worker from
 * the MAIN label through a dispatcher built over that context. Tests then read the recorded
 * vectors, the layers and the user data. The scene, sound, dialogs and tables are fixture members,
 * so they persist across several Run calls in one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adv/gx_cmd_dispatcher.h"
#include "adv/gx_cmd_sound_out.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_task_layer.h"
#include "base/gx_string.h"
#include "db/gx_db_tables.h"
#include "rill_compiler.h"
#include "rill_runner.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "script/fake_content.h"
#include "script/gx_rill_worker_ex.h"

namespace cmdtest {

// A scene of plain layers that records what the commands ask of the sequence. The stand
// "ghost" has no character row.
class FakeStage : public GxCommandStage {
public:
    // Stands are created once per fixture and kept in a map, so GetStandLayers returns them in the
    // map's key order.
    FakeStage() {
        for (const char16_t* name : {u"alice", u"bob", u"ghost"})
            m_Stands[name] = std::make_unique<GxTaskLayer>(nullptr);
    }

    GxTaskLayer* GetVisualLayer() override { return &visual; }
    GxTaskLayer* GetBackgroundLayer() override { return &background; }
    GxTaskLayer* GetBackgroundThumbnailLayer() override { return &thumbnail; }
    GxTaskLayer* GetMovieLayer() override { return &movie; }
    GxTaskLayer* GetFlashLayer() override { return &flash; }
    // Null for any name other than the three stands is how a command sees an unknown stand.
    GxTaskLayer* FindStandLayer(const GxString& name) override {
        auto it = m_Stands.find(name);
        return it == m_Stands.end() ? nullptr : it->second.get();
    }
    std::vector<GxTaskLayer*> GetStandLayers() override {
        std::vector<GxTaskLayer*> stands;
        for (auto& [name, layer] : m_Stands)
            stands.push_back(layer.get());
        return stands;
    }
    // Resolves the five fixed task names of the main sequence to this scene's own layers; the
    // match is exact, so any other suffix falls through.
    GxTaskLayer* FindLayer(const GxString& name) override {
        const std::pair<const char16_t*, GxTaskLayer*> named[] = {
            {u"$VISUAL:SeqAvgMain", &visual},
            {u"$BGLAYER:SeqAvgMain", &background},
            {u"$BGWLAYER:SeqAvgMain", &thumbnail},
            {u"$MOVIELAYER:SeqAvgMain", &movie},
            {u"$GLOBALFLASH:SeqAvgMain", &flash}};
        for (const auto& [taskName, layer] : named) {
            if (name == taskName)
                return layer;
        }
        // A name starting with $ that is not one of the five gives null instead of a stand lookup,
        // so a stand is never reached through a task-style name.
        return name.starts_with(u'$') ? nullptr : FindStandLayer(name);
    }
    // Test access to a stand; at() throws std::out_of_range for a name that is not one of the
    // three.
    GxTaskLayer& Stand(const GxString& name) { return *m_Stands.at(name); }

    // Requests are recorded, not performed: counters for captures and selects, one formatted
    // string per call in the vectors below, with each bool written as 0 or 1 by std::to_string.
    void CaptureScreen() override { ++captures; }
    void StartBGTransition(const GxString& file, const GxString& rule, GxS32 time,
                           bool hideStands) override {
        // For file bg01, rule r, time 500 and hideStands true the entry reads "bg01 rule=r
        // time=500 hide=1".
        transitions.push_back(gx::Utf16ToUtf8(file) + " rule=" + gx::Utf16ToUtf8(rule) + " time=" +
                              std::to_string(time) + " hide=" + std::to_string(hideStands));
    }
    void ScreenFadeIn(GxS32 time) override { fades.push_back("in " + std::to_string(time)); }
    void ScreenFadeOut(GxS32 time) override { fades.push_back("out " + std::to_string(time)); }
    void ShowMessage(const GxString& text, bool readed, bool ignoreKinsoku,
                     bool disableAutoNewline) override {
        messages.push_back(gx::Utf16ToUtf8(text) + " read=" + std::to_string(readed) +
                           " kinsoku=" + std::to_string(ignoreKinsoku) +
                           " noauto=" + std::to_string(disableAutoNewline));
    }
    // ClearMessageAndName, SetName and ClearName share the names vector, so tests can check their
    // relative order.
    void ClearMessageAndName() override { names.push_back("clear all"); }
    void SetName(const GxString& name, GxS32 mode) override {
        names.push_back(gx::Utf16ToUtf8(name) + "/" + std::to_string(mode));
    }
    void ClearName() override { names.push_back("clear"); }
    void ShowSelect() override { ++selects; }

    // The fixed layers handed out by FindLayer and the Get*Layer overrides; public so tests can
    // preload or inspect them.
    GxTaskLayer visual{nullptr};
    GxTaskLayer background{nullptr};
    GxTaskLayer thumbnail{nullptr};
    GxTaskLayer movie{nullptr};
    GxTaskLayer flash{nullptr};
    int captures = 0;
    int selects = 0;
    std::vector<std::string> transitions;
    std::vector<std::string> fades;
    std::vector<std::string> messages;
    std::vector<std::string> names;

private:
    std::map<GxString, std::unique_ptr<GxTaskLayer>> m_Stands;
};

// The stream channels as calls.
class FakeSoundOut : public GxCommandSoundOut {
public:
    // Each call appends one line, and both play methods report success, so a command never sees a
    // failed start from this output.
    bool PlayStream(GxU32 channel, std::u16string_view file, GxS32 loop, GxU32 startMs,
                    GxU32 fadeInMs, GxS32 volume, GxS32 pan, GxU32 loopStartMs) override {
        calls.push_back("play " + std::to_string(channel) + " " + gx::Utf16ToUtf8(file) +
                        " loop=" + std::to_string(loop) + " start=" + std::to_string(startMs) +
                        " fade=" + std::to_string(fadeInMs) + " vol=" + std::to_string(volume) +
                        " pan=" + std::to_string(pan) + " looppos=" + std::to_string(loopStartMs));
        return true;
    }
    bool PlayMusic(std::u16string_view file, GxS32 loop, GxU32 startMs, GxU32 fadeMs, GxS32 volume,
                   GxS32 pan, GxU32 loopStartMs) override {
        calls.push_back("music " + gx::Utf16ToUtf8(file) + " loop=" + std::to_string(loop) +
                        " start=" + std::to_string(startMs) + " fade=" + std::to_string(fadeMs) +
                        " vol=" + std::to_string(volume) + " pan=" + std::to_string(pan) +
                        " looppos=" + std::to_string(loopStartMs));
        return true;
    }
    void StopStream(GxU32 channel, GxU32 fadeMs) override {
        calls.push_back("stop " + std::to_string(channel) + " fade=" + std::to_string(fadeMs));
    }
    void StopMusic(GxU32 fadeMs) override {
        calls.push_back("stop music fade=" + std::to_string(fadeMs));
    }
    // Recorded as cut, which tells an immediate stop apart from a faded StopStream.
    bool StopStreamNow(GxU32 channel) override {
        calls.push_back("cut " + std::to_string(channel));
        return true;
    }

    std::vector<std::string> calls;
};

// Once OpenUserDialog has been called, IsUserDialogShown returns true for the rest of the test,
// because nothing resets shown.
class FakeDialogs : public GxCommandDialogs {
public:
    bool IsUserDialogShown() override { return shown; }
    void OpenUserDialog(const GxString& text, GxS32 type) override {
        opened.push_back(gx::Utf16ToUtf8(text) + "/" + std::to_string(type));
        shown = true;
    }
    bool shown = false;
    std::vector<std::string> opened;
};

// The character table of the tests: alice (row 1, voice volume 3), bob (row 2, no voices),
// carol (row 5, voice volume 40: outside the 32 volumes) and a voice folder on row 0.
inline void LoadCharacters(GxDatabase& database) {
    // The table is replaced, so only these rows exist afterwards. A failed load makes ASSERT_TRUE
    // return from this helper, not from the calling test.
    database.avgChar = DBAvgChar();
    ASSERT_TRUE(
        database.avgChar.LoadLines({u"#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoiceP"
                                    u"ath\tVoiceVolumeID\tComment",
                                    u"0\tnarrator\t1\tcg/stand/n_\t*\tvoices/zero/\t0\t",
                                    u"1\talice\t3\tcg/stand/a_\ta\t"
                                    u"voices/alice/\t3\t",
                                    u"2\tbob\t3\tcg/stand/b_\t*\t*\t4\t",
                                    u"5\tcarol\t1\tcg/stand/c_\t*\tvoices/carol/\t40\t"}));
}

// The gallery row 1 holds ev01 and ev01b (Count 2); row 2 holds ev09 with Count 0.
inline void LoadGallery(GxDatabase& database) {
    // The header has 32 FileName columns, so every row is padded to exactly 32 file cells before
    // its Count.
    database.cgMode = DBCGMode();
    // For {EV01, ev01b} the row holds those two names, then 30 empty cells, then the count:
    // "1\t0\tth1\tEV01\tev01b\t\t...\t2".
    auto row = [](const std::u16string& head, std::vector<std::u16string> files,
                  const std::u16string& count) {
        std::u16string line = head;
        for (int i = 0; i < 32; ++i)
            line += u"\t" + (i < static_cast<int>(files.size()) ? files[i] : u"");
        return line + u"\t" + count;
    };
    std::u16string header = u"#ID\tGroup\tThumbnail";
    for (int i = 0; i < 32; ++i)
        header += u"\tFileName";
    header += u"\tCount";
    ASSERT_TRUE(database.cgMode.LoadLines({header, row(u"1\t0\tth1", {u"EV01", u"ev01b"}, u"2"),
                                           row(u"2\t0\tth2", {u"ev09"}, u"0")}));
    database.rpMode = DBRPMode();
    ASSERT_TRUE(
        database.rpMode.LoadLines({u"#ID\tGroup\tThumbnail\tLabel\tHelp",
                                   u"1\t0\tth\tREPLAY_01\thelp", u"2\t0\tth\tREPLAY_02\thelp"}));
}

// A scenario over the fake scene: compiles a script, runs it from *MAIN to its end or its
// first error, and keeps what the commands changed.
class ScenarioTest : public ::testing::Test {
protected:
    // Points the context at the fixture's members, so every command works on the same objects the
    // test inspects. fileExists answers only from the files set, which tests fill with exact
    // relative paths.
    ScenarioTest() {
        m_Context.stage = &stage;
        m_Context.dialogs = &dialogs;
        m_Context.userData = &userData;
        m_Context.perman = &perman;
        m_Context.config = &config;
        m_Context.database = database.get();
        m_Context.sound = &sound;
        m_Context.fileExists = [this](std::u16string_view path) {
            return files.count(std::u16string(path)) != 0;
        };
        // The tables load after the context is set; a failed load records a fatal failure, but
        // construction continues.
        LoadCharacters(*database);
        LoadGallery(*database);
    }

    // True when the script ran to its end without an error. `damaged`: the compiler's errors
    // are expected and its output is run all the same.
    bool Run(const std::u16string& script, bool damaged = false) {
        RillCompiler compiler;
        RillSourceFile source;
        source.path = "main.txt";
        source.scriptName = u"main.txt";
        source.text = script;
        compiler.AddSource(source);
        compiler.Finish();
        // Warnings never fail the test; errors fail it unless damaged is set.
        for (const RillDiagnostic& d : compiler.GetDiagnostics()) {
            if (!d.warning && !damaged)
                ADD_FAILURE() << "compile: " << d.line << ": " << d.message;
        }
        // The compiled model is written out and read back, so the engine loads the serialised form
        // rather than the compiler's objects.
        gxtest::FakeContentWriter writer;
        compiler.GetModel().Write(writer);
        gxtest::FakeContentReader reader(writer.entries);
        engine.Read(reader);
        // Resets the error-stop flag before the run, so GetErrorStop below reflects only this
        // script.
        engine.SetErrorStop(false);
        engine.InitializeExtern();
        // Each Run builds a new worker and dispatcher; assigning them destroys the ones from the
        // previous Run.
        worker = std::make_unique<GxRillWorkerEx>(&engine, nullptr);
        worker->Initialize();
        dispatcher = std::make_unique<GxRillBuiltinScenario>(nullptr, m_Context);
        // A missing MAIN label ends the run with false before any step.
        if (!worker->ClearAndJump(u"MAIN"))
            return false;
        // Steps until the worker reports it is done or 10000 steps have passed, which bounds a
        // script that never ends. Reaching the cap still returns true unless an error stopped the
        // engine.
        for (int steps = 0; steps < 10000 && worker->Step(dispatcher.get()); ++steps) {
        }
        return !engine.GetErrorStop();
    }
    // err is never cleared, so this holds the error text of every Run so far in the test.
    std::string Errors() const { return err.str(); }
    // Before the first Run there is no dispatcher, so the fixture's own context is returned.
    GxCommandContext& Context() { return dispatcher ? dispatcher->GetContext() : m_Context; }

    std::set<std::u16string> files;
    FakeStage stage;
    FakeDialogs dialogs;
    FakeSoundOut sound;
    GxUserData userData;
    GxUserDataPerman perman;
    GxUserConfig config;
    std::unique_ptr<GxDatabase> database = std::make_unique<GxDatabase>();
    std::ostringstream out;
    std::ostringstream err;
    // Declared after out and err, so both streams are already constructed when the engine takes
    // them.
    RillRunEngine engine{out, err};
    std::unique_ptr<GxRillWorkerEx> worker;
    std::unique_ptr<GxRillBuiltinScenario> dispatcher;
    GxCommandContext m_Context;
};

}  // namespace cmdtest
