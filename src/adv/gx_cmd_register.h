#pragma once

#include <memory>

#include "adv/gx_cmd_dispatcher.h"

class SeqAvgMain;

namespace gx {
// The game's dispatcher for the scenario worker: the queries answered by `host` (may be null)
// and the commands acting on `context`. The caller fills the context from the running game
// (see MakeScenarioCommandContext) and keeps what it points to alive.
std::unique_ptr<GxRillBuiltinScenario> CreateScenarioDispatcher(GxRillGameHost* host,
                                                                const GxCommandContext& context);
// A context over the scenario sequence (its scene and the game state it was given), the
// process-wide tables, file layer and sound manager. `stage` must outlive the dispatcher; it is
// made with MakeSeqAvgMainStage.
GxCommandContext MakeScenarioCommandContext(SeqAvgMain& sequence, GxCommandStage& stage,
                                            const GxCommandSettings& settings);
// The commands' view of the scenario sequence.
std::unique_ptr<GxCommandStage> MakeSeqAvgMainStage(SeqAvgMain& sequence);
}  // namespace gx
