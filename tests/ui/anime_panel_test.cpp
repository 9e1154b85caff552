// Animated panels step through their picture's frames by updates and draw the frame reached.
#include "ui/gx_task_ui_panel_is.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::WidgetTest;

constexpr std::uint32_t kCyan = 0xFF00FFFFu;     // frame 0 of panel.png
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;  // frame 1

// Traced from the cases, the first update already moves to frame 1 (magenta), and after that each
// frame holds for speed updates. So speed 2 gives magenta, magenta, cyan, cyan, magenta, and speed
// 0 never leaves frame 0.
TEST_F(WidgetTest, AnAnimatedPanelShowsEachFrameForAnimeSpeedUpdates) {
    struct Case {
        GxS32 speed;
        std::vector<std::uint32_t> shown;  // after each update
    } cases[] = {
        {1, {kMagenta, kCyan, kMagenta, kCyan}},
        {2, {kMagenta, kMagenta, kCyan, kCyan, kMagenta}},
        {3, {kMagenta, kMagenta, kMagenta, kCyan}},
        {0, {kCyan, kCyan, kCyan}},
    };
    float x = 10;
    for (const Case& c : cases) {
        auto* panel = Make<GxTaskUIAnimePanelIs>(GX_UI_ANIME_PANEL_IS, u"panel", x, 10);
        ASSERT_NE(panel, nullptr);
        panel->SetAnimeSpeed(c.speed);
        EXPECT_EQ(panel->GetFrameCount(), 2);
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(At(Step(), static_cast<int>(x) + 25, 35), c.shown[i])
                << "speed " << c.speed << " update " << i + 1;
        // The finished panel is hidden and the next one stands 60 pixels further right, so the
        // probe at x + 25 reads only the current case's panel.
        panel->Hide();
        x += 60;
    }
}

TEST_F(WidgetTest, AnAnimatedPanelDrawsAtItsAlpha) {
    auto* panel = Make<GxTaskUIAnimePanelIs>(GX_UI_ANIME_PANEL_IS, u"panel", 100, 100);
    ASSERT_NE(panel, nullptr);
    panel->SetAnimeSpeed(0);
    panel->SetAlpha(128);
    // Frame 0 is cyan drawn over the black clear. At alpha 128, green and blue land near 128 and
    // red stays 0.
    const std::uint32_t half = At(Step(), 125, 125);
    EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);
    EXPECT_EQ(half >> 16 & 0xFF, 0u);
}

}  // namespace
