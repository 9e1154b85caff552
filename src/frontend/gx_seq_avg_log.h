#pragma once

#include "frontend/gx_front_end_screen.h"

// The backlog: the message log of the game state, a page of text windows "tip_logwindow" with
// their voice buttons "btn_voiceplay", paged with "btn_b", "btn_bb", "btn_ff", "btn_f" and the
// wheel; "btn_back", a right click or scrolling past the newest entry closes it.
class SeqAvgLog : public GxFrontEndScreen {
public:
    static constexpr GxS32 kFastStep = 4;
    static constexpr GxU32 kFirstVoiceChannel = 8;

    explicit SeqAvgLog(GxTaskBase* root);

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32 keys) override;
    GxS32 OnRButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;

    void Refresh();
    GxS32 GetScrollPosition() const { return m_ScrollPosition; }

private:
    GxS32 PageSize() const;
    GxS32 EntryCount() const;
    GxS32 MaxPosition() const;
    // Moves by `delta` within 0 to the newest page; refreshes when it moved.
    void Scroll(GxS32 delta);
    void CloseByBackButton();
    void PlayVoices(GxS32 entryIndex);

    GxS32 m_ScrollPosition = 0;
};
