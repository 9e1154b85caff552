/*
 * Runs the gisbuild command-line tool as a child process, checks its exit status and merged
 * output, and loads what it writes through the crammed image set factory and pool to draw every
 * frame under GL. Each test gets a temporary folder that holds sources/ with two PNG pictures and
 * game/ as the current directory, so relative set paths name files under game/. Failing runs must
 * exit nonzero, name the picture at fault and leave no output set behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/gl_fixture.h"
#include "image_set_test_support.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_set_pool.h"
#include "nc/gx_nc_pattern_draw.h"
#include "pattern_draw_support.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

// status stays -1 when the pipe cannot be opened or the tool does not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// The tool is looked up in GX_BIN_DIR, or else in bin relative to the current directory, and 2>&1
// merges stderr into the pipe. Output is read in 4096-byte chunks until fread returns 0, and the
// wait status from pclose is reduced to the exit code.
ToolRun Gisbuild(const std::string& arguments) {
    const char* bin = std::getenv("GX_BIN_DIR");
    const std::string command = std::string(bin ? bin : "bin") + "/gisbuild " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        run.out.append(chunk, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Four 48 × 40 frames keeping different rectangles (one none at all).
GxImage WalkPicture() {
    // The 192-wide picture holds four 48-wide frames side by side. Frame f's pixel x,y lands at
    // y*192 + f*48 + x, so frame 2's pixel 1,0 goes to index 97.
    GxImage picture = nctest::MakeFramedPicture(192, 40, 0, 0, 0, 0, 0);
    const int kept[4][4] = {{4, 6, 30, 20}, {0, 0, 48, 40}, {0, 0, 0, 0}, {47, 39, 1, 1}};
    for (int f = 0; f < 4; ++f) {
        const GxImage frame = nctest::MakeFramedPicture(48, 40, kept[f][0], kept[f][1], kept[f][2],
                                                        kept[f][3], 5 * f + 3);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 48; ++x)
                picture.pixels[static_cast<size_t>(y) * 192 + f * 48 + x] =
                    frame.pixels[y * 48 + x];
        }
    }
    return picture;
}

// Pictures in `sources/`, the game folder in `game/` (the current directory).
class GisbuildTest : public gxtest::GLTest {
protected:
    // MakeFolders runs while m_InGame is being built, so it relies on m_Dir, m_Game and m_Walk
    // being declared, and therefore constructed, before m_InGame.
    GisbuildTest() : m_Game(m_Dir.Path() / "game"), m_InGame(MakeFolders()) {}
    ~GisbuildTest() override {
        // The pool hands its references back before ReleaseAll deletes whatever sets the factory
        // still holds.
        m_Pool.Clear();
        m_Factory.ReleaseAll();
    }

    // The @4x1 in the file name asks for a 4x1 frame grid. Returning m_Game makes the game folder
    // current for the test's lifetime.
    std::filesystem::path MakeFolders() {
        std::filesystem::create_directories(m_Dir.Path() / "sources/icons");
        std::filesystem::create_directories(m_Game / "uigis");
        EXPECT_TRUE(nctest::WritePng(Sources() + "/walk@4x1.png", m_Walk));
        EXPECT_TRUE(nctest::WritePng(Sources() + "/icons/ok.png",
                                     nctest::MakeFramedPicture(20, 20, 2, 2, 16, 16, 77)));
        return m_Game;
    }
    std::string Sources() const { return m_Dir.Str() + "/sources"; }
    std::string Out(const std::string& name) const { return (m_Game / "uigis" / name).string(); }

    // Every frame of walk.png in the pool's set draws its source pixels exactly.
    void ExpectEveryFrameDraws(const std::u16string& setPath) {
        // setPath is relative to the game folder, which is the current directory.
        ASSERT_TRUE(m_Pool.Add(setPath));
        const GxNcOriginImage* walk = m_Pool.Find(setPath)->FindOriginImage(u"walk.png");
        ASSERT_NE(walk, nullptr);
        ASSERT_EQ(walk->GetPatternCount(), 4);
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(f);
            GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
            GxMatrix at;
            // m[12] and m[13] hold the translation, so frame f is drawn at 200+50f, 100+3f; frame
            // 3, for example, lands at 350,109. Clearing to opaque black first keeps the previous
            // frame out of the check.
            at.m[12] = 200.0f + 50 * f;
            at.m[13] = 100.0f + 3 * f;
            gx::DrawPatternFrame(at, walk, f, 1.0f, GxFColor{}, GxFColor{0, 0, 0, 0}, 2);
            EXPECT_TRUE(nctest::FrameDrawnAt(Frame(), m_Walk, *walk->GetPattern(f), 200 + 50 * f,
                                             100 + 3 * f));
        }
        const GxNcOriginImage* ok = m_Pool.Find(setPath)->FindOriginImage(u"icons/ok.png");
        ASSERT_NE(ok, nullptr);
        // ok.png keeps a rectangle that starts 2 pixels in, so its trim offset is 2.
        EXPECT_EQ(ok->GetPattern(0)->m_CrammedOffsetLeft, 2);
    }

    gxtest::TempDir m_Dir;
    std::filesystem::path m_Game;
    GxImage m_Walk = WalkPicture();
    gxtest::ScopedCurrentDir m_InGame;
    GxNcCrammedImageSetFactory m_Factory;
    GxNcImageSetPool m_Pool{m_Factory};
};

TEST_F(GisbuildTest, BuiltSetLoadsThroughThePoolAndDrawsEveryFrame) {
    // The output folder is made when missing.
    const ToolRun run = Gisbuild((m_Game / "made/ui_walk.gis").string() + " " + Sources());
    ASSERT_EQ(run.status, 0) << run.out;
    // The texture is written beside the set, named with the set's base name plus _0.png.
    EXPECT_TRUE(std::filesystem::exists(m_Game / "made/ui_walk_0.png"));
    ExpectEveryFrameDraws(u"made/ui_walk.gis");
}

TEST_F(GisbuildTest, TextFormLoadsAndDrawsTheSame) {
    // --text writes the readable form, whose first line is the TGIMGSET header; rfind at position
    // 0 works as a prefix test. A 64-side limit still fits the 48x40 frames.
    ASSERT_EQ(Gisbuild(Out("ui_text.gis") + " --text --max-texture 64 " + Sources()).status, 0);
    EXPECT_EQ(m_Dir.Read("game/uigis/ui_text.gis").rfind("TGIMGSET\t100\n", 0), 0u);
    ExpectEveryFrameDraws(u"uigis/ui_text.gis");
}

TEST_F(GisbuildTest, SameInputGivesTheSameBytes) {
    std::filesystem::create_directories(m_Game / "again");
    // Each form is built twice into different folders under the same file name, and the set and
    // its first texture must match byte for byte.
    for (const char* form : {"", " --text", " --economy"}) {
        SCOPED_TRACE(form);
        ASSERT_EQ(Gisbuild(Out("ui_same.gis") + form + " " + Sources()).status, 0);
        const std::string again = (m_Game / "again/ui_same.gis").string();
        ASSERT_EQ(Gisbuild(again + form + " " + Sources()).status, 0);
        EXPECT_EQ(m_Dir.Read("game/uigis/ui_same.gis"), m_Dir.Read("game/again/ui_same.gis"));
        EXPECT_EQ(m_Dir.Read("game/uigis/ui_same_0.png"), m_Dir.Read("game/again/ui_same_0.png"));
    }
}

TEST_F(GisbuildTest, ListPrintsEveryFrameRectangle) {
    // The listing is taken from an --economy build, so its header reports economy on. Frame 2
    // keeps nothing and is listed by its centre, which is half of 48x40. Frame 3 keeps only its
    // last pixel, at +47,+39.
    ASSERT_EQ(Gisbuild(Out("ui_list.gis") + " --economy " + Sources()).status, 0);
    const ToolRun run = Gisbuild("--list " + Out("ui_list.gis"));
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* line :
         {"economy on, 1 textures, 2 pictures\n", "picture walk.png 192x40, 4 frames\n",
          "  frame 0: 0,0 48x40 kept +4,+6 30x20 in texture 0 at ",
          "  frame 2: 96,0 48x40 empty centre 24,20\n", "  frame 3: 144,0 48x40 kept +47,+39 1x1",
          "picture icons/ok.png 20x20, 1 frames\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
    }
}

// The cases are: a text file named .png, a 10-wide picture that cannot split into 3 columns, a
// missing file, a texture limit that is not a power of two, a limit too small for a 48x40 frame, a
// listing of a non-set, and no arguments at all. Every run targets x.gis, and none may create it.
TEST_F(GisbuildTest, ErrorsNameThePictureAndFailTheRun) {
    std::filesystem::create_directories(m_Dir.Path() / "bad");
    m_Dir.Write("bad/notpng.png", "this is text");
    EXPECT_TRUE(nctest::WritePng(m_Dir.Str() + "/bad/odd@3x1.png",
                                 nctest::MakeFramedPicture(10, 4, 0, 0, 10, 4, 1)));
    const struct {
        std::string arguments;
        const char* expected;
    } cases[] = {
        {Out("x.gis") + " " + m_Dir.Str() + "/bad/notpng.png", "notpng.png: not a PNG picture"},
        {Out("x.gis") + " " + m_Dir.Str() + "/bad/odd@3x1.png",
         "odd@3x1.png: 10x4 does not split into 3x1 equal frames"},
        {Out("x.gis") + " " + m_Dir.Str() + "/missing.png", "missing.png: no such picture"},
        {Out("x.gis") + " --max-texture 100 " + Sources(), "--max-texture"},
        {Out("x.gis") + " --max-texture 32 " + Sources(), "walk@4x1.png: a frame keeps 48x40"},
        {"--list " + m_Dir.Str() + "/bad/notpng.png", "notpng.png: not a readable image set"},
        {"", "usage: gisbuild"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = Gisbuild(c.arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(Out("x.gis")));

    // --help is the one usage run that succeeds, and its output starts with the usage line.
    const ToolRun help = Gisbuild("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: gisbuild OUT.gis", 0), 0u);
}

}  // namespace
