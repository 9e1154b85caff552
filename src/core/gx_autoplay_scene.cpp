/*
 * Implements GxAutoplayScene on SeqAvgMain and the engine's services. The constructor makes the
 * driver the sequence's observer and installs itself as the debug listener, passing output on to
 * the listener it replaced; the destructor undoes both. Tick inspects the engine each pass. It
 * forgets a remembered script error while the script runs, reports a restored game once the
 * scenario is current, and treats a return to SeqTitle as the end, then lets the driver act.
 * Queries read the message window, the user data holds, the choice buttons and the script worker.
 * Actions use the sequence's own press, choose and save operations.
 */
#include "core/gx_autoplay_scene.h"

#include <algorithm>
#include <climits>

#include "adv/gx_seq_avg_main.h"
#include "base/gx_format.h"
#include "base/gx_string.h"
#include "core/gx_core.h"
#include "graphics/gx_image.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "script/gx_rill.h"
#include "script/gx_rill_worker_ex.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_text_panel.h"

namespace {

constexpr std::u16string_view kScriptErrorStart = u"err:[Script=\"";

// "err:[Script="NAME"/line=N] MESSAGE" as "NAME:N: MESSAGE"; empty for other texts.
std::string ScriptErrorPlace(std::u16string_view text) {
    if (!text.starts_with(kScriptErrorStart))
        return {};
    text.remove_prefix(kScriptErrorStart.size());
    const size_t quote = text.find(u"\"/line=");
    const size_t close = text.find(u']');
    // A ']' found before the `"/line=` marker makes the text unusable, so it is rejected.
    if (quote == std::u16string_view::npos || close == std::u16string_view::npos || close < quote)
        return {};
    const std::u16string_view name = text.substr(0, quote);
    // 7 is the length of `"/line=`, which the line number follows.
    const std::u16string_view line = text.substr(quote + 7, close - quote - 7);
    std::u16string_view message = text.substr(close + 1);
    while (!message.empty() && (message.front() == u' '))
        message.remove_prefix(1);
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r'))
        message.remove_suffix(1);
    return gx::Utf16ToUtf8(name) + ":" + gx::Utf16ToUtf8(line) + ": " + gx::Utf16ToUtf8(message);
}

}  // namespace

GxSeqAvgMainAutoplay::GxSeqAvgMainAutoplay(GxCore& core, SeqAvgMain& sequence,
                                           GxAutoplaySettings settings,
                                           std::function<void(const std::string&)> printLine)
    : m_Core(core),
      m_Sequence(sequence),
      m_Driver(std::move(settings), *this, std::move(printLine)),
      m_PreviousListener(gx::GetDebugListener()) {
    m_Sequence.SetObserver(&m_Driver);
    gx::SetDebugListener(this);
}

GxSeqAvgMainAutoplay::~GxSeqAvgMainAutoplay() {
    m_Sequence.SetObserver(nullptr);
    // The old listener is restored only if this object is still the listener, so a listener
    // installed later is left in place.
    if (gx::GetDebugListener() == this)
        gx::SetDebugListener(m_PreviousListener);
}

void GxSeqAvgMainAutoplay::OnDebugOutput(std::u16string_view text, int level) {
    // Output is passed on first, so other listeners still see every diagnostic.
    if (m_PreviousListener)
        m_PreviousListener->OnDebugOutput(text, level);
    // The first error names the fault; those after it only tell that the script stopped.
    if (!m_ScriptError.empty())
        return;
    // Texts that are not in the script error form leave the remembered error unchanged.
    if (std::string place = ScriptErrorPlace(text); !place.empty())
        m_ScriptError = std::move(place);
}

bool GxSeqAvgMainAutoplay::TakesInput() {
    const GxTaskManage* tasks = m_Core.GetTaskManage();
    // This is false while a sequence change is pending, even if the scenario is already current.
    return tasks && tasks->GetCurrentSequence() == &m_Sequence && !tasks->IsChangePending() &&
           m_Sequence.CanAdvanceByUser();
}

bool GxSeqAvgMainAutoplay::Tick() {
    const GxTaskManage* tasks = m_Core.GetTaskManage();
    if (!tasks)
        return false;
    // An error that did not stop the script is not the one a later stop is about.
    const GxRillWorkerEx* worker = m_Core.GetServices().script->GetMainWorker();
    // The error is cleared only while the driver still plays and the engine has not stopped on an
    // error. The error that stopped the script therefore stays for DescribeScriptPosition.
    if (!m_Driver.IsFinished() && worker && worker->GetEngine() &&
        !worker->GetEngine()->GetErrorStop()) {
        m_ScriptError.clear();
    }
    if (tasks->GetCurrentSequence() == &m_Sequence) {
        // m_ScenarioSeen makes sure that a title screen shown before the scenario starts is not
        // taken as the end.
        m_ScenarioSeen = true;
        // The report waits for a pending sequence change to finish, so it happens once, on the
        // restored scenario.
        if (m_RestorePending && !tasks->IsChangePending()) {
            m_RestorePending = false;
            ReportRestoredGame();
        }
    } else if (m_ScenarioSeen && tasks->GetCurrentSequenceName() == u"SeqTitle") {
        // The story went back to the title (jumptotitle): it has ended.
        m_Driver.OnScenarioEnded();
    }
    return m_Driver.Tick();
}

void GxSeqAvgMainAutoplay::ReportRestoredGame() {
    const GxUserData* data = m_Core.GetServices().userData->GetUserData();
    if (!data)
        return;
    if (data->m_IsSelecting) {
        std::vector<std::u16string> texts;
        std::vector<GxS32> indexes;
        const auto& items = data->m_SelectMenuItemList;
        // Item 0 is skipped, and each visible item keeps its position as its index, so Choose
        // receives the menu's own item number.
        for (size_t i = 1; i < items.size(); ++i) {
            if (items[i].m_Visible) {
                texts.push_back(items[i].m_Text);
                indexes.push_back(static_cast<GxS32>(i));
            }
        }
        m_Driver.OnChoicesShown(texts, indexes);
        return;
    }
    const GxTaskUIMessageWindowFx* window = m_Sequence.GetMessageWindow();
    // A message is reported only when it is waiting for its click or still has characters to show.
    if (!window || (!window->IsClickWaiting() && window->GetRemainingChars() == 0))
        return;
    if (!data->m_MessageLog.empty()) {
        const GxMessageLogElement& last = data->m_MessageLog.back();
        m_Driver.OnMessageShown(last.m_Name, last.m_Message);
    } else {
        // Without a message log, the window's text is used, with no speaker.
        m_Driver.OnMessageShown(std::u16string(), window->GetLayout().GetText());
    }
}

bool GxSeqAvgMainAutoplay::CanAdvance() {
    const GxTaskUIMessageWindowFx* window = m_Sequence.GetMessageWindow();
    // A timed wait also counts, because a click can advance it.
    return window && TakesInput() &&
           (window->IsClickWaiting() || window->GetRemainingChars() > 0 || window->IsWaitingTime());
}

bool GxSeqAvgMainAutoplay::IsWaitingForClick() {
    const GxTaskUIMessageWindowFx* window = m_Sequence.GetMessageWindow();
    return window && window->IsClickWaiting();
}

void GxSeqAvgMainAutoplay::Advance() {
    m_Sequence.PressAdvance();
}

bool GxSeqAvgMainAutoplay::IsHeldForClick() {
    constexpr GxS32 kByClick = 2;
    const GxUserData* data = m_Core.GetServices().userData->GetUserData();
    if (!data || !TakesInput())
        return false;
    // The hold flags are OR'd together, so the kByClick bit in any of them means a click ends the
    // hold.
    const GxS32 held = data->m_Hold_WaitClick | data->m_Hold_EndOfMovie | data->m_Hold_EndOfBGM |
                       data->m_Hold_EndOfBGV | data->m_Hold_EndOfSE | data->m_Hold_EndOfVoice;
    return (held & kByClick) != 0;
}

bool GxSeqAvgMainAutoplay::CanChoose() {
    const GxUserData* data = m_Core.GetServices().userData->GetUserData();
    if (!data || !data->m_IsSelecting || !TakesInput())
        return false;
    // As a player could: once the buttons have come in.
    for (GxS32 i = 1; i <= m_Sequence.GetChoiceButtonCount(); ++i) {
        const GxTaskUITextButtonIs* button = m_Sequence.GetChoiceButton(i);
        // A visible button whose action is not yet idle is still coming in, so the choice waits.
        if (button && button->IsVisible() && !button->IsActionIdle())
            return false;
    }
    return true;
}

void GxSeqAvgMainAutoplay::Choose(GxS32 index) {
    m_Sequence.Choose(index);
}

bool GxSeqAvgMainAutoplay::QuickSave() {
    return m_Sequence.QuickSave();
}

bool GxSeqAvgMainAutoplay::SlotSave(GxS32 slot) {
    const std::u16string& folder = m_Core.GetSaveFolder();
    GxUserDataService& userData = *m_Core.GetServices().userData;
    GxUserData* data = userData.GetUserData();
    if (folder.empty() || !data)
        return false;
    // The thumbnail is made before the data is saved and then read back for the picture file.
    m_Sequence.MakeSaveThumbnail();
    // Slot 7 writes "gamedata007.gd" and "thumb007.png".
    if (!data->Save(folder + gx::Format(u"gamedata%03d.gd", slot), true))
        return false;
    const GxImage& thumbnail = m_Sequence.GetSaveThumbnail();
    // An empty thumbnail skips the picture without failing the save.
    if (thumbnail.width > 0 && thumbnail.height > 0 &&
        !gx::SaveImageAsPng(folder + gx::Format(u"thumb%03d.png", slot), thumbnail.width,
                            thumbnail.height,
                            reinterpret_cast<const std::uint8_t*>(thumbnail.pixels.data()))) {
        return false;
    }
    if (GxUserConfig* config = userData.GetUserConfig())
        config->m_LastGameDataFileNum = slot;
    // The save screen writes the player's files with every save.
    userData.SaveUserConfig();
    userData.SavePermanentData(folder + u"permanent.dat");
    return true;
}

bool GxSeqAvgMainAutoplay::HasReachedLabel(const std::u16string& label) {
    GxRillWorkerEx* worker = m_Core.GetServices().script->GetMainWorker();
    const GxRill* engine = worker ? worker->GetEngine() : nullptr;
    if (!engine || !worker->IsRunning())
        return false;
    // A label that is missing, or has no definition, counts as not reached.
    const auto found = engine->GetLabels().find(label);
    if (found == engine->GetLabels().end() || !found->second)
        return false;
    // The worker's position is the statement to run next; the one it runs or waits on is the
    // last line with tokens before it.
    const GxS32 current = worker->GetDisplayLine() - 1;
    const GxRillScriptPos& start = found->second->m_Pos;
    if (worker->GetScriptName() != start.m_ScriptName || current < start.m_Line)
        return false;
    // Inside the label's part of its script: before the next global label of that script.
    GxS32 end = INT_MAX;
    for (const auto& [name, definition] : engine->GetLabels()) {
        // Local labels do not end the range; only a later global label of the same script does.
        if (definition && !definition->IsLocal() &&
            definition->m_Pos.m_ScriptName == start.m_ScriptName &&
            definition->m_Pos.m_Line > start.m_Line) {
            end = std::min(end, definition->m_Pos.m_Line);
        }
    }
    return current < end;
}

bool GxSeqAvgMainAutoplay::SaveScreenshot(const std::u16string& path) {
    return m_Core.GetServices().graphics->SaveScreenshot(path);
}

std::string GxSeqAvgMainAutoplay::DescribeScriptPosition() {
    // The remembered error is preferred. Otherwise the current script and its display line are
    // reported, without the one-line correction used in HasReachedLabel.
    if (!m_ScriptError.empty())
        return m_ScriptError;
    GxRillWorkerEx* worker = m_Core.GetServices().script->GetMainWorker();
    if (!worker || !worker->IsRunning())
        return "an unknown place";
    return gx::Utf16ToUtf8(worker->GetScriptName()) + ":" +
           std::to_string(worker->GetDisplayLine());
}
