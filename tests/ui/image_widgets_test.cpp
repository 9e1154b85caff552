/*
 * Drives image-set widgets through the shared WidgetTest fixture. Make places a widget of a kind
 * and picture name at a position, Move, Press and Release feed mouse input to the manager, Step
 * runs one update and returns the drawn pixels, and At reads one of them. The test pictures are
 * flat colours, so one pixel tells a state: red off, blue hovered, green pressed, grey disabled,
 * and yellow for the plain button. Widgets post events into m_Sequence->events, and some of them
 * arrive only in the update after the one that caused them.
 */
#include <cmath>

#include "ui/gx_task_ui_bar_is.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_menu_is.h"
#include "ui/gx_task_ui_null.h"
#include "ui/gx_task_ui_panel_is.h"
#include "ui/gx_task_ui_slider_is.h"
#include "ui/gx_ui_tip_help.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::WidgetTest;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGrey = 0xFF808080;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kBlack = 0xFF000000;

TEST_F(WidgetTest, ButtonShowsHoverAndPressPicturesAndReportsEnterClickLeave) {
    auto* button = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 100);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWidth(), 100);
    EXPECT_EQ(button->GetClientWidth(), 100);
    EXPECT_TRUE(button->GetKindFlags() & GX_KIND_BUTTON);
    // Before any input, the off picture fills the 100-wide place that starts at x 100.
    EXPECT_EQ(At(Step(), 150, 120), kRed);

    Move(150, 120);
    EXPECT_EQ(At(Step(), 150, 120), kBlue);
    Press(150, 120);
    EXPECT_EQ(At(Step(), 150, 120), kGreen) << "pressed for one frame";
    EXPECT_EQ(At(Step(), 150, 120), kBlue);
    Move(500, 500);
    const auto away = Step();
    Step();  // the leave posted by the last update reaches the sequence in this one
    EXPECT_EQ(At(away, 150, 120), kRed);
    EXPECT_EQ(At(away, 99, 120), kBlack) << "the picture stays inside its place";

    // The three events are the enter on the first move, the click at the press, and the leave
    // after moving away. The click carries cursor x 150 and the widget's own x 100 as its world
    // position.
    ASSERT_EQ(m_Sequence->events.size(), 3u);
    EXPECT_EQ(m_Sequence->events[0].m_Kind, GX_UI_EVENT_MOUSE_ENTER);
    EXPECT_EQ(m_Sequence->events[1].m_Kind, GX_UI_EVENT_CLICK);
    EXPECT_EQ(m_Sequence->events[1].m_CursorPos.x, 150);
    EXPECT_EQ(m_Sequence->events[1].m_WorldPos.x, 100);
    EXPECT_EQ(m_Sequence->events[2].m_Kind, GX_UI_EVENT_MOUSE_LEAVE);

    button->SetEnabled(false);
    EXPECT_EQ(At(Step(), 150, 120), kGrey);
}

// Only the off picture exists for this name, so hover, press and disabled all show it.
TEST_F(WidgetTest, AButtonWithOnlyItsOffPictureShowsItInEveryState) {
    auto* button = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"plain", 10, 10);
    ASSERT_NE(button, nullptr);
    Move(20, 20);
    EXPECT_EQ(At(Step(), 20, 20), kYellow);
    Press(20, 20);
    EXPECT_EQ(At(Step(), 20, 20), kYellow);
    button->SetEnabled(false);
    EXPECT_EQ(At(Step(), 20, 20), kYellow);
}

TEST_F(WidgetTest, AnUnreportedClickShowsThePressButLetsTheEventGoOn) {
    // The first child is offered the press first.
    auto* above = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 100);
    auto* below = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 100);
    ASSERT_TRUE(below && above);
    // With click reporting off, the upper button still switches to its on picture but lets the
    // press go on, so the lower button posts the only event.
    above->DisableEventReport(GX_UI_EVENT_CLICK);
    Press(120, 110);
    Step();
    ASSERT_EQ(m_Sequence->events.size(), 1u);
    EXPECT_EQ(m_Sequence->events[0].m_Widget, below);
    EXPECT_EQ(above->GetImageIndex(), GxTaskUIButtonIs::kOn);
}

TEST_F(WidgetTest, RadioButtonsUncheckOnlyTheirGroupAmongSiblings) {
    std::vector<GxTaskUIRadioButtonIs*> radios;
    // Radios sit 110 apart from x 0, so the press at x 120 lands on radios[1]. The first three
    // share group 1 and the last is in group 2.
    for (int i = 0; i < 4; ++i) {
        radios.push_back(Make<GxTaskUIRadioButtonIs>(GX_UI_RADIO_BUTTON_IS, u"btn",
                                                     static_cast<float>(i * 110), 0));
        ASSERT_NE(radios.back(), nullptr);
        radios.back()->SetGroupID(i < 3 ? 1 : 2);
        radios.back()->SetChecked(true);
    }
    auto* folder = new GxTaskUINull(m_Sequence, GxString(), u"other", 0);
    // The cousin is also in group 1 but has another parent, so the press must leave it checked.
    auto* cousin = new GxTaskUIRadioButtonIs(folder, GxString(), u"cousin", 0);
    cousin->SetGroupID(1);
    cousin->SetChecked(true);

    Press(120, 10);
    EXPECT_FALSE(radios[0]->IsChecked());
    EXPECT_TRUE(radios[1]->IsChecked());
    EXPECT_FALSE(radios[2]->IsChecked());
    EXPECT_TRUE(radios[3]->IsChecked()) << "group 2";
    EXPECT_TRUE(cousin->IsChecked()) << "not a sibling";
}

TEST_F(WidgetTest, SliderPressSetsTheValueAndTheKnobGlides) {
    auto* slider = Make<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"slider", 100, 300);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetWidth(), 200);
    EXPECT_EQ(slider->GetClientWidth(), 200);
    EXPECT_EQ(slider->GetKnobWidth(), 20);
    // The track spans the 200-pixel width from x 100, so a press 150 pixels in, three quarters of
    // the way, reads as value 75.
    Press(100 + 150, 305);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 75);
    EXPECT_EQ(slider->GetTargetOffset(), 150);
    Step();
    EXPECT_EQ(slider->GetDisplayedOffset(), 0) << "keeps its place in the first update";
    Step();
    // Share of the 150-pixel glide the knob has covered after the second update.
    const float covered = slider->GetDisplayedOffset() / 150.0f;
    EXPECT_NEAR(covered, 1 - std::pow(0.99, 81), 0.01);
    ASSERT_FALSE(m_Sequence->events.empty());
    EXPECT_EQ(m_Sequence->events.back().m_Kind, GX_UI_EVENT_VALUE_CHANGED);

    // Dragging moves the value with the cursor until the button is up.
    Release(250, 305);
    Press(250, 305);
    ASSERT_TRUE(slider->IsDragging());
    // Moving 20 pixels right with the left button held adds 10, taking the value from 75 to 85.
    m_Cursor = GxVector2{270, 305};
    m_Manager.OnMouseMove(m_Cursor, MK_LBUTTON_BIT);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 85);
}

TEST_F(WidgetTest, SliderDragEndsOnAMoveWithoutTheButton) {
    auto* slider = Make<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"slider", 100, 300);
    ASSERT_NE(slider, nullptr);
    Press(100, 305);  // on the knob at value 0
    ASSERT_TRUE(slider->IsDragging());
    // The release happened outside the window and never came.
    Move(250, 305);
    // The plain move is expected to end the drag without applying it, so the value stays 0.
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0);
}

TEST_F(WidgetTest, SliderWithoutTrackPictureOrTrackLengthStaysSound) {
    auto* slider = Make<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"knobonly", 100, 300);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetWidth(), 24) << "sized by its knob";
    EXPECT_EQ(slider->GetHeight(), 16);

    // A zero-width client rect leaves no track. The conversions are pinned to these values, and a
    // drag across it must keep the value finite.
    slider->SetClientRect(0, 0, 0, 16);
    EXPECT_EQ(slider->PixelDeltaToValue(10), 0);
    EXPECT_EQ(slider->PixelToValue(0), 100);
    EXPECT_EQ(slider->ValueToPixel(50), 0);
    Press(100, 305);
    m_Cursor = GxVector2{140, 305};
    m_Manager.OnMouseMove(m_Cursor, MK_LBUTTON_BIT);
    EXPECT_TRUE(std::isfinite(slider->GetValue()));
    Step();

    slider->SetMin(5);
    slider->SetMax(5);
    slider->SetValue(5);
    EXPECT_EQ(slider->GetTargetOffset(), 0) << "no range: the knob stays at the start";
}

TEST_F(WidgetTest, WheelOverASliderScrollsIt) {
    auto* slider = Make<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"slider", 100, 300);
    ASSERT_NE(slider, nullptr);
    slider->SetValue(50);
    // One 120-unit notch moves the value by 10 and −240 moves it back by 20. A wheel at y 500
    // misses the slider.
    m_Manager.OnMouseWheel(GxVector2{150, 305}, 120, 0);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 60);
    m_Manager.OnMouseWheel(GxVector2{150, 305}, -240, 0);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 40);
    m_Manager.OnMouseWheel(GxVector2{150, 500}, 120, 0);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 40) << "not over the slider";
}

TEST_F(WidgetTest, MenuRowsAreHitByTheirHeight) {
    auto* menu = Make<GxTaskUIMenuIs>(GX_UI_MENU_IS, u"menu", 200, 100);
    ASSERT_NE(menu, nullptr);
    for (const char16_t* text : {u"one", u"two", u"three"})
        menu->AddItem(text, text, u"help");
    EXPECT_EQ(menu->GetHeight(), 100);
    const struct {
        float below;
        GxS32 item;
    } presses[] = {{25, 0}, {61, 2}, {80, -1}};
    for (const auto& press : presses) {
        // Cleared each round so every press is judged by its own events only.
        m_Sequence->events.clear();
        Press(250, 100 + press.below);
        Step();
        if (press.item < 0) {
            EXPECT_TRUE(m_Sequence->events.empty()) << press.below;
            continue;
        }
        ASSERT_EQ(m_Sequence->events.size(), 1u) << press.below;
        EXPECT_EQ(m_Sequence->events[0].m_Kind, GX_UI_EVENT_ITEM_CHOSEN);
        EXPECT_EQ(m_Sequence->events[0].m_Param, press.item);
        EXPECT_EQ(menu->GetSelectedIndex(), press.item);
    }
    EXPECT_EQ(menu->GetSelectedLabel(), u"three");
    // With item 1 disabled, the press at 45 is expected to leave nothing selected.
    menu->GetItem(1)->m_Enabled = false;
    Press(250, 100 + 45);
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
}

TEST_F(WidgetTest, TipBalloonStaysOnTheScreenAndHidesWithoutText) {
    auto* tip = Make<GxTaskUITipHelpIs>(GX_UI_TIP_HELP_IS, u"", 0, 0);
    ASSERT_NE(tip, nullptr);
    tip->SetText(u"help");
    tip->SetWidth(128);
    tip->SetHeight(64);
    // Near the lower right the 128 x 64 balloon is pulled back to (896, 612). At (100, 100) it
    // sits 24 left of and 24 below the point, and at (5, 5) x is held at 0.
    tip->SetTipPosition(GxVector4{1000, 700, 0, 0});
    EXPECT_EQ(tip->GetPosition().x, 896);
    EXPECT_EQ(tip->GetPosition().y, 612);
    tip->SetTipPosition(GxVector4{100, 100, 0, 0});
    EXPECT_EQ(tip->GetPosition().x, 76);
    EXPECT_EQ(tip->GetPosition().y, 124);
    tip->SetTipPosition(GxVector4{5, 5, 0, 0});
    EXPECT_EQ(tip->GetPosition().x, 0);
    EXPECT_TRUE(tip->IsVisible());
    // Empty text hides the tip and drops its width back to 32.
    tip->SetText(u"");
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_EQ(tip->GetWidth(), 32);
}

TEST_F(WidgetTest, PictureWithoutFramesHasSizeZeroAndDrawsNothing) {
    auto* panel = Make<GxTaskUIPanelIs>(GX_UI_PANEL_IS, u"empty", 10, 10);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidth(), 0);
    EXPECT_EQ(panel->GetHeight(), 0);
    EXPECT_EQ(panel->GetFrameCount(), 0);
    EXPECT_EQ(At(Step(), 12, 12), kBlack);

    auto* animated = Make<GxTaskUIPanelIs>(GX_UI_PANEL_IS, u"panel", 300, 10);
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->GetFrameCount(), 2);
    // Frame 1 of this picture is magenta. Index 5 is past its two frames and draws nothing.
    animated->SetPatternIndex(1);
    EXPECT_EQ(At(Step(), 320, 20), 0xFFFF00FFu);
    animated->SetPatternIndex(5);
    EXPECT_EQ(At(Step(), 320, 20), kBlack) << "a frame beyond the picture's draws nothing";
}

TEST_F(WidgetTest, WidgetsLetGoOfASetTheScreenRemoved) {
    auto* button = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 100);
    auto* slider = Make<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"slider", 100, 300);
    ASSERT_TRUE(button && slider);
    EXPECT_EQ(At(Step(), 150, 120), kRed);
    // After the set leaves the shared pool, the widgets must drop its pictures: the next frame is
    // black there and both off pictures read null.
    ASSERT_TRUE(GxNcImageSetPool::Instance().Remove(u"uigis/ui_test.gis"));
    const auto frame = Step();
    EXPECT_EQ(At(frame, 150, 120), kBlack);
    EXPECT_EQ(button->GetPicture(GxTaskUIButtonIs::kOff), nullptr);
    EXPECT_EQ(slider->GetPicture(GxTaskUIHSliderIs::kOff), nullptr);
}

TEST_F(WidgetTest, MissingSetsAndPicturesAreNamedOnce) {
    gxtest::LogCapture log;
    DBUIModuleRow module = Module(GX_UI_BUTTON_IS, u"nosuch");
    auto* button = gx::CreateUIFromModule(m_Sequence, &module, u"missing", 0);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->LoadImages());
    module.ImageSetName = u"ui_none";
    auto* other = gx::CreateUIFromModule(m_Sequence, &module, u"noset", 0);
    EXPECT_FALSE(other->LoadImages());
    // Each missing-picture or missing-set message must appear exactly once, even with LoadImages
    // called again by hand.
    std::vector<std::u16string> expected = {
        u"GxTaskUIButtonIs/Image not found:nosuch_off.png [/missing[0]:18]\n",
        u"GxTaskUIButtonIs/ImageSet wasn't Loaded:uigis/ui_none.gis [/noset[0]:18]\n"};
    for (const auto& line : expected) {
        int count = 0;
        for (const auto& logged : log.lines)
            count += logged == line ? 1 : 0;
        EXPECT_EQ(count, 1) << gx::Utf16ToUtf8(line);
    }
    // One update still runs with the pictures missing.
    Step();
}

TEST_F(WidgetTest, BarShowsItsValueAndAnimatesToANewOne) {
    auto* bar = Make<GxTaskUIHBarIs>(GX_UI_HBAR_IS, u"bar", 100, 500);
    ASSERT_NE(bar, nullptr);
    bar->SetMax(100);
    bar->SetValue(50);
    auto frame = Step();
    // At value 50 of 100, the fill reaches x 120 but not x 170.
    EXPECT_EQ(At(frame, 120, 505), kGreen);
    EXPECT_EQ(At(frame, 170, 505), kBlack);
    bar->SetValue(0);
    bar->SetValueAnimated(100, 1000);
    Step(500'000);
    // Half the animation's time brings the shown value to about 50 on its way from 0 to 100. A
    // plain SetValue then ends the animation and shows 20 at once.
    EXPECT_NEAR(bar->GetShownValue(), 50, 0.5);
    bar->SetValue(20);
    EXPECT_FALSE(bar->IsValueChanging());
    EXPECT_DOUBLE_EQ(bar->GetShownValue(), 20);
}

}  // namespace
