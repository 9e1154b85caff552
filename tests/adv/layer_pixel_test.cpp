// Layers drawn on the off-screen device and read back: cross-fade weights,
// instant switches, sub-layers, colour contents and the missing-picture label.
#include <cmath>

#include "adv/gx_layer_settings.h"
#include "graphics/gl_fixture.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_texture_flex.h"
#include "graphics/picture_builders.h"
#include "layer_test_support.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

using layertest::kMs;

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

// Opaque colours in 0xAARRGGBB order, the order HalvesPng unpacks; kClear has alpha zero, so a
// half filled with it lets the black clear colour show through.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kClear = 0x00000000u;

// An RGBA picture whose left half is `left` and right half `right` (0xAARRGGBB).
std::string HalvesPng(int width, int height, std::uint32_t left, std::uint32_t right) {
    // Pixel bytes row by row, four per pixel, handed to the encoder as one buffer.
    gxtest::Bytes rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Columns below width / 2 take `left`: for width 256, x 0..127 is left and 128..255 is
            // right.
            const std::uint32_t c = x < width / 2 ? left : right;
            // Reorders 0xAARRGGBB into the R, G, B, A byte order of an RGBA row, so kGreen
            // 0xFF00FF00 becomes 00 FF 00 FF.
            rows.insert(rows.end(),
                        {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                         static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 24)});
        }
    }
    // Returned as a std::string so it can be passed to TempDir::Write as file contents.
    const gxtest::Bytes png = gxtest::EncodePng(width, height, PNG_COLOR_TYPE_RGB_ALPHA, rows);
    return std::string(png.begin(), png.end());
}

// A game folder with the pictures the tests show; the current directory while it lives.
class LayerPixelTest : public gxtest::GLTest {
protected:
    // Writes every picture first and only then moves into the folder, so the relative names the
    // tests load, such as u"bg/old.png", resolve inside it.
    void SetUp() override {
        gxtest::GLTest::SetUp();
        // old.png is red on the left and transparent on the right, and new.png is the mirror in
        // green, so during a cross-fade each picture's weight can be read on its own half.
        m_Folder.Write("bg/old.png", HalvesPng(256, 64, kRed, kClear));
        m_Folder.Write("bg/new.png", HalvesPng(256, 64, kClear, kGreen));
        // The all-blue picture that the missing-picture test expects to see on screen.
        m_Folder.Write("cg/error.png", HalvesPng(256, 128, kBlue, kBlue));
        // Used by the centring test, where it is smaller than the screen in both directions.
        m_Folder.Write("bg/wide.png", HalvesPng(800, 600, kBlue, kBlue));
        m_Dir = std::make_unique<gxtest::ScopedCurrentDir>(m_Folder.Path());
    }
    void TearDown() override {
        // Leaves the folder as current directory before the base teardown; m_Folder itself is
        // destroyed after TearDown returns.
        m_Dir.reset();
        gxtest::GLTest::TearDown();
    }

    // One frame: the update step, then the render call of the render list.
    std::vector<std::uint32_t> Draw(GxTaskLayer& layer, GxS64 elapsedMs) {
        // Converts milliseconds into Update's time unit by multiplying with kMs.
        layer.Update(0, elapsedMs * kMs);
        // Clears to opaque black, so any pixel nothing was drawn on reads exactly 0xFF000000, the
        // value the tests compare against.
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        layer.Render(0, GxTaskLayer::kRenderListIndex);
        // Reads the off-screen target back as 0xAARRGGBB pixels addressed through At.
        return Frame();
    }

    // Declared before m_Dir, so it is destroyed after it: the current directory is restored before
    // the folder goes away.
    gxtest::TempDir m_Folder;
    std::unique_ptr<gxtest::ScopedCurrentDir> m_Dir;
};

// Red and Green pass the shifts 16 and 8 of the red and green bytes of an 0xAARRGGBB pixel.
int Red(std::uint32_t c) {
    return gxtest::Channel(c, 16);
}
int Green(std::uint32_t c) {
    return gxtest::Channel(c, 8);
}

TEST_F(LayerPixelTest, HalfWayThroughADefaultCrossFadeBothPicturesShowAtTheRaisedWeight) {
    GxTaskLayer layer(nullptr);
    // A zero transit time makes old.png current at once; the second load then starts a 1000 ms
    // cross-fade from it.
    ASSERT_TRUE(layer.LoadPicture(u"bg/old.png", 0));
    ASSERT_TRUE(layer.LoadPicture(u"bg/new.png", 1000));
    const auto frame = Draw(layer, 500);
    // In the default mode both weights at t = 0.5 are 0.5 + 1/pi ≈ 0.818, and 255 × 0.818 ≈ 208.6,
    // truncated to 208.
    const int expected = static_cast<int>(255 * (0.5 + 1 / 3.14159265358979323846));  // 208
    EXPECT_NEAR(Red(At(frame, 32, 32)), expected, 2);
    EXPECT_NEAR(Green(At(frame, 160, 32)), expected, 2);
    // Each half shows only its own picture: new.png is transparent at x 32 and old.png at x 160,
    // so nothing bleeds across.
    EXPECT_EQ(Green(At(frame, 32, 32)), 0);
    EXPECT_EQ(Red(At(frame, 160, 32)), 0);
}

TEST_F(LayerPixelTest, FadeOutThenInShowsNothingNewBeforeHalfTime) {
    GxTaskLayer layer(nullptr);
    // Mode 3 fades the old picture out over the first half and the new one in over the second.
    layer.SetLocalTransitMode(3);
    ASSERT_TRUE(layer.LoadPicture(u"bg/old.png", 0));
    ASSERT_TRUE(layer.LoadPicture(u"bg/new.png", 1000));
    auto frame = Draw(layer, 400);
    EXPECT_NEAR(Red(At(frame, 32, 32)), 51, 2);  // old at 1 - 2 * 0.4
    EXPECT_EQ(At(frame, 160, 32), 0xFF000000u);
    // 99 more ms gives t = 0.499, still before half time, so the new half stays black.
    frame = Draw(layer, 99);
    EXPECT_EQ(At(frame, 160, 32), 0xFF000000u);
    frame = Draw(layer, 251);  // t = 0.75
    // By t = 0.75 the old picture has faded out entirely, and the new one is at weight 2 × 0.75 −
    // 1 = 0.5, about 127 of 255.
    EXPECT_EQ(At(frame, 32, 32), 0xFF000000u);
    EXPECT_NEAR(Green(At(frame, 160, 32)), 127, 2);
}

TEST_F(LayerPixelTest, TransitTimeZeroShowsOnlyTheNewPictureAndReleasesTheOld) {
    GxTaskLayer layer(nullptr);
    ASSERT_TRUE(layer.LoadPicture(u"bg/old.png", 0));
    // One frame is drawn first, so the old picture has been rendered before the switch.
    Draw(layer, 16);
    ASSERT_TRUE(layer.LoadPicture(u"bg/new.png", 0));
    // The previous slot no longer holds a texture right after the load, before any Update runs.
    EXPECT_EQ(layer.GetPreviousContent().GetFlexTexture(), nullptr);
    const auto frame = Draw(layer, 16);
    // The left half is black: old.png's red is gone and new.png is transparent there.
    EXPECT_EQ(At(frame, 32, 32), 0xFF000000u);
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 160, 32), kGreen));
}

TEST_F(LayerPixelTest, SubLayersDrawAtTheirOffsetOverThePicture) {
    GxTaskLayer layer(nullptr);
    // The sub-layer count is set before any load, so the loaded content has one sub-layer entry
    // for LoadSubLayer to fill.
    layer.SetSubLayerCount(1);
    layer.SetPos(100.7f, 50.2f);
    ASSERT_TRUE(layer.LoadPicture(u"bg/old.png", 0));
    ASSERT_TRUE(layer.LoadSubLayer(u"bg/new.png", 0));
    // The offset is written directly into the current content after the load.
    layer.GetCurrentContent().m_pSubLayerList[0].m_OffsetPos = {0, 64};
    const auto frame = Draw(layer, 16);
    // The picture lands on whole pixels: x 100, y 50.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 100, 50), kRed));
    // One column to the left is still black, so the picture begins exactly at x 100.
    EXPECT_EQ(At(frame, 99, 50), 0xFF000000u);
    // Sub-layer x 160 lies in new.png's green right half (x ≥ 128), and y 50 + 64 + 10 is ten rows
    // into the sub-layer placed 64 below the picture.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 100 + 160, 50 + 64 + 10), kGreen));
    // The same column ten rows into the picture itself is black, so the sub-layer is drawn at its
    // offset and not at the picture's origin.
    EXPECT_EQ(At(frame, 100 + 160, 50 + 10), 0xFF000000u);
}

TEST_F(LayerPixelTest, AColourCoversTheScreenWithTheActorsAlphaAndColour) {
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFF00FFFFu, 0);
    layer.SetColorARGB(0xFFFF8000u);  // multiplies: green halves, blue vanishes
    layer.SetAlpha(255);
    auto frame = Draw(layer, 16);
    // Cyan multiplied by 0xFFFF8000 gives 0 red, 0x80 green and 0 blue.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 0, 0), 0xFF008000u));
    // The opposite corner of the 1024×768 screen carries the same colour, so colour content fills
    // the whole screen.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 1023, 767), 0xFF008000u));
    layer.Hide();
    frame = Draw(layer, 16);
    // After Hide the layer draws nothing and the frame stays at the clear colour.
    EXPECT_EQ(At(frame, 500, 500), 0xFF000000u);
}

TEST_F(LayerPixelTest, AMissingPictureShowsTheErrorPictureWithItsName) {
    GxGDIFontMap atlas;
    // A size-16 font atlas for the label; it is registered globally on the next lines and
    // unregistered at the end of the test.
    atlas.Setup(16, nullptr);
    GxFontMapLabelFont label(&atlas);
    gx::SetLayerLabelFont(&label);
    // Counts pixels with red above 128 in a 200×24 box at (32, 64). The error picture has no red,
    // so every counted pixel is one the label drew.
    const auto countLabelPixels = [](const std::vector<std::uint32_t>& frame) {
        int lit = 0;
        for (int y = 64; y < 64 + 24; ++y) {
            for (int x = 32; x < 32 + 200; ++x)
                lit += Red(At(frame, x, y)) > 128 ? 1 : 0;
        }
        return lit;
    };

    GxTaskLayer layer(nullptr);
    // The result of the load is not checked; the test asserts on the missing-picture state that
    // follows.
    layer.LoadPicture(u"cg/no_such_face.png", 0);
    EXPECT_TRUE(layer.IsPictureMissing());
    // The requested name is kept in the content even though the file could not be loaded.
    EXPECT_EQ(layer.GetCurrentContent().m_ContentFileName, u"cg/no_such_face.png");
    auto frame = Draw(layer, 16);
    // Two points near opposite corners of the 256×128 error picture are both blue, so the whole
    // error picture is drawn.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 8, 8), kBlue));
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 250, 120), kBlue));
    EXPECT_GT(countLabelPixels(frame), 20);

    // After a save and a load the error picture stays, the name is not drawn.
    const std::string bytes =
        layertest::WriteForm(false, [&](GxContentWriterBase& w) { ASSERT_TRUE(layer.Write(w)); });
    GxTaskLayer loaded(nullptr);
    ASSERT_TRUE(loaded.Read(*layertest::ReaderFor(false, bytes)));
    // A restored layer is not flagged missing, but it still shows the error picture, as the next
    // checks show.
    EXPECT_FALSE(loaded.IsPictureMissing());
    frame = Draw(loaded, 16);
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 8, 8), kBlue));
    EXPECT_EQ(countLabelPixels(frame), 0);
    // The label font points at the local atlas and label, so the global pointer is cleared before
    // they go out of scope.
    gx::SetLayerLabelFont(nullptr);
}

TEST_F(LayerPixelTest, CenterOnScreenUsesTheVirtualScreen) {
    GxTaskLayer layer(nullptr);
    ASSERT_TRUE(layer.LoadPicture(u"bg/wide.png", 0));
    EXPECT_EQ(layer.GetWidth(), 800);
    EXPECT_EQ(layer.GetHeight(), 600);
    layer.CenterOnScreen();
    // Centred in the 1024×768 screen: (1024 − 800) / 2 = 112 and (768 − 600) / 2 = 84.
    EXPECT_EQ(layer.GetPosition().x, 112.0f);
    EXPECT_EQ(layer.GetPosition().y, 84.0f);
    const auto frame = Draw(layer, 16);
    // The column just left of the picture is black, so the picture starts on x 112.
    EXPECT_EQ(At(frame, 111, 84), 0xFF000000u);
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 112, 84), kBlue));
}

TEST_F(LayerPixelTest, TexturesAndRenderTargetsDrawAsSprites) {
    GxTaskLayer layer(nullptr);
    ASSERT_TRUE(layer.LoadTexture(u"bg/new.png", 0));
    EXPECT_EQ(layer.GetWidth(), 256);
    layer.SetPos(10, 20);
    auto frame = Draw(layer, 16);
    // Picture x 200 lies in new.png's green half, and picture y 70 lies below its 64 rows, so that
    // point stays black.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 10 + 200, 20 + 5), kGreen));
    EXPECT_EQ(At(frame, 10 + 200, 20 + 70), 0xFF000000u);

    // old.png is transparent on the right and new.png on the left, so both textures are visible
    // whichever is drawn on top.
    ASSERT_TRUE(layer.LoadMultiTexture({u"bg/old.png", u"bg/new.png"}, 0));
    frame = Draw(layer, 16);
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 10 + 5, 20 + 5), kRed));
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 10 + 200, 20 + 5), kGreen));

    EXPECT_TRUE(layer.LoadRenderTarget(64, 32, 0));
    // A 64×32 render target loads and the current content holds a texture.
    EXPECT_NE(layer.GetCurrentContent().GetTexture(), nullptr);
    // A width of 100000 is refused.
    EXPECT_FALSE(layer.LoadRenderTarget(100000, 32, 0));
}

}  // namespace
