#pragma once

#include <string_view>

#include "art_canvas.h"

enum class GxButtonState { Plain, Hover, Pressed, Disabled };

// The look every interface picture shares: gold lines on night-blue panels.
namespace gx {

GxArtColor UiGold();

// A panel: shadow, see-through body, a light border and (when `innerLine`) a thin line
// inside it.
void DrawPanel(GxArtCanvas& canvas, float x, float y, float w, float h, float radius, float opacity,
               GxArtColor top, GxArtColor bottom, GxArtColor border, bool innerLine = true);
// A small diamond ornament centred at (x, y).
void DrawDiamond(GxArtCanvas& canvas, float x, float y, float r, GxArtColor color);
// The ring between a rounded rectangle and the same one shrunk by `width`.
void DrawRoundFrame(GxArtCanvas& canvas, float x, float y, float w, float h, float radius,
                    float width, GxArtColor color);

// Colours and offsets of a button in one state.
struct GxButtonLook {
    GxArtColor top, bottom, border, label;
    float opacity, glow, shift;
};
GxButtonLook ButtonLookFor(GxButtonState state);

// A pill-shaped button `w` × `h` with a centred Latin label (none when empty), optionally
// between two diamonds.
GxArtCanvas PaintPillButton(float w, float h, std::string_view label, float letterHeight,
                            GxButtonState state, bool ornaments = true);

}  // namespace gx
