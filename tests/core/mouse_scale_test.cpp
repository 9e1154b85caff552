#include <gtest/gtest.h>

#include "core/gx_mouse_scale.h"

namespace {

TEST(MouseScaleTest, ClientPositionsMapThroughThePictureRectangle) {
    struct {
        int x, y, width, height;
        float expectedX, expectedY;
        bool inside;
    } const cases[] = {
        {400, 300, 800, 600, 512.0f, 384.0f, true},  // same shape: scaled by 1.28
        {100, 50, 800, 600, 128.0f, 64.0f, true},
        {0, 0, 1024, 768, 0.0f, 0.0f, true},
        {1023, 767, 1024, 768, 1023.0f, 767.0f, true},
        // Full screen 1920 × 1080: the picture is 1440 × 1080 between bars of 240.
        {240, 0, 1920, 1080, 0.0f, 0.0f, true},  // the picture's left edge
        {960, 540, 1920, 1080, 512.0f, 384.0f, true},
        {1679, 1079, 1920, 1080, 1439.0f * 1024.0f / 1440.0f, 767.2889f, true},
        {100, 540, 1920, 1080, 0.0f, 384.0f, false},  // on the left bar: clamped
        {1800, 540, 1920, 1080, 1439.0f * 1024.0f / 1440.0f, 384.0f, false},
        // A window resized taller than wide: bars above and below.
        {400, 150, 800, 900, 512.0f, 0.0f, true},
        {400, 10, 800, 900, 512.0f, 0.0f, false},
        {400, 749, 800, 900, 512.0f, 766.72f, true},
        {400, 800, 800, 900, 512.0f, 766.72f, false},
        // Captured drags may leave the client area: clamped, never wrapped.
        {-10, 0, 800, 600, 0.0f, 0.0f, false},
        {5000, 40000, 800, 600, 799.0f * 1.28f, 599.0f * 1.28f, false},
        {1024, 768, 1024, 768, 1023.0f, 767.0f, false},
    };
    for (const auto& c : cases) {
        GxVector2 point;
        bool inside = !c.inside;
        ASSERT_TRUE(gx::ClientToVirtual(c.x, c.y, c.width, c.height, point, &inside));
        EXPECT_NEAR(point.x, c.expectedX, 0.01f) << c.x << "," << c.y << " in " << c.width;
        EXPECT_NEAR(point.y, c.expectedY, 0.01f) << c.x << "," << c.y << " in " << c.width;
        EXPECT_EQ(inside, c.inside) << c.x << "," << c.y << " in " << c.width;
    }
}

TEST(MouseScaleTest, EmptyClientAreaDropsThePoint) {
    GxVector2 point{7.0f, 7.0f};
    EXPECT_FALSE(gx::ClientToVirtual(10, 10, 0, 600, point));
    EXPECT_FALSE(gx::ClientToVirtual(10, 10, 800, 0, point));
    EXPECT_FLOAT_EQ(point.x, 7.0f);
}

}  // namespace
