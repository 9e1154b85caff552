#pragma once

class GxSeqBase;
class GxTaskBase;

// The front-end sequences: every screen of the game, built once at game start.
class GxFrontEndService {
public:
    virtual ~GxFrontEndService() = default;

    // Creates every sequence under `root` (which owns them) and returns SeqSystem, the
    // system sequence; null when there is none.
    virtual GxSeqBase* CreateSequences(GxTaskBase* root) = 0;
};
