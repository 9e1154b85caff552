// The rule transition's shader read back from its render target.
#include <algorithm>

#include "adv/gx_rule_transition.h"
#include "graphics/gl_fixture.h"
#include "graphics/gx_texture.h"

namespace {

// The device comes from the environment that seq_avg_main_test.cpp registers.

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Only alpha should change; every check expects this colour's RGB to survive.
constexpr std::uint32_t kOldScreen = 0xFF3366CCu;
// Rule columns: red 0, 128 and 255.
constexpr int kRuleValues[] = {0, 128, 255};

// A solid kWidth x kHeight image of one 32-bit colour.
GxImage Filled(std::uint32_t color) {
    GxImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.assign(static_cast<size_t>(kWidth) * kHeight, color);
    return image;
}

GxImage RuleColumns() {
    GxImage rule = Filled(0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // x * 3 / kWidth splits the width into three bands: x 0..341 gives 0, 342..682 gives 1
            // and 683..1023 gives 2.
            const std::uint32_t red = static_cast<std::uint32_t>(kRuleValues[x * 3 / kWidth]);
            // Red goes into bits 16-23 under full alpha; green and blue stay zero.
            rule.pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | (red << 16);
        }
    }
    return rule;
}

class RuleTransitionTest : public gxtest::GLTest {};

TEST_F(RuleTransitionTest, EachPixelKeepsTheOldScreenByItsRuleValueAndTheProgress) {
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"$TEST_RULE_TARGET", kWidth, kHeight));
    GxRuleTransition transition;
    ASSERT_TRUE(transition.Start(Filled(kOldScreen), RuleColumns()));
    for (const float progress : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        ASSERT_TRUE(transition.RenderInto(target, progress));
        ASSERT_TRUE(target.TransferRenderTargetToMemory());
        for (int column = 0; column < 3; ++column) {
            // Samples 10 pixels into each band, away from its edges: x = 10, 351, 692.
            const int x = column * kWidth / 3 + 10;
            // rule - 510 * progress + 255, clamped to 0..255. Rule 128 at 0.5 gives 128. Rule 0 at
            // 0.75 gives -127, so 0. Rule 255 at 0.25 gives 382, so 255.
            const int expected =
                std::clamp(static_cast<int>(kRuleValues[column] - 510 * progress + 255), 0, 255);
            const std::uint32_t pixel = target.GetPixel(x, kHeight / 2);
            SCOPED_TRACE(testing::Message() << "t " << progress << " rule " << kRuleValues[column]);
            // A tolerance of 1 allows for rounding between the float formula and the 8-bit alpha
            // read back.
            EXPECT_NEAR(static_cast<int>(pixel >> 24), expected, 1);
            EXPECT_EQ(pixel & 0x00FFFFFFu, kOldScreen & 0x00FFFFFFu);
        }
    }
}

TEST_F(RuleTransitionTest, WithoutARulePictureTheWholeScreenOpensInTheFirstHalf) {
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"$TEST_RULE_BLANK", kWidth, kHeight));
    GxRuleTransition transition;
    ASSERT_TRUE(transition.Start(Filled(kOldScreen), GxImage{}));
    ASSERT_TRUE(transition.RenderInto(target, 0.5f));
    ASSERT_TRUE(target.TransferRenderTargetToMemory());
    // Alpha 0 at the midpoint means no part of the old screen is kept by then.
    EXPECT_EQ(target.GetPixel(500, 300) >> 24, 0u);
}

TEST_F(RuleTransitionTest, ARuleSmallerThanTheScreenDrawsNothing) {
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"$TEST_RULE_SMALL", kWidth, kHeight));
    GxImage small = Filled(0);
    small.width = 16;
    small.height = 16;
    small.pixels.resize(16 * 16);
    GxRuleTransition transition;
    ASSERT_TRUE(transition.Start(Filled(kOldScreen), small));
    // Start accepts the 16x16 rule; only RenderInto reports the size mismatch, by returning false.
    EXPECT_FALSE(transition.RenderInto(target, 0.5f));
}

}  // namespace
