#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/gx_string.h"
#include "demo_play.h"
#include "graphics/gx_image.h"
#include "platform/gx_process.h"
#include "support/temp_dir.h"

namespace {

using gxtest::BrightPixels;
using gxtest::Pixel;
using gxtest::ReadPicture;
using gxtest::SameColour;
using gxtest::Tinted;

// The story's first scene played headless from its label by scripted clicks. The street comes
// in with a fade, Ren's stand is placed on the left (x 0, 480 x 720), his lines carry his name
// in the name window at (36, 514) and narration none; the message window stands at (12, 560)
// and writes in its client rectangle from (52, 596), its buttons in a row at y 720.
TEST(DemoGame, TheFirstSceneShowsBackgroundStandNameAndMessage) {
    const char* bin = std::getenv("GX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::filesystem::path built = std::filesystem::path(bin).parent_path() / "demo-game";
    ASSERT_TRUE(std::filesystem::exists(built / "system.gxp"));
    gxtest::TempDir game, runtime, home;
    std::filesystem::copy(built, game.Path(), std::filesystem::copy_options::recursive);
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    setenv("HOME", home.Str().c_str(), 1);

    const std::string at = game.Str() + "/";
    std::string input = "1500 shot " + at + "street.png\n";
    // Each click shows a line at once or goes on to the next one.
    for (int ms : {2000, 3500, 5000, 7000, 8000, 10000, 11000, 13000, 14000})
        input += std::to_string(ms) + " click 512 400\n";
    input += "15500 shot " + at + "speaking.png\n";
    for (int ms : {16000, 17000, 18000, 19000, 20000, 21000, 22000})
        input += std::to_string(ms) + " click 512 400\n";
    input += "23000 shot " + at + "narration.png\n23500 quit\n";
    game.Write("input.txt", input);

    const std::string command = "exec \"$0\" --headless --virtual-clock --label HARBOUR --game \"" +
                                game.Str() + "\" --input \"" + at + "input.txt\" 2>\"" + at +
                                "stderr.txt\"";
    gx::GxProcessId process = 0;
    ASSERT_TRUE(gx::StartProcess(
        {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/gxadv")},
        process));
    EXPECT_EQ(gx::WaitProcess(process), 0) << game.Read("stderr.txt");
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "Lanternfall_SAVE" / "error.log"))
        << "error.log was written";

    const GxImage street = ReadPicture(game.Path() / "street.png");
    const GxImage speaking = ReadPicture(game.Path() / "speaking.png");
    const GxImage narration = ReadPicture(game.Path() / "narration.png");
    for (const GxImage* shot : {&street, &speaking, &narration}) {
        ASSERT_EQ(shot->width, 1024);
        ASSERT_EQ(shot->height, 768);
    }
    // The street is drawn, and nothing stands on it yet: no window, no stand.
    EXPECT_NE(Pixel(street, 850, 100), 0xFF000000u) << "the background";
    EXPECT_EQ(BrightPixels(street, 52, 596, 600, 640), 0) << "no message yet";

    EXPECT_NE(Pixel(speaking, 240, 300), Pixel(street, 240, 300)) << "Ren's stand";
    EXPECT_EQ(Pixel(speaking, 850, 100), Pixel(street, 850, 100)) << "the street beside him";
    EXPECT_NE(Pixel(speaking, 45, 540), Pixel(street, 45, 540)) << "the name window";
    EXPECT_GT(BrightPixels(speaking, 120, 525, 200, 555), 0) << "his name in it";
    EXPECT_NE(Pixel(speaking, 800, 700), Pixel(street, 800, 700)) << "the message window";
    EXPECT_GT(BrightPixels(speaking, 52, 596, 600, 640), 0) << "the line in the window";
    EXPECT_GT(BrightPixels(speaking, 440, 722, 1000, 748), 0) << "the window's buttons";

    EXPECT_EQ(Pixel(narration, 45, 540), Pixel(street, 45, 540)) << "no name for narration";
    EXPECT_EQ(Pixel(narration, 800, 700), Pixel(speaking, 800, 700)) << "the same window";
    EXPECT_NE(Pixel(narration, 240, 300), Pixel(street, 240, 300)) << "Ren still stands";
}

// The café scene, reached by clicking through the street: once its fade-in is over, both stands
// are drawn opaque, so their pixels are the stand pictures' own (Mio's tinted by her colour), not
// mixed with the café's window behind them; so too under the choices that close the scene.
TEST(DemoGame, TheCafeShowsBothStandsOpaque) {
    const char* bin = std::getenv("GX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::filesystem::path build = std::filesystem::path(bin).parent_path();
    const std::filesystem::path built = build / "demo-game";
    ASSERT_TRUE(std::filesystem::exists(built / "system.gxp"));
    const GxImage ren = ReadPicture(build / "demo-art/cg/stand/ren_normal.png");
    const GxImage mio = ReadPicture(build / "demo-art/cg/stand/mio_smile.png");
    ASSERT_EQ(ren.height, 720);
    ASSERT_EQ(mio.height, 720);
    gxtest::TempDir game, runtime, home;
    std::filesystem::copy(built, game.Path(), std::filesystem::copy_options::recursive);
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    setenv("HOME", home.Str().c_str(), 1);

    const std::string at = game.Str() + "/";
    std::string input;
    // The input is read in time order: each shot follows the click it comes after.
    for (int ms = 1000; ms <= 49000; ms += 1000) {
        input += std::to_string(ms) + " click 512 400\n";
        if (ms == 40000)
            input += "40900 shot " + at + "cafe.png\n";
    }
    input += "49900 shot " + at + "choice.png\n50500 quit\n";
    game.Write("input.txt", input);
    const std::string command = "exec \"$0\" --headless --virtual-clock --label HARBOUR --game \"" +
                                game.Str() + "\" --input \"" + at + "input.txt\" 2>\"" + at +
                                "stderr.txt\"";
    gx::GxProcessId process = 0;
    ASSERT_TRUE(gx::StartProcess(
        {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/gxadv")},
        process));
    EXPECT_EQ(gx::WaitProcess(process), 0) << game.Read("stderr.txt");

    // Ren stands on the left (x 0), Mio on the right (x 1024 - 480); both on the bottom line.
    constexpr int kStandTop = 768 - 720, kMioLeft = 1024 - 480;
    constexpr std::uint32_t kMioTint = 0xFFE8D0;
    const struct {
        const char* what;
        const GxImage* picture;
        int left, x, y;
        std::uint32_t tint;
    } points[] = {{"Ren's scarf", &ren, 0, 300, 450, 0xFFFFFF},
                  {"Ren's coat", &ren, 0, 380, 480, 0xFFFFFF},
                  {"Mio's kimono", &mio, kMioLeft, 700, 450, kMioTint},
                  {"Mio's sleeve", &mio, kMioLeft, 900, 480, kMioTint}};
    for (const char* name : {"cafe.png", "choice.png"}) {
        const GxImage shot = ReadPicture(game.Path() / name);
        ASSERT_EQ(shot.width, 1024) << name;
        for (const auto& point : points) {
            const std::uint32_t picture =
                Pixel(*point.picture, point.x - point.left, point.y - kStandTop);
            ASSERT_EQ(picture >> 24, 0xFFu) << point.what << " is opaque in its picture";
            EXPECT_TRUE(SameColour(Pixel(shot, point.x, point.y), Tinted(picture, point.tint), 2))
                << name << ": " << point.what << std::hex << " drawn 0x"
                << Pixel(shot, point.x, point.y) << ", picture 0x" << Tinted(picture, point.tint);
        }
    }
}

}  // namespace
