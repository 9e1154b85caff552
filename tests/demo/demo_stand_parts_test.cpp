// The first scene's props, played headless and checked by pixels: the street lantern (frames of
// the image set gnc/gis/lantern.gis on the prop layer "lantern" at (488, 0)) and Mio's hand
// lantern (a sub-layer over her stand at offset (330, 400)); then a quick save taken while both
// show, loaded again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_play.h"
#include "graphics/gx_image.h"

namespace {

using gxtest::Pixel;
using gxtest::ReadPicture;
using gxtest::SameColour;
using gxtest::Tinted;

// Clicks every second from 1 s on, each finishing a line or going on to the next: the last one
// brings Mio in with her hand lantern while the street lantern lights (both in 800 ms); by the
// click at kUnlitAfter the street lantern has come in unlit and Ren speaks.
constexpr int kLastClick = 21000;
constexpr int kUnlitAfter = 12000;

std::filesystem::path DemoArt() {
    const char* bin = std::getenv("GX_BIN_DIR");
    return bin ? std::filesystem::path(bin).parent_path() / "demo-art" : std::filesystem::path();
}

// Where a picture (or a part of it) is drawn on the screen, and how.
struct Placement {
    const GxImage* picture;
    int sourceLeft, sourceTop, width, height;  // the part of the picture drawn
    int screenLeft, screenTop;                 // where its top-left corner lands
    int screenBottom;                          // rows from here down are covered (the window)
    std::uint32_t tint;
    int tolerance;
};

// Opaque pixels of the part that the shot does not show as placed; the count of opaque pixels
// compared goes to `compared`.
int Misplaced(const GxImage& shot, const Placement& p, int& compared) {
    int wrong = 0;
    compared = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t source = Pixel(*p.picture, p.sourceLeft + x, p.sourceTop + y);
            if (source >> 24 != 0xFF || p.screenTop + y >= p.screenBottom)
                continue;
            ++compared;
            if (!SameColour(Pixel(shot, p.screenLeft + x, p.screenTop + y), Tinted(source, p.tint),
                            p.tolerance))
                ++wrong;
        }
    }
    return wrong;
}

// Scene 1 up to Mio's first words, clicked through line by line: the street lantern comes in
// unlit with the second line; Mio steps in with her hand lantern and the street lantern lights.
TEST(DemoGame, TheStreetLanternAndMiosHandLanternShowWhereTheScriptPutsThem) {
    const GxImage street = ReadPicture(DemoArt() / "cg/fx/lantern@2x1.png");
    const GxImage hand = ReadPicture(DemoArt() / "cg/stand/mio_lantern.png");
    ASSERT_EQ(street.width, 2 * 96);
    ASSERT_EQ(hand.width, 80);

    gxtest::DemoPlay game;
    std::string input;
    for (int ms = 1000; ms <= kLastClick; ms += 1000) {
        input += std::to_string(ms) + " click 512 400\n";
        if (ms == kUnlitAfter)
            input += std::to_string(ms + 900) + " shot unlit.png\n";
    }
    input += std::to_string(kLastClick + 1500) + " shot lit.png\n";
    // The window's quick-save button, then the end.
    input += std::to_string(kLastClick + 1600) + " click 220 732\n";
    input += std::to_string(kLastClick + 2500) + " quit\n";
    ASSERT_TRUE(game.Play("--label HARBOUR", input)) << game.Stderr();
    EXPECT_EQ(game.ErrorLog(), "");

    constexpr int kMioLeft = 1024 - 480, kMioTop = 768 - 720, kWindowTop = 560;
    constexpr std::uint32_t kMioTint = 0xFFE8D0, kWhite = 0xFFFFFF;
    const Placement unlitLantern{&street, 0, 0, 96, 176, 488, 0, 768, kWhite, 0};
    const Placement litLantern{&street, 96, 0, 96, 176, 488, 0, 768, kWhite, 0};
    const Placement handLantern{&hand,         0,          0,        80, 120, kMioLeft + 330,
                                kMioTop + 400, kWindowTop, kMioTint, 2};

    const GxImage unlit = game.Shot("unlit.png");
    const GxImage lit = game.Shot("lit.png");
    ASSERT_EQ(unlit.width, 1024);
    ASSERT_EQ(lit.width, 1024);
    int compared = 0;
    EXPECT_EQ(Misplaced(unlit, unlitLantern, compared), 0) << "the unlit lantern, frame 0";
    EXPECT_GT(compared, 2000);
    const int notYet = Misplaced(unlit, handLantern, compared);
    EXPECT_GT(notYet, compared / 2) << "no Mio yet";

    // The quick save taken while both show brings both back.
    ASSERT_TRUE(game.Play("--load quick", "1500 shot loaded.png\n2000 quit\n")) << game.Stderr();
    const GxImage loaded = game.Shot("loaded.png");
    ASSERT_EQ(loaded.width, 1024);
    for (const GxImage* shot : {&lit, &loaded}) {
        SCOPED_TRACE(shot == &lit ? "played" : "loaded");
        EXPECT_EQ(Misplaced(*shot, litLantern, compared), 0) << "the lit lantern, frame 1";
        EXPECT_GT(compared, 2000);
        EXPECT_EQ(Misplaced(*shot, handLantern, compared), 0) << "the hand lantern over Mio";
        EXPECT_GT(compared, 1000);
    }
}

}  // namespace
