#pragma once

#include <string_view>

#include "art_canvas.h"
#include "art_ui_kit.h"

// The interface pieces: frames, buttons, cursor, slider, name plates.
namespace gx {
GxArtCanvas PaintMessageWindow();  // 1000 × 200, see-through
GxArtCanvas PaintNameBox();        // 240 × 52
// The click-wait cursor: `frames` frames of 32 × 32 side by side.
GxArtCanvas PaintWaitCursor(int frames);
// A title button with a Latin label.
GxArtCanvas PaintTitleButton(std::string_view label, GxButtonState state);
GxArtCanvas PaintChoiceButton(GxButtonState state);                          // 640 × 56, text-free
GxArtCanvas PaintDialogFrame();                                              // 520 × 240
GxArtCanvas PaintDialogButton(std::string_view label, GxButtonState state);  // 140 × 48
// A small button of the message window's row (save, load, log, auto ...).
GxArtCanvas PaintWindowButton(std::string_view label, GxButtonState state);  // 80 × 32
GxArtCanvas PaintVoiceIcon();                                                // 16 × 16
// The help balloon's frame: 64 × 64, drawn as 16-pixel cells (corners, edges, middle).
GxArtCanvas PaintTipFrame();
GxArtCanvas PaintSliderTrack();  // 300 × 16
GxArtCanvas PaintSliderKnob();   // 28 × 28
// A name plate: the name in Latin letters on a band of the character's colour.
GxArtCanvas PaintNamePlate(std::string_view name, std::uint32_t colour);
}  // namespace gx
