#pragma once

class GxTaskBase;
class GxSeqBase;

namespace gx {

// Builds the sequences of runs that want no front end (tests, benchmarks): "SeqSystem" as a
// plain sequence (returned, to be registered as the system sequence), plain transition
// sequences under the front-end screens' names, so nothing leaves SeqBoot on its own, the real
// SeqAvgMain (without a script when the core has not built it already) and SeqTest. The game
// itself runs gx::CreateFrontEndSequences.
GxSeqBase* CreatePlaceholderSequences(GxTaskBase* root);

}  // namespace gx
