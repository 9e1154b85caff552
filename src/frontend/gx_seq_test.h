#pragma once

#include "task/gx_seq_base.h"

// An idle screen for trying things out: grey, without widgets; its clicks go only to the
// system dialogs.
class SeqTest : public GxSeqTransitBase {
public:
    static constexpr GxU32 kBackgroundColor = 0xFF808080u;

    explicit SeqTest(GxTaskBase* root);

    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS64 GetNextChangeDelay() const override { return TransitionNextChangeDelay(); }
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 Render(GxS32 value, GxS32 layer) override;
};
