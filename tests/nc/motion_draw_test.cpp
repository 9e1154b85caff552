/*
 * Draws motions through the GL test fixture and checks both the evaluated quad corners and the
 * pixels in the frame. Each test starts in a fresh temporary current folder, where SetUp packs two
 * solid pictures into textures and saves them with parts.gis; Load then saves a project naming
 * that image set as anim.gnc and loads it back through the project factory. DrawAt evaluates a
 * motion at one time and draws the snapshot. TearDown releases every project and image set the
 * factories hold, so no test sees another's loaded data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/gx_content_file.h"
#include "graphics/gl_fixture.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_packer.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "nc/gx_nc_project_ex.h"
#include "nc/gx_nc_project_factory.h"
#include "project_builders.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

using gxtest::MakeKey;

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

// Fills width × height pixels with one 0xAARRGGBB colour.
GxImage Solid(int width, int height, std::uint32_t color) {
    GxImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, color);
    return image;
}

// Image set "parts.gis": "red.png" 10 × 10 opaque red, "blue.png" 4 × 4 half-grey blue.
void SavePartsImageSet() {
    // The packer fills set with the picture layout and textures with the packed images; the loop
    // below pairs texture i with crammed image i.
    std::vector<GxNcPackPicture> pictures(2);
    pictures[0].name = u"red.png";
    pictures[0].image = Solid(10, 10, 0xFFFF0000u);
    pictures[1].name = u"blue.png";
    pictures[1].image = Solid(4, 4, 0xFF000080u);
    GxNcPackOptions options;
    options.textureBaseName = u"parts";
    GxNcCrammedImageSet set;
    std::vector<GxImage> textures;
    std::string error;
    // An ASSERT in a void helper returns from this helper only, not from the test that called it.
    ASSERT_TRUE(gx::PackImageSet(pictures, options, set, textures, error)) << error;
    for (size_t i = 0; i < textures.size(); ++i) {
        // Textures are saved under the file names the packer chose, relative to the current
        // folder, which is the test's temporary folder.
        ASSERT_TRUE(gx::SaveImageAsPng(
            set.GetCrammedImages()[i].m_FileName, textures[i].width, textures[i].height,
            reinterpret_cast<const std::uint8_t*>(textures[i].pixels.data())));
    }
    ASSERT_TRUE(gx::SaveContentFile(
        u"parts.gis", gx::ContentForm::Binary,
        [&](GxContentWriterBase& w) { return set.Write(w, gx::ContentForm::Binary); }));
}

class NcMotionDraw : public gxtest::GLTest {
protected:
    // m_Cwd is a member, so it has already switched into m_Dir before SetUp writes any file.
    void SetUp() override {
        gxtest::GLTest::SetUp();
        gx::InstallNcProjectType();
        SavePartsImageSet();
    }
    void TearDown() override {
        // Dropping the held loads matters because every test writes anim.gnc and parts.gis afresh.
        GxNcProjectFactory::Instance().ReleaseAll();
        GxNcCrammedImageSetFactory::Instance().ReleaseAll();
    }
    // Saves `project` as "anim.gnc" and loads it with its textures.
    GxNcProjectEx* Load(GxNcProject& project) {
        // Names the image set that SetUp saved, for the project to use.
        project.m_ImageSetFileNameList = {u"parts.gis"};
        EXPECT_TRUE(gxtest::SaveProject(u"anim.gnc", project, gxtest::Form::Binary));
        // Null when the factory cannot load the file or the result is not a GxNcProjectEx; callers
        // assert on it.
        return dynamic_cast<GxNcProjectEx*>(
            GxNcProjectFactory::Instance().Get(u"anim.gnc", u"", true));
    }
    void DrawAt(GxNcProjectEx* project, const GxNcMotion* motion, GxS32 time) {
        // Identity root matrix, default colour and no listener.
        m_Snapshot.Evaluate(project, motion, time, GxMatrix{}, GxFColor{}, nullptr);
        // Draw states are reset first so that state left by an earlier draw does not carry into
        // this one.
        gx::ResetDrawStates();
        m_Snapshot.Draw();
    }
    gxtest::TempDir m_Dir;
    gxtest::ScopedCurrentDir m_Cwd{m_Dir.Path()};
    GxNcMotionSnapShotEx m_Snapshot;
};

TEST_F(NcMotionDraw, AThreeLevelTreeDrawsTheQuadWhereTheMatricesSay) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 60);
    GxNcLayer a = gxtest::VisibleLayer(u"A");
    a.m_Vector4Keys[kNcTrackScale][0].m_Value = {2, 2, 1, 1};
    a.m_Vector4Keys[kNcTrackPosition].push_back(
        MakeKey<GxNcVector4Key>(0, GxVector4{100, 50, 0, 0}));
    GxNcLayer b = gxtest::VisibleLayer(u"B");
    b.m_Vector4Keys[kNcTrackPosition].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{10, 0, 0, 0}));
    b.m_Vector4Keys[kNcTrackRotation].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{0, 0, 90, 0}));
    b.m_Vector4Keys[kNcTrackCenter].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{5, 5, 0, 0}));
    GxNcLayer c = gxtest::VisibleLayer(u"C");
    c.m_Vector4Keys[kNcTrackPosition].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{0, 20, 0, 0}));
    c.m_PictureKeys.push_back(gxtest::PictureKey(0, u"parts.gis", u"red.png"));
    motion.m_LayerList = {std::move(a), std::move(b), std::move(c)};
    auto* nodeA = new GxNcLayerNode;
    nodeA->m_LayerIndex = 0;
    auto* nodeB = new GxNcLayerNode;
    nodeB->m_LayerIndex = 1;
    auto* nodeC = new GxNcLayerNode;
    nodeC->m_LayerIndex = 2;
    motion.m_LayerTree.InsertTop(nodeA, GxSimpleTree::kDropOld);
    motion.m_LayerTree.InsertChild(nodeA, nodeB, GxSimpleTree::kDropOld);
    motion.m_LayerTree.InsertChild(nodeB, nodeC, GxSimpleTree::kDropOld);
    GxNcProjectEx* loaded = Load(project);
    ASSERT_NE(loaded, nullptr);

    DrawAt(loaded, loaded->FindMotion(u"g", u"m"), 0);
    // C is index 2 in the layer list, so its snapshot is m_Layers[2].
    const GxNcLayerSnapShotEx& layer = m_Snapshot.m_Layers[2];
    ASSERT_TRUE(layer.m_HasQuad);
    // C's corners (0, 0), (0, 10), (10, 10), (10, 0): 20 down in C, turned a quarter
    // about B's centre (5, 5), moved 10 across, doubled and moved to (100, 50) by A.
    const float expected[5][2] = {{100, 50}, {80, 50}, {80, 70}, {100, 70}, {90, 60}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(layer.m_Positions[i].x, expected[i][0], 1e-3) << i;
        EXPECT_NEAR(layer.m_Positions[i].y, expected[i][1], 1e-3) << i;
    }
    const auto frame = Frame();
    // The quad covers x 80 to 100 and y 50 to 70, so (90, 60) and (81, 51) lie inside it and (78,
    // 60) and (90, 71) just outside.
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 90, 60), 0xFFFF0000u));
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 81, 51), 0xFFFF0000u));
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 78, 60), 0xFF000000u));
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 90, 71), 0xFF000000u));
}

struct DrawCase {
    const char* name;
    GxU32 layerType;
    GxU32 visible;
    GxU32 blend;
    std::uint32_t background;
    std::uint32_t expected;
};

TEST_F(NcMotionDraw, EachLayerDrawsWithItsOwnModesOrNotAtAll) {
    // The red square at (20, 30) covers the sampled (25, 35): additive adds the blue background to
    // give magenta, multiply keeps 0x80 of red from the background's 0x80, and a non-zero layer
    // type or visibility 0 leaves the background as it was.
    const DrawCase cases[] = {
        {"opaque", 0, 1, 1, 0xFF0000FFu, 0xFFFF0000u},
        {"additive", 0, 1, 3, 0xFF0000FFu, 0xFFFF00FFu},
        {"multiply", 0, 1, 6, 0xFF8080FFu, 0xFF800000u},
        {"type 1 is not drawn", 1, 1, 1, 0xFF0000FFu, 0xFF0000FFu},
        {"type 2 is not drawn", 2, 1, 1, 0xFF0000FFu, 0xFF0000FFu},
        {"hidden", 0, 0, 1, 0xFF0000FFu, 0xFF0000FFu},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        GxNcProject project;
        GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 10);
        GxNcLayer layer = gxtest::VisibleLayer(u"L");
        layer.m_LayerType = c.layerType;
        layer.m_VisibleKeys[0].m_Value = c.visible;
        layer.m_BlendMode = c.blend;
        layer.m_PictureKeys.push_back(gxtest::PictureKey(0, u"parts.gis", u"red.png"));
        layer.m_Vector4Keys[kNcTrackPosition].push_back(
            MakeKey<GxNcVector4Key>(0, GxVector4{20, 30, 0, 0}));
        motion.m_LayerList = {std::move(layer)};
        gxtest::FlatTree(motion);
        GxNcProjectEx* loaded = Load(project);
        ASSERT_NE(loaded, nullptr);
        // Each case clears to its own background before drawing.
        GxGraphics::Clear(D3DCLEAR_TARGET, c.background);
        DrawAt(loaded, loaded->FindMotion(u"g", u"m"), 0);
        EXPECT_TRUE(gxtest::ColorNear(At(Frame(), 25, 35), c.expected, 2));
        // Released so that the next case's Load reads its freshly saved anim.gnc rather than a
        // project the factory already holds.
        GxNcProjectFactory::Instance().ReleaseAll();
    }
}

TEST_F(NcMotionDraw, ANestedMotionDrawsInPlaceOfItsLayerWithTheLayersAlpha) {
    GxNcProject project;
    GxNcMotion& inner = gxtest::AddMotion(project, u"g", u"inner", 10);
    GxNcLayer dot = gxtest::VisibleLayer(u"dot");
    dot.m_BlendMode = 2;
    dot.m_PictureKeys.push_back(gxtest::PictureKey(0, u"parts.gis", u"red.png"));
    dot.m_Vector4Keys[kNcTrackPosition].push_back(
        MakeKey<GxNcVector4Key>(0, GxVector4{5, 0, 0, 0}));
    inner.m_LayerList = {std::move(dot)};
    gxtest::FlatTree(inner);
    GxNcMotion& outer = gxtest::AddMotion(project, u"g", u"outer", 10);
    GxNcLayer holder = gxtest::VisibleLayer(u"holder");
    // The holder layer shows the inner motion in place of a picture.
    holder.m_PictureKeys.push_back(gxtest::MotionKey(0, u"g", u"inner"));
    holder.m_Vector4Keys[kNcTrackPosition].push_back(
        MakeKey<GxNcVector4Key>(0, GxVector4{200, 100, 0, 0}));
    holder.m_AlphaKeys[0].m_Value = 0.5f;
    outer.m_LayerList = {std::move(holder)};
    gxtest::FlatTree(outer);
    GxNcProjectEx* loaded = Load(project);
    ASSERT_NE(loaded, nullptr);

    // At time 3 the red dot sits at 200 + 5 = 205 to 215 across and 100 to 110 down; the holder's
    // half alpha gives 0x80 red at (210, 105), while (203, 105), left of the dot, stays black.
    DrawAt(loaded, loaded->FindMotion(u"g", u"outer"), 3);
    ASSERT_TRUE(m_Snapshot.m_Layers[0].m_NestedActive);
    const auto frame = Frame();
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 210, 105), 0xFF800000u, 2));
    EXPECT_TRUE(gxtest::ColorNear(At(frame, 203, 105), 0xFF000000u));
}

TEST_F(NcMotionDraw, VertexColoursTakeTheAlphaTrackAndTheCallersColour) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 10);
    GxNcLayer layer = gxtest::VisibleLayer(u"L");
    layer.m_AlphaKeys[0].m_Value = 0.5f;
    layer.m_ColorKeys[0][0].m_Value[4] = {1, 0.5f, 0, 1};
    layer.m_PictureKeys.push_back(gxtest::PictureKey(0, u"parts.gis", u"blue.png"));
    motion.m_LayerList = {std::move(layer)};
    gxtest::FlatTree(motion);
    GxNcProjectEx* loaded = Load(project);
    ASSERT_NE(loaded, nullptr);
    // Evaluate alone is enough here, because vertex colours are checked rather than pixels.
    m_Snapshot.Evaluate(loaded, loaded->FindMotion(u"g", u"m"), 0, GxMatrix{},
                        GxFColor{1, 1, 0.5f, 0.5f}, nullptr);
    const GxNcLayerSnapShotEx& s = m_Snapshot.m_Layers[0];
    EXPECT_EQ(s.m_DiffuseColors[0], 0x40FFFF80u);  // alpha 1 × 0.5 × 0.5, blue × 0.5
    // Vertex 4 takes the key value set at index 4: red 1, green 0.5 as 0x80, and blue 0, which
    // stays 0 after the caller's 0.5.
    EXPECT_EQ(s.m_DiffuseColors[4], 0x40FF8000u);
    // No specular colour comes out of these tracks.
    EXPECT_EQ(s.m_SpecularColors[0], 0u);
}

}  // namespace
