/*
 * Lays out and draws the text of panel-style widgets. GetPanelCentringWidth measures the text so
 * PlacePanelText can centre it in the client rectangle. PlacePanelText turns each character or
 * icon into a window-relative glyph, moving down a line at each break mark and whenever the next
 * character would not fit. DrawPlacedGlyphs maps those glyphs to world coordinates and draws them
 * from the font atlas or the icon pool. Every width is half the font size per width-class unit.
 */
#include "ui/gx_text_layout_panel.h"

#include <algorithm>

#include "ui/gx_text_icons.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_ui_markup.h"

namespace {

// An icon always counts as class 2, the width of a full-width character; any other character takes
// the class the metrics give it.
int WidthClass(char32_t code, std::u16string_view icon, const GxGlyphMetrics& metrics) {
    return icon.empty() ? metrics.GetWidthClass(code) : 2;
}

}  // namespace

GxS32 gx::GetPanelCentringWidth(std::u16string_view text, const GxPanelTextFrame& frame,
                                const GxGlyphMetrics& metrics) {
    if (text.empty())
        return 0;
    // Returning the client width makes the left offset in PlacePanelText zero, so the text starts
    // at clientLeft.
    if (frame.autoAlign == 0 || text.find(frame.lineBreakMark) != std::u16string_view::npos)
        return frame.clientWidth;
    std::int64_t width = 0;
    gx::ForEachCharOrIcon(text, [&](char32_t code, std::u16string_view icon) {
        // With fontSize 24, a class-1 character adds 12 and an icon adds 24, so "ab" followed by
        // an icon measures 48.
        width += static_cast<std::int64_t>(WidthClass(code, icon, metrics)) * frame.fontSize / 2;
    });
    // The clamp keeps the centring offset from going negative, so long text never starts left of
    // clientLeft.
    return static_cast<GxS32>(std::min<std::int64_t>(width, frame.clientWidth));
}

std::vector<GxPlacedGlyph> gx::PlacePanelText(std::u16string_view text,
                                              const GxPanelTextFrame& frame,
                                              const GxGlyphMetrics& metrics) {
    std::vector<GxPlacedGlyph> placed;
    // With clientWidth 200, clientLeft 10 and a measured width of 48, left is (200 - 48) / 2 + 10
    // = 86.
    const std::int64_t left = (static_cast<std::int64_t>(frame.clientWidth) -
                               gx::GetPanelCentringWidth(text, frame, metrics)) /
                                  2 +
                              frame.clientLeft;
    std::int64_t x = 0, y = 0;
    gx::ForEachCharOrIcon(text, [&](char32_t code, std::u16string_view icon) {
        // The break mark itself produces no glyph; only a real character, not an icon, can be the
        // mark.
        if (icon.empty() && code == frame.lineBreakMark) {
            y += frame.fontSize;
            x = 0;
            return;
        }
        placed.push_back({code, gx::SaturatingAdd(0, left + x),
                          gx::SaturatingAdd(0, static_cast<std::int64_t>(frame.clientTop) + y),
                          icon});
        x += static_cast<std::int64_t>(frame.fontSize) * WidthClass(code, icon, metrics) / 2;
        // The wrap test runs after advancing, so with clientWidth 100 and fontSize 24 the line
        // breaks once x reaches 76, because 24 + 76 >= 100.
        if (frame.fontSize + x >= frame.clientWidth) {
            y += frame.fontSize;
            x = 0;
        }
    });
    return placed;
}

void gx::DrawPlacedGlyphs(const std::vector<GxPlacedGlyph>& glyphs, GxGDIFontMap* fontMap,
                          const GxPanelTextStyle& style) {
    for (const GxPlacedGlyph& glyph : glyphs) {
        const float x = static_cast<float>(glyph.x) * style.scaleX + style.worldX;
        const float y = static_cast<float>(glyph.y) * style.scaleY + style.worldY;
        if (!glyph.icon.empty()) {
            // An icon keeps its own colours; it takes the text's opacity.
            gx::DrawTextIcon(glyph.icon, {x, y, style.iconSize, style.scaleX, style.scaleY,
                                          style.textColor | 0x00FFFFFFu, style.blendMode});
            continue;
        }
        // Icons were already drawn above, so without a font map only characters are skipped.
        if (!fontMap)
            continue;
        // The outline is drawn first so the glyph body is painted over it.
        if (style.useEdge)
            gx::DrawAtlasGlyphOutline(*fontMap, glyph.code, x, y, style.scaleX, style.scaleY,
                                      style.edgeColor, style.blendMode);
        gx::DrawAtlasGlyph(*fontMap, glyph.code, x, y, style.scaleX, style.scaleY, style.textColor,
                           style.blendMode);
    }
}
