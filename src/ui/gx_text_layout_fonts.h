#pragma once

#include <array>
#include <vector>

class GxFontData;
class GxGDIFontMap;

// The fonts the text widgets draw with, none owned: the glyph atlases of the six
// configured sizes, the message window's built-in font when one is configured, and
// the engine's bitmap fonts (the icon fonts of list boxes and text logs). The
// application fills this once it has made them; a missing font draws nothing.
struct GxTextFonts {
    std::array<GxGDIFontMap*, 6> fontMaps{};
    GxFontData* messageFont = nullptr;
    std::vector<GxFontData*> bitmapFonts;

    GxGDIFontMap* GetFontMap(int index) const {
        return index >= 0 && index < static_cast<int>(fontMaps.size())
                   ? fontMaps[static_cast<size_t>(index)]
                   : nullptr;
    }
    GxFontData* GetBitmapFont(int index) const {
        return index >= 0 && index < static_cast<int>(bitmapFonts.size())
                   ? bitmapFonts[static_cast<size_t>(index)]
                   : nullptr;
    }
};

namespace gx {
GxTextFonts& GetTextFonts();
}  // namespace gx
