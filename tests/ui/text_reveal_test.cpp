// Revealing a message over time: the timer at the player's text speed, click
// waits, clicks, and a save taken in the middle of a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_text_reader.h"
#include "content/gx_content_text_writer.h"
#include "support/log_capture.h"
#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout.h"

namespace {

// The comment reads this as 16 ms, so Update counts in microseconds.
constexpr GxS64 kStep = 16000;  // a 16 ms update step

class TextRevealTest : public ::testing::Test {
protected:
    // Joins the shown characters into one string. Each is cut to 16 bits, so the expected strings
    // compared with it hold only BMP characters.
    std::u16string Shown() const {
        std::u16string text;
        for (const GxShownChar& c : layout.GetShownChars())
            text += static_cast<char16_t>(c.m_Char);
        return text;
    }

    GxTextLayoutSettings settings;
    gxtest::FixedGlyphMetrics metrics;
    GxTextLayout layout{GxTextLayoutKind::Message, settings, metrics};
};

TEST_F(TextRevealTest, SixtyMillisecondsPerCharacterIn16MillisecondSteps) {
    settings.textWaitTime = 60;
    layout.SetMessage(u"あいうえおかきくけ", true, false, false, false);
    // Character n appears on the first step s with 16 s >= 60 (n - 1).
    const int expectedSteps[] = {1, 4, 8, 12, 15, 19, 23, 27, 30};
    // The expected steps follow from 16 s >= 60 (n - 1). The 2nd character needs 60, first reached
    // at step 4 (64); the 5th needs 240, exactly step 15. Forty steps (640) leave room well past
    // the 9th, which needs 480.
    std::vector<int> steps;
    for (int step = 1; step <= 40; ++step) {
        const int before = layout.GetShownCharCount();
        layout.Update(kStep);
        // One Update can show more than one character, and each one gets the same step number.
        for (int n = before; n < layout.GetShownCharCount(); ++n)
            steps.push_back(step);
    }
    EXPECT_EQ(steps, std::vector<int>(std::begin(expectedSteps), std::end(expectedSteps)));
    EXPECT_TRUE(layout.IsClickWaiting());
}

// Update is expected to return true on the step that shows the text, and false once nothing more
// can happen until a click.
TEST_F(TextRevealTest, SpeedZeroShowsEverythingUpToTheFirstWaitInOneFrame) {
    settings.textWaitTime = 0;
    layout.SetMessage(u"あいうえお%cかき", true, false, false, false);
    EXPECT_TRUE(layout.Update(kStep));
    EXPECT_EQ(Shown(), u"あいうえお");
    EXPECT_TRUE(layout.IsClickWaiting());
    EXPECT_FALSE(layout.Update(kStep));
    EXPECT_EQ(layout.GetShownCharCount(), 5);
}

// The two remaining characters are "cd"; the "%c" mark is not counted. Proceed returns false when
// it moves past a wait inside the text and true when it dismisses the wait at the end.
TEST_F(TextRevealTest, AClickWaitThenTheRestThenTheEnd) {
    settings.textWaitTime = 0;
    layout.SetMessage(u"ab%ccd", true, false, false, false);
    layout.Update(kStep);
    EXPECT_EQ(Shown(), u"ab");
    EXPECT_TRUE(layout.IsClickWaiting());
    EXPECT_EQ(layout.GetRemainingChars(), 2);

    EXPECT_FALSE(layout.Proceed());
    layout.Update(kStep);
    EXPECT_EQ(Shown(), u"abcd");
    EXPECT_TRUE(layout.IsClickWaiting());  // the end of the text waits too

    EXPECT_TRUE(layout.Proceed());
    EXPECT_FALSE(layout.IsClickWaiting());
}

// With one character shown, a click shows the rest up to "%c" at once and stands at the click wait
// rather than a timed wait. The next click only clears the wait. The one after that finds "おか"
// still to appear, shows them at once and stands at the end, so only the fourth click returns
// true.
TEST_F(TextRevealTest, AClickWhileCharactersAppearShowsUpToTheNextWait) {
    settings.textWaitTime = 60;
    layout.SetMessage(u"あいうえ%cおか", true, false, false, false);
    layout.Update(kStep);
    EXPECT_EQ(layout.GetShownCharCount(), 1);
    EXPECT_FALSE(layout.Proceed());
    EXPECT_EQ(Shown(), u"あいうえ");
    EXPECT_TRUE(layout.IsClickWaiting());
    EXPECT_FALSE(layout.IsWaitingTime());
    EXPECT_FALSE(layout.Proceed());
    EXPECT_FALSE(layout.IsClickWaiting());
    EXPECT_FALSE(layout.Proceed());  // still appearing: shown at once, then the end waits
    EXPECT_EQ(Shown(), u"あいうえおか");
    EXPECT_TRUE(layout.Proceed());
}

// With fastShowReadedText on, a message marked as read (the second flag) shows every character
// across its "%c" marks at once, and a single Proceed ends it. With the setting off, SetMessage
// alone shows nothing.
TEST_F(TextRevealTest, AReadMessageIsShownAtOnceWhenThePlayerWantsIt) {
    settings.fastShowReadedText = true;
    layout.SetMessage(u"あ%cい%cう", true, true, false, false);
    EXPECT_EQ(Shown(), u"あいう");
    EXPECT_TRUE(layout.IsClickWaiting());
    EXPECT_TRUE(layout.Proceed());

    settings.fastShowReadedText = false;
    layout.SetMessage(u"あ%cい", true, true, false, false);
    EXPECT_EQ(layout.GetShownCharCount(), 0);
}

// "𠮷" is a surrogate pair, so the length counts 2 characters in 3 units, and the process position
// after it is 2. A position inside the pair moves back to the pair's start, and 99 leaves nothing
// remaining.
TEST_F(TextRevealTest, TextLengthsCountCharactersNotUnits) {
    layout.SetMessage(u"𠮷あ", false, false, false, false);
    EXPECT_EQ(layout.GetTextLength(), 2);
    EXPECT_EQ(layout.GetRemainingChars(), 2);
    layout.ProcessNextChar();
    EXPECT_EQ(layout.GetRemainingChars(), 1);
    EXPECT_EQ(layout.GetProcessPos(), 2);
    layout.SetProcessPos(1);  // inside the pair: back to its start
    EXPECT_EQ(layout.GetProcessPos(), 0);
    layout.SetProcessPos(99);
    EXPECT_EQ(layout.GetRemainingChars(), 0);
}

// ---- a save taken in the middle of a message

template <class Writer>
std::vector<std::uint8_t> Save(const GxTextLayout& layout) {
    // The writer lives in its own scope, so it has finished with the stream before the bytes are
    // taken.
    GxMemoryOutputStream stream;
    {
        Writer writer(&stream);
        EXPECT_TRUE(layout.Write(writer));
    }
    return stream.TakeBytes();
}

template <class Reader>
bool Load(GxTextLayout& layout, const std::vector<std::uint8_t>& bytes) {
    Reader reader;
    reader.SetData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return layout.Read(reader, u"GxTaskUIMessageWindowFx");
}

// The typed suite runs each save test once with the binary writer and reader and once with the
// text writer and reader.
template <class Forms>
class TextRevealSaveTest : public TextRevealTest {};

struct BinaryForm {
    using Writer = GxContentBinaryWriter;
    using Reader = GxContentBinaryReader;
};
struct TextForm {
    using Writer = GxContentTextWriter;
    using Reader = GxContentTextReader;
};
using Forms = ::testing::Types<BinaryForm, TextForm>;
TYPED_TEST_SUITE(TextRevealSaveTest, Forms);

// At 60 ms a character, three 16 ms steps (48 ms) show only the first base character "𠮷". The
// loaded copy must save to the same bytes it was read from. Twenty more steps reveal "野" and the
// coloured "は" and stop at "%c", whose colour 0xFF is stored as 0xFF0000FF.
TYPED_TEST(TextRevealSaveTest, ALoadedMessageGoesOnWhereItStood) {
    this->settings.textWaitTime = 60;
    this->layout.SetTextRegion(10, 20, 300, 200);
    this->layout.SetMessage(u"≪𠮷野／よしの≫%a(0xFF)は%cつづく", true, false, false, false);
    for (int i = 0; i < 3; ++i)
        this->layout.Update(kStep);
    ASSERT_EQ(this->layout.GetShownCharCount(), 1);
    const auto bytes = Save<typename TypeParam::Writer>(this->layout);

    GxTextLayout loaded(GxTextLayoutKind::Message, this->settings, this->metrics);
    ASSERT_TRUE(Load<typename TypeParam::Reader>(loaded, bytes));
    EXPECT_EQ(Save<typename TypeParam::Writer>(loaded), bytes);
    EXPECT_EQ(loaded.GetShownChars()[0].m_Char, U'𠮷');
    EXPECT_EQ(loaded.GetTextRegionWidth(), 300);
    EXPECT_EQ(loaded.GetWaitTimeLeft(), this->layout.GetWaitTimeLeft());

    // Both go on the same way: the rest of the base, the coloured character, the wait.
    for (GxTextLayout* l : {&this->layout, &loaded}) {
        for (int i = 0; i < 20; ++i)
            l->Update(kStep);
        EXPECT_TRUE(l->IsClickWaiting());
        ASSERT_EQ(l->GetShownCharCount(), 3);
        EXPECT_EQ(l->GetShownChars()[2].m_Color, 0xFF0000FFu);
        EXPECT_EQ(l->GetCursorX(), this->layout.GetCursorX());
    }
    EXPECT_FALSE(loaded.Proceed());
}

// A saved string ends at its first NUL; a message holding one is kept only up to it,
// so what is saved mid-message is what was laid out.
TYPED_TEST(TextRevealSaveTest, AMessageWithANulCharacterSavesAsItWasLaidOut) {
    // The std::u16string is built with an explicit length of 5, so the NUL and "xy" reach
    // SetMessage, and only the two characters before the NUL count.
    this->layout.SetMessage(std::u16string(u"漢字\0xy", 5), true, false, false, false);
    EXPECT_EQ(this->layout.GetTextLength(), 2);
    this->layout.ShowAll(true, false);
    EXPECT_EQ(this->layout.GetShownCharCount(), 2);
    const auto bytes = Save<typename TypeParam::Writer>(this->layout);
    GxTextLayout loaded(GxTextLayoutKind::Message, this->settings, this->metrics);
    ASSERT_TRUE(Load<typename TypeParam::Reader>(loaded, bytes));
    EXPECT_EQ(Save<typename TypeParam::Writer>(loaded), bytes);
}

// Whatever the configuration and the region were set to, a save reads back: sizes
// are held within the bounds the saved form is checked against.
TYPED_TEST(TextRevealSaveTest, ALayoutFromOddSettingsSavesAndReadsBack) {
    this->settings.fontSizes = {0, -4, 0, 24, 22, 100000};
    this->settings.meswinLetterMarginWidth = -3;
    for (const GxS32 width : {-5, 0, 2147483647}) {
        GxTextLayout odd(GxTextLayoutKind::Message, this->settings, this->metrics);
        odd.SetTextRegion(-2147483647, 2147483647, width, -1);
        odd.SetTextFontIndex(5);
        odd.SetMessage(u"≪圃漢／錰≫あ", true, false, false, false);
        odd.ProcessNextChar();
        const auto bytes = Save<typename TypeParam::Writer>(odd);
        GxTextLayout loaded(GxTextLayoutKind::Message, this->settings, this->metrics);
        ASSERT_TRUE(Load<typename TypeParam::Reader>(loaded, bytes)) << width;
        EXPECT_EQ(Save<typename TypeParam::Writer>(loaded), bytes);
    }
}

// Each damage is one value in an otherwise good save; the load refuses it once,
// and the window is left empty rather than in a state it cannot go on from.
TEST_F(TextRevealTest, DamagedSavedValuesAreRefused) {
    struct Case {
        const char* name;
        const char* line;  // the text-form line to replace (its name and type)
        const char* value;
    };
    const Case cases[] = {
        {"a font index outside 0..5", "m_TextFontIndex", "9"},
        {"a negative ruby font index", "m_RubyFontIndex", "-1"},
        {"a font size of zero", "m_TextFontSize", "0"},
        {"a position past the text", "m_ProcessPos", "500"},
        {"a position inside a surrogate pair", "m_ProcessPos", "1"},
        {"a negative position", "m_ProcessPos", "-3"},
        {"a huge line pitch", "m_TextTotalHeight", "2000000000"},
        {"a negative cursor", "m_CursorY", "-40"},
    };
    // After the surrogate pair the position is 2, so 1 falls inside the pair and 500 lies past the
    // 5 units of text.
    layout.SetMessage(u"𠮷あいう", true, false, false, false);
    layout.ProcessNextChar();
    const auto good = Save<GxContentTextWriter>(layout);
    const std::string text(good.begin(), good.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is matched with a tab on each side so that it cannot match inside a longer
        // name.
        const size_t at = text.find(std::string("\t") + c.line + "\t");
        ASSERT_NE(at, std::string::npos);
        // The damage starts one unit after the tab found from the tab that follows the name, and
        // runs to the end of that line.
        const size_t valueAt = text.find('\t', at + 1 + std::string(c.line).size()) + 1;
        const size_t end = text.find('\n', valueAt);
        std::string damaged = text;
        damaged.replace(valueAt, end - valueAt, c.value);
        gxtest::LogCapture log;
        GxTextLayout loaded(GxTextLayoutKind::Message, settings, metrics);
        loaded.SetMessage(u"前のメッセージ", true, false, false, false);
        EXPECT_FALSE(Load<GxContentTextReader>(
            loaded, std::vector<std::uint8_t>(damaged.begin(), damaged.end())));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(loaded.GetTextLength(), 0);
        EXPECT_EQ(loaded.GetShownCharCount(), 0);
        EXPECT_FALSE(loaded.IsClickWaiting());
    }
}

// Every prefix of the binary save that is a multiple of 7 bytes long, from empty up, must fail to
// load. The log is captured here but its lines are not counted.
TEST_F(TextRevealTest, ATruncatedSaveIsRefused) {
    layout.SetMessage(u"あいう", true, false, false, false);
    layout.ProcessNextChar();
    const auto good = Save<GxContentBinaryWriter>(layout);
    gxtest::LogCapture log;
    for (size_t size = 0; size < good.size(); size += 7) {
        GxTextLayout loaded(GxTextLayoutKind::Message, settings, metrics);
        EXPECT_FALSE(Load<GxContentBinaryReader>(
            loaded, std::vector<std::uint8_t>(good.begin(), good.begin() + size)));
    }
}

}  // namespace
