#pragma once

#include <memory>

#include "adv/gx_cmd_dispatcher.h"

class SeqAvgMain;

namespace gx {
// The game's dispatcher with the scenario commands, for the script service's dispatcher factory
// (made before the scenario sequence exists). `host` may be null and set later.
std::unique_ptr<GxRillBuiltinScenario> CreateScenarioDispatcher(
    GxRillGameHost* host = nullptr, const GxCommandContext& context = GxCommandContext());
// Points the commands of a dispatcher made by CreateScenarioDispatcher at the running scenario:
// its scene, the game state, permanent data and user configuration of its context, the tables,
// the file layer and the sound manager. False, changing nothing, for another dispatcher.
bool AttachScenarioCommands(GxRillBuiltinEx* dispatcher, SeqAvgMain& sequence,
                            const GxCommandSettings& settings);
// Leaves the dispatcher's commands acting on nothing (before the sequence goes).
void DetachScenarioCommands(GxRillBuiltinEx* dispatcher);
// The parts of the above, for callers that build their own context.
GxCommandContext MakeScenarioCommandContext(SeqAvgMain& sequence, GxCommandStage& stage,
                                            const GxCommandSettings& settings);
std::unique_ptr<GxCommandStage> MakeSeqAvgMainStage(SeqAvgMain& sequence);
}  // namespace gx
