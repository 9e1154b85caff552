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

}  // namespace gx
