/*
 * Shows the message log one page at a time: m_ScrollPosition is the index of the entry in the
 * first window, and window i with its voice button shows entry m_ScrollPosition + i. Every change
 * of position goes through Scroll, which clamps it and calls Refresh to rewrite the texts and
 * voice buttons. The wheel and the paging buttons end in Scroll; the back button and the close
 * paths end in a sequence change. Voice buttons replay an entry's recorded voices on the voice
 * channels.
 */
#include "frontend/gx_seq_avg_log.h"

#include "frontend/gx_background_layer.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"

namespace {
constexpr char16_t kBackground[] = u"bg_avglog.png";
constexpr GxS32 kWheelNotch = 120;
constexpr GxS32 kClickEvent = 1;
}  // namespace

SeqAvgLog::SeqAvgLog(GxTaskBase* root) : GxFrontEndScreen(root, u"SeqAvgLog") {
    BuildWidgetsFromTable();
}

GxS32 SeqAvgLog::PageSize() const {
    const GxS32 step = Host().settings.backlogStep;
    // A zero or negative backlog step still shows one entry per page.
    return step > 0 ? step : 1;
}

GxS32 SeqAvgLog::EntryCount() const {
    const GxUserData* data = Host().userData;
    return data ? static_cast<GxS32>(data->m_MessageLog.size()) : 0;
}

GxS32 SeqAvgLog::MaxPosition() const {
    // The newest page starts here: 12 entries with a page of 5 give 7, and fewer entries than a
    // page give 0.
    const GxS32 max = EntryCount() - PageSize();
    return max > 0 ? max : 0;
}

void SeqAvgLog::OnSequenceStart() {
    m_ScrollPosition = MaxPosition();
    Refresh();
    gx::LoadLayerPicture(*GetBackgroundLayer(), Host().settings.uiPictureFolder + kBackground);
}

void SeqAvgLog::OnSequenceEnd() {
    GxFrontEndScreen::OnSequenceEnd();
    gx::ResetLayer(*GetBackgroundLayer());
}

GxS32 SeqAvgLog::Update(GxS32, GxS64) {
    DispatchUIEvents();
    AddFrameCounter();
    return 0;
}

void SeqAvgLog::Refresh() {
    const GxUserData* data = Host().userData;
    for (GxS32 i = 0; i < PageSize(); ++i) {
        auto* window = dynamic_cast<GxTaskUITextWindowFx*>(Widget(u"tip_logwindow", i));
        GxTaskUIBase* voice = Widget(u"btn_voiceplay", i);
        if (window)
            window->DisableRuby();
        // k is the log index shown in window i; windows past the last entry are emptied and lose
        // their voice button.
        const GxS32 k = m_ScrollPosition + i;
        if (!data || k >= EntryCount()) {
            if (window)
                window->ClearText();
            if (voice)
                voice->Hide();
            continue;
        }
        const GxMessageLogElement& entry = data->m_MessageLog[static_cast<size_t>(k)];
        if (window) {
            // A named entry shows the name in brackets, then the %r sequence, then the message.
            const GxString text = entry.m_Name.empty()
                                      ? entry.m_Message
                                      : u"【" + entry.m_Name + u"】%r" + entry.m_Message;
            window->SetLayoutText(text, entry.m_IgnoreKinsoku, entry.m_DisenableAutoNewline);
        }
        if (!voice)
            continue;
        bool hasVoice = false;
        for (const GxMessageLogVoice& v : entry.m_Voices)
            hasVoice = hasVoice || !v.m_VoiceFileName.empty();
        if (hasVoice)
            voice->Show();
        else
            voice->Hide();
    }
}

void SeqAvgLog::Scroll(GxS32 delta) {
    GxS32 position = m_ScrollPosition + delta;
    const GxS32 max = MaxPosition();
    // The position is clamped from above first and then to 0, so an empty log (max 0) ends at 0.
    // For example, position 5 with delta 4 and max 7 gives 7.
    position = position > max ? max : position;
    position = position < 0 ? 0 : position;
    if (position == m_ScrollPosition)
        return;
    m_ScrollPosition = position;
    Refresh();
}

void SeqAvgLog::CloseByBackButton() {
    GxTaskUIBase* back = Widget(u"btn_back");
    if (back && CanWidgetTakeInput(back))
        back->FireEvent(kClickEvent);
}

GxS32 SeqAvgLog::OnMouseWheel(const GxVector2&, GxS32 delta, GxU32) {
    // Integer division means a delta under one notch, such as 60, does nothing, and 240 still
    // moves by only one entry. Wheel up goes to older entries; wheel down at the newest page
    // closes the backlog.
    const GxS32 notches = delta / kWheelNotch;
    if (notches > 0) {
        Scroll(-1);
    } else if (notches < 0) {
        if (m_ScrollPosition < MaxPosition())
            Scroll(1);
        else
            CloseByBackButton();
    }
    return 0;
}

GxS32 SeqAvgLog::OnRButtonDown(const GxVector2&, GxU32, bool) {
    CloseByBackButton();
    return 0;
}

void SeqAvgLog::PlayVoices(GxS32 entryIndex) {
    const GxFrontEndHost& host = Host();
    if (!host.userData || !host.sound || entryIndex < 0 || entryIndex >= EntryCount())
        return;
    const GxMessageLogElement& entry = host.userData->m_MessageLog[static_cast<size_t>(entryIndex)];
    for (size_t i = 0; i < entry.m_Voices.size(); ++i) {
        const GxMessageLogVoice& voice = entry.m_Voices[i];
        if (voice.m_VoiceFileName.empty())
            continue;
        // Voice i of the entry plays on channel kFirstVoiceChannel + i at its character's volume,
        // or at 0 without a config.
        const GxS32 volume =
            host.config ? gx::GetCharacterVoiceVolume(*host.config, voice.m_VoiceCharID) : 0;
        host.sound->PlayStream(kFirstVoiceChannel + static_cast<GxU32>(i), voice.m_VoiceFileName,
                               volume);
    }
}

GxS32 SeqAvgLog::OnUIEvent0(GxS32 id, const GxUIEvent& event) {
    if (GxFrontEndScreen::OnUIEvent0(id, event))
        return 0;
    PlayPushSound(event);
    const GxString name = LocalNameOf(event);
    if (name == u"btn_b") {
        Scroll(-1);
    } else if (name == u"btn_bb") {
        Scroll(-kFastStep);
    } else if (name == u"btn_ff") {
        Scroll(kFastStep);
    } else if (name == u"btn_f") {
        Scroll(1);
    } else if (name == u"btn_voiceplay") {
        // The button's local index is its window's row, so adding the scroll position gives the
        // log index.
        PlayVoices(m_ScrollPosition + event.m_Widget->GetTaskLocalIndex());
    } else if (name == u"btn_back") {
        GxTaskManage* manager = GetManager();
        if (manager && manager->GetPreviousSequence()) {
            // Queued UI events are cleared so that none reach this screen after the change is
            // requested.
            manager->ChangeSequence(manager->GetPreviousSequenceName(), 0);
            ClearUIEvents();
            return 1;
        }
        return 0;
    } else {
        return 0;
    }
    return 0;
}
