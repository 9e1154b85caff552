// sp.sub (a picture over part of a stand) and sp.lis (an image-set frame on a layer) driven by
// compiled scripts over the fake scene, drawn on the off-screen device, and saved and loaded.
#include <memory>
#include <string>
#include <vector>

#include "cmd_test_support.h"
#include "content/gx_content_file.h"
#include "graphics/gl_fixture.h"
#include "graphics/gx_image.h"
#include "layer_test_support.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_packer.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

// ARGB colours of the solid body and blush pictures; drawn pixels are compared with them through
// ColorNear.
constexpr std::uint32_t kBody = 0xFF2040C0u;
constexpr std::uint32_t kBlush = 0xFFFF6080u;

// A picture whose every pixel differs from its neighbours, so that a shifted or scaled copy
// shows: red grows to the right, green downwards.
GxImage Gradient(int width, int height) {
    // Red is x * 7 % 256 and green y * 11 % 256 over a fixed blue of 0x40; for example x = 2, y =
    // 3 gives 0xFF0E2140. For the 32 x 20 lamp, red runs 0 to 217 and green 0 to 209, so no value
    // wraps and every pixel of a row or column differs.
    GxImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(0xFF000040u | static_cast<std::uint32_t>(x * 7 % 256) << 16 |
                                   static_cast<std::uint32_t>(y * 11 % 256) << 8);
    return image;
}

GxImage Solid(int width, int height, std::uint32_t colour) {
    GxImage image;
    image.width = width;
    image.height = height;
    // The width is widened to size_t before multiplying, so the pixel count is not computed in
    // int.
    image.pixels.assign(static_cast<size_t>(width) * height, colour);
    return image;
}

void SavePicture(const std::u16string& path, const GxImage& image) {
    // The 32-bit pixels are handed over as bytes in memory order. An ASSERT failure here ends only
    // this helper, so the caller carries on.
    ASSERT_TRUE(gx::SaveImageAsPng(path, image.width, image.height,
                                   reinterpret_cast<const std::uint8_t*>(image.pixels.data())));
}

std::uint32_t PixelOf(const GxImage& image, int x, int y) {
    // Pixels are stored row by row, so (x, y) is at y * width + x.
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

// The game folder of the tests: alice's body (64 x 96) and blush (16 x 8), and the image set
// gnc/gis/props.gis whose picture "lamp.png" holds two 16 x 20 frames of a 32 x 20 gradient.
class StandPartCommands : public cmdtest::ScenarioTest {
protected:
    void SetUp() override {
        // The GL device comes from the global environment registered above, and every draw below
        // needs it.
        ASSERT_TRUE(GxGraphics::IsInitialized());
        GxGraphics::SetSwapChain(nullptr, nullptr);
        gx::InitializeDrawStates();
        // The current directory moves into the temporary folder before any file is written,
        // because every path below, and the ones the commands build, is relative.
        m_Dir = std::make_unique<gxtest::ScopedCurrentDir>(m_Folder.Path());
        // With no fake file check, existence questions go to the real files in the folder.
        m_Context.fileExists = nullptr;  // the folder's own files
        // Writing a .keep file first makes the folder exist before SavePicture writes into it.
        m_Folder.Write("cg/stand/.keep", "");
        m_Folder.Write("gnc/gis/.keep", "");
        SavePicture(u"cg/stand/a_body.png", Solid(64, 96, kBody));
        SavePicture(u"cg/stand/a_blush.png", Solid(16, 8, kBlush));
        m_Folder.Write("cg/stand/a_broken.png", "not a picture");
        m_Folder.Write("gnc/gis/broken.gis", "not an image set");
        std::vector<GxNcPackPicture> pictures(1);
        pictures[0].name = u"lamp.png";
        pictures[0].image = m_Lamp;
        // Two columns cut the 32 x 20 lamp into two 16 x 20 frames, frame 0 the left half and
        // frame 1 the right.
        pictures[0].columns = 2;
        GxNcPackOptions options;
        options.textureBaseName = u"props";
        GxNcCrammedImageSet set;
        std::vector<GxImage> textures;
        std::string error;
        ASSERT_TRUE(gx::PackImageSet(pictures, options, set, textures, error)) << error;
        for (size_t i = 0; i < textures.size(); ++i)
            SavePicture(u"gnc/gis/" + set.GetCrammedImages()[i].m_FileName, textures[i]);
        ASSERT_TRUE(gx::SaveContentFile(
            u"gnc/gis/props.gis", gx::ContentForm::Binary,
            [&](GxContentWriterBase& w) { return set.Write(w, gx::ContentForm::Binary); }));
        // Three sub-layers give indices 0 to 2, so index 3 in the sub-layer cases is past the end.
        stage.Stand(u"alice").SetSubLayerCount(3);
    }
    void TearDown() override {
        // Layers are reset before the factory count is checked, so an image set still held by a
        // layer counts against the test rather than being held by the layer.
        for (GxTaskLayer* layer : stage.GetStandLayers())
            layer->ResetLayer();
        stage.background.ResetLayer();
        EXPECT_EQ(GxNcCrammedImageSetFactory::Instance().GetCount(), 0u) << "a set is still held";
        // The directory is restored after the layers have let go of their files.
        m_Dir.reset();
    }

    // One frame of `layer` alone on black.
    std::vector<std::uint32_t> Draw(GxTaskLayer& layer) {
        // The layer is updated once with 16 ms before rendering, then drawn alone on a black clear
        // and read back.
        layer.Update(0, 16 * layertest::kMs);
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        layer.Render(0, GxTaskLayer::kRenderListIndex);
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(GxGraphics::ReadBackBuffer(pixels));
        return pixels;
    }
    static std::uint32_t At(const std::vector<std::uint32_t>& frame, int x, int y) {
        // Assumes a back buffer 1024 pixels wide; the placement cases below also use a 1024 x 768
        // screen.
        return frame[static_cast<size_t>(y) * 1024 + x];
    }
    // The layer written as a save writes it and read into a new layer of the same sub-layers.
    static std::unique_ptr<GxTaskLayer> SavedAndLoaded(const GxTaskLayer& layer) {
        // The save bytes are read into a fresh layer with no parent, given the same sub-layer
        // count as the source before Read.
        const std::string bytes = layertest::WriteForm(
            false, [&](GxContentWriterBase& w) { EXPECT_TRUE(layer.Write(w)); });
        auto loaded = std::make_unique<GxTaskLayer>(nullptr);
        loaded->SetSubLayerCount(layer.GetCurrentContent().GetSubLayerCount());
        EXPECT_TRUE(loaded->Read(*layertest::ReaderFor(false, bytes)));
        return loaded;
    }
    const GxSubLayerContent& Sub(int index) {
        // at() makes an index past alice's sub-layers throw instead of reading outside the list.
        return stage.Stand(u"alice").GetCurrentContent().m_pSubLayerList.at(index);
    }

    gxtest::TempDir m_Folder;
    std::unique_ptr<gxtest::ScopedCurrentDir> m_Dir;
    // Initialised at construction, before SetUp packs it, and kept so that drawn pixels can be
    // compared with the source picture.
    const GxImage m_Lamp = Gradient(32, 20);
};

// The blush over the body at the stand's place plus its offset, in its own colour; the stand
// is a texture content (as sp.lcg and stand blocks load it) and still draws its sub-layers.
TEST_F(StandPartCommands, ASubLayerShowsAtTheStandsPlacePlusItsOffsetAndComesBackFromASave) {
    ASSERT_TRUE(
        Run(u"*MAIN\n#sp.lcg(\"alice\", \"body\", 100, 200, NULL, 0)\n"
            u"#sp.sub(\"alice\", 1, \"blush\", 20, 30)\n"))
        << Errors();
    GxTaskLayer& alice = stage.Stand(u"alice");
    EXPECT_EQ(alice.GetCurrentContent().m_ContentType, LAYER_CONTENT_TEXTURE);
    EXPECT_EQ(Sub(1).m_ContentFileName, u"cg/stand/a_blush.png");
    EXPECT_EQ(Sub(1).m_Width, 16);
    EXPECT_EQ(Sub(1).m_Height, 8);
    EXPECT_EQ(Sub(1).m_OffsetPos.x, 20.0f);
    EXPECT_EQ(Sub(1).m_OffsetPos.y, 30.0f);

    const auto check = [&](GxTaskLayer& layer, const char* what) {
        const auto frame = Draw(layer);
        // The 16 x 8 blush at 100 + 20, 200 + 30 covers x 120 to 135 and y 230 to 237. Its two
        // corners must be blush; x 119, x 136 and y 238 just outside must be body. (99, 200) lies
        // left of the 64 x 96 body and must be black.
        EXPECT_TRUE(gxtest::ColorNear(At(frame, 100 + 20, 200 + 30), kBlush)) << what;
        EXPECT_TRUE(gxtest::ColorNear(At(frame, 100 + 35, 200 + 37), kBlush)) << what;
        EXPECT_TRUE(gxtest::ColorNear(At(frame, 100 + 19, 200 + 30), kBody)) << what;
        EXPECT_TRUE(gxtest::ColorNear(At(frame, 100 + 36, 200 + 30), kBody)) << what;
        EXPECT_TRUE(gxtest::ColorNear(At(frame, 100 + 20, 200 + 38), kBody)) << what;
        EXPECT_EQ(At(frame, 99, 200), 0xFF000000u) << what;
    };
    check(alice, "shown");
    check(*SavedAndLoaded(alice), "after a save and a load");

    // The next picture of the stand starts without it.
    ASSERT_TRUE(Run(u"*MAIN\n#sp.lcg(\"alice\", \"body\", 100, 200, NULL, 0)\n")) << Errors();
    // Reloading the stand's picture drops the sub-layer texture, and the body shows where the
    // blush was.
    EXPECT_EQ(Sub(1).m_Texture, nullptr);
    EXPECT_TRUE(gxtest::ColorNear(At(Draw(alice), 100 + 20, 200 + 30), kBody));
}

TEST_F(StandPartCommands, SubLayerCommandsOfEveryKind) {
    struct Case {
        const char* what;
        const char16_t* line;
        const char* error;      // empty: the command succeeds
        const char16_t* shown;  // sub-layer 1 afterwards
    };
    // Every case starts from the body with the blush in sub-layer 1, so a failing command leaves
    // the blush as its expected state.
    const Case cases[] = {
        {"good", u"#sp.sub(\"alice\", 1, \"blush\", 2, 3)", "", u"cg/stand/a_blush.png"},
        {"an empty name clears", u"#sp.sub(\"alice\", 1, \"\")", "", u""},
        {"no name clears", u"#sp.sub(\"alice\", 1)", "", u""},
        {"missing picture", u"#sp.sub(\"alice\", 1, \"none\")",
         "sp.sub:画像ファイルが見つかりません[cg/stand/a_none]", u"cg/stand/a_blush.png"},
        {"damaged picture", u"#sp.sub(\"alice\", 1, \"broken\")",
         "sp.sub:画像ファイルを読み込めません[cg/stand/a_broken.png]", u"cg/stand/a_blush.png"},
        {"index past the stand's sub-layers", u"#sp.sub(\"alice\", 3, \"blush\")",
         "sp.sub:GxTaskLayer:"
         "サブレイヤーに読み込めません。インデックスを超えている可能性があります:"
         "cg/stand/a_blush index:3",
         u"cg/stand/a_blush.png"},
        {"negative index", u"#sp.sub(\"alice\", -1, \"blush\")",
         "sp.sub:GxTaskLayer:"
         "サブレイヤーに読み込めません。インデックスを超えている可能性があります:"
         "cg/stand/a_blush index:-1",
         u"cg/stand/a_blush.png"},
        {"no layer name", u"#sp.sub(\"\", 1, \"blush\")", "sp.sub:レイヤー名がありません",
         u"cg/stand/a_blush.png"},
        {"no stand of that name", u"#sp.sub(\"dave\", 1, \"blush\")",
         "sp.sub:レイヤーが見つかりません。命令が間違っているかキャラ名[dave]は未定義です",
         u"cg/stand/a_blush.png"},
        {"a stand without a character row", u"#sp.sub(\"ghost\", 1, \"blush\")",
         "sp.sub:キャラ名[ghost]は未定義です", u"cg/stand/a_blush.png"},
    };
    GxTaskLayer& alice = stage.Stand(u"alice");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(alice.LoadMultiTexture({u"cg/stand/a_body.png"}, 0));
        ASSERT_TRUE(alice.LoadSubLayer(u"cg/stand/a_blush.png", 1));
        const size_t mark = Errors().size();
        gxtest::LogCapture log;
        // Run must succeed exactly when no error is expected.
        EXPECT_EQ(Run(u"*MAIN\n" + std::u16string(c.line) + u"\n"), *c.error == '\0');
        if (*c.error != '\0') {
            const std::string expected = "err:[Script=\"main.txt\"/line=2] " + std::string(c.error);
            const size_t at = Errors().find(expected, mark);
            EXPECT_NE(at, std::string::npos) << Errors().substr(mark);
            // A second search past the first match finds nothing, so the message appears only
            // once.
            EXPECT_EQ(Errors().find(c.error, at + expected.size()), std::string::npos)
                << "reported twice";
        }
        // Only the script's error report may carry the sub-layer message; the layer's own log must
        // not.
        EXPECT_FALSE(layertest::LogContains(log, u"サブレイヤーに読み込めません"))
            << "the layer reports it too";
        EXPECT_EQ(Sub(1).m_ContentFileName, c.shown);
        // A texture must be present exactly when a file name is expected in sub-layer 1.
        EXPECT_EQ(Sub(1).m_Texture != nullptr, *c.shown != u'\0');
    }
}

// Frame 1 of the lamp is the right half of its picture: drawn where the script puts it, it is
// that half pixel for pixel, before and after a save.
TEST_F(StandPartCommands, AnImageSetFrameShowsWhereTheScriptPutsItAndComesBackFromASave) {
    // "$BGLAYER:SeqAvgMain" addresses stage.background; frame 1 of lamp is placed at 300, 200.
    ASSERT_TRUE(
        Run(u"*MAIN\n#sp.lis(\"$BGLAYER:SeqAvgMain\", \"props\", \"lamp\", 1, 300, 200, "
            u"NULL, 0)\n"))
        << Errors();
    const GxLayerContent& content = stage.background.GetCurrentContent();
    EXPECT_EQ(content.m_ContentType, LAYER_CONTENT_IMAGESET);
    EXPECT_EQ(content.m_ContentFileName, u"gnc/gis/props.gis");
    // The script gave "lamp", and the stored pattern name is the picture's full "lamp.png".
    EXPECT_EQ(content.m_ImageName, u"lamp.png");
    EXPECT_EQ(content.m_PatternIndex, 1);
    const auto check = [&](GxTaskLayer& layer, const char* what) {
        const auto frame = Draw(layer);
        int differing = 0;
        // Each of the 16 x 20 drawn pixels is compared with lamp column 16 + x, the right half.
        // Mismatches are counted, so a failure reports how many differ rather than stopping at the
        // first.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x)
                differing +=
                    gxtest::ColorNear(At(frame, 300 + x, 200 + y), PixelOf(m_Lamp, 16 + x, y)) ? 0
                                                                                               : 1;
        EXPECT_EQ(differing, 0) << what;
        // The pixels just left (299), just right (316) and just below (220) stay black, so the
        // frame is exactly 16 x 20.
        EXPECT_EQ(At(frame, 299, 200), 0xFF000000u) << what;
        EXPECT_EQ(At(frame, 316, 200), 0xFF000000u) << what;
        EXPECT_EQ(At(frame, 300, 220), 0xFF000000u) << what;
    };
    check(stage.background, "shown");
    std::unique_ptr<GxTaskLayer> loaded = SavedAndLoaded(stage.background);
    // The frame index comes back from the save as well as the picture.
    EXPECT_EQ(loaded->GetCurrentContent().m_PatternIndex, 1);
    check(*loaded, "after a save and a load");
}

TEST_F(StandPartCommands, ImageSetCommandsOfEveryKind) {
    struct Case {
        const char* what;
        const char16_t* line;
        const char* error;  // empty: the command succeeds
        GxS32 type;         // alice's content afterwards
        float x, y;
    };
    const Case cases[] = {
        // Placed by the stand rules with the frame's 16 x 20.
        {"good", u"#sp.lis(\"alice\", \"props\", \"lamp\", 1, \"R\", \"T\", 7, 0)", "",
         LAYER_CONTENT_IMAGESET, 1024 - 16, 0},
        {"the full pattern name, in any case",
         u"#sp.lis(\"alice\", \"props.gis\", \"LAMP.png\", 0, 10, NULL, 7, 0)", "",
         LAYER_CONTENT_IMAGESET, 10, 768 - 20},
        // Without a set the stand clears and is placed with the size it had (the body).
        {"no set clears", u"#sp.lis(\"alice\", \"\", NULL, NULL, \"R\", \"T\", 7, 0)", "",
         LAYER_CONTENT_NONE, 1024 - 64, 0},
        {"missing set", u"#sp.lis(\"alice\", \"none\", \"lamp\")",
         "sp.lis:イメージセットファイルが見つかりません[gnc/gis/none]", LAYER_CONTENT_TEXTURE, 5,
         6},
        {"damaged set", u"#sp.lis(\"alice\", \"broken\", \"lamp\")",
         "sp.lis:イメージセットを読み込めません[gnc/gis/broken.gis]", LAYER_CONTENT_TEXTURE, 5, 6},
        {"unknown pattern", u"#sp.lis(\"alice\", \"props\", \"frown\")",
         "sp.lis:パターンが見つかりません[frown]", LAYER_CONTENT_TEXTURE, 5, 6},
        {"frame past the pattern", u"#sp.lis(\"alice\", \"props\", \"lamp\", 2)",
         "sp.lis:パターン[lamp]にフレーム2はありません", LAYER_CONTENT_TEXTURE, 5, 6},
        {"no layer name", u"#sp.lis(\"\", \"props\", \"lamp\")", "sp.lis:レイヤー名がありません",
         LAYER_CONTENT_TEXTURE, 5, 6},
        {"no layer of that name", u"#sp.lis(\"$NOLAYER:SeqAvgMain\", \"props\", \"lamp\")",
         "sp.lis:レイヤーが見つかりません。命令が間違っているかキャラ名[$NOLAYER:SeqAvgMain]"
         "は未定義"
         "です",
         LAYER_CONTENT_TEXTURE, 5, 6},
    };
    // Every case reloads the body and moves alice to 5, 6, so a failing command shows as an
    // unchanged texture and position.
    GxTaskLayer& alice = stage.Stand(u"alice");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(alice.LoadMultiTexture({u"cg/stand/a_body.png"}, 0));
        alice.SetPos(5, 6);
        const size_t mark = Errors().size();
        EXPECT_EQ(Run(u"*MAIN\n" + std::u16string(c.line) + u"\n"), *c.error == '\0');
        if (*c.error != '\0') {
            EXPECT_NE(
                Errors().find("err:[Script=\"main.txt\"/line=2] " + std::string(c.error), mark),
                std::string::npos)
                << Errors().substr(mark);
        }
        EXPECT_EQ(alice.GetCurrentContent().m_ContentType, c.type);
        EXPECT_EQ(alice.GetPosition().x, c.x);
        EXPECT_EQ(alice.GetPosition().y, c.y);
        if (*c.error == '\0') {
            // Only successful commands set the order, so only they check it.
            EXPECT_EQ(alice.GetOrderZ(), 7.0f);
        }
    }
}

}  // namespace
