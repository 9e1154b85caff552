// Pixels of laid-out text drawn from real glyph atlases on the off-screen device:
// the glyph in its colour, the shadow and edge beside it, the ruby above it.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/gl_fixture.h"
#include "graphics/gx_font_map.h"
#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_text_layout_fonts.h"

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

// Opaque mid grey that every draw starts from; DrawnBox counts any pixel not exactly equal to it
// as drawn.
constexpr std::uint32_t kBackground = 0xFF808080u;

struct Box {
    // The defaults are inverted, with left past right and top past bottom, so a box stays Empty
    // until the first differing pixel pulls all four sides in.
    int left = 1024, top = 768, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

// The pixels inside `area` that differ from the background.
Box DrawnBox(const std::vector<std::uint32_t>& frame, const Box& area) {
    Box box;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            // The frame is read row by row with a stride of 1024, so `area` is expected to lie
            // inside a 1024 x 768 frame.
            if (frame[static_cast<size_t>(y) * 1024 + x] != kBackground) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

class TextDrawTest : public gxtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // Clearing to the background first means DrawnBox sees only what this test draws.
        GxGraphics::Clear(D3DCLEAR_TARGET, kBackground);
        // The atlas sizes match the layout's default text and ruby font sizes, 23 and 11. The text
        // atlas goes in slot 2 and the ruby atlas in slot 0.
        textAtlas.Setup(23);
        rubyAtlas.Setup(11);
        fonts.fontMaps[2] = &textAtlas;
        fonts.fontMaps[0] = &rubyAtlas;
        // With the region at (100, 200), the first character's cell starts at x 100 and at y 211,
        // below the 11-row ruby margin.
        layout.SetTextRegion(100, 200, 800, 600);
        style.plainColor = settings.meswinTextColor0;
        style.readColor = settings.meswinTextColor1;
        style.edgeColor = settings.meswinEdgeColor;
    }
    // The text cell of the first character (below the ruby margin).
    static Box FirstCell() { return {100, 200 + 11, 100 + 22, 200 + 11 + 22}; }

    GxTextLayoutSettings settings;
    gxtest::FixedGlyphMetrics metrics;
    GxTextLayout layout{GxTextLayoutKind::Message, settings, metrics};
    GxGDIFontMap textAtlas, rubyAtlas;
    GxTextFonts fonts;
    GxTextDrawStyle style;
};

TEST_F(TextDrawTest, AGlyphInItsColourWithShadowAndEdgeBesideIt) {
    layout.SetMessage(u"■", false, false, false, false);
    layout.ShowAll(true, false);
    // With shadow and edge off, only the glyph itself differs from the grey, so its box can be
    // checked against the cell.
    layout.SetUseShadow(false);
    style.edgeColor = 0;
    gx::DrawLayoutText(layout, style, fonts);
    const auto plain = Frame();
    // The search area is wider than the cell on every side, so pixels drawn outside the cell would
    // widen the box and fail the four bounds checks.
    const Box glyph = DrawnBox(plain, {90, 190, 140, 250});
    ASSERT_FALSE(glyph.Empty());
    EXPECT_GE(glyph.left, FirstCell().left);
    EXPECT_LE(glyph.right, FirstCell().right);
    EXPECT_GE(glyph.top, FirstCell().top);
    EXPECT_LE(glyph.bottom, FirstCell().bottom);
    // The middle of the box of a solid square lies inside the square, so it shows the glyph's own
    // colour.
    const int cx = (glyph.left + glyph.right) / 2, cy = (glyph.top + glyph.bottom) / 2;
    EXPECT_TRUE(gxtest::ColorNear(At(plain, cx, cy), 0xFFFFFFFFu, 2));

    GxGraphics::Clear(D3DCLEAR_TARGET, kBackground);
    layout.SetUseShadow(true);
    // A half-transparent black edge. Both the edge and the shadow must darken the 0x80 grey below
    // 0x70 in channel 0.
    style.edgeColor = 0x80000000u;
    gx::DrawLayoutText(layout, style, fonts);
    const auto framed = Frame();
    // The glyph is drawn over its edge and shadow, so its centre keeps the plain colour.
    EXPECT_TRUE(gxtest::ColorNear(At(framed, cx, cy), 0xFFFFFFFFu, 2));
    // The edge one pixel out and the shadow three pixels down and right darken the grey.
    EXPECT_LT(gxtest::Channel(At(framed, glyph.right + 1, cy), 0), 0x70);
    EXPECT_LT(gxtest::Channel(At(framed, glyph.right + 3, glyph.bottom + 3), 0), 0x70);
    // Five pixels out lies past both the one-pixel edge and the three-pixel shadow, so the pixel
    // there is exactly the background.
    EXPECT_EQ(At(framed, glyph.right + 5, glyph.bottom + 5), kBackground);
}

TEST_F(TextDrawTest, ColoursOfReadTextMarkedTextAndTheWidgetsOpacity) {
    struct Case {
        const char* name;
        std::u16string text;
        bool readed;
        bool useReadColor;
        GxS32 alpha;
        std::uint32_t expected;
    };
    // For half opacity, white at alpha 128 over 0x80 grey blends to about 255·128/255 +
    // 128·127/255 ≈ 128 + 64 = 0xBF per channel.
    const Case cases[] = {
        {"plain", u"■", false, true, 255, 0xFFFFFFFFu},
        {"read, marked by the player's choice", u"■", true, true, 255, 0xFFAAEEFFu},
        {"read, not marked", u"■", true, false, 255, 0xFFFFFFFFu},
        {"a colour mark wins over the read colour", u"%a(0xFF0000)■", true, true, 255, 0xFFFF0000u},
        {"half opacity over grey", u"■", false, true, 128, 0xFFBFBFBFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GxGraphics::Clear(D3DCLEAR_TARGET, kBackground);
        layout.SetMessage(c.text, false, c.readed, false, false);
        layout.ShowAll(true, false);
        layout.SetUseShadow(false);
        style.edgeColor = 0;
        style.useReadColor = c.useReadColor;
        style.alpha = c.alpha;
        gx::DrawLayoutText(layout, style, fonts);
        const auto frame = Frame();
        // Only the first cell is searched, so a glyph drawn anywhere else leaves the box empty.
        const Box glyph = DrawnBox(frame, FirstCell());
        ASSERT_FALSE(glyph.Empty());
        EXPECT_TRUE(gxtest::ColorNear(
            At(frame, (glyph.left + glyph.right) / 2, (glyph.top + glyph.bottom) / 2), c.expected,
            3));
    }
}

TEST_F(TextDrawTest, RubyIsDrawnAboveItsBaseAndScaledWithTheWidget) {
    layout.SetMessage(u"≪■■／ああ≫", false, false, false, false);
    layout.ShowAll(true, false);
    layout.SetUseShadow(false);
    style.edgeColor = 0;
    gx::DrawLayoutText(layout, style, fonts);
    const auto frame = Frame();
    // The reading sits in the 11-pixel ruby margin, over the base.
    const Box ruby = DrawnBox(frame, {100, 200, 160, 210});
    ASSERT_FALSE(ruby.Empty());
    // The two-character reading is 22 pixels wide over a 54-pixel base (two 27-pixel cells).
    // Centred, it starts (54 − 22) / 2 = 16 in, plus the 11-pixel ruby size, giving x 127 to 149.
    EXPECT_GE(ruby.left, 100 + (54 - 22) / 2 + 11);
    EXPECT_LE(ruby.right, 100 + (54 - 22) / 2 + 11 + 22);

    GxGraphics::Clear(D3DCLEAR_TARGET, kBackground);
    style.worldX = 10;
    style.worldY = 5;
    // The world offset (10, 5) and scale 2 together move the first cell from (100, 211) to (2·100
    // + 10, 2·211 + 5) = (210, 427).
    style.scaleX = style.scaleY = 2;
    gx::DrawLayoutText(layout, style, fonts);
    const auto scaled = Frame();
    const Box glyph = DrawnBox(scaled, {200 + 10, 422 + 5, 200 + 10 + 48, 422 + 5 + 48});
    ASSERT_FALSE(glyph.Empty());
    EXPECT_GT(glyph.right - glyph.left, 30);  // twice the size of a 23-pixel square
    // The unscaled position must now hold nothing.
    EXPECT_TRUE(DrawnBox(scaled, {100, 200, 200, 400}).Empty());
}

TEST_F(TextDrawTest, WithoutAnAtlasNothingIsDrawn) {
    layout.SetMessage(u"■", false, false, false, false);
    layout.ShowAll(true, false);
    // A font set with no atlases in any slot.
    GxTextFonts none;
    gx::DrawLayoutText(layout, style, none);
    // The whole 1024 x 768 frame must stay background.
    EXPECT_TRUE(DrawnBox(Frame(), {0, 0, 1023, 767}).Empty());
}

}  // namespace
