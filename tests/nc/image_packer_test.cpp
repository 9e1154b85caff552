/*
 * Covers the image packer that turns source pictures into a crammed image set and its textures.
 * ParseFrameGrid reads an optional @CxR frame grid from a file name. PackImageSet splits each
 * picture into frames, trims the transparent border of each frame and records the trim offsets. It
 * then places the kept rectangles into power-of-two textures no wider than maxTextureSide,
 * starting further textures as needed. Results are compared texel by texel against the sources and
 * checked for repeatability. A failed pack must leave the set and textures empty, with an error
 * naming the source path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gx_string.h"
#include "image_set_test_support.h"
#include "nc/gx_nc_image_packer.h"

namespace {

// The grid is read only from the last path component, so the @ in mail@home/ stays part of the
// name. Every malformed suffix fails. Even on failure, columns and rows come back as 1 although
// they start at 0, and the name is compared only on success.
TEST(ImagePacker, FrameGridFromTheFileName) {
    const struct {
        const char16_t* file;
        bool ok;
        const char16_t* name;
        int columns, rows;
    } cases[] = {
        {u"walk@4x2.png", true, u"walk.png", 4, 2},
        {u"btn_ok_off.png", true, u"btn_ok_off.png", 1, 1},
        {u"sub/run@3x1.png", true, u"sub/run.png", 3, 1},
        {u"mail@home/icon.png", true, u"mail@home/icon.png", 1, 1},
        {u"walk@4.png", false, u"", 1, 1},
        {u"walk@0x2.png", false, u"", 1, 1},
        {u"walk@ax2.png", false, u"", 1, 1},
        {u"walk@4x.png", false, u"", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gx::Utf16ToUtf8(c.file));
        std::u16string name;
        int columns = 0, rows = 0;
        EXPECT_EQ(gx::ParseFrameGrid(c.file, name, columns, rows), c.ok);
        if (c.ok) {
            EXPECT_EQ(name, c.name);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
    }
}

// source is what error messages quote, for example pics/walk.png, while name is what the set
// stores as the file name.
GxNcPackPicture Picture(const char16_t* name, GxImage image, int columns = 1, int rows = 1) {
    GxNcPackPicture picture;
    picture.name = name;
    picture.source = "pics/" + gx::Utf16ToUtf8(name);
    picture.image = std::move(image);
    picture.columns = columns;
    picture.rows = rows;
    return picture;
}

// Four 32 × 24 frames, each keeping a different rectangle, and a fully transparent one.
std::vector<GxNcPackPicture> SamplePictures() {
    // 128 is four 32-wide frames. The kept rectangles are a trimmed block, the whole frame, and
    // two single pixels, the last one in the bottom-right corner.
    GxImage walk = nctest::MakeFramedPicture(128, 24, 0, 0, 0, 0, 0);
    const int kept[4][4] = {{3, 2, 20, 18}, {0, 0, 32, 24}, {10, 5, 1, 1}, {31, 23, 1, 1}};
    for (int f = 0; f < 4; ++f) {
        const GxImage frame = nctest::MakeFramedPicture(32, 24, kept[f][0], kept[f][1], kept[f][2],
                                                        kept[f][3], f + 1);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 32; ++x)
                walk.pixels[static_cast<size_t>(y) * 128 + f * 32 + x] = frame.pixels[y * 32 + x];
        }
    }
    std::vector<GxNcPackPicture> pictures;
    pictures.push_back(Picture(u"walk.png", walk, 4, 1));
    // clear.png keeps nothing. bar.png, at 50x6, keeps rows 1 to 4 across its whole width.
    pictures.push_back(Picture(u"clear.png", nctest::MakeFramedPicture(8, 8, 0, 0, 0, 0, 0)));
    pictures.push_back(Picture(u"bar.png", nctest::MakeFramedPicture(50, 6, 0, 1, 50, 4, 9)));
    return pictures;
}

std::uint32_t PixelAt(const GxImage& image, int x, int y) {
    // Pixels are stored row-major: pixel 3,2 of a 128-wide image is at 2*128 + 3 = 259.
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

// Every frame's kept texels equal the source pixels at the frame position plus the offset, and
// everything the frame loses was transparent.
void ExpectFramesMatchSources(const std::vector<GxNcPackPicture>& pictures,
                              const GxNcCrammedImageSet& set,
                              const std::vector<GxImage>& textures) {
    // Origin images are expected in the same order as the input pictures. Each frame pixel x,y is
    // read from the source at the frame's left and top plus x,y.
    for (size_t p = 0; p < pictures.size(); ++p) {
        const GxNcOriginImage& origin = set.GetOriginImages()[p];
        const GxImage& source = pictures[p].image;
        for (const GxNcPattern& frame : origin.m_PatternArray) {
            for (int y = 0; y < frame.m_Height; ++y) {
                for (int x = 0; x < frame.m_Width; ++x) {
                    const std::uint32_t expected =
                        PixelAt(source, frame.m_Left + x, frame.m_Top + y);
                    // These are coordinates inside the kept rectangle. With offset 3,2, frame
                    // pixel 5,4 is kept texel 2,2, found in the texture at m_CrammedLeft + 2,
                    // m_CrammedTop + 2.
                    const int keptX = x - frame.m_CrammedOffsetLeft;
                    const int keptY = y - frame.m_CrammedOffsetTop;
                    // An index of -1 marks a frame that kept nothing, so all of its pixels count
                    // as lost.
                    const bool inside = frame.m_CrammedImageIndex >= 0 && keptX >= 0 &&
                                        keptY >= 0 && keptX < frame.m_CrammedWidth &&
                                        keptY < frame.m_CrammedHeight;
                    if (!inside) {
                        // The top byte is alpha, and a lost pixel must have alpha 0.
                        ASSERT_EQ(expected >> 24, 0u) << "lost an opaque pixel";
                        continue;
                    }
                    const GxImage& texture =
                        textures[static_cast<size_t>(frame.m_CrammedImageIndex)];
                    ASSERT_EQ(
                        PixelAt(texture, frame.m_CrammedLeft + keptX, frame.m_CrammedTop + keptY),
                        expected);
                }
            }
        }
    }
}

TEST(ImagePacker, TrimsFramesAndKeepsTheirOffsets) {
    const auto pictures = SamplePictures();
    GxNcCrammedImageSet set;
    std::vector<GxImage> textures;
    std::string error;
    // With default options, everything here fits in one texture.
    ASSERT_TRUE(gx::PackImageSet(pictures, GxNcPackOptions{}, set, textures, error)) << error;
    ASSERT_EQ(set.GetOriginImages().size(), 3u);
    const GxNcOriginImage& walk = set.GetOriginImages()[0];
    EXPECT_EQ(walk.m_FileName, u"walk.png");
    EXPECT_EQ(walk.m_PatternCount, 4);
    ASSERT_EQ(walk.GetPatternCount(), 4);
    const GxNcPattern& first = *walk.GetPattern(0);
    EXPECT_EQ(first.m_Width, 32);
    EXPECT_EQ(first.m_Height, 24);
    EXPECT_EQ(first.m_CrammedOffsetLeft, 3);
    EXPECT_EQ(first.m_CrammedOffsetTop, 2);
    EXPECT_EQ(first.m_CrammedWidth, 20);
    EXPECT_EQ(first.m_CrammedHeight, 18);
    // The centre is half the frame width: 32 / 2 = 16.
    EXPECT_FLOAT_EQ(first.m_CenterPosX, 16);
    // Frame 3 starts at 3*32 = 96, and its single kept pixel lies 31 in.
    EXPECT_EQ(walk.GetPattern(3)->m_Left, 96);
    EXPECT_EQ(walk.GetPattern(3)->m_CrammedOffsetLeft, 31);
    const GxNcPattern& clear = *set.GetOriginImages()[1].GetPattern(0);
    EXPECT_EQ(clear.m_CrammedImageIndex, -1);
    EXPECT_EQ(clear.m_CrammedWidth, 0);
    // The default base name gives set_0.png. Its count of 5 matches the four walk frames plus
    // bar.png, since clear.png kept nothing.
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(set.GetCrammedImages()[0].m_FileName, u"set_0.png");
    EXPECT_EQ(set.GetCrammedImages()[0].m_Count, 5);
    ExpectFramesMatchSources(pictures, set, textures);
}

TEST(ImagePacker, SpillsIntoFurtherPowerOfTwoTextures) {
    const auto pictures = SamplePictures();
    GxNcPackOptions options;
    // With 32 as the limit, bar.png's 50-wide kept rows cannot fit, so packing fails and names it.
    // The first two pictures fit but need at least two textures, because a 32x24 frame and a 20x18
    // frame do not share one 32x32 texture.
    options.maxTextureSide = 32;
    options.textureBaseName = u"ui_common";
    GxNcCrammedImageSet set;
    std::vector<GxImage> textures;
    std::string error;
    ASSERT_FALSE(gx::PackImageSet(pictures, options, set, textures, error));
    EXPECT_NE(error.find("pics/bar.png"), std::string::npos) << error;

    std::vector<GxNcPackPicture> fitting(pictures.begin(), pictures.begin() + 2);
    ASSERT_TRUE(gx::PackImageSet(fitting, options, set, textures, error)) << error;
    EXPECT_GE(textures.size(), 2u);
    ASSERT_EQ(set.GetCrammedImages().size(), textures.size());
    for (size_t t = 0; t < textures.size(); ++t) {
        const GxImage& texture = textures[t];
        EXPECT_LE(texture.width, 32);
        // x & (x - 1) is 0 only for powers of two and for 0. For example, 32 & 31 = 0, but 24 & 23
        // = 16.
        EXPECT_EQ(texture.width & (texture.width - 1), 0);
        EXPECT_EQ(texture.height & (texture.height - 1), 0);
        EXPECT_EQ(set.GetCrammedImages()[t].m_FileName,
                  u"ui_common_" + gx::ToU16(static_cast<long long>(t)) + u".png");
        EXPECT_EQ(set.GetCrammedImages()[t].m_ImageWidth, texture.width);
    }
    ExpectFramesMatchSources(fitting, set, textures);
}

// Packing the same input twice must produce the same binary set bytes and identical texture
// pixels.
TEST(ImagePacker, SameInputSameOutput) {
    const auto pictures = SamplePictures();
    GxNcCrammedImageSet first, second;
    std::vector<GxImage> firstTextures, secondTextures;
    std::string error;
    ASSERT_TRUE(gx::PackImageSet(pictures, GxNcPackOptions{}, first, firstTextures, error));
    ASSERT_TRUE(gx::PackImageSet(pictures, GxNcPackOptions{}, second, secondTextures, error));
    EXPECT_EQ(nctest::WriteSetBytes(first, gx::ContentForm::Binary),
              nctest::WriteSetBytes(second, gx::ContentForm::Binary));
    ASSERT_EQ(firstTextures.size(), secondTextures.size());
    for (size_t t = 0; t < firstTextures.size(); ++t)
        EXPECT_EQ(firstTextures[t].pixels, secondTextures[t].pixels);
}

// In the cases below, 30 does not divide into 4 columns, two pictures share a.png, a 40-wide frame
// exceeds a 32 limit, an empty image is matched only by its path, and 100 is not a power of two.
TEST(ImagePacker, ErrorsNameThePicture) {
    struct Case {
        const char* name;
        std::vector<GxNcPackPicture> pictures;
        int maxSide;
        const char* expected;
    };
    std::vector<Case> cases;
    cases.push_back({"uneven grid",
                     {Picture(u"walk.png", nctest::MakeFramedPicture(30, 8, 0, 0, 30, 8, 1), 4)},
                     2048,
                     "pics/walk.png: 30x8 does not split into 4x1 equal frames"});
    cases.push_back({"same name twice",
                     {Picture(u"a.png", nctest::MakeFramedPicture(4, 4, 0, 0, 4, 4, 1)),
                      Picture(u"a.png", nctest::MakeFramedPicture(4, 4, 0, 0, 4, 4, 2))},
                     2048,
                     "pics/a.png: another picture is also named a.png"});
    cases.push_back({"frame larger than a texture",
                     {Picture(u"big.png", nctest::MakeFramedPicture(40, 8, 0, 0, 40, 8, 1))},
                     32,
                     "pics/big.png: a frame keeps 40x8 pixels"});
    cases.push_back({"no pixels", {Picture(u"none.png", GxImage{})}, 2048, "pics/none.png"});
    cases.push_back({"maximum not a power of two",
                     {Picture(u"a.png", nctest::MakeFramedPicture(4, 4, 0, 0, 4, 4, 1))},
                     100,
                     "power of two"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GxNcPackOptions options;
        options.maxTextureSide = c.maxSide;
        GxNcCrammedImageSet set;
        std::vector<GxImage> textures;
        std::string error;
        EXPECT_FALSE(gx::PackImageSet(c.pictures, options, set, textures, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A failed pack leaves both outputs empty.
        EXPECT_TRUE(set.GetOriginImages().empty());
        EXPECT_TRUE(textures.empty());
    }
}

}  // namespace
