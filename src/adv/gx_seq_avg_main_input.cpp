// Holds, skip and auto modes, and the player's input in the scenario.
#include "adv/gx_seq_avg_main.h"

#include "adv/gx_seq_avg_main_files.h"
#include "adv/gx_task_layer.h"
#include "platform/gx_window_messages.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_ui_types.h"

namespace {

// Hold mask bits: each hold field holds a mask, and SkipHold(kHoldByClick) ends the holds a click
// may end, SkipHold(kHoldBySkip) those skip mode may end.
constexpr GxS32 kHoldByClick = 2;
constexpr GxS32 kHoldBySkip = 8;
// Channel numbers follow GxScenarioSound's layout: ambient 2, effects 4 to 7, voices 8 to 11, with
// kChannelsPerGroup spanning one group of four.
constexpr int kAmbientChannel = 2;
constexpr int kFirstEffectChannel = 4;
constexpr int kFirstVoiceChannel = 8;
constexpr int kChannelsPerGroup = 4;

// Visits every descendant depth-first, parent before its children, but not `task` itself.
template <class Visit>
void ForEachTaskBelow(GxTaskBase& task, const Visit& visit) {
    for (GxTaskBase* child = task.GetFirstChild(); child; child = child->GetNextSibling()) {
        visit(*child);
        ForEachTaskBelow(*child, visit);
    }
}

}  // namespace

bool SeqAvgMain::LayerActionsIdle(GxTaskBase& task) const {
    bool idle = true;
    // Any actor with a running action or any transiting layer anywhere below makes the subtree
    // busy; an empty subtree counts as idle.
    ForEachTaskBelow(task, [&](GxTaskBase& child) {
        if (auto* actor = dynamic_cast<GxTaskActor*>(&child); actor && !actor->IsActionIdle())
            idle = false;
        if (auto* layer = dynamic_cast<GxTaskLayer*>(&child); layer && layer->IsTransiting())
            idle = false;
    });
    return idle;
}

void SeqAvgMain::CompleteLayerActions(GxTaskBase& task) {
    // Only actors are completed here; layer transitions are left to SkipTransitions, so callers
    // pair the two.
    ForEachTaskBelow(task, [](GxTaskBase& child) {
        if (auto* actor = dynamic_cast<GxTaskActor*>(&child))
            actor->CompleteActions();
    });
}

void SeqAvgMain::SkipTransitions(GxTaskBase& task) {
    ForEachTaskBelow(task, [](GxTaskBase& child) {
        if (auto* layer = dynamic_cast<GxTaskLayer*>(&child))
            layer->SkipTransition();
    });
}

bool SeqAvgMain::AnyChannelPlaying(int first) const {
    if (!m_Context.sound)
        return false;
    // Checks `first` to first + 3, e.g. first 8 checks voices 8, 9, 10 and 11; with no sound
    // object this reads as silence, so holds waiting on those channels end.
    for (int channel = first; channel < first + kChannelsPerGroup; ++channel) {
        if (m_Context.sound->IsChannelPlaying(channel))
            return true;
    }
    return false;
}

void SeqAvgMain::StopChannels(int first) {
    if (!m_Context.sound)
        return;
    for (int channel = first; channel < first + kChannelsPerGroup; ++channel)
        m_Context.sound->StopChannel(channel);
}

// Holds are tested in a fixed order and only the first matching one is cleared, so one call ends
// at most one hold and SkipStep loops until it returns false. Each branch also forces the awaited
// event to its end: it stops the movie, completes actions or stops channels. It returns false
// without user data or without a match.
bool SeqAvgMain::SkipHold(GxS32 mask) {
    GxUserData* data = m_Context.userData;
    if (!data)
        return false;
    if (data->m_Hold_WaitClick & mask) {
        data->m_Hold_WaitClick = 0;
        return true;
    }
    if (data->m_Hold_WaitTime & mask) {
        data->m_Hold_WaitTime = 0;
        data->m_Hold_WaitTime_TimeLeft = 0;
        return true;
    }
    if (data->m_Hold_EndOfMovie & mask) {
        data->m_Hold_EndOfMovie = 0;
        m_MovieLayer->StopMovie();
        return true;
    }
    if (data->m_Hold_EndOfLayerActionAll & mask) {
        data->m_Hold_EndOfLayerActionAll = 0;
        CompleteLayerActions(*m_Visual);
        SkipTransitions(*m_Visual);
        return true;
    }
    if (data->m_Hold_EndOfLayerActionSeparate & mask) {
        data->m_Hold_EndOfLayerActionSeparate = 0;
        // The layer name may no longer resolve; the hold is cleared either way.
        if (GxTaskLayer* layer = FindLayer(data->m_Hold_EndOfLayerActionSeparate_LayerName)) {
            layer->CompleteActions();
            layer->SkipTransition();
        }
        data->m_Hold_EndOfLayerActionSeparate_LayerName.clear();
        return true;
    }
    if (data->m_Hold_EndOfBGM & mask) {
        data->m_Hold_EndOfBGM = 0;
        if (m_Context.sound)
            m_Context.sound->StopMusic();
        return true;
    }
    if (data->m_Hold_EndOfBGV & mask) {
        data->m_Hold_EndOfBGV = 0;
        if (m_Context.sound)
            m_Context.sound->StopChannel(kAmbientChannel);
        return true;
    }
    if (data->m_Hold_EndOfSE & mask) {
        data->m_Hold_EndOfSE = 0;
        StopChannels(kFirstEffectChannel);
        return true;
    }
    if (data->m_Hold_EndOfVoice & mask) {
        data->m_Hold_EndOfVoice = 0;
        StopChannels(kFirstVoiceChannel);
        // The voice records go with the channels, so the voice button has nothing left to replay.
        data->ClearVoiceRecords();
        return true;
    }
    return false;
}

// Runs with the elapsed milliseconds of a frame; each hold is tested on its own and cleared once
// its event has ended by itself, so several holds can clear in one call.
void SeqAvgMain::UpdateHolds(GxS32 elapsedMs) {
    GxUserData* data = m_Context.userData;
    if (!data)
        return;
    if (data->m_Hold_WaitTime != 0) {
        data->m_Hold_WaitTime_TimeLeft -= elapsedMs;
        // The hold ends once fewer than 1 ms remain: with 30 ms left and 33 elapsed, the value
        // reaches -3, the hold ends and the timer is reset to 0 rather than left negative.
        if (data->m_Hold_WaitTime_TimeLeft < 1) {
            data->m_Hold_WaitTime = 0;
            data->m_Hold_WaitTime_TimeLeft = 0;
        }
    }
    if (data->m_Hold_EndOfMovie != 0 && !m_MovieLayer->IsMoviePlaying())
        data->m_Hold_EndOfMovie = 0;
    if (data->m_Hold_EndOfLayerActionAll != 0 && LayerActionsIdle(*m_Visual))
        data->m_Hold_EndOfLayerActionAll = 0;
    if (data->m_Hold_EndOfLayerActionSeparate != 0) {
        GxTaskLayer* layer = FindLayer(data->m_Hold_EndOfLayerActionSeparate_LayerName);
        // A missing layer ends the hold, so it cannot wait forever on a layer that is gone.
        if (!layer || (layer->IsActionIdle() && !layer->IsTransiting())) {
            data->m_Hold_EndOfLayerActionSeparate = 0;
            data->m_Hold_EndOfLayerActionSeparate_LayerName.clear();
        }
    }
    GxScenarioSound* sound = m_Context.sound;
    // Only the current music channel is watched; without a sound object the hold ends at once.
    if (data->m_Hold_EndOfBGM != 0 &&
        !(sound && sound->IsChannelPlaying(sound->GetCurrentMusicChannel())))
        data->m_Hold_EndOfBGM = 0;
    if (data->m_Hold_EndOfBGV != 0 && !(sound && sound->IsChannelPlaying(kAmbientChannel)))
        data->m_Hold_EndOfBGV = 0;
    if (data->m_Hold_EndOfSE != 0 && !AnyChannelPlaying(kFirstEffectChannel))
        data->m_Hold_EndOfSE = 0;
    if (data->m_Hold_EndOfVoice != 0 && !AnyChannelPlaying(kFirstVoiceChannel))
        data->m_Hold_EndOfVoice = 0;
}

bool SeqAvgMain::MaySkipMessage() const {
    // Read text may always be skipped; unread text only when the config allows it, and without a
    // config never.
    return m_MessageWindow->IsReaded() ||
           (m_Context.config && m_Context.config->m_AllowSkipUnreadText);
}

// One step of skip mode; hidden windows pause it entirely. It reveals the rest of the text or
// passes a click wait (each only when MaySkipMessage allows), then ends every hold that skip may
// end, then finishes transitions and actions, and last ends the background transition.
void SeqAvgMain::SkipStep() {
    if (gx::GetScenarioModes().hideWindow)
        return;
    if (m_MessageWindow->GetRemainingChars() > 0) {
        if (!MaySkipMessage())
            return;
        // Finishes the text at once; the click wait that follows is passed on a later step, when
        // no characters remain.
        m_MessageWindow->ShowAll(false, false);
    } else if (m_MessageWindow->IsClickWaiting()) {
        if (!MaySkipMessage())
            return;
        if (m_MessageWindow->Proceed() && m_Context.userData)
            m_Context.userData->ClearVoiceRecords();
    }
    // Repeats because SkipHold ends only one hold per call.
    while (SkipHold(kHoldBySkip)) {
    }
    const GxUserData* data = m_Context.userData;
    // A layer-action hold still set here lacks the skip bit, so transitions and actions keep
    // running for it to wait on; otherwise every transition below m_Root is skipped and the visual
    // layer's actions are completed.
    if (!data ||
        (data->m_Hold_EndOfLayerActionAll == 0 && data->m_Hold_EndOfLayerActionSeparate == 0)) {
        SkipTransitions(*m_Root);
        CompleteLayerActions(*m_Visual);
    }
    EndBGTransition();
}

// The countdown is reset to the config wait (3000 ms without a config) whenever the window is not
// waiting for a click, so counting starts when the text is done. With 3000 ms and 16 ms frames,
// the 188th waiting frame brings it to -8, the message advances and it reloads 3000. Hidden
// windows freeze it.
void SeqAvgMain::AutoStep(GxS32 elapsedMs) {
    GxScenarioModes& modes = gx::GetScenarioModes();
    if (modes.hideWindow)
        return;
    const GxS32 waitTime = m_Context.config ? m_Context.config->m_AutoWaitTime : 3000;
    if (!m_MessageWindow->IsClickWaiting()) {
        modes.autoCountdown = waitTime;
        return;
    }
    modes.autoCountdown -= elapsedMs;
    if (modes.autoCountdown > 0)
        return;
    if (m_Context.config && m_Context.config->m_WaitVoiceEndOnAutoMode &&
        AnyChannelPlaying(kFirstVoiceChannel)) {
        // With the voice wait on, the countdown is pinned at 0, so the message advances on the
        // first frame after voices 8 to 11 have all stopped.
        modes.autoCountdown = 0;
        return;
    }
    modes.autoCountdown = waitTime;
    if (m_MessageWindow->Proceed())
        OnMessageFinished();
}

void SeqAvgMain::OnMessageFinished() {
    // Voice records are always cleared; channels 8 to 11 are stopped unless the config sets
    // m_VoiceStopTiming, and always when there is no config.
    if (m_Context.userData)
        m_Context.userData->ClearVoiceRecords();
    if (!(m_Context.config && m_Context.config->m_VoiceStopTiming))
        StopChannels(kFirstVoiceChannel);
}

void SeqAvgMain::PressAdvance() {
    // Each stage consumes the press: leaving hidden windows first, then stopping skip, then
    // stopping auto. Only outside all three modes does it end a click hold, and only when no such
    // hold exists does it advance the message.
    GxScenarioModes& modes = gx::GetScenarioModes();
    if (modes.hideWindow) {
        LeaveHideWindowMode();
        return;
    }
    if (modes.skip) {
        StopSkipMode();
        return;
    }
    if (modes.autoMode) {
        StopAutoMode();
        return;
    }
    if (SkipHold(kHoldByClick))
        return;
    if (m_MessageWindow->Proceed())
        OnMessageFinished();
}

void SeqAvgMain::ClickWidgetIfAble(const char16_t* localName) {
    // Fires the widget's own click event, so OnUIEvent0 handles it as a real click, and only when
    // CanWidgetTakeInput allows it.
    GxTaskUIBase* widget = FindMessageWindowWidget(localName);
    if (widget && CanWidgetTakeInput(widget))
        widget->FireEvent(GX_UI_EVENT_CLICK);
}

GxS32 SeqAvgMain::OnLButtonDown(const GxVector2&, GxU32, bool) {
    PressAdvance();
    return 1;
}

GxS32 SeqAvgMain::OnRButtonDown(const GxVector2&, GxU32, bool) {
    // A right click first shows hidden windows again; otherwise it clicks the hide button.
    if (gx::GetScenarioModes().hideWindow) {
        LeaveHideWindowMode();
        return 1;
    }
    ClickWidgetIfAble(u"btn_hide");
    return 1;
}

GxS32 SeqAvgMain::OnMouseWheel(const GxVector2&, GxS32 delta, GxU32) {
    // Toward the player (negative notches) reads like a click.
    if (delta < 0) {
        PressAdvance();
        return 1;
    }
    // Notches away from the player leave hidden windows first, else open the log through btn_log;
    // a zero delta only leaves hidden windows, yet every wheel event is reported handled.
    if (gx::GetScenarioModes().hideWindow) {
        LeaveHideWindowMode();
        return 1;
    }
    if (delta > 0)
        ClickWidgetIfAble(u"btn_log");
    return 1;
}

GxS32 SeqAvgMain::OnKeyDown(GxU32 virtualKey, GxU32) {
    GxScenarioModes& modes = gx::GetScenarioModes();
    // Enter, Right and Down advance; Space toggles hidden windows but does not hide them while the
    // quit dialog is shown; any other key returns 0, unhandled.
    switch (virtualKey) {
        case VK_RETURN:
        case VK_RIGHT:
        case VK_DOWN:
            PressAdvance();
            return 1;
        case VK_SPACE:
            if (modes.hideWindow) {
                LeaveHideWindowMode();
            } else if (!(m_Context.isShutdownDialogShown && m_Context.isShutdownDialogShown())) {
                modes.hideWindow = true;
            }
            return 1;
        default:
            return 0;
    }
}

GxS32 SeqAvgMain::OnUIEvent0(GxS32 id, const GxUIEvent& event) {
    // The base class sees the event first; once it handles it, nothing here runs.
    if (GxSeqTransitBase::OnUIEvent0(id, event) != 0)
        return 1;
    auto* widget = dynamic_cast<GxTaskUIBase*>(event.m_Widget);
    if (!widget)
        return 0;
    // Buttons play the push sound before the dispatch by name, even when the name is not handled
    // below.
    if (widget->GetKindFlags() & GX_KIND_BUTTON) {
        if (m_Context.sound)
            m_Context.sound->PlaySystemSound(m_Context.settings.pushSoundIndex);
    }
    return HandleWidgetEvent(*widget) ? 1 : 0;
}

// Dispatches by the widget's local name. Names handled here return true even when nothing happens,
// e.g. voice with no records; sequence changes return ChangeSequenceOrLog's result; unknown names
// return false.
bool SeqAvgMain::HandleWidgetEvent(GxTaskUIBase& widget) {
    const GxString& name = widget.GetTaskLocalName();
    GxScenarioModes& modes = gx::GetScenarioModes();
    if (name == u"btn_rend")
        return ChangeSequenceOrLog(u"SeqRPMode");
    if (name == u"btn_auto") {
        // The mode follows the checkbox state, and turning auto on restarts the countdown at the
        // full wait.
        modes.autoMode = widget.IsChecked();
        if (modes.autoMode)
            modes.autoCountdown = m_Context.config ? m_Context.config->m_AutoWaitTime : 3000;
        return true;
    }
    if (name == u"btn_skip") {
        modes.skip = widget.IsChecked();
        return true;
    }
    if (name == u"btn_log")
        return ChangeSequenceOrLog(u"SeqAvgLog");
    if (name == u"btn_voice") {
        if (m_Context.sound && m_Context.userData) {
            bool hasVoice = false;
            // Replays only when some record names a file, with channels 8 to 11 stopped first.
            for (const GxSoundRecord& record : m_Context.userData->m_VoiceRecords)
                hasVoice = hasVoice || !record.m_FileName.empty();
            if (hasVoice) {
                StopChannels(kFirstVoiceChannel);
                m_Context.sound->ReplayVoices();
            }
        }
        return true;
    }
    if (name == u"btn_qsave") {
        QuickSave();
        return true;
    }
    if (name == u"btn_qload") {
        const std::u16string& folder = m_Context.settings.saveFolder;
        // Switches only when a quick save exists in the save folder; with no folder or no file the
        // click is consumed and nothing happens.
        if (!folder.empty() && gx::SaveFileExists(folder + u"gamedata_quick.gd"))
            return ChangeSequenceOrLog(u"SeqQuickLoad");
        return true;
    }
    if (name == u"btn_save") {
        // The thumbnail is made before the change, so it shows the scenario's screen and not the
        // save screen.
        MakeSaveThumbnail();
        return ChangeSequenceOrLog(u"SeqSave");
    }
    if (name == u"btn_load")
        return ChangeSequenceOrLog(u"SeqLoad");
    if (name == u"btn_config")
        return ChangeSequenceOrLog(u"SeqConfig");
    if (name == u"btn_hide") {
        modes.hideWindow = true;
        return true;
    }
    if (name == u"btn_select") {
        // The button's local index is taken as the choice index.
        Select(widget.GetTaskLocalIndex());
        return true;
    }
    return false;
}
