// The keyboard focus driven by real key events through the task manager: the focus task sits
// under a system sequence, as in the game, and the widgets under the current screen.
#include <algorithm>

#include "platform/gx_window_messages.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_focus.h"
#include "ui/gx_task_ui_slider_is.h"
#include "ui/ui_fixture.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;    // off
constexpr std::uint32_t kGreen = 0xFF00FF00;  // pressed
constexpr std::uint32_t kBlue = 0xFF0000FF;   // hovered or focused

class KeyboardFocusTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The system sequence hangs from m_Root and is registered with the manager before the
        // focus task is created under it.
        m_System = new GxSeqBase(m_Root, u"SeqSystem");
        m_Manager.SetSystemSequence(m_System);
        m_Focus = new GxTaskUIFocus(m_System);
    }

    // One update of the screen and the system sequence, drawn.
    std::vector<std::uint32_t> Frame() {
        // The screen is updated before the system sequence, only the screen is rendered, and each
        // frame starts from a black clear.
        m_Manager.ClearRenderLists(0);
        m_Manager.UpdatePass(m_Sequence, 0, 16666);
        m_Manager.UpdatePass(m_System, 0, 16666);
        m_Manager.RenderRequestPass(m_Sequence, 0, 16666);
        gx::InitializeDrawStates();
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        m_Manager.RenderLists(0);
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(GxGraphics::ReadBackBuffer(pixels));
        return pixels;
    }
    GxS32 Key(GxU32 virtualKey) {
        // The tests expect 1 here when a key was taken. The key up always follows.
        const GxS32 handled = m_Manager.OnKeyDown(virtualKey, 0);
        m_Manager.OnKeyUp(virtualKey, 0);
        return handled;
    }
    GxS32 ShiftTab() {
        // Shift stays down for the whole Tab press.
        m_Manager.OnKeyDown(VK_SHIFT, 0);
        const GxS32 handled = Key(VK_TAB);
        m_Manager.OnKeyUp(VK_SHIFT, 0);
        return handled;
    }
    // A 100 x 40 button (red, blue when hovered or focused, green pressed) at (x, y).
    GxTaskUIButtonIs* Button(float x, float y) {
        return Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", x, y);
    }
    // The colour in the middle of a button.
    static std::uint32_t Middle(const std::vector<std::uint32_t>& frame, const GxTaskUIBase* w) {
        const GxVector2 point = w->GetFocusPoint();
        return At(frame, static_cast<int>(point.x), static_cast<int>(point.y));
    }
    // Takes the cursor off every widget and lets them notice.
    void MouseAway() {
        Move(1000, 740);
        Frame();
        Frame();  // the leave posted by the first update reaches the screen in the second
    }

    GxSeqBase* m_System = nullptr;
    GxTaskUIFocus* m_Focus = nullptr;
};

TEST_F(KeyboardFocusTest, TabWalksTheWidgetsThatTakeInputAndShiftTabWalksBack) {
    GxTaskUIButtonIs* first = Button(100, 100);
    GxTaskUIButtonIs* disabled = Button(100, 150);
    GxTaskUIButtonIs* second = Button(100, 200);
    GxTaskUIButtonIs* hidden = Button(100, 250);
    // The panel is not a stop, and the disabled and hidden buttons are skipped, so Tab visits
    // first, second, third and wraps to first.
    Make<GxTaskUIBase>(GX_UI_PANEL_IS, u"panel", 300, 100);
    GxTaskUIButtonIs* third = Button(100, 300);
    ASSERT_TRUE(first && disabled && second && hidden && third);
    disabled->SetEnabled(false);
    hidden->Hide();

    auto frame = Frame();
    EXPECT_EQ(Middle(frame, first), kRed) << "no focus is shown before a key is used";
    EXPECT_EQ(m_Focus->GetFocused(), nullptr);

    const GxTaskUIBase* expected[] = {first, second, third, first};
    for (const GxTaskUIBase* widget : expected) {
        EXPECT_EQ(Key(VK_TAB), 1);
        EXPECT_EQ(m_Focus->GetFocused(), widget);
    }
    frame = Frame();
    EXPECT_EQ(Middle(frame, first), kBlue) << "the focus shows as the hover picture";
    EXPECT_EQ(Middle(frame, second), kRed);
    EXPECT_EQ(Middle(frame, third), kRed);

    // Shift-Tab from first wraps back to third, then goes to second.
    ShiftTab();
    EXPECT_EQ(m_Focus->GetFocused(), third);
    ShiftTab();
    EXPECT_EQ(m_Focus->GetFocused(), second);
    EXPECT_EQ(std::count(m_Sequence->keys.begin(), m_Sequence->keys.end(), VK_TAB), 0)
        << "Tab is the focus's own key";
    EXPECT_TRUE(m_Sequence->events.empty()) << "moving the focus posts nothing";
}

TEST_F(KeyboardFocusTest, ArrowsPickTheNearestWidgetInTheirDirectionByCentres) {
    // Centres: a (150, 120), b (350, 120), c (550, 120), d (350, 320), e (170, 280).
    GxTaskUIButtonIs* a = Button(100, 100);
    GxTaskUIButtonIs* b = Button(300, 100);
    GxTaskUIButtonIs* c = Button(500, 100);
    GxTaskUIButtonIs* d = Button(300, 300);
    GxTaskUIButtonIs* e = Button(120, 260);
    ASSERT_TRUE(a && b && c && d && e);
    struct Case {
        GxTaskUIButtonIs* from;
        GxU32 key;
        GxTaskUIButtonIs* to;
    };
    const Case cases[] = {
        {a, VK_RIGHT, b},                                    // the one in line, not the farther one
        {b, VK_DOWN, d},  {d, VK_LEFT, e}, {a, VK_DOWN, e},  // e is nearly in line below a
        {c, VK_LEFT, b},  {e, VK_UP, a},   {d, VK_UP, b},
        {a, VK_LEFT, a},  // nothing there: the focus stays
        {c, VK_DOWN, d},
    };
    // Each case hides any shown focus with a press away from all widgets, then puts the cursor on
    // from. The first arrow only shows the focus there and the second moves it.
    for (const Case& test : cases) {
        MouseAway();
        Press(1000, 740);  // a press hides the focus shown by the last case
        const GxVector2 at = test.from->GetFocusPoint();
        Move(at.x, at.y);
        EXPECT_EQ(Key(test.key), 1);
        EXPECT_EQ(m_Focus->GetFocused(), test.from) << "the first key shows the focus";
        EXPECT_TRUE(m_Focus->IsShown());
        Key(test.key);
        EXPECT_EQ(m_Focus->GetFocused(), test.to)
            << "case " << (&test - cases) << ": key " << test.key;
    }
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressTheFocusedWidgetAsAClickDoes) {
    GxTaskUIButtonIs* button = Button(100, 100);
    auto* toggle = Make<GxTaskUIToggleButtonIs>(GX_UI_TOGGLE_BUTTON_IS, u"btn", 300, 100);
    ASSERT_TRUE(button && toggle);
    Key(VK_TAB);
    // Enter presses the focused button at its middle: green for one frame, then blue while the
    // focus stays shown, and one click event.
    EXPECT_EQ(Key(VK_RETURN), 1);
    auto frame = Frame();
    EXPECT_EQ(Middle(frame, button), kGreen) << "the pressed picture, as for a click";
    EXPECT_EQ(Middle(Frame(), button), kBlue);
    ASSERT_EQ(m_Sequence->events.size(), 1u);
    EXPECT_EQ(m_Sequence->events[0].m_Kind, GX_UI_EVENT_CLICK);
    EXPECT_EQ(m_Sequence->events[0].m_Widget, button);
    EXPECT_EQ(m_Sequence->events[0].m_CursorPos.x, 150) << "pressed at its middle";

    // Space checks the toggle at once, before any update, and its event arrives with the next
    // frame.
    Key(VK_TAB);
    EXPECT_FALSE(toggle->IsChecked());
    EXPECT_EQ(Key(VK_SPACE), 1);
    EXPECT_TRUE(toggle->IsChecked());
    Frame();
    ASSERT_EQ(m_Sequence->events.size(), 2u);
    EXPECT_EQ(m_Sequence->events[1].m_Widget, toggle);
}

TEST_F(KeyboardFocusTest, TheFocusFollowsTheMouseAndAPressHidesIt) {
    GxTaskUIButtonIs* a = Button(100, 100);
    GxTaskUIButtonIs* b = Button(300, 100);
    GxTaskUIButtonIs* c = Button(500, 100);
    ASSERT_TRUE(a && b && c);
    // Hovering b moves the unshown focus there, so Tab continues to c.
    Move(350, 120);
    Frame();
    MouseAway();
    EXPECT_EQ(Middle(Frame(), b), kRed) << "hovering moves the focus but does not show it";
    Key(VK_TAB);
    EXPECT_EQ(m_Focus->GetFocused(), c) << "Tab goes on from where the mouse was";

    // Once Tab has shown the focus, hovering a carries it there, and it stays shown after the
    // cursor leaves.
    Move(150, 120);
    Frame();
    EXPECT_EQ(m_Focus->GetFocused(), a);
    MouseAway();
    auto frame = Frame();
    EXPECT_EQ(Middle(frame, a), kBlue) << "a shown focus moves with the mouse and stays";
    EXPECT_EQ(Middle(frame, c), kRed);

    Move(150, 120);
    Frame();
    // With the cursor still resting on a, Right moves the focus to b, and the next update keeps it
    // there.
    Key(VK_RIGHT);
    Frame();
    EXPECT_EQ(m_Focus->GetFocused(), b) << "the cursor resting on a does not pull it back";

    // A press away from every widget hides the focus, so b goes back to red.
    Press(1000, 740);
    frame = Frame();
    EXPECT_FALSE(m_Focus->IsShown());
    EXPECT_EQ(Middle(frame, b), kRed);
}

TEST_F(KeyboardFocusTest, TheScreenKeepsItsKeysUntilTheFocusIsMovedByKeys) {
    GxTaskUIButtonIs* button = Button(100, 100);
    ASSERT_NE(button, nullptr);
    m_Sequence->takesKeys = true;  // as the scenario takes Enter, Space and the arrows
    for (GxU32 key : {VK_RETURN, VK_SPACE, VK_RIGHT, VK_DOWN})
        EXPECT_EQ(Key(key), 1);
    EXPECT_EQ(m_Sequence->keys, (std::vector<GxU32>{VK_RETURN, VK_SPACE, VK_RIGHT, VK_DOWN}));
    EXPECT_FALSE(m_Focus->IsShown());

    // The cursor over the button does not let Enter press it.
    Move(150, 120);
    // A hovered button is not pressed by Enter, and the only event is the mouse enter.
    Key(VK_RETURN);
    Frame();
    EXPECT_TRUE(m_Sequence->events.size() == 1 &&
                m_Sequence->events[0].m_Kind == GX_UI_EVENT_MOUSE_ENTER);
    MouseAway();
    m_Sequence->events.clear();
    m_Sequence->keys.clear();

    // Tab shows the focus on the button, so Enter now clicks it instead of reaching the screen.
    Key(VK_TAB);
    Key(VK_RETURN);
    Frame();
    EXPECT_TRUE(m_Sequence->keys.empty()) << "after Tab, Enter is the focused widget's";
    ASSERT_EQ(m_Sequence->events.size(), 1u);
    EXPECT_EQ(m_Sequence->events[0].m_Kind, GX_UI_EVENT_CLICK);

    // Once an update sees the focused widget hidden, Enter goes to the screen again.
    button->Hide();
    Frame();
    Key(VK_RETURN);
    EXPECT_EQ(m_Sequence->keys, std::vector<GxU32>{VK_RETURN})
        << "with the focused widget gone the screen has Enter again";
}

TEST_F(KeyboardFocusTest, AWidgetBeneathAnOpenDialogLosesTheFocusUntilTheDialogCloses) {
    GxTaskUIButtonIs* below = Button(100, 100);
    // The modal null widget acts as the dialog. Its two buttons, at x 300 and x 500, are created
    // under it and load their own pictures.
    auto* dialog = Make<GxTaskUIBase>(GX_UI_NULL, u"", 0, 0);
    ASSERT_TRUE(below && dialog);
    dialog->SetModalFlag(true);
    const DBUIModuleRow module = Module(GX_UI_BUTTON_IS, u"btn");
    GxTaskUIBase* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = gx::AsWidget(gx::CreateUIFromModule(dialog, &module, u"in", i));
        ASSERT_NE(buttons[i], nullptr);
        buttons[i]->LoadImages();
        buttons[i]->SetPos(300 + 200.0f * i, 300);
    }
    Key(VK_TAB);
    EXPECT_EQ(m_Focus->GetFocused(), below);

    // Opening the dialog with the open-dialog count as its priority takes the focus from the
    // button beneath after one frame. Tab then cycles only through the dialog's buttons.
    gx::AddOpenDialog();
    dialog->SetModalPriority(gx::GetOpenDialogCount());
    Frame();
    EXPECT_EQ(m_Focus->GetFocused(), nullptr) << "the widget beneath lost the focus";
    for (GxTaskUIBase* expected : {buttons[0], buttons[1], buttons[0]}) {
        Key(VK_TAB);
        EXPECT_EQ(m_Focus->GetFocused(), expected);
    }
    Key(VK_LEFT);
    Key(VK_UP);
    EXPECT_EQ(m_Focus->GetFocused(), buttons[0]) << "arrows stay inside the dialog as well";

    // Closing and pausing the dialog lets the next frame return the focus, still shown, to the
    // button beneath.
    gx::RemoveOpenDialog();
    dialog->Pause();
    Frame();
    EXPECT_EQ(m_Focus->GetFocused(), below) << "the focus returns where it was";
    EXPECT_TRUE(m_Focus->IsShown());
    EXPECT_EQ(Middle(Frame(), below), kBlue) << "and shows there";
}

TEST_F(KeyboardFocusTest, AFocusedSliderStepsWithItsArrowsAndPassesTheOthersOn) {
    auto* slider = Make<GxTaskUIHSliderIs>(GX_UI_HSLIDER_IS, u"slider", 100, 300);
    GxTaskUIButtonIs* below = Button(100, 400);
    ASSERT_TRUE(slider && below);
    slider->SetValue(50);
    Key(VK_TAB);
    ASSERT_EQ(m_Focus->GetFocused(), slider);
    // Right and Left step the focused slider by 10 from 50, Enter leaves it at 40, and the three
    // steps post three events.
    Key(VK_RIGHT);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 60);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 40);
    Key(VK_RETURN);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 40) << "Enter does not jump the knob";
    Frame();
    ASSERT_EQ(m_Sequence->events.size(), 3u);
    EXPECT_EQ(m_Sequence->events[0].m_Kind, GX_UI_EVENT_VALUE_CHANGED);
    // Down is not a slider key, so the focus takes it and moves to the button below.
    Key(VK_DOWN);
    EXPECT_EQ(m_Focus->GetFocused(), below);
}

}  // namespace
