// Line breaking, ruby and markup placement of the text layout, with a fixed
// glyph source: region 800 wide, font 23, letter margin 4 (27 pixels a
// full-width character).
#include <gtest/gtest.h>

#include <string>

#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_text_layout_place.h"

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() { layout.SetTextRegion(0, 0, 800, 600); }

    // Lays the whole text out at once, waits passed over.
    void Show(const std::u16string& text, bool ignoreKinsoku = false,
              bool disableAutoNewline = false) {
        // The second argument is true and the third (the read flag) false; the last two pass the
        // kinsoku and automatic-newline switches through.
        layout.SetMessage(text, true, false, ignoreKinsoku, disableAutoNewline);
        layout.ShowAll(true, false);
    }
    // at() throws on an index past the shown characters instead of reading beyond them.
    const GxShownChar& Char(size_t index) const { return layout.GetShownChars().at(index); }
    int LineOf(size_t index) const {
        // A line's y is a whole multiple of the line pitch, 35 here, so dividing gives the line
        // number.
        return static_cast<int>(Char(index).m_OffsetPos.y) / layout.GetTextTotalHeight();
    }

    GxTextLayoutSettings settings;
    gxtest::FixedGlyphMetrics metrics;
    GxTextLayout layout{GxTextLayoutKind::Message, settings, metrics};
};

std::u16string Repeat(char16_t c, int count) {
    return std::u16string(static_cast<size_t>(count), c);
}

TEST_F(TextLayoutTest, DefaultsComeFromTheSettings) {
    EXPECT_EQ(layout.GetTextFontSize(), 23);
    EXPECT_EQ(layout.GetRubyFontSize(), 11);
    EXPECT_EQ(layout.GetLetterMarginWidth(), 4);
    // The line pitch is ruby margin 11 + font 23 + 1 = 35.
    EXPECT_EQ(layout.GetTextTotalHeight(), 11 + 23 + 1);
    EXPECT_EQ(layout.GetRubyMarginHeight(), 11);
}

TEST_F(TextLayoutTest, TwentyNineFullWidthCharactersFitALine) {
    // 29 cells end at 28·27 + 23 = 779, within 800. A 30th would start at 783 and end at 806, past
    // the edge.
    Show(Repeat(u'あ', 31));
    for (size_t i = 0; i < 29; ++i) {
        EXPECT_EQ(LineOf(i), 0) << i;
        EXPECT_EQ(Char(i).m_OffsetPos.x, 27.0f * static_cast<float>(i));
    }
    EXPECT_EQ(LineOf(29), 1);
    EXPECT_EQ(Char(29).m_OffsetPos.x, 0.0f);
}

TEST_F(TextLayoutTest, LineBreakingAtTheRightEdge) {
    struct Case {
        const char* name;
        std::u16string text;
        bool ignoreKinsoku;
        size_t index;  // the character looked at
        int line;
        float x;
    };
    const std::u16string full29 = Repeat(u'あ', 29);
    const std::u16string full28 = Repeat(u'あ', 28);
    // 783 is 29·27, the 30th cell's start. A closing mark there hangs past the edge instead of
    // moving down. A 29th opening bracket at 756 moves to the next line, taking the "あ" after it
    // to x 27. With the bracket as the 28th character, at 729, it stays because the next character
    // still fits at 756.
    const Case cases[] = {
        {"a 30th full stop hangs at the line end", full29 + u"。あ", false, 29, 0, 783},
        {"the character after the hanging stop opens the next line", full29 + u"。あ", false, 30, 1,
         0},
        {"a 30th full stop moves down when kinsoku is ignored", full29 + u"。あ", true, 29, 1, 0},
        {"a 30th closing bracket hangs too", full29 + u"」", false, 29, 0, 783},
        {"a 29th opening bracket moves to the next line", full28 + u"「あ」", false, 28, 1, 0},
        {"what follows the bracket goes with it", full28 + u"「あ」", false, 29, 1, 27},
        {"the bracket stays when kinsoku is ignored", full28 + u"「あ」", true, 28, 0, 756},
        {"a 28th opening bracket still fits", Repeat(u'あ', 27) + u"「あ", false, 27, 0, 729},
        {"half-width characters advance 15 pixels", u"abc", false, 2, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.text, c.ignoreKinsoku);
        ASSERT_LT(c.index, layout.GetShownChars().size());
        EXPECT_EQ(LineOf(c.index), c.line);
        EXPECT_EQ(Char(c.index).m_OffsetPos.x, c.x);
    }
}

TEST_F(TextLayoutTest, WithoutAutomaticNewlinesOnlyTheMarkBreaksLines) {
    Show(Repeat(u'あ', 40) + u"%rい", false, true);
    ASSERT_EQ(layout.GetShownChars().size(), 41u);
    EXPECT_EQ(LineOf(39), 0);
    EXPECT_EQ(Char(39).m_OffsetPos.x, 27.0f * 39);
    EXPECT_EQ(LineOf(40), 1);
}

TEST_F(TextLayoutTest, RubyIsCentredOverItsBase) {
    Show(u"あいう≪漢字／かんじ≫です");
    ASSERT_EQ(layout.GetRubies().size(), 1u);
    const GxRubyRecord& ruby = layout.GetRubies()[0];
    EXPECT_EQ(ruby.m_Text, u"かんじ");
    // The reading's three characters are 3·11 = 33 wide and sit over a two-cell base of 2·27 = 54.
    EXPECT_EQ(ruby.m_RubyCharWidth, 3 * 11);
    EXPECT_EQ(ruby.m_RubyUnderCharWidth, 2 * (23 + 4));
    // The base starts after three cells at 81; the record's x is 81 − 15 = 66.
    EXPECT_EQ(ruby.m_OffsetPos.x, 81.0f - (11 + 4));
    EXPECT_EQ(ruby.m_OffsetPos.y, 0.0f);
    // The base and the text after it are shown; the reading is not.
    std::u16string shown;
    for (const GxShownChar& c : layout.GetShownChars())
        shown += static_cast<char16_t>(c.m_Char);
    EXPECT_EQ(shown, u"あいう漢字です");
    // a = (54 - 33) / 2 + 66 = 76; each reading character at left + a + ruby size.
    const auto glyphs = gx::PlaceRubyGlyphs(layout);
    ASSERT_EQ(glyphs.size(), 3u);
    // From a = 76, each reading glyph is at a + 11 and then steps by the 11-pixel ruby size: 87,
    // 98, 109.
    const GxS32 expectedX[] = {87, 98, 109};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(glyphs[i].x, expectedX[i]);
        EXPECT_EQ(glyphs[i].y, 0);
    }
}

TEST_F(TextLayoutTest, RubyAtTheLineStartIsHeldAtTheRegionEdge) {
    layout.SetTextRegion(10, 20, 800, 600);
    Show(u"≪漢字／かんじ≫");
    ASSERT_EQ(layout.GetRubies().size(), 1u);
    // Moving back 15 from a line-start base would give −15, so the record is held at 0.
    EXPECT_EQ(layout.GetRubies()[0].m_OffsetPos.x, 0.0f);
    const auto glyphs = gx::PlaceRubyGlyphs(layout);
    ASSERT_EQ(glyphs.size(), 3u);
    // The glyph x is the region left 10 + (54 − 33) / 2 = 10 + the ruby size 11 = 31. The base
    // text sits 11 below, under the ruby margin.
    EXPECT_EQ(glyphs[0].x, 10 + 10 + 11);
    EXPECT_EQ(glyphs[0].y, 20);
    const auto text = gx::PlaceTextGlyphs(layout);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].x, 10);
    EXPECT_EQ(text[0].y, 20 + 11);
}

TEST_F(TextLayoutTest, RubyGroupsThatAreNotComplete) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string shown;
        const char16_t* reading;  // null: no ruby group
    };
    const Case cases[] = {
        {"no separator: base, reading and close are plain text", u"≪漢字かんじ≫", u"漢字かんじ≫",
         nullptr},
        {"a reading that runs to the end", u"≪漢字／かんじ", u"漢字", u"かんじ"},
        {"a separator at the very end", u"≪漢字／", u"漢字", u""},
        {"an open mark at the very end", u"あ≪", u"あ", nullptr},
        {"a close before the separator ends the group", u"≪あ≫い／う≫", u"あ≫い／う≫", nullptr},
        {"an empty base", u"≪／よみ≫あ", u"あ", u"よみ"},
        {"markup after a ruby group", u"≪字／じ≫%r%%", u"字%", u"じ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.text);
        std::u16string shown;
        for (const GxShownChar& s : layout.GetShownChars())
            shown += static_cast<char16_t>(s.m_Char);
        EXPECT_EQ(shown, c.shown);
        if (!c.reading) {
            EXPECT_TRUE(layout.GetRubies().empty());
        } else {
            ASSERT_EQ(layout.GetRubies().size(), 1u);
            EXPECT_EQ(layout.GetRubies()[0].m_Text, c.reading);
        }
        // Every incomplete group is consumed to the end: no characters remain, and the end still
        // waits for a click.
        EXPECT_EQ(layout.GetRemainingChars(), 0);
        EXPECT_TRUE(layout.IsClickWaiting());  // the end still waits for a click
    }
}

TEST_F(TextLayoutTest, MarkupLineAndPageBreaks) {
    Show(u"あ%rい");
    ASSERT_EQ(layout.GetShownChars().size(), 2u);
    EXPECT_EQ(LineOf(1), 1);
    EXPECT_EQ(Char(1).m_OffsetPos.x, 0.0f);

    Show(u"あい%pう");
    // "%p" starts a new page, so the characters before it are no longer shown and "う" opens at x
    // 0.
    ASSERT_EQ(layout.GetShownChars().size(), 1u);
    EXPECT_EQ(Char(0).m_Char, U'う');
    EXPECT_EQ(Char(0).m_OffsetPos.x, 0.0f);
}

TEST_F(TextLayoutTest, CharactersOutsideTheBasicPlaneAreOneCharacter) {
    const std::u16string text = u"𠮷野家≪𠀋／𠂉あ≫";
    Show(text);
    // Each surrogate pair is one shown character: "𠮷", "野", "家" and the base "𠀋".
    ASSERT_EQ(layout.GetShownChars().size(), 4u);
    EXPECT_EQ(Char(0).m_Char, U'𠮷');
    EXPECT_EQ(Char(1).m_OffsetPos.x, 27.0f);
    EXPECT_EQ(Char(3).m_Char, U'𠀋');
    ASSERT_EQ(layout.GetRubies().size(), 1u);
    EXPECT_EQ(layout.GetRubies()[0].m_Text, u"𠂉あ");
    // The two-character reading is 2·11 = 22 wide over a one-cell base of 27.
    EXPECT_EQ(layout.GetRubies()[0].m_RubyCharWidth, 22);
    EXPECT_EQ(layout.GetRubies()[0].m_RubyUnderCharWidth, 27);
    // The length counts code points, not UTF-16 units: the string has nine code points but twelve
    // units.
    EXPECT_EQ(layout.GetTextLength(), 9);
    const auto glyphs = gx::PlaceRubyGlyphs(layout);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].code, U'𠂉');

    // An escaped one, and one that hangs as a closing mark would not.
    Show(u"%𠮷");
    ASSERT_EQ(layout.GetShownChars().size(), 1u);
    EXPECT_EQ(Char(0).m_Char, U'𠮷');
}

TEST_F(TextLayoutTest, ALoneSurrogateIsShownAsTheReplacementCharacter) {
    // The lone high surrogate still counts as one character, so "b" stays the third.
    Show(std::u16string(u"a") + char16_t(0xD800) + u"b");
    ASSERT_EQ(layout.GetShownChars().size(), 3u);
    EXPECT_EQ(Char(1).m_Char, 0xFFFDu);
}

TEST_F(TextLayoutTest, TheTextWindowAddsTheRubySizeToItsLinePitchWhileRubyIsOn) {
    GxTextLayout window(GxTextLayoutKind::TextWindow, settings, metrics);
    // A text window's pitch is the font 23 + 1 = 24, with no ruby margin in it.
    EXPECT_EQ(window.GetTextTotalHeight(), 24);
    window.SetLayoutText(u"あ%rい%cう%w(100)え%wお", false, false);
    ASSERT_EQ(window.GetShownChars().size(), 5u);
    // While ruby is on, the second line is 24 + 11 = 35 down. "%c" and "%w" leave no click wait
    // and no wait time after SetLayoutText.
    EXPECT_EQ(window.GetShownChars()[1].m_OffsetPos.y, 24.0f + 11);
    EXPECT_FALSE(window.IsClickWaiting());
    EXPECT_EQ(window.GetWaitTimeLeft(), 0);
    window.EnableRuby(false);
    window.SetLayoutText(u"あ%rい", false, false);
    // With ruby off, the second line sits one plain pitch of 24 down.
    EXPECT_EQ(window.GetShownChars()[1].m_OffsetPos.y, 24.0f);
}

}  // namespace
