// The message window, the text window, the text panels and the text button as
// widgets: created from module rows, drawn in a frame, saved and loaded.
#include <gtest/gtest.h>

#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "graphics/gl_fixture.h"
#include "graphics/gx_font_map.h"
#include "ui/gx_task_ui_list_box.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_slider_is.h"
#include "ui/gx_task_ui_text_log.h"
#include "ui/gx_task_ui_text_panel.h"
#include "ui/gx_text_layout_settings.h"
#include "ui/gx_ui_fonts.h"
#include "ui/ui_fixture.h"

namespace {

// SetUp installs two glyph atlases of 11 and 23 pixels. The font source maps index 0 to the
// 11-pixel atlas and index 2 to the 23-pixel one, and gives no map for any other index. Sizes come
// from a table for indexes 0 to 5 and are 0 outside it. The global layout settings are saved and
// put back in TearDown because tests write to them through gx::GetTextLayoutSettings().
class TextWidgetTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        m_Atlases[0].Setup(11);
        m_Atlases[1].Setup(23);
        GxUIFontSource source;
        source.fontMap = [this](int index) -> GxGDIFontMap* {
            return index == 0 ? &m_Atlases[0] : index == 2 ? &m_Atlases[1] : nullptr;
        };
        source.fontSize = [](int index) {
            static const GxS32 kSizes[] = {11, 15, 23, 24, 22, 38};
            return index >= 0 && index < 6 ? kSizes[index] : 0;
        };
        gx::SetUIFontSource(source);
        m_SavedSettings = gx::GetTextLayoutSettings();
    }
    void TearDown() override {
        gx::GetTextLayoutSettings() = m_SavedSettings;
        gx::SetUIFontSource(GxUIFontSource{});
        WidgetTest::TearDown();
    }

    // The bounding box of the pixels inside the area that are not black.
    static std::array<int, 4> Lit(const std::vector<std::uint32_t>& frame, int left, int top,
                                  int right, int bottom) {
        // Starts as an empty box, so an area with no lit pixel returns -1 as its right edge, which
        // tests read as nothing drawn. The alpha byte is masked off, so only colour counts.
        std::array<int, 4> box{1024, 768, -1, -1};
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if ((At(frame, x, y) & 0x00FFFFFFu) != 0) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
            }
        }
        return box;
    }
    // Builds a module row with font index 2 (the 23-pixel atlas) and a name taken from a running
    // counter. The result is null, and the test is marked failed, when the created widget is not
    // of the requested type.
    template <class Widget>
    Widget* MakeText(GxS32 type, const std::u16string& image, GxS32 width, GxS32 height) {
        DBUIModuleRow module = Module(type, image, width, height);
        module.FontIndex = 2;
        auto* widget = dynamic_cast<Widget*>(gx::CreateUIFromModule(
            m_Sequence, &module, u"t" + std::u16string(1, u'0' + m_Made++), 0));
        EXPECT_NE(widget, nullptr);
        return widget;
    }

    GxGDIFontMap m_Atlases[2];
    GxTextLayoutSettings m_SavedSettings;
};

// The window at (100, 300) with a region at (20, 10) puts text from x = 120. The first glyph lies
// below 310 + 11, and its right edge is inside one 23-pixel cell plus 4. After eleven steps (176
// ms) the second character has appeared and "%c" holds the third, and the lit area now reaches
// past the first cell. HideText blanks the text, and Hide blanks it even after ShowText.
TEST_F(TextWidgetTest, TheMessageWindowRevealsDrawsAndHidesItsText) {
    gx::GetTextLayoutSettings().textWaitTime = 60;
    auto* window = MakeText<GxTaskUIMessageWindowFx>(GX_UI_MESSAGE_WINDOW_FX, u"", 600, 200);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTag(), GX_UI_MESSAGE_WINDOW_FX);
    window->SetPos(100, 300);
    window->SetTextRegion(20, 10, 560, 180);
    window->SetMessage(u"■■%c■", true, false, false, false);
    auto frame = Step(16000);
    EXPECT_EQ(window->GetShownCharCount(), 1);
    // The first character below the ruby margin, the second cell still empty.
    const auto first = Lit(frame, 100, 300, 700, 500);
    EXPECT_GE(first[0], 120);
    EXPECT_LT(first[2], 120 + 23 + 4);
    EXPECT_GE(first[1], 310 + 11);
    for (int i = 0; i < 10; ++i)
        frame = Step(16000);
    EXPECT_EQ(window->GetShownCharCount(), 2);
    EXPECT_TRUE(window->IsClickWaiting());
    EXPECT_GT(Lit(frame, 100, 300, 700, 500)[2], 120 + 27);

    EXPECT_FALSE(window->Proceed());
    Step(16000);
    EXPECT_EQ(window->GetShownCharCount(), 3);
    EXPECT_TRUE(window->Proceed());

    window->HideText();
    frame = Step(16000);
    EXPECT_EQ(Lit(frame, 100, 300, 700, 500)[2], -1);
    window->ShowText();
    window->Hide();
    frame = Step(16000);
    EXPECT_EQ(Lit(frame, 100, 300, 700, 500)[2], -1);
}

TEST_F(TextWidgetTest, TheMessageWindowWritesInItsModulesClientRectangle) {
    // The module's client rectangle becomes the layout's text region, and font index 0 selects the
    // 11-pixel atlas. At (100, 300) the text starts at 140, 330 and ends before 140 + 2 * (11 + 4)
    // + 2 = 172.
    DBUIModuleRow module = Module(GX_UI_MESSAGE_WINDOW_FX, u"", 600, 200);
    module.FontIndex = 0;
    module.ClientLeft = 40;
    module.ClientTop = 30;
    module.ClientWidth = 500;
    module.ClientHeight = 150;
    auto* window = dynamic_cast<GxTaskUIMessageWindowFx*>(
        gx::CreateUIFromModule(m_Sequence, &module, u"window", 0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetLayout().GetTextRegionLeft(), 40);
    EXPECT_EQ(window->GetLayout().GetTextRegionTop(), 30);
    EXPECT_EQ(window->GetLayout().GetTextRegionWidth(), 500);
    EXPECT_EQ(window->GetLayout().GetTextRegionHeight(), 150);
    window->SetPos(100, 300);
    window->SetMessage(u"■■", false, false, false, false);
    window->ShowAll(true, false);
    const auto box = Lit(Step(16000), 100, 300, 700, 500);
    EXPECT_GE(box[0], 140);
    EXPECT_GE(box[1], 330);
    // The module's small font: two characters of 11 pixels and their margin.
    EXPECT_LT(box[2], 140 + 2 * (11 + 4) + 2);
}

// Saves a widget in binary form; the writer is scoped so that it has finished before the bytes are
// taken.
std::vector<std::uint8_t> SaveWidget(const GxTaskUIBase& widget) {
    GxMemoryOutputStream stream;
    {
        GxContentBinaryWriter writer(&stream);
        EXPECT_TRUE(widget.Write(writer));
    }
    return stream.TakeBytes();
}

TEST_F(TextWidgetTest, AMessageWindowSavedMidMessageComesBackWhereItStood) {
    gx::GetTextLayoutSettings().textWaitTime = 60;
    auto* window = MakeText<GxTaskUIMessageWindowFx>(GX_UI_MESSAGE_WINDOW_FX, u"", 600, 200);
    // Five steps are 80 ms, which at 60 ms a character shows the characters due at 0 and 60.
    window->SetMessage(u"あいう%cえお", true, false, false, false);
    for (int i = 0; i < 5; ++i)
        Step(16000);
    ASSERT_EQ(window->GetShownCharCount(), 2);
    const auto bytes = SaveWidget(*window);

    auto* loaded = MakeText<GxTaskUIMessageWindowFx>(GX_UI_MESSAGE_WINDOW_FX, u"", 600, 200);
    // The loaded window holds a different message, so a passing check shows that Read replaces it.
    loaded->SetMessage(u"別のメッセージ", true, false, false, false);
    GxContentBinaryReader reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(loaded->Read(reader));
    EXPECT_EQ(loaded->GetShownCharCount(), 2);
    EXPECT_EQ(loaded->GetLayout().GetCursorX(), window->GetLayout().GetCursorX());
    EXPECT_EQ(loaded->GetLayout().GetWaitTimeLeft(), window->GetLayout().GetWaitTimeLeft());
    EXPECT_EQ(SaveWidget(*loaded), bytes);
    // Step advances both windows, and the loaded one goes on to "う" and stops at "%c".
    for (int i = 0; i < 10; ++i)
        Step(16000);
    EXPECT_EQ(loaded->GetShownCharCount(), 3);
    EXPECT_TRUE(loaded->IsClickWaiting());

    // The same save with its font index damaged is refused, once, and leaves an empty window.
    gxtest::LogCapture log;
    auto* refused = MakeText<GxTaskUIMessageWindowFx>(GX_UI_MESSAGE_WINDOW_FX, u"", 600, 200);
    refused->SetTextFontIndex(5);
    const auto withFive = SaveWidget(*refused);
    refused->SetTextFontIndex(2);
    // Find the stored index 5 by comparing two saves that differ only there.
    const auto withTwo = SaveWidget(*refused);
    ASSERT_EQ(withFive.size(), withTwo.size());
    std::vector<std::uint8_t> bad = withFive;
    // A byte that differs between the two saves and holds 5 is taken as the stored font index and
    // set to 9, outside 0 to 5.
    for (size_t i = 0; i < bad.size(); ++i) {
        if (withFive[i] != withTwo[i] && withFive[i] == 5)
            bad[i] = 9;
    }
    GxContentBinaryReader badReader(bad.data(), static_cast<std::uint32_t>(bad.size()));
    refused->SetMessage(u"前", true, false, false, false);
    EXPECT_FALSE(refused->Read(badReader));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(refused->GetTextLength(), 0);
}

// Each widget is made from a 300 by 80 module with an empty picture name, and none may log while
// loading its pictures.
TEST_F(TextWidgetTest, TextWidgetsWithoutAPictureKeepTheirModuleSize) {
    struct Case {
        GxS32 type;
        GxS32 width;  // after loading
    };
    // The plain picture panel takes its size from its picture, 0 without one; the text
    // family keeps the module's size so its text has a client rectangle to lay out in.
    const Case cases[] = {
        {GX_UI_PANEL_FX, 0},         {GX_UI_TEXT_PANEL_FX, 300},     {GX_UI_TEXT_PANEL_IS, 300},
        {GX_UI_TEXT_BUTTON_IS, 300}, {GX_UI_MESSAGE_WINDOW_FX, 300}, {GX_UI_TEXT_WINDOW_FX, 300}};
    gxtest::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* widget = MakeText<GxTaskUIBase>(c.type, u"", 300, 80);
        ASSERT_NE(widget, nullptr);
        widget->LoadImages();
        EXPECT_EQ(widget->GetWidth(), c.width);
        EXPECT_EQ(widget->GetHeight(), c.width == 0 ? 0 : 80);
    }
    EXPECT_TRUE(log.lines.empty());
}

// Two 23-pixel glyphs are 46 wide, and (200 - 46) / 2 = 77, so at x 300 the text starts at 377.
// The box is searched a little beyond the panel on every side.
TEST_F(TextWidgetTest, ATextPanelCentresItsLineInTheClientRectangle) {
    DBUIModuleRow module = Module(GX_UI_TEXT_PANEL_IS, u"", 200, 40);
    module.FontIndex = 2;
    module.ClientWidth = 200;
    module.ClientHeight = 40;
    auto* panel = dynamic_cast<GxTaskUITextPanelIs*>(
        gx::CreateUIFromModule(m_Sequence, &module, u"panel", 0));
    ASSERT_NE(panel, nullptr);
    panel->SetPos(300, 100);
    panel->SetText(u"■■");
    panel->SetUseEdge(false);
    const auto frame = Step();
    const auto box = Lit(frame, 290, 90, 520, 150);
    // 46 pixels of text in 200: it starts at 300 + 77.
    EXPECT_GE(box[0], 377);
    EXPECT_LE(box[2], 377 + 46);
    EXPECT_GE(box[1], 100);
}

// The button's size comes from its picture, and the test takes the picture as 100 wide with a red
// off state. The glyph is centred at 50 + (100 - 23) / 2 + 11 = 50 + 38 + 11 = 99, and it must be
// close to the green set as the text colour.
TEST_F(TextWidgetTest, ATextButtonDrawsItsTextOverItsPicture) {
    auto* button = MakeText<GxTaskUITextButtonIs>(GX_UI_TEXT_BUTTON_IS, u"btn", 0, 0);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->LoadImages());
    button->SetPos(50, 60);
    button->SetText(u"■");
    button->SetUseEdge(false);
    button->SetTextColor(0xFF00FF00u);
    const auto frame = Step();
    EXPECT_EQ(At(frame, 52, 62), 0xFFFF0000u);  // the red off picture
    const int cx = 50 + (100 - 23) / 2 + 11;
    EXPECT_TRUE(gxtest::ColorNear(At(frame, cx, 60 + 11), 0xFF00FF00u, 2));
}

// SetText lays the whole text out at once: the marks are read but not counted, leaving the 6
// characters of "はい", "いいえ" and "。", with none remaining.
TEST_F(TextWidgetTest, TheTextWindowLaysItsTextOutAtOnce) {
    auto* window = MakeText<GxTaskUITextWindowFx>(GX_UI_TEXT_WINDOW_FX, u"", 400, 100);
    ASSERT_NE(window, nullptr);
    window->SetText(u"はい%cいいえ%w(500)。");
    EXPECT_EQ(window->GetShownCharCount(), 6);
    EXPECT_EQ(window->GetRemainingChars(), 0);
    const auto frame = Step();
    EXPECT_GT(Lit(frame, 0, 0, 400, 100)[2], 0);
}

// Ten items with four visible give a maximum of 6. Each notch of 120 moves one row, with a
// negative delta moving down, whether the cursor is over the list or over its slider. The rows go
// 1, 2, 4, 3, 2, and then -1200 stops at 6. The list and the slider must agree after every notch.
TEST_F(TextWidgetTest, TheWheelScrollsAListBoxAndItsScrollSliderTogetherByWholeRows) {
    auto* list = MakeText<GxTaskUIListBoxFx>(GX_UI_LIST_BOX_FX, u"", 300, 200);
    auto* slider = Make<GxTaskUIVSliderIs>(GX_UI_VSLIDER_IS, u"slider", 420, 100);
    ASSERT_TRUE(list && slider);
    list->SetPos(100, 100);
    list->SetClientRect(0, 0, 300, 200);
    list->SetVisibleRows(4);
    for (int i = 0; i < 10; ++i)
        list->AddItem(u"項目", u"", 0, u"", i, u"");
    list->SetScrollWidget(slider);
    slider->SetLinkedWidget(list);
    list->SyncScrollWidget();
    ASSERT_EQ(slider->GetMax(), 6);
    Step();
    struct Notch {
        GxVector2 over;
        GxS32 delta;
        GxS32 rows;
    };
    const GxVector2 overList{150, 150};
    const GxVector2 overSlider{430, 110};
    const Notch notches[] = {
        {overList, -120, 1},    // towards the user: one row down
        {overSlider, -120, 2},  // the scroll slider moves the list by a whole row as well
        {overSlider, -240, 4}, {overSlider, 120, 3},
        {overList, 120, 2},    {overSlider, -1200, 6},  // not past the last page
    };
    for (const Notch& notch : notches) {
        m_Cursor = notch.over;
        m_Manager.OnMouseWheel(notch.over, notch.delta, 0);
        EXPECT_EQ(list->GetValueInt(), notch.rows) << "delta " << notch.delta;
        EXPECT_EQ(slider->GetValue(), notch.rows);
    }
}

TEST_F(TextWidgetTest, AListBoxScrollsWithinItsItemsAndReportsPresses) {
    auto* list = MakeText<GxTaskUIListBoxFx>(GX_UI_LIST_BOX_FX, u"", 300, 200);
    ASSERT_NE(list, nullptr);
    list->SetPos(100, 100);
    list->SetClientRect(0, 0, 300, 200);
    list->SetVisibleRows(4);
    for (int i = 0; i < 10; ++i)
        list->AddItem(u"項目", u"", 0, u"label" + std::u16string(1, u'0' + i), 100 + i, u"");
    // SetValueInt clamps into 0 to 6: 9 gives 6 and -3 gives 0.
    list->SetValueInt(9);
    EXPECT_EQ(list->GetValueInt(), 6);
    list->SetValueInt(-3);
    EXPECT_EQ(list->GetValueInt(), 0);
    list->SetValueInt(6);
    Step();
    // A notch towards the user scrolls down, but not past the last page.
    m_Cursor = GxVector2{150, 150};
    // Already at 6, a notch down stays at the last page, and a notch up gives 5.
    list->OnMouseWheel(m_Cursor, -120, 0);
    EXPECT_EQ(list->GetValueInt(), 6);
    list->OnMouseWheel(m_Cursor, 120, 0);
    EXPECT_EQ(list->GetValueInt(), 5);

    // Rows are 23 + 2 pixels high: the second visible row is item 6.
    Press(150, 100 + 25 + 3);
    EXPECT_EQ(list->GetSelectedIndex(), 6);
    EXPECT_EQ(list->GetSelectedID(), 106);
    EXPECT_EQ(list->GetSelectedLabel(), u"label6");
    list->SetValueInt(0);
    list->ClearItems();
    list->AddItem(u"一つだけ", u"", 0, u"only", 1, u"");
    // With one item, the fourth row is empty: nothing is selected, and the last event reports
    // ITEM_CHOSEN with a cursor position of -1, -1.
    Press(150, 100 + 3 * 25 + 3);  // below the last item
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    Step();
    ASSERT_FALSE(m_Sequence->events.empty());
    const GxUIEvent& event = m_Sequence->events.back();
    EXPECT_EQ(event.m_Kind, GX_UI_EVENT_ITEM_CHOSEN);
    EXPECT_EQ(event.m_CursorPos.x, -1);
    EXPECT_EQ(event.m_CursorPos.y, -1);
}

// The log keeps three lines, so the fourth SetText drops "一". With two lines in view it scrolls to
// 1. With crossout on, six 20 ms steps (120 ms) pass the 100 ms wait and drop one more line. The
// rest must survive a save and load and save again unchanged.
TEST_F(TextWidgetTest, ATextLogKeepsItsNewestLinesAndDropsTheOldestOverTime) {
    auto* log = MakeText<GxTaskUITextLogFx>(GX_UI_TEXT_LOG_FX, u"", 400, 300);
    ASSERT_NE(log, nullptr);
    log->SetMaxLine(3);
    log->SetMaxView(2);
    for (const char16_t* line : {u"一", u"二", u"三", u"四"})
        log->SetText(line);
    ASSERT_EQ(log->GetLineCount(), 3);
    EXPECT_EQ(log->GetLines().front().m_Text, u"二");
    EXPECT_EQ(log->GetValueInt(), 1);  // scrolled to show the newest two

    log->SetAutoCrossout(true);
    log->SetCrossoutWaitTime(100);
    for (int i = 0; i < 6; ++i)
        Step(20000);
    EXPECT_EQ(log->GetLineCount(), 2);

    const auto bytes = SaveWidget(*log);
    auto* loaded = MakeText<GxTaskUITextLogFx>(GX_UI_TEXT_LOG_FX, u"", 400, 300);
    GxContentBinaryReader reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(loaded->Read(reader));
    EXPECT_EQ(loaded->GetLineCount(), 2);
    EXPECT_EQ(loaded->GetLines().back().m_Text, u"四");
    EXPECT_EQ(SaveWidget(*loaded), bytes);
}

// After drawing with the outline and then without it, the centre of the plain glyph's lit box must
// be white within a tolerance of 2.
TEST_F(TextWidgetTest, ATextLogWithoutOutlineDrawsPlainGlyphs) {
    auto* log = MakeText<GxTaskUITextLogFx>(GX_UI_TEXT_LOG_FX, u"", 400, 300);
    ASSERT_NE(log, nullptr);
    log->SetTextFontIndex(2);
    log->SetPos(200, 200);
    log->SetText(u"■");
    log->SetUseEdge(true);
    const auto edged = Step();
    const auto withEdge = Lit(edged, 190, 190, 260, 260);
    ASSERT_NE(withEdge[2], -1);
    log->SetUseEdge(false);
    const auto plain = Step();
    const auto withoutEdge = Lit(plain, 190, 190, 260, 260);
    ASSERT_NE(withoutEdge[2], -1);
    EXPECT_TRUE(gxtest::ColorNear(
        At(plain, (withoutEdge[0] + withoutEdge[2]) / 2, (withoutEdge[1] + withoutEdge[3]) / 2),
        0xFFFFFFFFu, 2));
}

}  // namespace
