#pragma once

class GxTaskBase;
class GxSeqBase;

namespace gx {

// Builds the game's sequences under `root` with a plain system sequence: "SeqSystem" as a
// plain sequence (returned, to be registered as the system sequence), the real SeqAvgMain
// (without a script when the game has not built it already), then the front-end screens of
// gx::CreateFrontEndScreens. The game itself runs the real system sequence
// (gx::CreateFrontEndSequences); this set serves runs that want no dialogs.
GxSeqBase* CreatePlaceholderSequences(GxTaskBase* root);

}  // namespace gx
