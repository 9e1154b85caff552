/*
 * Tests text handling: width classes and the single-byte mapping, surrogate pairs, font-file
 * resolution, bitmap grid fonts with their width maps, the glyph atlas that packs rendered glyphs
 * into pages, text drawn through that atlas, and text textures with colour escapes and wrapping.
 * Widths are counted in units, one for a half-width character and two for a full-width one. Pixel
 * advances follow those units: at size 24 a full-width glyph advances 24 and a half-width glyph
 * 12. GridPicture gives a 128×96 picture in which only the cell of "A" is opaque.
 */
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "graphics/gx_code_point.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_font_data.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_font_renderer.h"
#include "graphics/gx_image.h"
#include "graphics/gx_texture_text.h"

namespace {

using FontTest = gxtest::GLTest;

// "Aあｱ" counts 1 + 2 + 1 = 4 units. Half-width katakana U+FF61..U+FF9F map to 0xA1..0xDF, and
// characters with no single byte map to a space. The expected levels fit level·255/52 rounded down
// and capped at 255: 26 gives 127 and 1 gives 4.
TEST(FontRules, WidthClassesSingleByteCodesAndLevels) {
    EXPECT_EQ(gx::GetCharWidthClass(U'A'), 1);
    EXPECT_EQ(gx::GetCharWidthClass(U'ｱ'), 1);
    EXPECT_EQ(gx::GetCharWidthClass(U'あ'), 2);
    EXPECT_EQ(gx::GetTextWidthUnits(u"Aあｱ"), 4);
    EXPECT_EQ(gx::ToSingleByteCode(U'A'), 'A');
    EXPECT_EQ(gx::ToSingleByteCode(0xFF61), 0xA1);
    EXPECT_EQ(gx::ToSingleByteCode(0xFF9F), 0xDF);
    EXPECT_EQ(gx::ToSingleByteCode(0xF8F0), 0xA0);
    EXPECT_EQ(gx::ToSingleByteCode(0xF8F3), 0xFF);
    EXPECT_EQ(gx::ToSingleByteCode(U'あ'), 0x20);
    EXPECT_EQ(gx::LevelToAlpha(26), 127);
    EXPECT_EQ(gx::LevelToAlpha(52), 255);
    EXPECT_EQ(gx::LevelToAlpha(64), 255);
    EXPECT_EQ(gx::LevelToAlpha(1), 4);
}

// "𠮟" (U+20B9F) is one full-width character in two UTF-16 units; lone surrogates stand
// for the replacement character U+FFFD, which is full width too.
TEST(FontRules, SurrogatePairsAreOneCharacter) {
    // The lone low surrogate before "A" counts 2 + 1 = 3. The last entry counts 2 for the lone
    // high surrogate and 2 for the pair.
    const struct {
        std::u16string text;
        int units;
    } widths[] = {
        {u"𠮟", 2},
        {u"A𠮟A", 4},
        {u"\xD842", 2},
        {u"\xDC9F"
         u"A",
         3},
        {u"\xD842\xD842\xDF9F", 4},  // a lone high surrogate, then a pair
    };
    for (const auto& w : widths)
        EXPECT_EQ(gx::GetTextWidthUnits(w.text), w.units) << w.units;
    // CodePointAt returns the decoded code and the number of UTF-16 units it used.
    EXPECT_EQ(gx::CodePointAt(u"𠮟", 0).code, 0x20B9Fu);
    EXPECT_EQ(gx::CodePointAt(u"𠮟", 0).units, 2u);
    EXPECT_EQ(gx::CodePointAt(u"\xD842", 0).code, gx::kReplacementCharacter);
    // ToUtf16 writes into the two-unit buffer. A surrogate code point such as DC00 comes out as
    // U+FFFD.
    char16_t units[2];
    EXPECT_EQ(gx::ToUtf16(0x20B9F, units), u"𠮟");
    EXPECT_EQ(gx::ToUtf16(0xDC00, units), u"\xFFFD");
}

TEST(FontRules, JapaneseFacesResolveToInstalledIpaFonts) {
    // Resolving these face names depends on the IPA fonts being installed.
    EXPECT_EQ(gx::GetFontFamily(gx::ResolveFontFile(u"ＭＳ ゴシック")), "IPAGothic");
    EXPECT_EQ(gx::GetFontFamily(gx::ResolveFontFile(u"ＭＳ 明朝")), "IPAMincho");
    EXPECT_EQ(gx::GetFontFamily(gx::ResolveFontFile(u"ＭＳ Ｐゴシック")), "IPAPGothic");
}

// With 16 cells of 8×16 per row starting at code 32, "A" is cell 65 − 32 = 33, which is row 2,
// column 1. That puts it at x 8..15 and y 32..47.
GxImage GridPicture() {
    GxImage image;
    image.width = 128;
    image.height = 96;
    image.pixels.assign(128 * 96, 0);
    // Cell of "A" (row 2, column 1) fully opaque.
    for (int y = 32; y < 48; ++y) {
        for (int x = 8; x < 16; ++x)
            image.pixels[y * 128 + x] = 0xFFFFFFFFu;
    }
    return image;
}

TEST_F(FontTest, BitmapGridGlyphPositionsAndUVs) {
    GxFontData font;
    // The arguments are the first code 32, the last code 126, cell width 8, cell height 16 and 16
    // cells per row. Both UV axes are divided by 128, so the 96-pixel picture is held in a texture
    // 128 tall.
    ASSERT_TRUE(font.CreateGridFromImage(u"FONT16SYS", GridPicture(), 32, 126, 8, 16, 16));
    float l, t, r, b;
    ASSERT_TRUE(font.GetGlyphUV(U'A', l, t, r, b));
    EXPECT_FLOAT_EQ(l, 8.0f / 128);
    EXPECT_FLOAT_EQ(t, 32.0f / 128);
    EXPECT_FLOAT_EQ(r, 16.0f / 128);
    EXPECT_FLOAT_EQ(b, 48.0f / 128);
    // Codes outside 32..126 either fail or give no usable UV.
    EXPECT_FALSE(font.GetGlyphUV(U'あ', l, t, r, b) && l != 0);
    EXPECT_EQ(font.GetTextWidth(u"AB"), 16);
    // Only the opaque cell of "A" draws, so the pixels from (100,100) to (107,115) turn red and x
    // 108 stays black.
    gx::DrawBitmapText(u"A", &font, GxSpriteTransform{100, 100}, 0xFFFF0000u, 0, 2);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 100, 100), 0xFFFF0000u);
    EXPECT_EQ(At(frame, 107, 115), 0xFFFF0000u);
    EXPECT_EQ(At(frame, 108, 100), 0xFF000000u);
}

// A map is a 96-byte header followed by 8-byte entries, and put32 writes little-endian. The header
// holds the first and last code at offsets 16 and 20, the cell width at 40 and the cell height at
// 44. In each entry, byte 0 is x, byte 2 is y and byte 4 is the width.
TEST_F(FontTest, FontMapReadsHeaderAndEntriesAndRejectsShortMaps) {
    std::vector<std::uint8_t> map(96 + 2 * 8, 0);
    const auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            map[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(16, 0x41);
    put32(20, 0x42);
    put32(40, 12);
    put32(44, 20);
    map[96] = 4;        // A: x 4
    map[96 + 4] = 10;   // width 10
    map[104 + 2] = 20;  // B: y 20
    map[104 + 4] = 6;
    GxFontData font;
    ASSERT_TRUE(font.CreateGridFromImage(u"msg", GridPicture(), 32, 32, 8, 8, 1));
    ASSERT_TRUE(font.LoadMap(map.data(), map.size()));
    EXPECT_EQ(font.GetCharWidth(U'A'), 10);
    EXPECT_EQ(font.GetCharWidth(U'B'), 6);
    EXPECT_EQ(font.GetCharWidth(U'C'), 12);  // outside the table: the cell width
    EXPECT_EQ(font.GetCellHeight(), 20);
    // 100 bytes is shorter than the header plus the two entries the header declares (112), so the
    // map is refused.
    map.resize(100);
    EXPECT_FALSE(font.LoadMap(map.data(), map.size()));
}

TEST_F(FontTest, AtlasPlacesGlyphsByWidthClassAndStartsRowsAndPages) {
    GxGDIFontMap atlas;
    atlas.Setup(16, u"ＭＳ ゴシック");
    // "A" is half width (8) and "あ" full width (16), so "あ" is placed right after "A" at x 8.
    // Asking again returns the cached slot instead of a new one.
    const GxFontMapGlyph a = atlas.GetGlyph(U'A');
    EXPECT_EQ(a.width, 8);
    const GxFontMapGlyph hira = atlas.GetGlyph(U'あ');
    EXPECT_EQ(hira.width, 16);
    EXPECT_EQ(hira.x, 8);
    EXPECT_EQ(atlas.GetGlyph(U'A').x, 0);  // cached
    // Control and private-use codes get no texture.
    EXPECT_EQ(atlas.GetGlyph(0x1F).texture, nullptr);
    EXPECT_EQ(atlas.GetGlyph(0xE000).texture, nullptr);

    // Setup clears the atlas, so the next glyphs start again at the top-left corner.
    atlas.Setup(16, nullptr);
    // The first 31 full-width glyphs share row 0, and the 32nd starts a new row at y 16.
    for (char32_t c = 0x4E00; c < 0x4E00 + 31; ++c)
        EXPECT_EQ(atlas.GetGlyph(c).y, 0);
    const GxFontMapGlyph next = atlas.GetGlyph(0x4E00 + 31);
    EXPECT_EQ(next.x, 0);
    EXPECT_EQ(next.y, 16);
    // 31 rows of 31 glyphs fill a page; the next row would reach 512.
    for (char32_t c = 0x4E00 + 32; atlas.GetPageCount() == 1; ++c)
        atlas.GetGlyph(c);
    EXPECT_EQ(atlas.GetPageCount(), 2u);
}

TEST_F(FontTest, AtlasTextDrawsJapaneseWithFullAndHalfWidthAdvances) {
    GxGDIFontMap atlas;
    atlas.Setup(24, nullptr);
    const float advance =
        gx::DrawFontMapText(&atlas, u"あA\nい", 100, 100, 1, 1, 0xFFFFFFFFu, 0, 2);
    EXPECT_FLOAT_EQ(advance, 24);
    const auto frame = Frame();
    // Counts the pixels whose blue channel is above 128 in a rectangle of the frame.
    const auto inked = [&](int left, int top, int width, int height) {
        int count = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x)
                count += (At(frame, x, y) & 0xFF) > 128;
        }
        return count;
    };
    EXPECT_GT(inked(100, 100, 24, 24), 20);  // あ
    EXPECT_GT(inked(124, 100, 12, 24), 10);  // A, one unit after the full-width glyph
    EXPECT_EQ(inked(136, 100, 40, 24), 0);
    EXPECT_GT(inked(100, 124, 24, 24), 10);  // い on the next line
}

TEST_F(FontTest, CharactersBeyondTheBasicPlaneDrawAsOneGlyph) {
    GxGlyphBitmap glyph;
    // The supplementary character must render as one glyph from the resolved font.
    ASSERT_TRUE(gx::RenderGlyph(u"ＭＳ ゴシック", 32, 0x20B9F, glyph));
    GxGDIFontMap atlas;
    atlas.Setup(32, nullptr);
    const auto inked = [&](const std::vector<std::uint32_t>& frame, int left, int width) {
        int count = 0;
        for (int y = 100; y < 132; ++y) {
            for (int x = left; x < left + width; ++x)
                count += (At(frame, x, y) & 0xFF) > 128;
        }
        return count;
    };
    // One full-width glyph, then "A" right after it and nothing beyond.
    EXPECT_FLOAT_EQ(gx::DrawFontMapText(&atlas, u"𠮟A", 100, 100, 1, 1, 0xFFFFFFFFu, 0, 2), 16);
    auto frame = Frame();
    EXPECT_GT(inked(frame, 100, 32), 40);
    EXPECT_GT(inked(frame, 132, 16), 20);
    EXPECT_EQ(inked(frame, 148, 64), 0);
    // A lone surrogate takes the place of one full-width character and draws no further.
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
    // The leading lone surrogate fills 100..131, A fills 132..147 and the trailing surrogate fills
    // 148..179. The return of 32 is that last full-width advance.
    EXPECT_FLOAT_EQ(gx::DrawFontMapText(&atlas,
                                        u"\xD842"
                                        u"A\xDC9F",
                                        100, 100, 1, 1, 0xFFFFFFFFu, 0, 2),
                    32);
    frame = Frame();
    EXPECT_GT(inked(frame, 132, 16), 20);
    EXPECT_EQ(inked(frame, 180, 64), 0);

    // Texts drawn into textures advance by one character too.
    GxTextureTextEx text;
    ASSERT_TRUE(text.CreateTexture(u"text", 128, 32, D3DFMT_A8R8G8B8, 1));
    int width = 0;
    ASSERT_TRUE(text.DrawText(u"𠮟", 0, 0, 16, 0xFFFFFFFFu, &width));
    EXPECT_EQ(width, 16);
    text.UseSystemFont(16);
    text.SetText(u"𠮟𠮟A");
    // After one character (two units) of the five-unit text, the return shows 3 units left.
    EXPECT_EQ(text.DrawChars(1), 3);
    int x = 0, y = 0;
    text.GetPen(x, y);
    EXPECT_EQ(x, 16);
    // Drawing the rest puts the pen at 16 + 16 + 8 = 40.
    EXPECT_EQ(text.DrawChars(-1), 0);
    text.GetPen(x, y);
    EXPECT_EQ(x, 40);

    GxFontData font;
    ASSERT_TRUE(font.CreateGridFromImage(u"FONT16SYS", GridPicture(), 32, 126, 8, 16, 16));
    // The pair is outside the grid's 32..126 range and counts as one cell of width 8, plus 8 for
    // "A".
    EXPECT_EQ(font.GetTextWidth(u"𠮟A"), 16);
}

TEST_F(FontTest, TextTextureColourEscapesAndWrapping) {
    GxTextureTextEx text;
    ASSERT_TRUE(text.CreateTexture(u"text", 64, 64, D3DFMT_A8R8G8B8, 1));
    GxRect layout{0, 0, 40, 64};
    text.SetLayoutRect(&layout);
    text.UseSystemFont(16);
    text.SetTextColor(0xFFFFFFFFu);
    // The escape pair around "3" switches to red, and Print returns 0. "AB" then moves the pen by
    // 2 × 8 = 16.
    EXPECT_EQ(text.Print(u"\x01"
                         u"3\x01"
                         u"AB"),
              0);
    EXPECT_EQ(text.GetCurrentColor(), 0xFFFF0000u);
    int x = 0, y = 0;
    text.GetPen(x, y);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 0);
    text.Print(u"\x01-\x01あい");  // 16 + 16 + 16 > 40: the second wraps
    // The escape pair around "-" returns to the text colour set before.
    EXPECT_EQ(text.GetCurrentColor(), 0xFFFFFFFFu);
    text.GetPen(x, y);
    // "あ" fits at 16..31, but "い" would end at 48, past the 40-wide layout. It wraps to the next
    // line, and the pen ends 16 along that line.
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 16);
    // "AB" was drawn in red inside the first 16×16 block.
    bool red = false;
    for (int py = 0; py < 16; ++py) {
        for (int px = 0; px < 16; ++px)
            red = red || text.GetPixel(px, py) == 0xFFFF0000u;
    }
    EXPECT_TRUE(red);
    text.ClearAll();
    EXPECT_EQ(text.GetPixel(3, 8), 0u);
}

}  // namespace
