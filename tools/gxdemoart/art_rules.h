#pragma once

#include "art_canvas.h"

// Transition rules, 1024 × 768 gray: dark pixels change first, bright ones last.
namespace gx {
GxArtCanvas PaintWipeRule();      // left to right
GxArtCanvas PaintDiagonalRule();  // from the top left corner
GxArtCanvas PaintCircleRule();    // a circle opening from the centre
GxArtCanvas PaintBlindsRule();    // horizontal slats
GxArtCanvas PaintNoiseRule();     // soft clouds, every level used equally often
}  // namespace gx
