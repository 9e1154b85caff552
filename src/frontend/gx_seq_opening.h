#pragma once

#include "frontend/gx_front_end_screen.h"

// Plays the opening movie once on its background layer, then changes to the title; a left or
// right click ends it early. Without a movie the title follows one frame later.
class SeqOpening : public GxFrontEndScreen {
public:
    explicit SeqOpening(GxTaskBase* root);

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame: it plays a movie and watches for its end.
    GxS64 GetNextChangeDelay() const override { return kGxChangesEveryFrame; }
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnRButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;
    GxS32 OnUIEvent1(GxS32 id, const GxUIEvent& event) override;

private:
    GxS32 FireClick(GxS32 type);
    GxS32 HandleClick(const GxUIEvent& event);

    GxS32 m_FrameCount = 0;
};
