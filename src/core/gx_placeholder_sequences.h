#pragma once

class GxTaskBase;
class GxSeqBase;

namespace gx {

// Builds the game's sequences under `root` as plain placeholders until the
// front-end screens exist: "SeqSystem" as a plain sequence (returned, to be
// registered as the system sequence), then SeqBoot, SeqTitle, SeqOpening,
// SeqAvgMain, SeqAvgLog, SeqConfig, SeqSave, SeqLoad, SeqQuickLoad, SeqCGMode,
// SeqCGModeView, SeqRPMode and SeqBGMMode as transition sequences, and the real SeqTest.
// The game itself runs the real system sequence (gx::CreateFrontEndSequences); this set
// serves runs that want no dialogs.
GxSeqBase* CreatePlaceholderSequences(GxTaskBase* root);

}  // namespace gx
