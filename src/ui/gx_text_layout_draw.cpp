// Drawing laid-out text from the glyph atlases or the message font, with
// shadows and edges.
#include "ui/gx_text_layout_draw.h"

#include <algorithm>
#include <cmath>

#include "graphics/gx_draw.h"
#include "graphics/gx_font_data.h"
#include "graphics/gx_font_map.h"
#include "ui/gx_text_icons.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_text_layout_fonts.h"
#include "ui/gx_text_layout_place.h"

// Scales only the top byte, as alpha, and clamps `alpha` to 0..255 first. For example, 0x80FF0000
// with alpha 128 gives 128 * 128 / 255 = 64, so the result is 0x40FF0000. The colour bytes are
// never touched.
GxU32 gx::MultiplyAlpha(GxU32 color, GxS32 alpha) {
    const GxU32 a = color >> 24;
    const GxU32 factor = static_cast<GxU32>(std::clamp<GxS32>(alpha, 0, 255));
    return ((a * factor / 255) << 24) | (color & 0x00FFFFFFu);
}

// Fails without drawing when the atlas has no texture for the glyph or its width is zero or less.
// Otherwise the source rectangle spans the glyph's cell in atlas pixels, from (x, y) to (x +
// width, y + height).
bool gx::DrawAtlasGlyph(GxGDIFontMap& fontMap, char32_t code, float x, float y, float scaleX,
                        float scaleY, GxU32 color, int blendMode) {
    const GxFontMapGlyph& glyph = fontMap.GetGlyph(code);
    if (!glyph.texture || glyph.width <= 0)
        return false;
    const GxFRect source{static_cast<float>(glyph.x), static_cast<float>(glyph.y),
                         static_cast<float>(glyph.x + glyph.width),
                         static_cast<float>(glyph.y + glyph.height)};
    gx::DrawSprite(glyph.texture, x, y, source, scaleX, scaleY, 0, 0, 0, 0, 0, 0, 0, color, 0,
                   blendMode);
    return true;
}

// The offsets are added to coordinates that are already on screen, so the ring is one screen pixel
// wide at any scale. A failed draw at the first offset means the glyph is missing, so the loop
// stops rather than trying the other seven.
void gx::DrawAtlasGlyphOutline(GxGDIFontMap& fontMap, char32_t code, float x, float y, float scaleX,
                               float scaleY, GxU32 color, int blendMode) {
    static constexpr int kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                           {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (const auto& offset : kOffsets) {
        if (!gx::DrawAtlasGlyph(fontMap, code, x + static_cast<float>(offset[0]),
                                y + static_cast<float>(offset[1]), scaleX, scaleY, color,
                                blendMode))
            return;
    }
}

// The quad is the glyph's own advance width by the font's cell height, each scaled. Its corners
// run top-left, bottom-left, bottom-right, top-right, and all four get `color`.
bool gx::DrawBitmapGlyph(const GxFontData& font, char32_t code, float x, float y, float scaleX,
                         float scaleY, GxU32 color, int blendMode) {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (!font.GetTexture() || !font.GetGlyphUV(code, u0, v0, u1, v1))
        return false;
    const float w = static_cast<float>(font.GetCharWidth(code)) * scaleX;
    const float h = static_cast<float>(font.GetCellHeight()) * scaleY;
    const GxVector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    const std::uint32_t c1[4] = {color, color, color, color};
    const std::uint32_t c2[4] = {0, 0, 0, 0};
    gx::DrawQuad(font.GetTexture(), corners, u0, v0, u1, v1, c1, c2, blendMode);
    return true;
}

namespace {

// Holds references to the layout, style and fonts for one call to gx::DrawLayoutText and keeps no
// state between calls.
class LayoutTextPainter {
public:
    LayoutTextPainter(const GxTextLayout& layout, const GxTextDrawStyle& style,
                      const GxTextFonts& fonts)
        : m_Layout(layout), m_Style(style), m_Fonts(fonts) {}

    // Readings take the layout's current text colour rather than the style's plain or read colour.
    // Each has an optional shadow one layout pixel down-right, always with blend mode 2, and then
    // the glyph. Nothing is drawn when the style turns ruby off or the ruby font index has no
    // atlas.
    void DrawRuby() {
        GxGDIFontMap* fontMap = m_Fonts.GetFontMap(m_Layout.GetRubyFontIndex());
        if (!fontMap || !m_Style.drawRuby)
            return;
        const GxU32 color = gx::MultiplyAlpha(m_Layout.GetTextColor(), m_Style.alpha);
        const GxU32 shadow = gx::MultiplyAlpha(m_Layout.GetShadowColor(), m_Style.alpha);
        for (const GxPlacedGlyph& glyph : gx::PlaceRubyGlyphs(m_Layout)) {
            if (m_Layout.GetUseShadow())
                AtlasGlyph(*fontMap, glyph, 1, shadow, 2);
            AtlasGlyph(*fontMap, glyph, 0, color, m_Style.blendMode);
        }
    }

    // Pairs placed[i] with shown[i] by index, so gx::PlaceTextGlyphs must return entries in the
    // order of GetShownChars() and no more of them. The order of drawing is shadow, then edge,
    // then body, which puts the body on top.
    void DrawText() {
        const bool builtin = m_Style.useBuiltinFont && m_Fonts.messageFont;
        GxGDIFontMap* fontMap = m_Fonts.GetFontMap(m_Layout.GetTextFontIndex());
        const GxU32 shadow = gx::MultiplyAlpha(m_Layout.GetShadowColor(), m_Style.alpha);
        // With an edge the shadow moves one pixel further out, so it still shows beyond the
        // one-pixel outline.
        const float shadowOffset = m_Style.edgeColor != 0 ? 3.0f : 2.0f;
        const auto& shown = m_Layout.GetShownChars();
        const auto placed = gx::PlaceTextGlyphs(m_Layout);
        for (size_t i = 0; i < placed.size(); ++i) {
            // Icons are drawn even when no font is available for characters.
            if (shown[i].IsIcon()) {
                Icon(shown[i].m_Icon, placed[i]);
                continue;
            }
            if (!builtin && !fontMap)
                continue;
            const GxU32 color = gx::MultiplyAlpha(ColorOf(shown[i]), m_Style.alpha);
            if (builtin) {
                BuiltinChar(placed[i], shadow, shadowOffset, color);
                continue;
            }
            // A failed shadow draw means the atlas lacks the glyph, so its edge and body are
            // skipped too. When shadows are off, the body is tried anyway.
            if (m_Layout.GetUseShadow() &&
                !AtlasGlyph(*fontMap, placed[i], shadowOffset, shadow, 2))
                continue;  // no glyph: nothing of it is drawn
            if (m_Style.edgeColor != 0) {
                const GxVector2 at = ToScreen(placed[i], 0);
                gx::DrawAtlasGlyphOutline(*fontMap, placed[i].code, at.x, at.y, m_Style.scaleX,
                                          m_Style.scaleY, m_Style.edgeColor, m_Style.blendMode);
            }
            AtlasGlyph(*fontMap, placed[i], 0, color, m_Style.blendMode);
        }
    }

private:
    // A colour mark on the character wins. Next comes the read colour, but only for a message read
    // before and only when the style asks for it. Otherwise the style's plain colour is used. The
    // layout's `m_Color` counts only when the flag is set.
    GxU32 ColorOf(const GxShownChar& shown) const {
        if (shown.m_ChangeColorFlag)
            return shown.m_Color;
        if (m_Layout.IsReaded() && m_Style.useReadColor)
            return m_Style.readColor;
        return m_Style.plainColor;
    }

    // The offset is added in layout pixels before scaling. For example, glyph.x 10 with offset 2,
    // scaleX 1.5 and worldX 100 gives (10 + 2) * 1.5 + 100 = 118.
    GxVector2 ToScreen(const GxPlacedGlyph& glyph, float offset) const {
        return {(static_cast<float>(glyph.x) + offset) * m_Style.scaleX + m_Style.worldX,
                (static_cast<float>(glyph.y) + offset) * m_Style.scaleY + m_Style.worldY};
    }

    // Icons keep their own colours and cast no shadow; only the widget's opacity applies.
    void Icon(const std::u16string& name, const GxPlacedGlyph& glyph) const {
        GxTextIconPlace place;
        const GxVector2 at = ToScreen(glyph, 0);
        place.x = at.x;
        place.y = at.y;
        // The icon's cell is the text font size, so it occupies a full-width square.
        place.cellSize = m_Layout.GetTextFontSize();
        place.scaleX = m_Style.scaleX;
        place.scaleY = m_Style.scaleY;
        // White with the widget's opacity. For example, alpha 128 gives 0x80FFFFFF.
        place.color = gx::MultiplyAlpha(0xFFFFFFFFu, m_Style.alpha);
        place.blendMode = m_Style.blendMode;
        gx::DrawTextIcon(name, place);
    }

    bool AtlasGlyph(GxGDIFontMap& fontMap, const GxPlacedGlyph& glyph, float offset, GxU32 color,
                    int blendMode) const {
        const GxVector2 at = ToScreen(glyph, offset);
        return gx::DrawAtlasGlyph(fontMap, glyph.code, at.x, at.y, m_Style.scaleX, m_Style.scaleY,
                                  color, blendMode);
    }

    // The message font centres each character in its cell, on whole pixels.
    void BuiltinChar(const GxPlacedGlyph& glyph, GxU32 shadow, float shadowOffset,
                     GxU32 color) const {
        // A character the message font lacks is skipped entirely, shadow and edge included.
        const GxFontData& font = *m_Fonts.messageFont;
        if (!font.HasGlyph(glyph.code))
            return;
        // The cell is the width class times half the font size. For example, a full-width
        // character at size 24 has a cell of 2 * 24 * 0.5 = 24. If the glyph is 20 wide, x becomes
        // trunc(glyph.x + 2).
        const float cell = static_cast<float>(m_Layout.GetWidthClass(glyph.code)) *
                           static_cast<float>(m_Layout.GetTextFontSize()) * 0.5f;
        const float x =
            std::trunc(static_cast<float>(glyph.x) +
                       (cell - static_cast<float>(font.GetCharWidth(glyph.code))) * 0.5f);
        const float y = static_cast<float>(glyph.y);
        const auto draw = [&](float dx, float dy, GxU32 c, int blendMode) {
            gx::DrawBitmapGlyph(font, glyph.code, (x + dx) * m_Style.scaleX + m_Style.worldX,
                                (y + dy) * m_Style.scaleY + m_Style.worldY, m_Style.scaleX,
                                m_Style.scaleY, c, blendMode);
        };
        // The shadow moves by the same amount on both axes and always uses blend mode 2.
        if (m_Layout.GetUseShadow())
            draw(shadowOffset, shadowOffset, shadow, 2);
        if (m_Style.edgeColor != 0) {
            // The bitmap path outlines at the four diagonal corners only, unlike the eight offsets
            // of the atlas outline.
            static constexpr float kCorners[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
            for (const auto& corner : kCorners)
                draw(corner[0], corner[1], m_Style.edgeColor, m_Style.blendMode);
        }
        draw(0, 0, color, m_Style.blendMode);
    }

    const GxTextLayout& m_Layout;
    const GxTextDrawStyle& m_Style;
    const GxTextFonts& m_Fonts;
};

}  // namespace

// Ruby is drawn before the text, so where the two overlap the text covers the readings.
void gx::DrawLayoutText(const GxTextLayout& layout, const GxTextDrawStyle& style,
                        const GxTextFonts& fonts) {
    LayoutTextPainter painter(layout, style, fonts);
    painter.DrawRuby();
    painter.DrawText();
}
