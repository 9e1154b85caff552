#include "ui/gx_text_layout_panel.h"

#include <algorithm>

#include "graphics/gx_code_point.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_ui_markup.h"

GxS32 gx::GetPanelCentringWidth(std::u16string_view text, const GxPanelTextFrame& frame,
                                const GxGlyphMetrics& metrics) {
    if (text.empty())
        return 0;
    if (frame.autoAlign == 0 || text.find(frame.lineBreakMark) != std::u16string_view::npos)
        return frame.clientWidth;
    std::int64_t width = 0;
    gx::ForEachCodePoint(text, [&](char32_t code) {
        width += static_cast<std::int64_t>(metrics.GetWidthClass(code)) * frame.fontSize / 2;
    });
    return static_cast<GxS32>(std::min<std::int64_t>(width, frame.clientWidth));
}

std::vector<GxPlacedGlyph> gx::PlacePanelText(std::u16string_view text,
                                              const GxPanelTextFrame& frame,
                                              const GxGlyphMetrics& metrics) {
    std::vector<GxPlacedGlyph> placed;
    const std::int64_t left = (static_cast<std::int64_t>(frame.clientWidth) -
                               gx::GetPanelCentringWidth(text, frame, metrics)) /
                                  2 +
                              frame.clientLeft;
    std::int64_t x = 0, y = 0;
    gx::ForEachCodePoint(text, [&](char32_t code) {
        if (code == frame.lineBreakMark) {
            y += frame.fontSize;
            x = 0;
            return;
        }
        placed.push_back({code, gx::SaturatingAdd(0, left + x),
                          gx::SaturatingAdd(0, static_cast<std::int64_t>(frame.clientTop) + y)});
        x += static_cast<std::int64_t>(frame.fontSize) * metrics.GetWidthClass(code) / 2;
        if (frame.fontSize + x >= frame.clientWidth) {
            y += frame.fontSize;
            x = 0;
        }
    });
    return placed;
}

void gx::DrawPlacedGlyphs(const std::vector<GxPlacedGlyph>& glyphs, GxGDIFontMap* fontMap,
                          const GxPanelTextStyle& style) {
    if (!fontMap)
        return;
    for (const GxPlacedGlyph& glyph : glyphs) {
        const float x = static_cast<float>(glyph.x) * style.scaleX + style.worldX;
        const float y = static_cast<float>(glyph.y) * style.scaleY + style.worldY;
        if (style.useEdge)
            gx::DrawAtlasGlyphOutline(*fontMap, glyph.code, x, y, style.scaleX, style.scaleY,
                                      style.edgeColor, style.blendMode);
        gx::DrawAtlasGlyph(*fontMap, glyph.code, x, y, style.scaleX, style.scaleY, style.textColor,
                           style.blendMode);
    }
}
