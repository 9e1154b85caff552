// Project and movie contents drawn on the off-screen device: a project motion
// built with the gnc tool, looping over its length and restored from a save; a
// tiny ffmpeg-made movie stretched over the layer, cleared when it ends.
#include <cstdlib>
#include <filesystem>

#include "content/gx_content_file.h"
#include "graphics/gl_fixture.h"
#include "graphics/gx_image.h"
#include "layer_test_support.h"
#include "movie/gx_movie.h"
#include "movie/gx_movie_player.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_packer.h"
#include "nc/gx_nc_project_factory.h"
#include "platform/gx_clock.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

using layertest::kMs;

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

// Channel readers for the pixel checks; in the tests below, a channel counts as bright above 200.
int Red(std::uint32_t c) {
    return gxtest::Channel(c, 16);
}
int Green(std::uint32_t c) {
    return gxtest::Channel(c, 8);
}

// Runs a shell command with its output discarded and reports success only for exit status 0; the
// redirection needs a POSIX shell.
bool Shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A 16 x 16 red square that slides from 100 pixels left of the screen centre to 100 right
// over 10 frames, in a motion 20 frames long.
constexpr char kSlide[] = R"(project slide
imageset parts.gis
group main
motion slide 20
  layer square blend=2
    picture 0 parts.gis square.png
    position 0 -100 0
    position 10 100 0
group other
motion still 5
  layer square blend=2
    picture 0 parts.gis square.png
    position 0 0 100
)";

// Each test runs in its own temporary folder, made the current directory, so relative paths such
// as gnc/slide.gnc resolve there.
class LayerMediaTest : public gxtest::GLTest {
protected:
    void SetUp() override {
        gxtest::GLTest::SetUp();
        m_Dir = std::make_unique<gxtest::ScopedCurrentDir>(m_Folder.Path());
    }
    // Restores the directory, then empties both factories' caches, so a project or image set
    // loaded in one test is not reused by the next test, which has a new folder with the same
    // relative paths.
    void TearDown() override {
        m_Dir.reset();
        GxNcProjectFactory::Instance().ReleaseAll();
        GxNcCrammedImageSetFactory::Instance().ReleaseAll();
    }

    // Packs the single red 16 x 16 picture into textures, saves each texture as PNG and the set as
    // parts.gis under gnc/gis/, then runs the gnc tool on kSlide to write gnc/slide.gnc. The tool
    // is looked up in GX_BIN_DIR, or else in the current directory.
    void MakeProject() {
        std::vector<GxNcPackPicture> pictures(1);
        pictures[0].name = u"square.png";
        pictures[0].image.width = pictures[0].image.height = 16;
        pictures[0].image.pixels.assign(256, 0xFFFF0000u);
        GxNcPackOptions options;
        options.textureBaseName = u"parts";
        GxNcCrammedImageSet set;
        std::vector<GxImage> textures;
        std::string error;
        ASSERT_TRUE(gx::PackImageSet(pictures, options, set, textures, error)) << error;
        // Writing a placeholder file creates the gnc/gis folder before the PNGs and the set are
        // saved into it.
        m_Folder.Write("gnc/gis/.keep", "");
        const std::u16string gis = m_Folder.U16() + u"/gnc/gis/";
        for (size_t i = 0; i < textures.size(); ++i) {
            ASSERT_TRUE(gx::SaveImageAsPng(
                gis + set.GetCrammedImages()[i].m_FileName, textures[i].width, textures[i].height,
                reinterpret_cast<const std::uint8_t*>(textures[i].pixels.data())));
        }
        ASSERT_TRUE(gx::SaveContentFile(
            gis + u"parts.gis", gx::ContentForm::Binary,
            [&](GxContentWriterBase& w) { return set.Write(w, gx::ContentForm::Binary); }));
        m_Folder.Write("slide.txt", kSlide);
        const char* bin = std::getenv("GX_BIN_DIR");
        ASSERT_TRUE(Shell("cd " + m_Folder.Str() + " && " + std::string(bin ? bin : ".") +
                          "/gnc build slide.txt gnc/slide.gnc"));
    }

    // Advances the layer by elapsedMs scaled by kMs, clears the target to opaque black and renders
    // only this layer, so any pixel the layer does not cover reads 0xFF000000.
    std::vector<std::uint32_t> Draw(GxTaskLayer& layer, GxS64 elapsedMs) {
        layer.Update(0, elapsedMs * kMs);
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        layer.Render(0, GxTaskLayer::kRenderListIndex);
        return Frame();
    }

    // Red shows at the square's place, a few pixels in from its top-left corner.
    static bool SquareAt(const std::vector<std::uint32_t>& frame, int left, int top) {
        // For a top-left of (412, 384), the check samples x 420 (must be strongly red), x 404 and
        // x 436 (no red), all at y 392. This pins the square's 16-pixel span.
        return Red(At(frame, left + 8, top + 8)) > 200 && Red(At(frame, left - 8, top + 8)) == 0 &&
               Red(At(frame, left + 24, top + 8)) == 0;
    }

    gxtest::TempDir m_Folder;
    std::unique_ptr<gxtest::ScopedCurrentDir> m_Dir;
};

TEST_F(LayerMediaTest, AProjectMotionPlaysAtTheScreenCentreAndLoopsOverItsLength) {
    MakeProject();
    GxTaskLayer layer(nullptr);
    GxString group;
    // The fifth argument is the starting frame, here 0; the empty group is filled in by the load.
    ASSERT_TRUE(layer.LoadProject(u"gnc/slide.gnc", u"gnc/gis/", group, u"slide", 0, 0));
    EXPECT_EQ(group, u"main") << "an empty group is the project's first";
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_PROJECT);
    EXPECT_EQ(layer.GetCurrentContent().m_ImageName, u"gnc/gis/");

    // The update evaluates the frame it finds, then counts it.
    EXPECT_TRUE(SquareAt(Draw(layer, 16), 512 - 100, 384));
    for (int frame = 1; frame < 10; ++frame)
        Draw(layer, 16);
    EXPECT_TRUE(SquareAt(Draw(layer, 16), 512 + 100, 384)) << "frame 10";
    for (int frame = 11; frame < 20; ++frame)
        Draw(layer, 16);
    // The motion is 20 frames long, so the 21st update evaluates frame 20, which is frame 0.
    EXPECT_TRUE(SquareAt(Draw(layer, 16), 512 - 100, 384)) << "frame 20 is frame 0 again";

    // The layer's own position moves the whole motion.
    layer.SetPos(30, -40, 0);
    // Frames 21 to 39 bring the next update to frame 40, which wraps to frame 0 again, now shifted
    // by 30, -40.
    for (int frame = 21; frame < 40; ++frame)
        Draw(layer, 16);
    EXPECT_TRUE(SquareAt(Draw(layer, 16), 512 - 100 + 30, 384 - 40));
}

TEST_F(LayerMediaTest, ProjectLoadsThatFailLeaveAnEmptySlotAndKeepTheCallersGroup) {
    MakeProject();
    struct Case {
        const char16_t* file;
        const char16_t* group;
    } cases[] = {{u"gnc/slide.gnc", u"nosuchgroup"}, {u"gnc/missing.gnc", u""}};
    // Each case starts from a green colour layer. The failed load still drops that content without
    // a transition, and the caller's group string, even an empty one, is left unchanged.
    for (const Case& c : cases) {
        GxTaskLayer layer(nullptr);
        ASSERT_TRUE(layer.LoadColor(0xFF00FF00u, 0));
        GxString group = c.group;
        // Captures the log the failing load writes.
        gxtest::LogCapture log;
        EXPECT_FALSE(layer.LoadProject(c.file, u"gnc/gis/", group, u"slide", 0, 500));
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
        EXPECT_FALSE(layer.IsTransiting());
        const auto frame = Draw(layer, 16);
        EXPECT_EQ(At(frame, 10, 10), 0xFF000000u) << "the old colour is not drawn";
    }
}

TEST_F(LayerMediaTest, ASavedProjectLayerComesBackAtItsFrameAndMotion) {
    MakeProject();
    // Runs once per save form, binary first, then text.
    for (bool text : {false, true}) {
        GxTaskLayer layer(nullptr);
        GxString group = u"main";
        // Starts at frame 7; three updates evaluate frames 7, 8 and 9, so frame 10 is saved and
        // the restored layer's first update shows the square at 612.
        ASSERT_TRUE(layer.LoadProject(u"gnc/slide.gnc", u"gnc/gis/", group, u"slide", 7, 0));
        for (int frame = 7; frame < 10; ++frame)
            Draw(layer, 16);
        const std::string bytes =
            layertest::WriteForm(text, [&](GxContentWriterBase& w) { layer.Write(w); });

        GxTaskLayer restored(nullptr);
        auto reader = layertest::ReaderFor(text, bytes);
        ASSERT_TRUE(restored.Read(*reader));
        EXPECT_EQ(restored.GetCurrentContent().m_FrameCount, 10);
        EXPECT_EQ(restored.GetCurrentContent().m_MotionGroupName, u"main");
        EXPECT_TRUE(SquareAt(Draw(restored, 16), 512 + 100, 384)) << (text ? "text" : "binary");
    }
    GxTaskLayer other(nullptr);
    GxString group = u"other";
    // The other group's still motion places the square 100 below the centre, so the group and
    // motion names select different content.
    ASSERT_TRUE(other.LoadProject(u"gnc/slide.gnc", u"gnc/gis/", group, u"still", 0, 0));
    EXPECT_TRUE(SquareAt(Draw(other, 16), 512, 384 + 100));
}

// ---- movies

class LayerMovieTest : public LayerMediaTest {
protected:
    // The manual clock is installed before the movie system starts, so playback time advances only
    // through Step. The clip is 25 fps for 0.4 s, which is 10 frames.
    void SetUp() override {
        LayerMediaTest::SetUp();
        gx::SetClock(&m_Clock);
        gx::MovieInitialize();
        // 0.4 s of a 32 x 24 picture, green on the left half and red on the right.
        std::filesystem::create_directories(m_Folder.Path() / "movies");
        ASSERT_TRUE(
            Shell("ffmpeg -nostdin -y -v error -f lavfi -i "
                  "\"color=c=red:s=32x24:r=25:d=0.4,"
                  "drawbox=x=0:y=0:w=16:h=24:c=lime:t=fill\" -c:v mjpeg -q:v 2 -an \"" +
                  m_Folder.Str() + "/movies/tiny.avi\""));
    }
    // Shuts down in reverse order of SetUp: the movie system, then the clock, then the base
    // fixture.
    void TearDown() override {
        gx::MovieShutdown();
        gx::SetClock(nullptr);
        LayerMediaTest::TearDown();
    }
    // 20 ms of engine time, the reader catches up, the channels and the layer update.
    std::vector<std::uint32_t> Step(GxTaskLayer& layer) {
        // 20'000 clock units match the 20 ms passed to Draw below.
        m_Clock.Advance(20'000);
        // Waiting lets the player's reader catch up to the advanced clock before the update, so
        // each step sees a settled frame; with no player there is nothing to wait for.
        if (GxMoviePlayerFile* player = layer.GetMoviePlayer())
            player->WaitUntilCaughtUp(10'000);
        gx::MovieUpdateAll();
        return Draw(layer, 20);
    }

    GxManualClock m_Clock;
};

TEST_F(LayerMovieTest, AMovieIsStretchedOverTheLayerAndClearsItselfWhenItEnds) {
    GxTaskLayer layer(nullptr);
    layer.SetPos(100, 50, 0);
    layer.SetMovieAutoDisappearTime(0);
    // A 320 x 240 layer with autoplay; a loop argument of 1 is stored as 0. An auto-disappear time
    // of 0 makes the end of the movie clear the layer at once.
    ASSERT_TRUE(layer.LoadMovie(u"movies/tiny.avi", 320, 240, 1, 0.0, 0, true, 0));
    EXPECT_EQ(layer.GetCurrentContent().m_MyChannel, 2u);
    EXPECT_EQ(layer.GetCurrentContent().m_LoopCount, 0);
    EXPECT_EQ(layer.GetWidth(), 320);
    ASSERT_TRUE(layer.IsMoviePlaying());
    auto frame = Step(layer);
    // Only the video's part of the texture shows, over the whole 320 x 240 of the layer.
    EXPECT_GT(Green(At(frame, 100 + 40, 50 + 120)), 200);
    EXPECT_GT(Red(At(frame, 100 + 280, 50 + 120)), 200);
    EXPECT_EQ(At(frame, 100 + 330, 50 + 120), 0xFF000000u);
    EXPECT_EQ(At(frame, 100 + 40, 50 + 250), 0xFF000000u);

    // At most 100 steps (2 s) for a 0.4 s clip; one more step after playback stops is needed for
    // the layer to drop the movie.
    for (int i = 0; i < 100 && layer.IsMoviePlaying(); ++i)
        Step(layer);
    EXPECT_FALSE(layer.IsMoviePlaying());
    frame = Step(layer);
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(At(frame, 100 + 40, 50 + 120), 0xFF000000u);
}

TEST_F(LayerMovieTest, WithoutAutoPlayTheMovieWaitsForPlayMovieAndStays) {
    GxTaskLayer layer(nullptr);
    ASSERT_TRUE(layer.LoadMovie(u"movies/tiny.avi", 64, 48, 1, 0.0, 0, false, 0));
    // Without autoplay, the movie neither plays nor clears until PlayMovie; reaching the end later
    // leaves the content in place.
    EXPECT_FALSE(layer.IsMoviePlaying());
    Step(layer);
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_MOVIE) << "not cleared";
    ASSERT_TRUE(layer.PlayMovie(0));
    EXPECT_TRUE(layer.IsMoviePlaying());
    for (int i = 0; i < 100 && layer.IsMoviePlaying(); ++i)
        Step(layer);
    Step(layer);
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_MOVIE);
}

TEST_F(LayerMovieTest, ASavedMovieLayerPlaysOnFromItsPosition) {
    GxTaskLayer layer(nullptr);
    ASSERT_TRUE(layer.LoadMovie(u"movies/tiny.avi", 64, 48, 1, 0.0, 0, true, 0));
    for (int i = 0; i < 10; ++i)
        Step(layer);
    const double position = layer.GetMoviePosition();
    // Ten 20 ms steps carry the position past 0.1 s.
    EXPECT_GT(position, 0.1);
    const std::string bytes =
        layertest::WriteForm(false, [&](GxContentWriterBase& w) { layer.Write(w); });
    // Clearing the original layer stops its playback, so only the restored layer plays from here
    // on.
    layer.ClearContent(0);
    Step(layer);
    EXPECT_FALSE(layer.IsMoviePlaying());

    GxTaskLayer restored(nullptr);
    auto reader = layertest::ReaderFor(false, bytes);
    ASSERT_TRUE(restored.Read(*reader));
    // The stored time matches exactly, while the player's live position may differ by up to 50 ms.
    EXPECT_NEAR(restored.GetCurrentContent().m_MovieCurrentTime, position, 1e-6);
    ASSERT_TRUE(restored.IsMoviePlaying());
    EXPECT_NEAR(restored.GetMoviePosition(), position, 0.05);
    const auto frame = Step(restored);
    // On the 64 x 48 layer at the origin, x 10 falls in the green left half.
    EXPECT_GT(Green(At(frame, 10, 24)), 200);
}

TEST_F(LayerMovieTest, AMissingMovieFailsButTheSwitchCompletes) {
    GxTaskLayer layer(nullptr);
    gxtest::LogCapture log;
    EXPECT_FALSE(layer.LoadMovie(u"movies/none.avi", 64, 48, 1, 0.0, 0, true, 0));
    // The failed load still switches the content type to MOVIE; the next update completes the
    // switch and leaves NONE.
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_MOVIE);
    EXPECT_FALSE(layer.IsMoviePlaying());
    Step(layer);
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
}

}  // namespace
