#pragma once

#include "frontend/gx_system_host.h"

class GxSeqBase;
class GxTaskBase;

namespace gx {

// Every sequence of the game under `root`: SeqSystem first (returned, the system sequence),
// then the screens. Screens that this build does not have yet are plain placeholder screens
// with their names; they take the system dialogs' clicks. Widgets are built from the UI
// tables (the table builder is installed).
GxSeqBase* CreateFrontEndSequences(GxTaskBase* root, GxSystemHost host);

// The screens alone, in the game's order: boot, title, opening, the scenario (a placeholder),
// backlog, configuration (a placeholder), save, load, quick load, the extras (placeholders),
// and SeqTest. They reach the rest of the game through the front-end host.
void CreateFrontEndScreens(GxTaskBase* root);

}  // namespace gx
