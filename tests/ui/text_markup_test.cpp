// The markup reader and its numbers, and what the marks do to a layout.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_ui_markup.h"

namespace {

// Each case gives how many UTF-16 units ParseMarkupNumber should take from position 0 and, when
// that count is above zero, the value it should store. A sign is taken only with a digit after it
// ("-" alone takes 0), and a "0x" prefix counts only when a hex digit follows, so "0x" takes just
// the "0". Digits past the limit are still consumed but clamp to plus or minus kMarkupNumberLimit:
// all 23 digits are taken, and "-0xFFFFFFFFFFFF" gives the negative limit.
TEST(TextMarkupNumberTest, DecimalHexadecimalSignedAndSaturated) {
    struct Case {
        std::u16string text;
        size_t length;
        std::int64_t value;
    };
    const Case cases[] = {
        {u"120)", 3, 120},
        {u"-45", 3, -45},
        {u"+7x", 2, 7},
        {u"0xFF0000)", 8, 0xFF0000},
        {u"0X1f", 4, 0x1F},
        {u"0x", 1, 0},  // the "x" without a digit is not part of the number
        {u"2147483647", 10, 2147483647},
        {u"99999999999999999999999", 23, gx::kMarkupNumberLimit},
        {u"-0xFFFFFFFFFFFF", 15, -gx::kMarkupNumberLimit},
        {u")", 0, 0},
        {u"-", 0, 0},
        {u"", 0, 0},
        {u"abc", 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a parse which reports a length but never writes the value fails the
        // check; when the length is 0 the value is not checked at all.
        std::int64_t value = -1;
        EXPECT_EQ(gx::ParseMarkupNumber(c.text, 0, value), c.length);
        if (c.length > 0) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// ReadMarkup is expected to report the kind, the units consumed, the number argument and, for an
// escaped character, its code point. "%w(" with no readable number is still a Wait of 0 that takes
// three units, while "%w" without "(" is a LongWait. "%a(zz)" gives Nothing but still takes three
// units, and "%𠮷" takes three because the escaped character is a surrogate pair.
TEST(TextMarkupTest, EachMarkAndWhatItTakes) {
    struct Case {
        std::u16string text;
        GxMarkupKind kind;
        size_t length;
        std::int64_t number;
        char32_t code;
    };
    const Case cases[] = {
        {u"%r", GxMarkupKind::NewLine, 2, 0, 0},
        {u"%p", GxMarkupKind::NewPage, 2, 0, 0},
        {u"%c", GxMarkupKind::ClickWait, 2, 0, 0},
        {u"%w(250)x", GxMarkupKind::Wait, 7, 250, 0},
        {u"%w(250", GxMarkupKind::Wait, 6, 250, 0},
        {u"%w(250 )", GxMarkupKind::Wait, 6, 250, 0},  // ")" only right after the number
        {u"%w(abc)", GxMarkupKind::Wait, 3, 0, 0},
        {u"%w(", GxMarkupKind::Wait, 3, 0, 0},
        {u"%wx", GxMarkupKind::LongWait, 2, 0, 0},
        {u"%w", GxMarkupKind::LongWait, 2, 0, 0},
        {u"%a(0xFF0000)", GxMarkupKind::Color, 12, 0xFF0000, 0},
        {u"%a(zz)", GxMarkupKind::Nothing, 3, 0, 0},
        {u"%a", GxMarkupKind::ColorReset, 2, 0, 0},
        {u"%%", GxMarkupKind::Text, 2, 0, U'%'},
        {u"%≪", GxMarkupKind::Text, 2, 0, U'≪'},
        {u"%𠮷", GxMarkupKind::Text, 3, 0, U'𠮷'},
        {u"%", GxMarkupKind::Nothing, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Labels a failure with the case text, narrowed to char one UTF-16 unit at a time.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const GxMarkup markup = gx::ReadMarkup(c.text, 0);
        EXPECT_EQ(markup.kind, c.kind);
        EXPECT_EQ(markup.length, c.length);
        EXPECT_EQ(markup.number, c.number);
        EXPECT_EQ(markup.code, c.code);
    }
}

// Members are built in declaration order, so settings and metrics exist before the layout is given
// them. Tests change settings after the layout is built and expect the layout to use the new
// value.
class TextMarkupLayoutTest : public ::testing::Test {
protected:
    GxTextLayoutSettings settings;
    gxtest::FixedGlyphMetrics metrics;
    GxTextLayout layout{GxTextLayoutKind::Message, settings, metrics};
};

// The lone "%" reads as Nothing. Only "あ" is shown, nothing is left, and the end of the text still
// leaves the layout waiting for a click.
TEST_F(TextMarkupLayoutTest, ATrailingPercentShowsNothingAndEndsTheMessage) {
    layout.SetMessage(u"あ%", true, false, false, false);
    layout.ShowAll(false, false);
    EXPECT_EQ(layout.GetShownCharCount(), 1);
    EXPECT_EQ(layout.GetRemainingChars(), 0);
    EXPECT_TRUE(layout.IsClickWaiting());
}

// ProcessNextChar is expected to return false for a mark and true once a character is shown. Two
// waits of 2147483647 would pass INT_MAX, so the timer stops at INT_MAX, and the character's own
// time does not move it. In the same way, -2147483647 plus -0xFFFFFFFF stops at INT_MIN.
TEST_F(TextMarkupLayoutTest, TheLargestWaitSaturates) {
    layout.SetMessage(u"%w(2147483647)%w(2147483647)あ", false, false, false, false);
    EXPECT_FALSE(layout.ProcessNextChar());
    EXPECT_FALSE(layout.ProcessNextChar());
    EXPECT_EQ(layout.GetWaitTimeLeft(), INT_MAX);
    EXPECT_TRUE(layout.ProcessNextChar());  // the character's own time on top
    EXPECT_EQ(layout.GetWaitTimeLeft(), INT_MAX);
    layout.SetMessage(u"%w(-2147483647)%w(-0xFFFFFFFF)あ", false, false, false, false);
    layout.ProcessNextChar();
    layout.ProcessNextChar();
    EXPECT_EQ(layout.GetWaitTimeLeft(), INT_MIN);
}

// The four marks add 100, the long wait of 480, 0x10 = 16, and 0 for "%w(junk)", whose number
// fails to parse, for a total of 596.
TEST_F(TextMarkupLayoutTest, WaitsAddToTheTimer) {
    settings.textLongWaitTime = 480;
    layout.SetMessage(u"%w(100)%w%w(0x10)%w(junk)", false, false, false, false);
    for (int i = 0; i < 4; ++i)
        layout.ProcessNextChar();
    EXPECT_EQ(layout.GetWaitTimeLeft(), 100 + 480 + 16);
}

// The shown characters are a, b, c and d. The colour 0xFF0000 is stored with its top byte set to
// FF, and it marks b and c. After the bare "%a", d is back to meswinTextColor0 without the flag.
TEST_F(TextMarkupLayoutTest, AColourMarkKeepsItsColourEvenInReadText) {
    layout.SetMessage(u"a%a(0xFF0000)bc%ad", false, true, false, false);
    layout.ShowAll(true, false);
    const auto& chars = layout.GetShownChars();
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_FALSE(chars[0].m_ChangeColorFlag);
    EXPECT_EQ(chars[1].m_Color, 0xFFFF0000u);
    EXPECT_TRUE(chars[1].m_ChangeColorFlag);
    EXPECT_TRUE(chars[2].m_ChangeColorFlag);
    EXPECT_FALSE(chars[3].m_ChangeColorFlag);
    EXPECT_EQ(chars[3].m_Color, settings.meswinTextColor0);
}

// A single ProcessNextChar reads the colour mark and shows "x" too, yet returns false as it does
// for a mark.
TEST_F(TextMarkupLayoutTest, AColourMarkShowsTheNextCharacterInTheSameStep) {
    layout.SetMessage(u"%a(0x00FF00)xy", false, false, false, false);
    EXPECT_FALSE(layout.ProcessNextChar());
    EXPECT_EQ(layout.GetShownCharCount(), 1);
    EXPECT_EQ(layout.GetShownChars()[0].m_Color, 0xFF00FF00u);
}

TEST_F(TextMarkupLayoutTest, AMarkThatEndsTheTextStillEndsTheMessage) {
    // With no time per character, Update(0) is expected to reach the end of the text at once, so
    // every ending mark can be checked in one call.
    settings.textWaitTime = 0;
    for (const char16_t* text : {u"あ%r", u"あ%w", u"あ%w(10)", u"あ%a", u"あ%p"}) {
        // Labels each case by its length in UTF-16 units.
        SCOPED_TRACE(std::u16string_view(text).size() + 0);
        layout.SetMessage(text, true, false, false, false);
        layout.Update(0);
        EXPECT_TRUE(layout.IsClickWaiting());
        EXPECT_EQ(layout.GetRemainingChars(), 0);
    }
}

}  // namespace
