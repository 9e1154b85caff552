// The authors' starts (a label, a saved game, autoplay) and the autoplay part of the main loop.
#include "adv/gx_seq_avg_main.h"
#include "base/gx_format.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "core/gx_autoplay_scene.h"
#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "platform/gx_clock.h"
#include "save/gx_user_data.h"
#include "script/gx_rill_worker_ex.h"
#include "task/gx_task_manage.h"

namespace {
constexpr char16_t kFirstLabel[] = u"MAIN";
}  // namespace

void GxCore::SetStartSlot(GxS32 slot) {
    m_StartFromSave = true;
    m_StartSlot = slot;
    m_StartSaveFile.clear();
}

void GxCore::SetStartSaveFile(std::u16string path) {
    m_StartFromSave = true;
    m_StartSlot = 0;
    m_StartSaveFile = std::move(path);
}

void GxCore::SetAutoplay(GxAutoplaySettings settings, GxS64 maxSeconds,
                         std::function<void(const std::string&)> printLine) {
    m_AutoplayRequested = true;
    m_AutoplaySettings = std::move(settings);
    m_AutoplayMaxMicroseconds = maxSeconds > 0 ? maxSeconds * 1'000'000 : 0;
    m_AutoplayPrint = std::move(printLine);
}

void GxCore::FailStart(std::string reason) {
    m_StartFailure = std::move(reason);
    RequestQuit();
}

bool GxCore::StartAuthorsRun() {
    const bool asked = m_AutoplayRequested || m_StartFromSave || !m_StartLabel.empty();
    if (!asked)
        return false;
    SeqAvgMain* scenario = GetScenarioSequence();
    if (!scenario) {
        // Without scripts a label start boots as usual; autoplay and saves need the scenario.
        if (!m_AutoplayRequested && !m_StartFromSave)
            return false;
        FailStart("the game has no scenario (bincode/rillcode.rwb did not load)");
        return true;
    }
    if (m_AutoplayRequested) {
        m_Autoplay = std::make_unique<GxSeqAvgMainAutoplay>(*this, *scenario, m_AutoplaySettings,
                                                            m_AutoplayPrint);
    }
    if (m_StartFromSave)
        return StartFromSave(*scenario);
    if (!m_StartLabel.empty()) {
        scenario->ResetScenario(true);
        // A missing label is logged; a player's run then boots as usual.
        if (scenario->StartScenario(m_StartLabel))
            return true;
        if (!m_AutoplayRequested)
            return false;
        FailStart("the scenario has no label " + gx::Utf16ToUtf8(m_StartLabel));
        return true;
    }
    if (!StartAtMain(*scenario))
        FailStart("the scenario has no label MAIN");
    return true;
}

// What the title's start button does: a reset game (the music plays on), the worker at MAIN,
// then the scenario sequence.
bool GxCore::StartAtMain(SeqAvgMain& scenario) {
    scenario.ResetScenario(false);
    GxRillWorkerEx* worker = m_Services.script->GetMainWorker();
    if (!worker || !worker->ClearAndJump(kFirstLabel)) {
        gx::LogError(u"スクリプトにラベル MAIN が存在しないため実行できません\n");
        return false;
    }
    return m_TaskManage->ChangeSequence(&scenario, 0);
}

// What the load screen does with the save it loads: the scenario reset with its music, the
// save read, then the sequence it names.
bool GxCore::StartFromSave(SeqAvgMain& scenario) {
    std::u16string path = m_StartSaveFile;
    if (path.empty()) {
        if (m_SaveFolder.empty()) {
            FailStart("there is no save folder to load from");
            return true;
        }
        path = m_SaveFolder + (m_StartSlot > 0 ? gx::Format(u"gamedata%03d.gd", m_StartSlot)
                                               : m_SystemConfig->GetQuickSaveFileName());
    }
    GxUserData* data = m_Services.userData->GetUserData();
    if (!data) {
        FailStart("this build keeps no game state to load into");
        return true;
    }
    scenario.ResetScenario(true);
    // The reader reports what it found wrong in the error log.
    if (!data->Load(path, true)) {
        FailStart("the save " + gx::Utf16ToUtf8(path) + " could not be loaded");
        return true;
    }
    const std::u16string& restore = data->GetRestoreSequence();
    GxTaskBase* target = restore.empty() ? &scenario : m_TaskManage->FindTask(restore);
    if (!target || !m_TaskManage->ChangeSequence(target, 0)) {
        FailStart("the save " + gx::Utf16ToUtf8(path) + " names no sequence to go on in (" +
                  gx::Utf16ToUtf8(restore) + ")");
        return true;
    }
    if (m_Autoplay)
        m_Autoplay->ExpectRestoredGame();
    return true;
}

void GxCore::CheckAutoplayTime() {
    if (!m_Autoplay || m_AutoplayMaxMicroseconds <= 0 || m_AutoplayQuitRequested)
        return;
    const auto now = static_cast<GxS64>(gx::NowMicroseconds());
    if (m_AutoplayStartMicroseconds < 0)
        m_AutoplayStartMicroseconds = now;
    if (now - m_AutoplayStartMicroseconds < m_AutoplayMaxMicroseconds)
        return;
    m_AutoplayTimedOut = true;
    m_AutoplayQuitRequested = true;
    RequestQuit();
}

void GxCore::TickAutoplay() {
    if (!m_Autoplay || m_AutoplayQuitRequested)
        return;
    if (m_Autoplay->Tick())
        RequestRedraw();
    const GxAutoplayDriver& driver = m_Autoplay->GetDriver();
    m_AutoplayState = driver.GetState();
    m_AutoplayFailure = driver.GetFailure();
    if (driver.IsFinished()) {
        m_AutoplayQuitRequested = true;
        RequestQuit();
    }
}

void GxCore::ReleaseAutoplay() {
    if (!m_Autoplay)
        return;
    m_AutoplayState = m_Autoplay->GetDriver().GetState();
    m_AutoplayFailure = m_Autoplay->GetDriver().GetFailure();
    m_Autoplay.reset();
}
