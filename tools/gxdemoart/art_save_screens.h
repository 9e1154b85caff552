#pragma once

#include <string_view>

#include "art_canvas.h"
#include "art_ui_kit.h"

// Where the save screen draws into a slot plate, in the plate's own pixels.
struct GxSlotPlateLayout {
    static constexpr int kWidth = 450, kHeight = 120;
    // The slot's thumbnail (an eighth of the screen) and the frame around it.
    static constexpr int kThumbLeft = 12, kThumbTop = 10, kThumbWidth = 128, kThumbHeight = 96;
    // The date line and, below it, the message text; the newest save's mark goes top right.
    static constexpr int kTextLeft = 164, kTextTop = 14;
};

// The backlog's scroll buttons.
enum class GxScrollKind { PageUp, LineUp, LineDown, PageDown };

// The pictures of the save, load and backlog screens.
namespace gx {

// A save slot: thumbnail frame on the left, room for the date and the message on the right.
// Plain, Hover and Disabled are drawn.
GxArtCanvas PaintSlotPlate(GxButtonState state);
// A page button with its number; Pressed is the look of the page on show.
GxArtCanvas PaintPageButton(int page, GxButtonState state);  // 44 × 36
GxArtCanvas PaintBackButton(GxButtonState state);            // 120 × 48
GxArtCanvas PaintNewMark();                                  // 36 × 18
GxArtCanvas PaintVoiceReplayButton(GxButtonState state);     // 40 × 40

// The backlog's scroll buttons: one chevron per line, two per page.
GxArtCanvas PaintScrollButton(GxScrollKind kind, GxButtonState state);  // 60 × 52

// A screen's background: `scene` under a night-blue veil with `heading` at the top left.
GxArtCanvas PaintScreenBackdrop(const GxArtCanvas& scene, std::string_view heading);

}  // namespace gx
