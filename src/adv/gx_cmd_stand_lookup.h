#pragma once

#include "adv/gx_cmd_call.h"

class GxTaskLayer;
struct DBAvgCharRow;

// Which arguments of a loading command place the stand.
struct GxStandPlacementArgs {
    int x, y, zOrder, moveMode, transitMode;
};

// The two wordings of a missing stand layer.
enum class GxStandMessage { Undefined, WrongCommandOrUndefined };

namespace gx {
// The stand layer named by argument 0; null after reporting an empty name or a missing layer.
GxTaskLayer* FindCommandStand(GxCommandCall& call, GxStandMessage message);
// The first character row whose CharName is argument 0; null after reporting.
const DBAvgCharRow* FindCommandCharacter(GxCommandCall& call);
// Places a stand after a load: the placement rules with its content's `width` and `height`
// (`previousX` when x gives none), glided with a move mode and a time, else set at once; then
// the Z order when given, the transit mode (1 by default), and the stand is shown.
void PlaceCommandStand(GxCommandCall& call, GxTaskLayer& stand,
                       const GxStandPlacementArgs& placement, double previousX, double width,
                       double height, GxS32 time);
}  // namespace gx
