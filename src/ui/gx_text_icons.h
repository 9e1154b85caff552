#pragma once

#include <string_view>

#include "base/gx_string.h"
#include "base/gx_types.h"
#include "nc/gx_nc_crammed_image_set.h"

// Texts show small pictures in a character's place with the mark "%i(name)". The pictures are
// the origin images of the icon image set, which the image-set pool holds for the whole run. An
// icon takes the cell of one full-width character: a square of the line's font size, the
// picture's first frame fitted inside it, its proportions kept, centred.

// Where an icon is drawn: the top-left corner of its cell on the screen, the cell's side before
// scaling, the widget's scale, its colour (white keeps the picture's own) and blend mode.
struct GxTextIconPlace {
    float x = 0, y = 0;
    GxS32 cellSize = 0;
    float scaleX = 1, scaleY = 1;
    GxU32 color = 0xFFFFFFFFu;
    int blendMode = 2;
};

namespace gx {

// The icon image set's path in the pool: the UI image-set folder + "ui_iconpool.gis".
GxString GetTextIconSetPath();
// The picture named `name`, or `name` + ".png"; null when the pool lacks the set or the set the
// picture. A missing icon is reported once per name and icon set, so texts drawn every frame
// stay quiet.
const GxNcOriginImage* FindTextIcon(std::u16string_view name);
// Draws the icon into its cell; false when there is nothing to draw.
bool DrawTextIcon(std::u16string_view name, const GxTextIconPlace& place);

}  // namespace gx
