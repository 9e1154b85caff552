#pragma once

#include "frontend/gx_front_end_screen.h"

// The title menu: starts, loads or configures the game, opens the extras, or asks to quit.
// Every arrival resets the game state and keeps the title music when it already plays.
class SeqTitle : public GxFrontEndScreen {
public:
    explicit SeqTitle(GxTaskBase* root);

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;

private:
    void StartNewGame();
};
