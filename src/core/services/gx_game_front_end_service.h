#pragma once

#include "core/services/gx_front_end_service.h"

// The game's screens: the system sequence with its dialogs, and the screens, with widgets
// built from the UI tables. Reads the core (gx::GetCore) for the save folder, the system
// configuration, the cursor and the script engine.
class GxGameFrontEndService final : public GxFrontEndService {
public:
    // Disconnects the widgets from the core it connected them to.
    ~GxGameFrontEndService() override;
    GxSeqBase* CreateSequences(GxTaskBase* root) override;
};
