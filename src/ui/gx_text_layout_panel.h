#pragma once

#include <string_view>
#include <vector>

#include "base/gx_types.h"
#include "ui/gx_text_layout_glyphs.h"
#include "ui/gx_text_layout_place.h"

class GxGDIFontMap;

// Where a text panel or text button puts its text: in its client rectangle,
// centred when it is one line and auto-align is on. Icon marks take a
// full-width character's place; nothing else in the text is markup.
struct GxPanelTextFrame {
    GxS32 fontSize = 0;
    GxS32 clientLeft = 0, clientTop = 0, clientWidth = 0;
    GxS32 autoAlign = 1;
    char16_t lineBreakMark = u'|';
};

// How the text widgets draw placed glyphs.
struct GxPanelTextStyle {
    float worldX = 0, worldY = 0;
    float scaleX = 1, scaleY = 1;
    GxU32 textColor = 0xFFFFFFFF;  // the alpha already multiplied by the widget's
    GxU32 edgeColor = 0;
    bool useEdge = true;
    int blendMode = 2;
    GxS32 iconSize = 0;  // the side of an icon's cell: the font size
};

namespace gx {
// The width that centres the text: the whole text's, or the client width when it
// breaks lines or auto-align is off; never more than the client width.
GxS32 GetPanelCentringWidth(std::u16string_view text, const GxPanelTextFrame& frame,
                            const GxGlyphMetrics& metrics);
std::vector<GxPlacedGlyph> PlacePanelText(std::u16string_view text, const GxPanelTextFrame& frame,
                                          const GxGlyphMetrics& metrics);
// Draws each glyph the atlas has, its outline first when the style asks for
// one, and each icon.
void DrawPlacedGlyphs(const std::vector<GxPlacedGlyph>& glyphs, GxGDIFontMap* fontMap,
                      const GxPanelTextStyle& style);
}  // namespace gx
