#pragma once

#include "art_canvas.h"

// The scenes: 1024 × 768 opaque pictures.
namespace gx {
GxArtCanvas PaintHarbourNight();     // the lighthouse over the harbour, lanterns on the pier
GxArtCanvas PaintRiversideDusk();    // a river at sunset, a far bridge
GxArtCanvas PaintCafe();             // a quiet café in the evening
GxArtCanvas PaintNightStreet();      // a street with lamps and a string of lanterns
GxArtCanvas PaintSky();              // a summer sky
GxArtCanvas PaintTitle();            // sky lanterns rising over still water
GxArtCanvas PaintLanternSkyEvent();  // two figures on a hill under the lanterns
GxArtCanvas PaintBeaconEvent();      // the two on the rocks as the lighthouse beam sweeps
GxArtCanvas PaintBlack();
GxArtCanvas PaintErrorPicture();  // shown for a missing picture
}  // namespace gx
