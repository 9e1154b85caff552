/*
 * Draws frames of a packed picture on the GL test target and compares the screen with the source
 * pixels. ThreeFramePicture builds a 120 × 30 picture made of three 40 × 30 frames. The fixture
 * packs it with PackImageSet, writes the textures and a binary set file into a temporary game
 * folder made current, and loads the set through the image-set pool, as the game would. Each test
 * then draws with one of the pattern draw calls and checks pixels through FrameDrawnAt or At.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/gx_content_file.h"
#include "graphics/gl_fixture.h"
#include "image_set_test_support.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_packer.h"
#include "nc/gx_nc_image_set_pool.h"
#include "nc/gx_nc_pattern_draw.h"
#include "pattern_draw_support.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

// Three 40 × 30 frames, each keeping a different opaque rectangle.
GxImage ThreeFramePicture() {
    GxImage picture = nctest::MakeFramedPicture(120, 30, 0, 0, 0, 0, 0);
    // Each row gives the left, top, width and height of the opaque rectangle kept in that frame:
    // frame 0 keeps 20 × 24 from 5, 3, frame 1 the whole frame, and frame 2 a 10 × 10 corner.
    const int kept[3][4] = {{5, 3, 20, 24}, {0, 0, 40, 30}, {30, 20, 10, 10}};
    for (int f = 0; f < 3; ++f) {
        const GxImage frame = nctest::MakeFramedPicture(40, 30, kept[f][0], kept[f][1], kept[f][2],
                                                        kept[f][3], 11 * (f + 1));
        // Copies frame f into columns 40 f to 40 f + 39 of the shared picture, so the frames sit
        // side by side in index order.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x)
                picture.pixels[static_cast<size_t>(y) * 120 + f * 40 + x] =
                    frame.pixels[y * 40 + x];
        }
    }
    return picture;
}

// Packs the picture in-process, writes the set and its textures into a game folder and takes
// the set through the pool, as the game does.
class PatternDrawTest : public gxtest::GLTest {
protected:
    // Members are built in declaration order, so m_Game exists before m_InGame moves into its
    // folder, and m_Factory exists before m_Pool takes it.
    PatternDrawTest() : m_InGame(m_Game.Path()), m_Pool(m_Factory) {}
    ~PatternDrawTest() override {
        // The pool is emptied before the factory releases what it made.
        m_Pool.Clear();
        m_Factory.ReleaseAll();
    }

    void SetUp() override {
        GLTest::SetUp();
        GxNcPackPicture picture;
        picture.name = u"walk.png";
        picture.source = "walk@3x1.png";
        picture.image = m_Source;
        // With columns set to 3, the picture yields the three patterns the tests index from 0 to
        // 2.
        picture.columns = 3;
        std::vector<GxNcPackPicture> pictures{picture};
        GxNcPackOptions options;
        options.textureBaseName = u"ui_draw";
        GxNcCrammedImageSet packed;
        std::vector<GxImage> textures;
        std::string error;
        ASSERT_TRUE(gx::PackImageSet(pictures, options, packed, textures, error)) << error;
        std::filesystem::create_directories(m_Game.Path() / "uigis");
        // Each texture goes under uigis with the file name the packed set records for it, so the
        // set file saved next finds them by relative path from the current folder.
        for (size_t t = 0; t < textures.size(); ++t) {
            ASSERT_TRUE(nctest::WritePng(
                m_Game.Str() + "/uigis/" + gx::Utf16ToUtf8(packed.GetCrammedImages()[t].m_FileName),
                textures[t]));
        }
        ASSERT_TRUE(gx::SaveContentFile(u"uigis/ui_draw.gis", gx::ContentForm::Binary,
                                        [&](GxContentWriterBase& writer) {
                                            return packed.Write(writer, gx::ContentForm::Binary);
                                        }));
        // Add loads the set by its path; Find then returns it, and FindOriginImage picks the
        // picture by the name it was packed under.
        ASSERT_TRUE(m_Pool.Add(u"uigis/ui_draw.gis"));
        m_Walk = m_Pool.Find(u"uigis/ui_draw.gis")->FindOriginImage(u"walk.png");
        ASSERT_NE(m_Walk, nullptr);
    }

    // Writes x and y into elements 12 and 13 of a default-constructed matrix, the translation
    // slots of the Direct3D 4 × 4 layout.
    static GxMatrix Translation(float x, float y) {
        GxMatrix matrix;
        matrix.m[12] = x;
        matrix.m[13] = y;
        return matrix;
    }

    GxImage m_Source = ThreeFramePicture();
    gxtest::TempDir m_Game;
    gxtest::ScopedCurrentDir m_InGame;
    GxNcCrammedImageSetFactory m_Factory;
    GxNcImageSetPool m_Pool;
    const GxNcOriginImage* m_Walk = nullptr;
};

TEST_F(PatternDrawTest, EveryFrameDrawsItsSourcePixelsExactly) {
    const GxFColor white;
    const GxFColor none{0, 0, 0, 0};
    for (int f = 0; f < m_Walk->GetPatternCount(); ++f) {
        SCOPED_TRACE(f);
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        // Each frame goes to a different spot, so a draw that ignored the matrix or the frame
        // index would fail the comparison.
        const int left = 100 + 37 * f, top = 200 + 11 * f;
        ASSERT_TRUE(
            gx::DrawPatternFrame(Translation(static_cast<float>(left), static_cast<float>(top)),
                                 m_Walk, f, 1.0f, white, none, 2));
        EXPECT_TRUE(nctest::FrameDrawnAt(Frame(), m_Source, *m_Walk->GetPattern(f), left, top));
    }
}

TEST_F(PatternDrawTest, SpriteHelperPivotsOnTheWholeFrame) {
    const GxNcPattern& frame = *m_Walk->GetPattern(0);  // kept pixels start at 5, 3
    GxNcPatternDrawParams params;
    params.x = 320;
    params.y = 240;
    params.pivotX = 0.5f;
    params.pivotY = 0.5f;
    // A centre pivot at 320, 240 puts the top-left of the whole 40 × 30 frame at 320 - 20, 240 -
    // 15 = 300, 225. It is not shifted by the 5, 3 where the kept pixels start.
    ASSERT_TRUE(gx::DrawNcPattern(frame, params));
    EXPECT_TRUE(nctest::FrameDrawnAt(Frame(), m_Source, frame, 300, 225));

    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
    // This overload places the frame's top-left directly at the given point.
    ASSERT_TRUE(gx::DrawNcPattern(frame, 17, 9));
    EXPECT_TRUE(nctest::FrameDrawnAt(Frame(), m_Source, frame, 17, 9));
}

// The clip is in frame coordinates: a clip starting left of the kept pixels shows them from
// their first column, limited to the clip's width.
TEST_F(PatternDrawTest, ClippedFrameShowsOnlyTheCutPart) {
    // Frame 1 keeps the whole 40 × 30.
    const GxFColor white;
    const GxFColor none{0, 0, 0, 0};
    // The clip runs 16 columns from the frame's left edge. Drawn at screen 50, 60, only source
    // columns 0 to 15 show, and columns 16 to 39 stay black.
    ASSERT_TRUE(gx::DrawPatternFrameClipped(Translation(50, 60), m_Walk, 1, GxFRect{0, 0, 16, 30},
                                            1.0f, white, none, 1));
    const auto screen = Frame();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t source = m_Source.pixels[static_cast<size_t>(y) * 120 + 40 + x];
            const std::uint32_t expected = x < 16 ? source : 0xFF000000u;
            // ASSERT stops at the first wrong pixel instead of reporting up to 1200 of them.
            ASSERT_EQ(At(screen, 50 + x, 60 + y), expected) << x << "," << y;
        }
    }
    // Nothing left inside the clip, or nothing to draw at all: no quad.
    EXPECT_FALSE(gx::DrawPatternFrameClipped(Translation(0, 0), m_Walk, 1, GxFRect{40, 0, 50, 30},
                                             1.0f, white, none, 1));
    // Pattern 3 is past the three frames, -1 is before them, and a null image has no frames at
    // all; each call reports false.
    EXPECT_FALSE(gx::DrawPatternFrame(Translation(0, 0), m_Walk, 3, 1.0f, white, none, 1));
    EXPECT_FALSE(gx::DrawPatternFrame(Translation(0, 0), m_Walk, -1, 1.0f, white, none, 1));
    EXPECT_FALSE(gx::DrawPatternFrame(Translation(0, 0), nullptr, 0, 1.0f, white, none, 1));
}

TEST_F(PatternDrawTest, AlphaFactorScalesTheFirstColour) {
    const GxNcPattern& frame = *m_Walk->GetPattern(1);
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
    // Alpha 0.5 over the black clear should halve each colour channel. A channel of 200 becomes
    // 200 × 127 / 255 = 99, and a difference of up to 2 is allowed for rounding.
    ASSERT_TRUE(gx::DrawPatternFrame(Translation(0, 0), m_Walk, 1, 0.5f, GxFColor{},
                                     GxFColor{0, 0, 0, 0}, 2));
    const std::uint32_t source = m_Source.pixels[0 * 120 + 40 + 0];
    const std::uint32_t drawn = At(Frame(), frame.m_CrammedOffsetLeft, frame.m_CrammedOffsetTop);
    // Shifts 0, 8 and 16 cover the three colour bytes; the alpha byte is left out.
    for (int shift = 0; shift < 24; shift += 8) {
        const int half = static_cast<int>((source >> shift & 0xFF) * 127 / 255);
        EXPECT_NEAR(static_cast<int>(drawn >> shift & 0xFF), half, 2) << shift;
    }
}

}  // namespace
