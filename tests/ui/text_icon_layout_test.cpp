// Icon marks in texts: what the reader takes, where the layout places an icon, how it is revealed
// and saved, and how the panels' text measures it. No device: positions only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_text_reader.h"
#include "content/gx_content_text_writer.h"
#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_text_layout_panel.h"
#include "ui/gx_text_layout_place.h"
#include "ui/gx_ui_markup.h"

namespace {

// A first step short enough that Update reveals only the first character.
constexpr GxS64 kStep = 16000;

TEST(TextIconMarkTest, OnlyAWellFormedNameInParenthesesIsAnIcon) {
    struct Case {
        std::u16string text;
        GxMarkupKind kind;
        size_t length;
        std::u16string name;
    };
    // A well-formed mark's length counts the whole mark: "%i(icon_voice)" is 2 + 1 + 10 + 1 = 14
    // units, and "%i(声)" is 5. A rejected mark reads only the two units "%i" as the letter i.
    const Case cases[] = {
        {u"%i(icon_voice)は", GxMarkupKind::Icon, 14, u"icon_voice"},
        {u"%i(icon_voice.png)", GxMarkupKind::Icon, 18, u"icon_voice.png"},
        {u"%i(声)", GxMarkupKind::Icon, 5, u"声"},
        // Anything else stays the letter "i", as every other escaped character.
        {u"%i", GxMarkupKind::Text, 2, u""},
        {u"%ix", GxMarkupKind::Text, 2, u""},
        {u"%i()", GxMarkupKind::Text, 2, u""},
        {u"%i(icon", GxMarkupKind::Text, 2, u""},
        {u"%i(two words)", GxMarkupKind::Text, 2, u""},
        {u"%i(a%r)", GxMarkupKind::Text, 2, u""},
        {u"%i(" + std::u16string(gx::kMaxIconNameLength + 1, u'a') + u")", GxMarkupKind::Text, 2,
         u""},
    };
    for (const Case& c : cases) {
        // The label narrows each UTF-16 unit to a char, so non-ASCII text shows garbled in the
        // trace; it serves only as a label.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        // Reads the one mark starting at offset 0.
        const GxMarkup markup = gx::ReadMarkup(c.text, 0);
        EXPECT_EQ(markup.kind, c.kind);
        EXPECT_EQ(markup.length, c.length);
        EXPECT_EQ(std::u16string(markup.name), c.name);
        if (c.kind == GxMarkupKind::Text) {
            EXPECT_EQ(markup.code, U'i');
        }
    }
}

TEST(TextIconMarkTest, PanelTextsTakeIconsAndLeaveOtherMarksAsText) {
    std::vector<std::u16string> names;
    std::u16string plain;
    // The callback gets an empty view for plain characters and the name for icons. "%r" and "%w"
    // come through as literal characters, and the unclosed "%i(b" stays text.
    gx::ForEachCharOrIcon(u"%r%i(a)%w%i(b", [&](char32_t code, std::u16string_view icon) {
        if (icon.empty())
            plain.push_back(static_cast<char16_t>(code));
        else
            names.emplace_back(icon);
    });
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a"}));
    EXPECT_EQ(plain, u"%r%w%i(b");
}

class TextIconLayoutTest : public ::testing::Test {
protected:
    TextIconLayoutTest() { layout.SetTextRegion(0, 0, 800, 600); }

    GxTextLayoutSettings settings;
    gxtest::FixedGlyphMetrics metrics;
    GxTextLayout layout{GxTextLayoutKind::Message, settings, metrics};
};

TEST_F(TextIconLayoutTest, AnIconTakesAFullWidthCharactersPlaceAndTime) {
    // With a wait of 50 per character, each Update(50000) below reveals exactly one more
    // character.
    settings.textWaitTime = 50;
    layout.SetMessage(u"a%i(icon_voice)b", true, false, false, false);
    layout.Update(kStep);
    ASSERT_EQ(layout.GetShownCharCount(), 1);
    // The icon waits its turn like a character.
    layout.Update(50000);
    ASSERT_EQ(layout.GetShownCharCount(), 2);
    const GxShownChar& icon = layout.GetShownChars()[1];
    EXPECT_TRUE(icon.IsIcon());
    EXPECT_EQ(icon.m_Icon, u"icon_voice");
    EXPECT_EQ(icon.m_Char, GxShownChar::kIconChar);
    // The half-width "a" is 11 wide, half of 23 rounded down, plus the 4-pixel letter margin, so
    // the icon starts at 15.
    EXPECT_EQ(icon.m_OffsetPos.x, 11.0f + 4.0f);  // after a half-width "a" and its margin
    layout.Update(50000);
    ASSERT_EQ(layout.GetShownCharCount(), 3);
    // The icon advances like a full-width character: 15 + 23 + 4 = 42.
    EXPECT_EQ(layout.GetShownChars()[2].m_OffsetPos.x, 15.0f + 23.0f + 4.0f);
    EXPECT_FALSE(layout.GetShownChars()[2].IsIcon());
    // Placed for drawing with its name.
    EXPECT_EQ(gx::PlaceTextGlyphs(layout)[1].icon, u"icon_voice");
}

TEST_F(TextIconLayoutTest, AnIconAtTheRightEdgeWrapsAsAFullWidthCharacter) {
    // Room for three full-width cells and not a fourth.
    layout.SetTextRegion(0, 0, 27 * 4, 600);
    layout.SetMessage(u"ああ%i(x)い", true, false, false, false);
    layout.ShowAll(true, false);
    ASSERT_EQ(layout.GetShownCharCount(), 4);
    // Two full-width cells put the icon at 2·27 = 54, still on the first line. The "い" after it
    // wraps to the second line, whose y is one line pitch.
    EXPECT_EQ(layout.GetShownChars()[2].m_OffsetPos.x, 54.0f);
    EXPECT_EQ(layout.GetShownChars()[2].m_OffsetPos.y, 0.0f);
    EXPECT_EQ(layout.GetShownChars()[3].m_OffsetPos.y,
              static_cast<float>(layout.GetTextTotalHeight()));
}

template <class Writer>
std::vector<std::uint8_t> Save(const GxTextLayout& layout) {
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
    // The type name passed here is the one Read is given for a message window's saved layout.
    return layout.Read(reader, u"GxTaskUIMessageWindowFx");
}

template <class Forms>
class TextIconSaveTest : public TextIconLayoutTest {};

struct BinaryForm {
    using Writer = GxContentBinaryWriter;
    using Reader = GxContentBinaryReader;
};
struct TextForm {
    using Writer = GxContentTextWriter;
    using Reader = GxContentTextReader;
};
using Forms = ::testing::Types<BinaryForm, TextForm>;
// Each test runs once with the binary reader and writer and once with the text pair.
TYPED_TEST_SUITE(TextIconSaveTest, Forms);

TYPED_TEST(TextIconSaveTest, ASavedIconComesBackWithItsNameBetweenCharacters) {
    this->layout.SetMessage(u"あ%i(icon_voice)い%cう", true, false, false, false);
    // ShowAll stops at the "%c" click wait, so "う" is not yet shown and only three characters are.
    this->layout.ShowAll(false, false);
    ASSERT_EQ(this->layout.GetShownCharCount(), 3);
    const auto bytes = Save<typename TypeParam::Writer>(this->layout);

    GxTextLayout loaded(GxTextLayoutKind::Message, this->settings, this->metrics);
    ASSERT_TRUE(Load<typename TypeParam::Reader>(loaded, bytes));
    // Saving the loaded layout must give the same bytes, so nothing is lost or added in the round
    // trip.
    EXPECT_EQ(Save<typename TypeParam::Writer>(loaded), bytes);
    ASSERT_EQ(loaded.GetShownCharCount(), 3);
    EXPECT_FALSE(loaded.GetShownChars()[0].IsIcon());
    EXPECT_EQ(loaded.GetShownChars()[1].m_Icon, u"icon_voice");
    EXPECT_EQ(loaded.GetShownChars()[2].m_Char, U'い');
    EXPECT_FALSE(loaded.GetShownChars()[2].IsIcon());
    // The pending click wait at "%c" must survive saving and loading.
    EXPECT_TRUE(loaded.IsClickWaiting());
}

TEST(TextIconPanelTest, AnIconCountsAsAFullWidthCharacterInAPanel) {
    gxtest::FixedGlyphMetrics metrics;
    GxPanelTextFrame frame;
    frame.fontSize = 20;
    frame.clientWidth = 200;
    // "A", an icon and "B": 10 + 20 + 10 pixels, centred in 200.
    const std::u16string text = u"A%i(icon_voice)B";
    // In a panel a half-width character is half the font size and no letter margin is added. The
    // line is therefore centred from (200 − 40) / 2 = 80, the icon follows at 90, and "B" at 110.
    EXPECT_EQ(gx::GetPanelCentringWidth(text, frame, metrics), 40);
    const auto placed = gx::PlacePanelText(text, frame, metrics);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].x, 80);
    EXPECT_EQ(placed[1].x, 90);
    EXPECT_EQ(placed[1].icon, u"icon_voice");
    EXPECT_EQ(placed[2].x, 110);
    EXPECT_TRUE(placed[2].icon.empty());
}

}  // namespace
