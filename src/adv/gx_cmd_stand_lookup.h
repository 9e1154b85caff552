#pragma once

#include "adv/gx_cmd_call.h"

class GxTaskLayer;
struct DBAvgCharRow;

// The two wordings of a missing stand layer.
enum class GxStandMessage { Undefined, WrongCommandOrUndefined };

namespace gx {
// The stand layer named by argument 0; null after reporting an empty name or a missing layer.
GxTaskLayer* FindCommandStand(GxCommandCall& call, GxStandMessage message);
// The first character row whose CharName is argument 0; null after reporting.
const DBAvgCharRow* FindCommandCharacter(GxCommandCall& call);
}  // namespace gx
