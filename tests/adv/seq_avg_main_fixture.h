/*
 * A test fixture that compiles a scenario script in memory, loads it into a Rill engine and runs
 * it under a SeqAvgMain sequence inside a real task tree. Build must be called first. It writes
 * the compiled model through a binary writer and reads it back into the engine, creates the
 * worker, wires a GxScenarioContext to the fixture's own data, config, sound and file set, and
 * makes the sequence current. Start then jumps the worker to the MAIN label, and Step and Click
 * drive time and input through the task manager. Recorder collects what the sequence reports to
 * its observer. TearDown resets the global scenario modes so skip or auto settings do not carry
 * into later tests.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adv/gx_scenario_host.h"
#include "adv/gx_seq_avg_main.h"
#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "graphics/gl_fixture.h"
#include "rill_compiler.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "script/gx_rill.h"
#include "script/gx_rill_builtin_ex.h"
#include "script/gx_rill_worker_ex.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_text_panel.h"

namespace scenariotest {

// Converts milliseconds to the microsecond units the manager's passes take; Step(16) passes 16000.
constexpr GxS64 kMs = 1000;

// What the scenario reported, in order.
class Recorder : public SeqAvgMainObserver {
public:
    void OnMessageShown(const std::u16string& name, const std::u16string& text) override {
        // Name and text are joined with '|', so a line with no speaker is stored as "|text".
        messages.push_back(name + u"|" + text);
    }
    void OnChoicesShown(const std::vector<std::u16string>& texts,
                        const std::vector<GxS32>&) override {
        // Only the latest set of choices is kept; the value list is ignored.
        choices = texts;
    }
    void OnChoiceTaken(GxS32 index) override { taken.push_back(index); }
    void OnScenarioEnded() override { ++ended; }
    void OnScriptError() override { ++errors; }

    std::vector<std::u16string> messages;
    std::vector<std::u16string> choices;
    std::vector<GxS32> taken;
    int ended = 0;
    int errors = 0;
};

// A task tree with SeqAvgMain current, its script compiled from `source` and its worker
// stepped by the sequence; time and clicks go through the task manager.
class ScenarioTest : public gxtest::GLTest {
protected:
    void TearDown() override {
        gx::GetScenarioModes() = GxScenarioModes{};
        // Members are destroyed in reverse order, so m_Host goes before m_Worker. Clearing the
        // host here keeps the worker from holding it after that. The check covers tests that never
        // called Build.
        if (m_Worker)
            m_Worker->SetScenarioHost(nullptr);
    }

    void Build(const std::u16string& source, std::set<std::u16string> files = {}) {
        RillCompiler compiler;
        RillSourceFile file;
        file.path = "main.txt";
        file.scriptName = u"main.txt";
        file.text = source;
        compiler.AddSource(file);
        compiler.Finish();
        GxMemoryOutputStream stream;
        GxContentBinaryWriter writer(&stream);
        compiler.GetModel().Write(writer);
        const std::vector<std::uint8_t> bytes = stream.TakeBytes();
        GxContentBinaryReader reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // An ASSERT in a void helper only returns from Build, so a failed read leaves the rest of
        // the fixture unbuilt while the test body goes on.
        ASSERT_TRUE(m_Engine.Read(reader));
        m_Engine.InitializeExtern();
        m_Worker = std::make_unique<GxRillWorkerEx>(&m_Engine, nullptr);
        m_Worker->Initialize();

        m_Files = std::move(files);
        GxScenarioContext context;
        context.engine = &m_Engine;
        context.worker = m_Worker.get();
        context.dispatcher = &m_Dispatcher;
        context.userData = &m_Data;
        context.perman = &m_Perman;
        context.config = &m_Config;
        context.sound = &m_Sound;
        // The "*" row and the repeated "mio" row let tests check that stand layers come only from
        // named rows, once per name.
        context.stands = [] {
            return std::vector<GxScenarioStand>{{u"mio", 1}, {u"*", 0}, {u"ren", 1}, {u"mio", 1}};
        };
        // Captures this, so the set is read at call time and files assigned later in Build are
        // seen.
        context.fileExists = [this](const std::u16string& name) { return m_Files.count(name) > 0; };
        m_Root = new GxTaskBase(&m_Manager);
        // A second sequence under the same root, so tests can switch away from the scenario and
        // back.
        m_Title = new GxSeqTransitBase(m_Root, u"SeqTitle");
        m_Sequence = new SeqAvgMain(m_Root, std::move(context));
        m_Sequence->SetObserver(&m_Recorder);
        m_Host = std::make_unique<GxScenarioHost>(m_Sequence, &m_Data, &m_Perman);
        m_Worker->SetScenarioHost(m_Host.get());
        m_Data.SetScene(m_Sequence);
        Window().SetPos(0, 500);
        m_Manager.ChangeSequence(m_Sequence, 0);
        m_Manager.ApplySequenceChange();
        // A zero-length first step sweeps the tree and runs the prepare pass, so the sequence is
        // live before any test step.
        Step(0);
    }

    void Start() { ASSERT_TRUE(m_Worker->ClearAndJump(u"MAIN")); }

    void Step(GxS64 ms = 16) {
        m_Manager.Sweep(m_Root);
        GxTaskBase* current = m_Manager.GetCurrentSequence();
        if (!current)
            return;
        // The prepare pass runs only until the manager reports its main loop started; later steps
        // go straight to the update pass.
        if (!m_Manager.IsMainStarted())
            m_Manager.PreparePass(current, 0, ms * kMs);
        m_Manager.UpdatePass(current, 0, ms * kMs);
    }
    void Click() { m_Manager.DeliverLButtonDown(GxVector2{10, 10}, 0, false); }

    GxTaskUIMessageWindowFx& Window() { return *m_Sequence->GetMessageWindow(); }

    GxTaskManage m_Manager;
    GxTaskBase* m_Root = nullptr;
    GxSeqTransitBase* m_Title = nullptr;
    SeqAvgMain* m_Sequence = nullptr;
    GxRillEx m_Engine;
    std::unique_ptr<GxRillWorkerEx> m_Worker;
    GxRillBuiltinEx m_Dispatcher;
    GxUserData m_Data;
    GxUserConfig m_Config;
    GxUserDataPerman m_Perman;
    GxSilentScenarioSound m_Sound;
    std::unique_ptr<GxScenarioHost> m_Host;
    std::set<std::u16string> m_Files;
    Recorder m_Recorder;
};

}  // namespace scenariotest
