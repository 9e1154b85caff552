// The text drawers: bitmap-font strings and system-font atlas strings.
#include "graphics/gx_code_point.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_font_data.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_font_renderer.h"
#include "graphics/gx_texture.h"

// The whole string's width and the cell height form the quad size the transform pivots on, so the
// line turns and scales as one block. Each glyph quad spans its own advance and the full cell
// height. Characters without UVs draw nothing but still move the pen, and a surrogate pair counts
// as one character.
void gx::DrawBitmapText(std::u16string_view text, const GxFontData* font,
                        const GxSpriteTransform& transform, std::uint32_t color1,
                        std::uint32_t color2, int blendMode) {
    if (!font || !font->GetTexture())
        return;
    const float w = static_cast<float>(font->GetTextWidth(text));
    const float h = static_cast<float>(font->GetCellHeight());
    const std::uint32_t c1[4] = {color1, color1, color1, color1};
    const std::uint32_t c2[4] = {color2, color2, color2, color2};
    float pen = 0;
    gx::ForEachCodePoint(text, [&](char32_t c) {
        const float advance = static_cast<float>(font->GetCharWidth(c));
        float u0, v0, u1, v1;
        if (font->GetGlyphUV(c, u0, v0, u1, v1)) {
            const GxVector2 corners[4] = {
                transform.Apply(pen, 0, w, h), transform.Apply(pen, h, w, h),
                transform.Apply(pen + advance, h, w, h), transform.Apply(pen + advance, 0, w, h)};
            DrawQuad(font->GetTexture(), corners, u0, v0, u1, v1, c1, c2, blendMode);
        }
        pen += advance;
    });
}

// The pen moves in unscaled units and is scaled only when placing each glyph. The advance is size
// × width class ÷ 2: with size 24, class 1 gives 12 and class 2 gives 24. A newline returns the
// pen to x 0 and moves it down by size. Glyphs without a texture are skipped but still advance.
// The result is the last character's advance, and 0 for empty text or a null map.
float gx::DrawFontMapText(GxGDIFontMap* fontMap, std::u16string_view text, float x, float y,
                          float scaleX, float scaleY, std::uint32_t color1, std::uint32_t color2,
                          int blendMode) {
    if (!fontMap)
        return 0;
    const float size = static_cast<float>(fontMap->GetSize());
    float penX = 0, penY = 0, advance = 0;
    gx::ForEachCodePoint(text, [&](char32_t c) {
        const GxFontMapGlyph& glyph = fontMap->GetGlyph(c);
        if (glyph.texture) {
            const GxFRect source{static_cast<float>(glyph.x), static_cast<float>(glyph.y),
                                 static_cast<float>(glyph.x + glyph.width),
                                 static_cast<float>(glyph.y + glyph.height)};
            DrawSprite(glyph.texture, x + scaleX * penX, y + scaleY * penY, source, scaleX, scaleY,
                       0, 0, 0, 0, 0, 0, 0, color1, color2, blendMode);
        }
        advance = size * static_cast<float>(gx::GetCharWidthClass(c)) / 2;
        if (c == u'\n') {
            penX = 0;
            penY += size;
        } else {
            penX += advance;
        }
    });
    return advance;
}
