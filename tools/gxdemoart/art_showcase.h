#pragma once

#include "art_canvas.h"

// Pictures that move on screen: the title's floating lantern and the beacon's sparks.
namespace gx {
// A sky lantern bobbing on the air while its flame flickers: `frames` frames of 96 × 160
// side by side, one loop.
GxArtCanvas PaintTitleLanternFrames(int frames);
// A soft warm spark, 48 × 48, bright in the middle and fading to nothing at the edge.
GxArtCanvas PaintSpark();
}  // namespace gx
