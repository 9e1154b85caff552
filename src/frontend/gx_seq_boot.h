#pragma once

#include "task/gx_seq_base.h"

// The first screen: decides at once between the opening movie and the title (Ctrl held at
// start skips the movie).
class SeqBoot : public GxSeqTransitBase {
public:
    explicit SeqBoot(GxTaskBase* root) : GxSeqTransitBase(root, u"SeqBoot") {}

    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame: it leaves in its first update.
    GxS64 GetNextChangeDelay() const override { return kGxChangesEveryFrame; }

private:
    GxS32 m_UpdateCount = 0;
};
