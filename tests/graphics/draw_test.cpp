/*
 * Tests the 2D drawing layer pixel by pixel: sprites with pivots and rotation, viewport culling,
 * every blend mode against a CPU reference, alpha test, gradient and five-point quads, linear
 * filtering, render-target capture and redraw, and tiled flex textures. The pattern from TexelAt
 * gives each texel of a 100×50 sprite its own colour. ExpectSpriteAt can therefore prove that
 * every covered pixel took exactly its texel and that a two-pixel border stayed black. Frame and
 * At read the back buffer, which ExpectSpriteAt indexes as 1024 pixels wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl_fixture.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_image.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_flex.h"

namespace {

using DrawTest = gxtest::GLTest;

// Packs x into red, y into green and 7x + 13y into blue, with alpha always FF. For example, (1,2)
// gives blue 7 + 26 = 33, so the result is 0xFF010221. Colours stay distinct while x and y are
// below 256.
std::uint32_t TexelAt(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8 |
           static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF);
}

// A texture whose every texel is distinct, so a wrong sample shows.
void MakePatternTexture(GxTexture& texture, int width, int height) {
    // ASSERT inside a void helper returns only from the helper, so the calling test goes on after
    // a failure here.
    ASSERT_TRUE(texture.CreateTexture(u"pattern", width, height, D3DFMT_A8R8G8B8));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(TexelAt(x, y));
    }
    ASSERT_TRUE(texture.BlitImage(pixels.data(), width, height, 0, 0));
}

// Scans a window two pixels wider than the sprite on each side, expecting the texel inside and
// opaque black outside. Every mismatch is counted, but only the first four are reported. Needs
// left and top of at least 2 so that the indices stay inside the frame.
void ExpectSpriteAt(const std::vector<std::uint32_t>& frame, int left, int top) {
    int wrong = 0;
    for (int y = top - 2; y < top + 52; ++y) {
        for (int x = left - 2; x < left + 102; ++x) {
            const bool inside = x >= left && x < left + 100 && y >= top && y < top + 50;
            const std::uint32_t expected = inside ? TexelAt(x - left, y - top) : 0xFF000000u;
            if (frame[static_cast<size_t>(y) * 1024 + x] != expected && ++wrong < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << frame[static_cast<size_t>(y) * 1024 + x] << " not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DrawTest, SpriteCoversExactPixelsWithExactTexels) {
    GxTexture texture;
    MakePatternTexture(texture, 100, 50);
    // The short form places the sprite's top-left corner at the given point and uses mode 1.
    gx::DrawSprite(&texture, 350, 275, GxFRect{0, 0, 100, 50}, 0xFFFFFFFFu, 1);
    ExpectSpriteAt(Frame(), 350, 275);
}

// With the pivot at 0.5, 0.5 the sprite is centred on (400,300). Its top-left corner is (400−50,
// 300−25) = (350,275), the same pixels as the previous test.
TEST_F(DrawTest, CentredPivotLandsOnTheSamePixels) {
    GxTexture texture;
    MakePatternTexture(texture, 100, 50);
    gx::DrawSprite(&texture, 400, 300, GxFRect{0, 0, 100, 50}, 1, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0,
                   0xFFFFFFFFu, 0, 1);
    ExpectSpriteAt(Frame(), 350, 275);
}

TEST_F(DrawTest, SpriteTransformPivotAndRotation) {
    const GxSpriteTransform centred{400, 300, 1, 1, 0, 0, 0, 0.5f, 0.5f};
    const GxVector2 topLeft = centred.Apply(0, 0, 100, 50);
    EXPECT_FLOAT_EQ(topLeft.x, 350);
    EXPECT_FLOAT_EQ(topLeft.y, 275);
    // With the pivot at 0,0, a quarter turn maps the local point (100,0) to (0,100). Adding the
    // position (10,20) gives (10,120).
    const GxSpriteTransform turned{10, 20, 1, 1, 0, 0, static_cast<float>(M_PI / 2), 0, 0};
    const GxVector2 topRight = turned.Apply(100, 0, 100, 50);
    EXPECT_NEAR(topRight.x, 10, 1e-4);
    EXPECT_NEAR(topRight.y, 120, 1e-4);
}

// A quad whose y never exceeds −1 lies wholly above the viewport. One that reaches y 0.5 touches
// row 0 and must not be culled.
TEST_F(DrawTest, QuadsOutsideTheViewportAreCulledAndTouchingOnesDrawn) {
    const GxVector2 above[4] = {{10, -20}, {10, -1}, {30, -1}, {30, -20}};
    EXPECT_TRUE(gx::GxIsOutsideViewport(above, 4));
    const GxVector2 touching[4] = {{10, -20}, {10, 0.5f}, {30, 0.5f}, {30, -20}};
    EXPECT_FALSE(gx::GxIsOutsideViewport(touching, 4));
    // The sprite covers rows −19..0, so only row 0 is drawn. A null texture draws the plain
    // colour.
    gx::DrawSprite(nullptr, 10, -19, GxFRect{0, 0, 20, 20}, 0xFFFF0000u, 1);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 15, 0), 0xFFFF0000u);
    EXPECT_EQ(At(frame, 15, 1), 0xFF000000u);
}

// Pairs a blend-mode number with a CPU reference that computes the expected pixel from the source
// and destination colours.
struct BlendCase {
    int mode;
    std::uint32_t (*expected)(std::uint32_t source, std::uint32_t destination);
};

// Extracts the byte at shift: 24 is alpha, 16 red, 8 green, 0 blue.
int C(std::uint32_t color, int shift) {
    return static_cast<int>(color >> shift & 0xFF);
}

// Applies `f` to each colour channel and keeps the larger alpha.
template <class F>
std::uint32_t PerChannel(std::uint32_t s, std::uint32_t d, F f) {
    std::uint32_t out = static_cast<std::uint32_t>(std::max(C(s, 24), C(d, 24))) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // The third argument is the source alpha as a fraction of 1.
        const double value = f(C(s, shift), C(d, shift), C(s, 24) / 255.0);
        // The clamp makes sums and differences saturate at 0 and 255. For example, in mode 3,
        // source 0xC0 with alpha 0x80 over destination 0x20 gives 192·0.502 + 32 ≈ 128.
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
    }
    return out;
}

// Mode 1 copies the source, alpha included. Mode 2 blends by source alpha. Mode 3 adds the source
// weighted by its alpha. Mode 5 subtracts that weighted source from the destination. Modes 6
// through 9 ignore alpha, and mode 42 is expected to blend like mode 2.
const BlendCase kBlendCases[] = {
    {1, [](std::uint32_t s, std::uint32_t) { return s; }},
    {2,
     [](std::uint32_t s, std::uint32_t d) {
         return PerChannel(s, d, [](int cs, int cd, double a) { return cs * a + cd * (1 - a); });
     }},
    {3,
     [](std::uint32_t s, std::uint32_t d) {
         return PerChannel(s, d, [](int cs, int cd, double a) { return cs * a + cd; });
     }},
    {4,
     [](std::uint32_t s, std::uint32_t d) {
         // Modulate ×2 doubles the alpha as well as the colour.
         const std::uint32_t doubledAlpha =
             static_cast<std::uint32_t>(std::min(C(s, 24) * 2, 255)) << 24 | (s & 0xFFFFFFu);
         return PerChannel(doubledAlpha, d,
                           [](int cs, int cd, double a) { return std::min(cs * 2, 255) * a + cd; });
     }},
    {5,
     [](std::uint32_t s, std::uint32_t d) {
         return PerChannel(s, d, [](int cs, int cd, double a) { return cd - cs * a; });
     }},
    {6,
     [](std::uint32_t s, std::uint32_t d) {
         // Multiplies the destination by the source channel taken as a fraction of 255.
         return PerChannel(s, d, [](int cs, int cd, double) { return cd * cs / 255.0; });
     }},
    {7,
     [](std::uint32_t s, std::uint32_t d) {
         return PerChannel(s, d, [](int cs, int cd, double) {
             // Each side is weighted by the complement of the other, so equal channels of 0 or 255
             // both give 0.
             return cs * (255 - cd) / 255.0 + cd * (255 - cs) / 255.0;
         });
     }},
    {8,
     [](std::uint32_t s, std::uint32_t d) {
         // Adds the source weighted by how far the destination is from full.
         return PerChannel(s, d,
                           [](int cs, int cd, double) { return cs * (255 - cd) / 255.0 + cd; });
     }},
    {9,
     [](std::uint32_t s, std::uint32_t d) {
         // Source minus destination; the clamp in PerChannel turns negative results into 0.
         return PerChannel(s, d, [](int cs, int cd, double) { return cs - cd; });
     }},
    {42,
     [](std::uint32_t s, std::uint32_t d) {
         return PerChannel(s, d, [](int cs, int cd, double a) { return cs * a + cd * (1 - a); });
     }},
};

// The texel as the stage hands it to the blender: its alpha times the diffuse alpha.
std::uint32_t WithDiffuseAlpha(std::uint32_t texel, int diffuseAlpha) {
    // Diffuse white leaves the colour channels alone, so only alpha changes. For example, alpha
    // 0x80 with diffuse alpha 160 gives 128·160/255 ≈ 80.
    const long alpha = std::lround(C(texel, 24) * diffuseAlpha / 255.0);
    return static_cast<std::uint32_t>(alpha) << 24 | (texel & 0xFFFFFFu);
}

// Covers 10 modes × 2 diffuse alphas × 3 sources × 2 destinations = 120 draws. Each draw fills the
// texture, clears to the destination, draws a 4×4 quad at (8,8) and reads (9,9) inside it.
TEST_F(DrawTest, EveryBlendModeMatchesComputedValues) {
    const std::uint32_t sources[] = {0x80C06020u, 0xFF3090F0u, 0x40FFFFFFu};
    const std::uint32_t destinations[] = {0x40206080u, 0xC0F0A010u};
    // Full diffuse alpha, and a partial one as actors fade (rounding of the product costs a level).
    const struct {
        int alpha;
        int tolerance;
    } diffuses[] = {{255, 1}, {160, 2}};
    GxTexture texture;
    ASSERT_TRUE(texture.CreateTexture(u"blend", 4, 4, D3DFMT_A8R8G8B8));
    for (const BlendCase& blend : kBlendCases) {
        for (const auto& diffuse : diffuses) {
            for (std::uint32_t source : sources) {
                for (std::uint32_t destination : destinations) {
                    texture.Fill(source);
                    GxGraphics::Clear(D3DCLEAR_TARGET, destination);
                    const std::uint32_t color =
                        static_cast<std::uint32_t>(diffuse.alpha) << 24 | 0xFFFFFFu;
                    gx::DrawSprite(&texture, 8, 8, GxFRect{0, 0, 4, 4}, color, blend.mode);
                    const std::uint32_t got = At(Frame(), 9, 9);
                    const std::uint32_t expected =
                        blend.expected(WithDiffuseAlpha(source, diffuse.alpha), destination);
                    EXPECT_TRUE(gxtest::ColorNear(got, expected, diffuse.tolerance))
                        << "mode " << blend.mode << " diffuse alpha " << diffuse.alpha << " source "
                        << std::hex << source << " destination " << destination;
                }
            }
        }
    }
}

// Mode 0 takes the mode stored for stage 0, here 3. With an opaque source, that gives 0x40 + 0x10
// = 0x50 in each channel.
TEST_F(DrawTest, ModeZeroUsesTheStoredModeOfTheStage) {
    GxTexture texture;
    ASSERT_TRUE(texture.CreateTexture(u"white", 4, 4, D3DFMT_A8R8G8B8));
    texture.Fill(0xFF404040u);
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF101010u);
    gx::SetBlendMode(0, 3);
    gx::DrawSprite(&texture, 0, 0, GxFRect{0, 0, 4, 4}, 0xFFFFFFFFu, 0);
    EXPECT_TRUE(gxtest::ColorNear(At(Frame(), 1, 1), 0xFF505050u));
}

// The diffuse colour FFFF8000 scales grey 0x80 to red 0x80, green about 0x40 and blue 0. The
// specular 0x40 is added to blue, which gives 0xFF804040.
TEST_F(DrawTest, DiffuseModulatesAndSpecularAdds) {
    GxTexture texture;
    ASSERT_TRUE(texture.CreateTexture(u"grey", 4, 4, D3DFMT_A8R8G8B8));
    texture.Fill(0xFF808080u);
    gx::DrawSprite(&texture, 0, 0, GxFRect{0, 0, 4, 4}, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0xFFFF8000u,
                   0x00000040u, 1);
    EXPECT_TRUE(gxtest::ColorNear(At(Frame(), 1, 1), 0xFF804040u));
}

// The left half's alpha 0x40 is below the reference 0x80, so it is discarded and stays black. The
// right half's 0xC0 passes, and mode 1 copies it, alpha included.
TEST_F(DrawTest, AlphaTestDiscardsTexelsBelowTheReference) {
    GxTexture texture;
    ASSERT_TRUE(texture.CreateTexture(u"alpha", 4, 4, D3DFMT_A8R8G8B8));
    texture.FillRect(GxRect{0, 0, 2, 4}, 0x40FFFFFFu);
    texture.FillRect(GxRect{2, 0, 4, 4}, 0xC0FFFFFFu);
    gx::SetAlphaTest(true, 0x80);
    gx::DrawSprite(&texture, 0, 0, GxFRect{0, 0, 4, 4}, 0xFFFFFFFFu, 1);
    // Alpha test is switched off straight after the draw so that it doesn't carry into the next
    // draw or later tests.
    gx::SetAlphaTest(false, 0);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 1, 1), 0xFF000000u);
    EXPECT_EQ(At(frame, 3, 1), 0xC0FFFFFFu);
    // Alpha test off again: the same quad draws everywhere.
    gx::DrawSprite(&texture, 0, 0, GxFRect{0, 0, 4, 4}, 0xFFFFFFFFu, 1);
    EXPECT_EQ(At(Frame(), 1, 1), 0x40FFFFFFu);
}

// The probes at x 1 and 98 show the first two colours landing on the left edge and the next two on
// the right. The fifth colour lies halfway between them. The right edge at 100 is exclusive.
TEST_F(DrawTest, GradientRectInterpolatesTheCornerColours) {
    const std::uint32_t colors[5] = {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu,
                                     0xFF800080u};
    const std::uint32_t none[5] = {0, 0, 0, 0, 0};
    gx::DrawGradientRect(GxFRect{0, 0, 100, 100}, colors, none, 1);
    const auto frame = Frame();
    EXPECT_GT(gxtest::Channel(At(frame, 1, 50), 16), 200);
    EXPECT_GT(gxtest::Channel(At(frame, 98, 50), 0), 200);
    EXPECT_EQ(At(frame, 100, 50), 0xFF000000u);
}

TEST_F(DrawTest, CaptureIntoARenderTargetAndDrawItBack) {
    GxTexture capture;
    ASSERT_TRUE(capture.CreateRenderTarget(u"capture", 1024, 768));
    GxTexture texture;
    MakePatternTexture(texture, 100, 50);
    // A null rect covers the whole capture target. The pattern is drawn at (10,20) inside it.
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &capture, nullptr, nullptr));
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
    gx::DrawSprite(&texture, 10, 20, GxFRect{0, 0, 100, 50}, 0xFFFFFFFFu, 1);
    ASSERT_TRUE(GxGraphics::PopRenderTarget(0));
    EXPECT_EQ(capture.GetPixel(10, 20), TexelAt(0, 0));
    // Drawing the whole capture at (340,255) moves its (10,20) to (350,275). ExpectSpriteAt passes
    // only if both the pattern and the capture's black clear come back exact.
    gx::DrawSprite(&capture, 340, 255, GxFRect{0, 0, 1024, 768}, 0xFFFFFFFFu, 1);
    ExpectSpriteAt(Frame(), 350, 275);
}

TEST_F(DrawTest, FivePointQuadDefaultsToWhiteAndNoTexture) {
    const GxVector2 points[5] = {{10, 10}, {10, 30}, {30, 30}, {30, 10}, {20, 20}};
    // With null colour arrays the quad is white, and with a null texture it is untextured. The
    // fifth point is the centre (20,20). The corners span x 10..29, so x 30 stays black.
    gx::DrawQuad5(nullptr, points, nullptr, nullptr, nullptr, 0, 0, 1);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(At(frame, 29, 29), 0xFFFFFFFFu);
    EXPECT_EQ(At(frame, 30, 29), 0xFF000000u);
}

// Texel centres lie at 0.5 and 1.5. With an x scale of 2, pixel 1's centre at 1.5 maps to texel
// coordinate 0.75, a quarter of the way to white (about 64). Pixel 2 maps to 1.25, three quarters
// of the way (about 191). Point filtering is restored afterwards so that other tests sample
// exactly.
TEST_F(DrawTest, LinearFilterBlendsNeighbouringTexels) {
    GxTexture texture;
    ASSERT_TRUE(texture.CreateTexture(u"two", 2, 1, D3DFMT_A8R8G8B8));
    const std::uint32_t texels[2] = {0xFF000000u, 0xFFFFFFFFu};
    texture.BlitImage(texels, 2, 1, 0, 0);
    gx::SetTextureFilter(D3DTEXF_LINEAR);
    // Stretched to 4 pixels: the middle pixels fall between the texel centres.
    gx::DrawSprite(&texture, 0, 0, GxFRect{0, 0, 2, 1}, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0,
                   1);
    gx::SetTextureFilter(D3DTEXF_POINT);
    const auto frame = Frame();
    EXPECT_LT(gxtest::Channel(At(frame, 1, 0), 0), 128);
    EXPECT_GT(gxtest::Channel(At(frame, 1, 0), 0), 16);
    EXPECT_GT(gxtest::Channel(At(frame, 2, 0), 0), 128);
}

TEST_F(DrawTest, CapturedBackBufferDrawsBackUnchanged) {
    GxTexture texture;
    MakePatternTexture(texture, 100, 50);
    gx::DrawSprite(&texture, 350, 275, GxFRect{0, 0, 100, 50}, 0xFFFFFFFFu, 1);
    GxTexture capture;
    ASSERT_TRUE(capture.CreateRenderTarget(u"capture", 1024, 768));
    // Copies the current back buffer, pattern included, into the target. The round trip through
    // clear and redraw must then be exact.
    ASSERT_TRUE(capture.CaptureBackBuffer());
    EXPECT_EQ(capture.GetPixel(350, 275), TexelAt(0, 0));
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
    gx::DrawSprite(&capture, 0, 0, GxFRect{0, 0, 1024, 768}, 0xFFFFFFFFu, 1);
    ExpectSpriteAt(Frame(), 350, 275);
}

TEST_F(DrawTest, ResetRebindsTheTopRenderTargetAndKeepsStates) {
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"target", 64, 64));
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &target, nullptr, nullptr));
    // Sets mode 3 for stage 0 after the push, so the Reset must keep both the bound target and the
    // stored mode.
    gx::SetBlendMode(0, 3);
    ASSERT_TRUE(GxGraphics::Reset(true, SCRMODE_WINDOW, SCRMODE_WINDOW));
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF202020u);
    gx::DrawSprite(nullptr, 0, 0, GxFRect{0, 0, 8, 8}, 0xFF404040u, 0);  // additive, stored mode
    ASSERT_TRUE(GxGraphics::PopRenderTarget(0));
    // The clear gives 0x20 and the additive draw adds 0x40, which makes 0x60. The back buffer was
    // never drawn to.
    EXPECT_TRUE(gxtest::ColorNear(target.GetPixel(2, 2), 0xFF606060u));
    EXPECT_EQ(At(Frame(), 2, 2), 0xFF000000u);
}

TEST_F(DrawTest, FlexSpriteDrawsEveryTile) {
    GxImage image;
    image.width = 300;
    image.height = 200;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x)
            image.pixels.push_back(TexelAt(x % 256, y));
    }
    GxTextureFlex flex;
    ASSERT_TRUE(flex.CreateFromImage(u"flex", image, D3DFMT_A8R8G8B8));
    // 300×200 is split into 3 columns and 2 rows of tiles.
    EXPECT_EQ(flex.GetColumns(), 3u);
    EXPECT_EQ(flex.GetRows(), 2u);
    // Opaque texels under mode 2 keep every tile exact. The probes test the first pixel, the last
    // pixel and an interior one, while the last check lies one pixel past the right edge.
    gx::DrawFlexSprite(&flex, GxSpriteTransform{100, 100}, 0xFFFFFFFFu, 0, 2);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 100, 100), TexelAt(0, 0));
    EXPECT_EQ(At(frame, 100 + 299, 100 + 199), TexelAt(299 % 256, 199));
    EXPECT_EQ(At(frame, 100 + 130, 100 + 130), TexelAt(130, 130));
    EXPECT_EQ(At(frame, 100 + 300, 100 + 100), 0xFF000000u);
}

}  // namespace
