#pragma once

#include "base/gx_types.h"

class GxFontData;
class GxGDIFontMap;
class GxTextLayout;
struct GxTextFonts;

// How a laid-out text is drawn: the widget's place, scale, opacity and blend
// mode, and the colours that do not travel with the layout.
struct GxTextDrawStyle {
    float worldX = 0, worldY = 0;
    float scaleX = 1, scaleY = 1;
    GxS32 alpha = 255;  // the widget's opacity; the edge colour keeps its own
    int blendMode = 2;
    GxU32 edgeColor = 0;        // 0: no edge
    GxU32 plainColor = 0;       // characters without a colour mark
    GxU32 readColor = 0;        // ... of a message read before,
    bool useReadColor = false;  // when the player wants read text marked
    bool drawRuby = true;
    bool useBuiltinFont = false;  // the message font instead of the glyph atlases
};

namespace gx {

// `color` with its alpha multiplied by alpha / 255.
GxU32 MultiplyAlpha(GxU32 color, GxS32 alpha);
// Draws an atlas glyph with its top-left at (x, y); false when there is none.
bool DrawAtlasGlyph(GxGDIFontMap& fontMap, char32_t code, float x, float y, float scaleX,
                    float scaleY, GxU32 color, int blendMode);
// The glyph's one-pixel outline: the glyph at the eight neighbouring offsets.
void DrawAtlasGlyphOutline(GxGDIFontMap& fontMap, char32_t code, float x, float y, float scaleX,
                           float scaleY, GxU32 color, int blendMode);
// Draws a bitmap-font glyph with its top-left at (x, y); false when the font lacks it.
bool DrawBitmapGlyph(const GxFontData& font, char32_t code, float x, float y, float scaleX,
                     float scaleY, GxU32 color, int blendMode);
// The ruby readings and then the shown characters of `layout`, each with its
// shadow and edge.
void DrawLayoutText(const GxTextLayout& layout, const GxTextDrawStyle& style,
                    const GxTextFonts& fonts);

}  // namespace gx
