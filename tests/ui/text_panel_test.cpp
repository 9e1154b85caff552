// Where the text panels and text buttons put their text.
#include <gtest/gtest.h>

#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout_panel.h"

namespace {

// One expected glyph: its code point and the top-left position the panel should give it.
struct Expected {
    char32_t code;
    GxS32 x, y;
};

// At font size 20 a half-width glyph is 10 wide and a full-width glyph is 20. "ABCD" is 40 wide,
// so (200 - 40) / 2 = 80, plus the client left of 5, gives x = 85. "A\nB" is 30 wide and starts at
// 5 + 85 = 90. After "|", each new line starts at the client left, one font size lower: 7 + 20 =
// 27.
TEST(TextPanelTest, PlacesTextInTheClientRectangle) {
    struct Case {
        const char* name;
        std::u16string text;
        GxS32 autoAlign;
        std::vector<Expected> glyphs;
    };
    // Client rectangle at (5, 7), 200 wide; font size 20.
    const Case cases[] = {
        {"a single line is centred",
         u"ABCD",
         1,
         {{U'A', 85, 7}, {U'B', 95, 7}, {U'C', 105, 7}, {U'D', 115, 7}}},
        {"full-width characters count twice", u"あい", 1, {{U'あ', 85, 7}, {U'い', 105, 7}}},
        {"without auto-align it starts at the left", u"AB", 0, {{U'A', 5, 7}, {U'B', 15, 7}}},
        {"the break mark starts lines at the left",
         u"AB|CD",
         1,
         {{U'A', 5, 7}, {U'B', 15, 7}, {U'C', 5, 27}, {U'D', 15, 27}}},
        {"a line feed is an ordinary character",
         u"A\nB",
         1,
         {{U'A', 90, 7}, {U'\n', 100, 7}, {U'B', 110, 7}}},
        {"an empty text places nothing", u"", 1, {}},
    };
    gxtest::FixedGlyphMetrics metrics;
    GxPanelTextFrame frame;
    frame.fontSize = 20;
    frame.clientLeft = 5;
    frame.clientTop = 7;
    frame.clientWidth = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.autoAlign = c.autoAlign;
        const auto placed = gx::PlacePanelText(c.text, frame, metrics);
        ASSERT_EQ(placed.size(), c.glyphs.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].code, c.glyphs[i].code) << i;
            EXPECT_EQ(placed[i].x, c.glyphs[i].x) << i;
            EXPECT_EQ(placed[i].y, c.glyphs[i].y) << i;
        }
    }
}

// The client rectangle is 100 wide and its origin is at 0, 0. The line takes the whole width for
// centring, "お" moves to x = 0 of the next line, and that line sits one font size (20) lower.
TEST(TextPanelTest, ATextThatReachesTheClientWidthWrapsAfterThatCharacter) {
    gxtest::FixedGlyphMetrics metrics;
    GxPanelTextFrame frame;
    frame.fontSize = 20;
    frame.clientWidth = 100;
    // 20 + x reaches 100 after the 4th full-width character (x = 80).
    const auto placed = gx::PlacePanelText(u"あいうえお", frame, metrics);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(gx::GetPanelCentringWidth(u"あいうえお", frame, metrics), 100);
    EXPECT_EQ(placed[3].x, 60);
    EXPECT_EQ(placed[3].y, 0);
    EXPECT_EQ(placed[4].x, 0);
    EXPECT_EQ(placed[4].y, 20);
}

}  // namespace
