// Icons drawn inline from the icon image set: in the message window and the text window, in a
// text panel and in a text log line, fitted into a full-width character's cell; a missing icon
// is reported once and leaves its cell empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "graphics/gl_fixture.h"
#include "graphics/gx_font_map.h"
#include "support/log_capture.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_text_log.h"
#include "ui/gx_task_ui_text_panel.h"
#include "ui/gx_text_icons.h"
#include "ui/gx_text_layout_settings.h"
#include "ui/gx_ui_fonts.h"
#include "ui/ui_fixture.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;

// left, top, right, bottom; right is -1 when nothing matched.
using Box = std::array<int, 4>;

class TextIconDrawTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A wide red icon and a small square green one.
        uitest::WriteImageSet(
            m_Game, u"ui_iconpool",
            {{u"icon_voice.png", 32, 16, {kRed}}, {u"icon_square.png", 8, 8, {kGreen}}});
        ASSERT_EQ(gx::GetTextIconSetPath(), u"uigis/ui_iconpool.gis");
        ASSERT_TRUE(GxNcImageSetPool::Instance().Add(gx::GetTextIconSetPath()));
        m_Atlas.Setup(23);
        GxUIFontSource source;
        source.fontMap = [this](int index) { return index == 2 ? &m_Atlas : nullptr; };
        source.fontSize = [](int index) { return index == 2 ? 23 : 11; };
        gx::SetUIFontSource(source);
        m_SavedSettings = gx::GetTextLayoutSettings();
        gx::GetTextLayoutSettings().textWaitTime = 0;
    }
    void TearDown() override {
        gx::GetTextLayoutSettings() = m_SavedSettings;
        gx::SetUIFontSource(GxUIFontSource{});
        WidgetTest::TearDown();
    }

    // The box of the pixels inside the area whose colour is near `color` (any lit pixel for 0).
    static Box Find(const std::vector<std::uint32_t>& frame, Box area, std::uint32_t color = 0) {
        Box box{1024, 768, -1, -1};
        for (int y = area[1]; y <= area[3]; ++y) {
            for (int x = area[0]; x <= area[2]; ++x) {
                const std::uint32_t pixel = At(frame, x, y);
                const bool match =
                    color == 0 ? (pixel & 0x00FFFFFFu) != 0 : gxtest::ColorNear(pixel, color, 8);
                if (match) {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                           std::max(box[3], y)};
                }
            }
        }
        return box;
    }
    template <class Widget>
    Widget* MakeText(GxS32 type, GxS32 width, GxS32 height) {
        DBUIModuleRow module = Module(type, u"", width, height);
        module.FontIndex = 2;
        module.ClientWidth = width;
        module.ClientHeight = height;
        auto* widget = dynamic_cast<Widget*>(gx::CreateUIFromModule(
            m_Sequence, &module, u"t" + std::u16string(1, u'0' + m_Made++), 0));
        EXPECT_NE(widget, nullptr);
        return widget;
    }

    GxGDIFontMap m_Atlas;
    GxTextLayoutSettings m_SavedSettings;
};

TEST_F(TextIconDrawTest, TheMessageAndTextWindowsFitAnIconIntoItsCellBetweenCharacters) {
    auto* message = MakeText<GxTaskUIMessageWindowFx>(GX_UI_MESSAGE_WINDOW_FX, 600, 200);
    auto* text = MakeText<GxTaskUITextWindowFx>(GX_UI_TEXT_WINDOW_FX, 600, 200);
    ASSERT_TRUE(message && text);
    message->SetTextRegion(20, 10, 560, 180);
    text->SetTextRegion(20, 10, 560, 180);
    message->SetPos(100, 100);
    text->SetPos(100, 400);
    message->SetMessage(u"■%i(icon_voice)■", true, false, false, false);
    text->SetText(u"■%i(icon_voice)■");
    const auto frame = Step();
    for (const int top : {100, 400}) {
        SCOPED_TRACE(top);
        // The second cell: after 23 pixels and a margin of 4, below the 11-pixel ruby margin.
        const int cellLeft = 100 + 20 + 27;
        const int cellTop = top + 10 + 11;
        const Box icon = Find(frame, {100, top, 700, top + 200}, kRed);
        ASSERT_NE(icon[2], -1);
        // 32 x 16 fitted into 23 x 23: the full width, half the height, centred.
        EXPECT_GE(icon[0], cellLeft - 1);
        EXPECT_LE(icon[2], cellLeft + 23);
        EXPECT_GE(icon[2] - icon[0] + 1, 22);
        EXPECT_GE(icon[1], cellTop + 5);
        EXPECT_LE(icon[3], cellTop + 18);
        EXPECT_LE(icon[3] - icon[1] + 1, 13);
        // The characters on both sides are still drawn.
        EXPECT_NE(Find(frame, {cellLeft - 27, cellTop, cellLeft - 5, cellTop + 22})[2], -1);
        EXPECT_NE(Find(frame, {cellLeft + 27, cellTop, cellLeft + 49, cellTop + 22})[2], -1);
    }

    // The window's opacity fades the icon as it fades the text.
    message->SetAlpha(128);
    text->Hide();
    const auto faded = Step();
    const Box icon = Find(faded, {100, 100, 700, 300}, 0xFF800000u);
    ASSERT_NE(icon[2], -1);
    EXPECT_TRUE(gxtest::ColorNear(At(faded, (icon[0] + icon[2]) / 2, (icon[1] + icon[3]) / 2),
                                  0xFF800000u, 4));
}

TEST_F(TextIconDrawTest, ATextPanelCentresAndATextLogLinesUpTheirIcons) {
    auto* panel = MakeText<GxTaskUITextPanelIs>(GX_UI_TEXT_PANEL_IS, 200, 40);
    auto* log = MakeText<GxTaskUITextLogFx>(GX_UI_TEXT_LOG_FX, 400, 100);
    ASSERT_TRUE(panel && log);
    panel->SetPos(300, 100);
    panel->SetUseEdge(false);
    panel->SetText(u"%i(icon_square)");
    log->SetPos(200, 300);
    log->SetTextFontIndex(2);
    log->SetText(u"%i(icon_square)■");
    const auto frame = Step();

    // One 23-pixel cell centred in 200: it starts at 300 + 88; the 8 x 8 icon fills it.
    const Box inPanel = Find(frame, {290, 90, 520, 160}, kGreen);
    ASSERT_NE(inPanel[2], -1);
    EXPECT_NEAR(inPanel[0], 388, 1);
    EXPECT_NEAR(inPanel[2], 388 + 22, 1);
    EXPECT_NEAR(inPanel[1], 100, 1);
    EXPECT_NEAR(inPanel[3], 100 + 22, 1);

    // In the log the icon starts the line, and the character follows one cell and a pixel on.
    const Box inLog = Find(frame, {190, 290, 600, 400}, kGreen);
    ASSERT_NE(inLog[2], -1);
    EXPECT_NEAR(inLog[0], 200, 1);
    EXPECT_NEAR(inLog[2], 200 + 22, 1);
    EXPECT_NE(Find(frame, {200 + 24, 300, 200 + 24 + 23, 300 + 23})[2], -1);
}

TEST_F(TextIconDrawTest, AMissingIconIsReportedOnceAndLeavesItsCellEmpty) {
    auto* message = MakeText<GxTaskUIMessageWindowFx>(GX_UI_MESSAGE_WINDOW_FX, 600, 200);
    auto* panel = MakeText<GxTaskUITextPanelIs>(GX_UI_TEXT_PANEL_IS, 200, 40);
    ASSERT_TRUE(message && panel);
    message->SetTextRegion(20, 10, 560, 180);
    message->SetPos(100, 100);
    message->SetMessage(u"%i(no_such_icon)■", true, false, false, false);
    panel->SetPos(300, 400);
    panel->SetText(u"%i(no_such_icon)");
    gxtest::LogCapture log;
    Step();
    const auto frame = Step();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(u"no_such_icon"), std::u16string::npos);
    EXPECT_NE(log.lines[0].find(u"uigis/ui_iconpool.gis"), std::u16string::npos);
    // The empty cell still holds its place: the character comes second.
    const int cellTop = 100 + 10 + 11;
    EXPECT_EQ(Find(frame, {120, cellTop, 120 + 24, cellTop + 22})[2], -1);
    EXPECT_NE(Find(frame, {147, cellTop, 147 + 22, cellTop + 22})[2], -1);
    EXPECT_EQ(Find(frame, {290, 390, 520, 460})[2], -1);

    // Without the icon set in the pool every icon is missing, and still nothing breaks.
    panel->Hide();
    GxNcImageSetPool::Instance().Remove(gx::GetTextIconSetPath());
    message->SetMessage(u"%i(icon_voice)", true, false, false, false);
    const auto withoutSet = Step();
    EXPECT_EQ(Find(withoutSet, {100, 100, 700, 300}, kRed)[2], -1);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
