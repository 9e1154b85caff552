#pragma once

#include <string_view>
#include <vector>

#include "base/gx_types.h"
#include "ui/gx_text_layout.h"

// A character at its drawing place, relative to the window (before the
// widget's scale and world position are applied). An icon has its name, a view
// into the text or layout it was placed from.
struct GxPlacedGlyph {
    char32_t code = 0;
    GxS32 x = 0, y = 0;
    std::u16string_view icon;
};

namespace gx {
// The readings of the ruby groups, each centred over its base and wrapped at
// the region's right edge.
std::vector<GxPlacedGlyph> PlaceRubyGlyphs(const GxTextLayout& layout);
// The shown characters below the ruby margin of their line.
std::vector<GxPlacedGlyph> PlaceTextGlyphs(const GxTextLayout& layout);
}  // namespace gx
