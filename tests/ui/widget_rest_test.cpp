// Widgets tell the main loop when they next change by themselves; a widget that says it rests
// draws the same picture in the next frame.
#include <algorithm>
#include <functional>
#include <vector>

#include "ui/gx_task_ui_bar_is.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_panel_is.h"
#include "ui/gx_task_ui_slider_is.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::WidgetTest;

constexpr GxS64 kFrame = 16666;

class WidgetRestTest : public WidgetTest {
protected:
    // The soonest answer of the made widgets, as the main loop would take it.
    GxS64 Soonest() const {
        GxS64 soonest = m_Sequence->GetUIEventCount() > 0 ? kGxChangesEveryFrame : kGxNoChangeDue;
        for (const GxTaskBase* widget : m_Widgets)
            soonest = std::min(soonest, widget->GetNextChangeDelay());
        return soonest;
    }
    template <class Widget>
    Widget* Add(GxS32 type, const std::u16string& image, float x, float y) {
        Widget* widget = Make<Widget>(type, image, x, y);
        m_Widgets.push_back(widget);
        return widget;
    }
    std::vector<const GxTaskBase*> m_Widgets;
};

// Input and time through a screen of buttons, a slider, a bar and an animated panel: whenever
// the widgets answer that nothing changes within the next frame, the next frame is the same.
TEST_F(WidgetRestTest, AScreenThatSaysItRestsDrawsTheSameNextFrame) {
    Add<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 100)->SetAutoHelpTime(200);
    Add<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"slider", 100, 300);
    auto* bar = Add<GxTaskUIHBarIs>(GX_UI_HBAR_IS, u"bar", 100, 400);
    bar->SetMax(100);
    auto* panel = Add<GxTaskUIAnimePanelIs>(GX_UI_ANIME_PANEL_IS, u"panel", 400, 100);
    panel->SetAnimeSpeed(3);

    const std::vector<std::function<void()>> inputs = {
        [] {},
        [&] { Move(150, 120); },
        [&] { Press(150, 120); },
        [&] { Release(150, 120); },
        [&] { Move(500, 500); },
        [&] { Press(250, 305); },
        [&] { Release(250, 305); },
        [&] { Move(700, 700); },
        [&] { bar->SetValue(60); },
    };
    int restingFrames = 0;
    std::vector<std::uint32_t> frame = Step();
    for (const auto& input : inputs) {
        input();
        for (int i = 0; i < 20; ++i) {
            const GxS64 delay = Soonest();
            std::vector<std::uint32_t> next = Step();
            if (delay > kFrame) {
                ++restingFrames;
                ASSERT_TRUE(next == frame)
                    << "a frame changed after the widgets answered " << delay;
            }
            frame = std::move(next);
        }
    }
    EXPECT_GT(restingFrames, 0);
}

// The animated panel names the update of its next step: the frames before it are the same,
// that one shows the next picture.
TEST_F(WidgetRestTest, AnAnimatedPanelNamesTheUpdateOfItsNextStep) {
    for (GxS32 speed : {1, 2, 5}) {
        auto* panel = Add<GxTaskUIAnimePanelIs>(GX_UI_ANIME_PANEL_IS, u"panel", 10, 10);
        panel->SetAnimeSpeed(speed);
        std::vector<std::uint32_t> frame = Step();
        for (int change = 0; change < 4; ++change) {
            const GxS64 delay = panel->GetNextChangeDelay();
            ASSERT_EQ(delay % kFrame, 0) << "speed " << speed;
            const GxS64 updates = delay / kFrame;
            ASSERT_GE(updates, 1);
            ASSERT_LE(updates, speed);
            for (GxS64 i = 1; i < updates; ++i)
                ASSERT_TRUE(Step() == frame) << "speed " << speed << " update " << i;
            std::vector<std::uint32_t> next = Step();
            EXPECT_FALSE(next == frame) << "speed " << speed;
            frame = std::move(next);
        }
        panel->Hide();
        EXPECT_EQ(panel->GetNextChangeDelay(), kGxNoChangeDue) << "hidden, it waits to be shown";
        m_Widgets.clear();
    }
}

TEST_F(WidgetRestTest, AHoveredButtonWakesForItsAutoHelp) {
    auto* button = Add<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 100);
    button->SetAutoHelpTime(500);
    Step();
    EXPECT_EQ(button->GetNextChangeDelay(), kGxNoChangeDue);
    Move(150, 120);
    EXPECT_EQ(button->GetNextChangeDelay(), kGxChangesEveryFrame) << "the hover picture is due";
    Step(100'000);
    EXPECT_EQ(button->GetNextChangeDelay(), 400'000);
    Step(400'000);
    EXPECT_EQ(button->GetNextChangeDelay(), kGxNoChangeDue) << "the help has shown";
    m_Cursor = GxVector2{600, 600};
    EXPECT_EQ(button->GetNextChangeDelay(), kGxChangesEveryFrame) << "the leave is due";
}

}  // namespace
