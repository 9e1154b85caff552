#pragma once

#include "art_canvas.h"

// Props the story shows over a scene: one drawn over a stand as its sub-layer, one packed into
// an image set and shown frame by frame on a layer of its own.
namespace gx {
// The small paper lantern Mio carries on a bamboo stick, lit: 80 × 120, transparent, drawn
// over her stand at an offset.
GxArtCanvas PaintHandLantern();
// A paper lantern hanging from the eaves on its cord, 96 × 176 a frame: frame 0 unlit, frame
// 1 lit with its halo kept inside the frame. Both frames side by side.
GxArtCanvas PaintStreetLanternFrames();
}  // namespace gx
