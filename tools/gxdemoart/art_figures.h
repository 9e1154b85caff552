#pragma once

#include "art_canvas.h"

enum class GxCharacter { Mio, Ren };
enum class GxExpression { Normal, Smile, Surprised };

namespace gx {

// A character's stand: 480 × 720 with transparency, the figure from the head to the thighs.
GxArtCanvas PaintStand(GxCharacter who, GxExpression expression);
// A small figure seen from behind, standing at (x, ground): long hair, or short hair and
// taller; dark, its top-left edges lit.
void DrawFigureFromBehind(GxArtCanvas& canvas, float x, float ground, float scale, bool shortHair);

}  // namespace gx
