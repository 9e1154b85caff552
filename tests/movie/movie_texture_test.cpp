/*
 * Exercises a two-buffer movie texture against a live GL context, which is registered once as a
 * global environment. Create rounds each requested side up to a power of two, stores the name in
 * lower case, picks the format and pool, and paints both buffers in the fill colour. Fill writes
 * one buffer by index, and SwapBuffers exchanges front and back. Lock and Unlock guard a buffer,
 * and Invalidate and Restore model a lost device; after that, only default-pool textures are
 * rebuilt.
 */
#include <gtest/gtest.h>

#include "graphics/gl_fixture.h"
#include "graphics/gx_draw.h"
#include "movie/gx_texture_movie.h"
#include "support/log_capture.h"

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

using MovieTextureTest = gxtest::GLTest;

// Memory counts both buffers at the padded size. 800x600 pads to 1024x1024, so A8R8G8B8 gives
// 1024*1024*4*2 = 8388608 bytes. The table expects zero for A1R5G5B5 and R5G6B5.
TEST_F(MovieTextureTest, MemorySizeCountsBothBuffersByFormat) {
    struct Case {
        GxFormat format;
        std::uint32_t bytesPerPixel;
    };
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, 4}, {D3DFMT_X8R8G8B8, 4}, {D3DFMT_A4R4G4B4, 2},
        {D3DFMT_X4R4G4B4, 2}, {D3DFMT_A1R5G5B5, 0}, {D3DFMT_R5G6B5, 0},
    };
    for (const Case& c : cases) {
        GxTextureMovie texture;
        ASSERT_TRUE(texture.Create(u"Movie", 800, 600, c.format, 0, false)) << c.format;
        EXPECT_EQ(texture.GetWidth(), 1024u);
        EXPECT_EQ(texture.GetHeight(), 1024u);
        EXPECT_EQ(texture.GetName(), u"movie");
        EXPECT_EQ(texture.GetMemorySize(), 1024u * 1024u * c.bytesPerPixel * 2) << c.format;
    }
}

// A format of 0 takes the graphics default. The last argument chooses the pool: false gives
// managed and true gives default. 100x50 pads to 128x64.
TEST_F(MovieTextureTest, DefaultFormatAndPoolFollowTheRequest) {
    GxTextureMovie still;
    ASSERT_TRUE(still.Create(u"a", 100, 50, 0, 0, false));
    EXPECT_EQ(still.GetFormat(), GxGraphics::GetTextureFormat());
    EXPECT_EQ(still.GetPool(), std::uint32_t(D3DPOOL_MANAGED));
    EXPECT_EQ(still.GetWidth(), 128u);
    EXPECT_EQ(still.GetHeight(), 64u);
    GxTextureMovie dynamic;
    ASSERT_TRUE(dynamic.Create(u"b", 100, 50, 0, 0, true));
    EXPECT_EQ(dynamic.GetPool(), std::uint32_t(D3DPOOL_DEFAULT));
}

// The first swap returns the old front index 0 and leaves buffer 1 in front, which is unmarked.
// The second swap returns 1 and brings back buffer 0, which was marked when it left the front.
TEST_F(MovieTextureTest, BothBuffersStartInTheFillColourAndSwapMarksTheOldFront) {
    GxTextureMovie texture;
    ASSERT_TRUE(texture.Create(u"m", 64, 32, D3DFMT_A8R8G8B8, 0xFF336699u, false));
    EXPECT_EQ(texture.GetFrontPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(texture.GetFrontPixel(63, 31), 0xFF336699u);
    EXPECT_FALSE(texture.IsFrontMarked());

    ASSERT_TRUE(texture.Fill(texture.GetBackIndex(), 0xFF00FF00u));
    EXPECT_EQ(texture.GetFrontPixel(5, 5), 0xFF336699u);
    EXPECT_EQ(texture.SwapBuffers(), 0);
    EXPECT_EQ(texture.GetFrontIndex(), 1);
    EXPECT_EQ(texture.GetFrontPixel(5, 5), 0xFF00FF00u);
    EXPECT_FALSE(texture.IsFrontMarked());
    EXPECT_EQ(texture.SwapBuffers(), 1);
    EXPECT_TRUE(texture.IsFrontMarked());
}

// A 16-wide A8R8G8B8 row is 16*4 = 64 bytes. The refused second Lock is logged with the
// lower-cased name, a second Unlock fails too, and index 2 is refused.
TEST_F(MovieTextureTest, ASecondLockIsRefusedWithAMessage) {
    GxTextureMovie texture;
    ASSERT_TRUE(texture.Create(u"Locked", 16, 16, D3DFMT_A8R8G8B8, 0, false));
    void* bits = nullptr;
    int pitch = 0;
    ASSERT_TRUE(texture.Lock(0, nullptr, &bits, &pitch, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(pitch, 16 * 4);
    gxtest::LogCapture log;
    EXPECT_FALSE(texture.Lock(0, nullptr, &bits, &pitch, nullptr, nullptr, nullptr, false));
    EXPECT_TRUE(gxtest::LogContains(
        log,
        u"Error/Texture LockRect Failed(Name:\"locked\" Size:16,16 Texture Already Locked)\n"));
    EXPECT_TRUE(texture.Unlock(0));
    EXPECT_FALSE(texture.Unlock(0));
    EXPECT_FALSE(texture.Lock(2, nullptr, &bits, &pitch, nullptr, nullptr, nullptr, false));
}

TEST_F(MovieTextureTest, DrawingShowsTheFrontBufferAfterEachSwap) {
    GxTextureMovie texture;
    // Pixel 20,20 lies inside the 32x32 sprite drawn at 10,10, so it shows the front buffer's
    // colour within a tolerance of 2.
    ASSERT_TRUE(texture.Create(u"d", 32, 32, D3DFMT_A8R8G8B8, 0xFFFF0000u, true));
    gx::DrawSprite(&texture, 10, 10, GxFRect{0, 0, 32, 32});
    EXPECT_TRUE(gxtest::ColorNear(At(Frame(), 20, 20), 0xFFFF0000u, 2));

    ASSERT_TRUE(texture.Fill(texture.GetBackIndex(), 0xFF0000FFu));
    texture.SwapBuffers();
    gx::DrawSprite(&texture, 10, 10, GxFRect{0, 0, 32, 32});
    EXPECT_TRUE(gxtest::ColorNear(At(Frame(), 20, 20), 0xFF0000FFu, 2));
}

TEST_F(MovieTextureTest, DeviceLossRebuildsOnlyDynamicTexturesInTheFillColour) {
    GxTextureMovie dynamic;
    ASSERT_TRUE(dynamic.Create(u"d", 32, 32, D3DFMT_A8R8G8B8, 0xFF112233u, true));
    GxTextureMovie managed;
    ASSERT_TRUE(managed.Create(u"m", 32, 32, D3DFMT_A8R8G8B8, 0xFF112233u, false));
    managed.Fill(managed.GetFrontIndex(), 0xFF445566u);
    dynamic.Fill(dynamic.GetFrontIndex(), 0xFF445566u);
    // Invalidate drops only the default-pool texture. Restore rebuilds it painted in the colour
    // given to Create, not the one from the later Fill, while the managed texture keeps both its
    // handle and its contents.
    dynamic.Invalidate();
    managed.Invalidate();
    EXPECT_EQ(dynamic.GetD3DTexture(), 0u);
    EXPECT_NE(managed.GetD3DTexture(), 0u);
    EXPECT_TRUE(dynamic.Restore());
    EXPECT_NE(dynamic.GetD3DTexture(), 0u);
    EXPECT_EQ(dynamic.GetFrontPixel(0, 0), 0xFF112233u);
    EXPECT_EQ(managed.GetFrontPixel(0, 0), 0xFF445566u);
}

}  // namespace
