/*
 * Runs the gxview command-line tool as a separate process and checks what it writes: 1024 × 768
 * PNG frames decoded with the engine's own decoder, its help text, and its messages on standard
 * error. Arguments pass through the shell, so quotes and redirections such as 2>/dev/null work. A
 * non-zero exit status marks failure. Pictures are written beforehand with the engine's PNG
 * encoder into a temporary directory. Position and alpha options come before the item they apply
 * to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/gx_image.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), {});
}

// The binary is looked up in GX_BIN_DIR, or in the working directory when that is unset.
// std::system returns the shell's status, so 0 means success.
int RunGxView(const std::string& arguments) {
    const char* bin = std::getenv("GX_BIN_DIR");
    const std::string command = std::string(bin ? bin : ".") + "/gxview " + arguments;
    return std::system(command.c_str());
}

// A decode failure is reported with the decoder's error text, and the image comes back as the
// decoder left it. Callers then stop on their size assertions.
GxImage ReadPng(const std::filesystem::path& path) {
    const auto bytes = ReadAll(path);
    GxImage image;
    std::string error;
    EXPECT_TRUE(gx::DecodePngImage(bytes.data(), bytes.size(), image, error)) << error;
    return image;
}

TEST(GxView, DrawsPicturesAtTheirPositionsWithBlendAndAlpha) {
    gxtest::TempDir dir;
    // A 2 × 2 picture of opaque red, written with the engine's own encoder.
    const std::uint32_t red[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    const std::u16string picture = dir.U16() + u"/red.png";
    ASSERT_TRUE(gx::SaveImageAsPng(picture, 2, 2, reinterpret_cast<const std::uint8_t*>(red)));
    const std::string out = dir.Str() + "/frame.png";
    ASSERT_EQ(RunGxView("--bg 0xFF0000FF --at 10,20 " + dir.Str() +
                        "/red.png --alpha 128 --at 30,40 " + dir.Str() + "/red.png --out " + out),
              0);
    const GxImage frame = ReadPng(out);
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    const auto at = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * 1024 + x]; };
    EXPECT_EQ(at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(at(10, 20), 0xFFFF0000u);
    EXPECT_EQ(at(11, 21), 0xFFFF0000u);
    // The 2 × 2 picture placed at 10,20 covers x 10–11 and y 20–21, so 12,21 is already
    // background.
    EXPECT_EQ(at(12, 21), 0xFF0000FFu);
    // Red at alpha 128 over opaque blue gives red 255 × 128/255 = 128 and blue 255 × 127/255 =
    // 127, each within 1.
    const std::uint32_t half = at(30, 40);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 1);
}

TEST(GxView, RendersJapaneseTextAndReportsBadInput) {
    gxtest::TempDir dir;
    const std::string out = dir.Str() + "/text.png";
    ASSERT_EQ(RunGxView("--at 0,0 --text 'あいA' --size 32 --color 0xFFFFFFFF --out " + out), 0);
    const GxImage frame = ReadPng(out);
    // Counts the pixels in the top 32 rows of a column band whose lowest byte exceeds 128, that
    // is, pixels inked by the white text.
    const auto inked = [&](int left, int width) {
        int count = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = left; x < left + width; ++x) {
                count += (frame.pixels[static_cast<size_t>(y) * 1024 + x] & 0xFF) > 128;
            }
        }
        return count;
    };
    EXPECT_GT(inked(0, 32), 30);   // あ: full width, 32 pixels
    EXPECT_GT(inked(32, 32), 30);  // い
    EXPECT_GT(inked(64, 16), 10);  // A: half width, 16 pixels
    // Nothing may be drawn past the three glyphs, which end at 32 + 32 + 16 = 80 pixels.
    EXPECT_EQ(inked(80, 100), 0);

    // A .png file holding text must make the tool fail, and so must --blend with nothing after it.
    std::ofstream(dir.Path() / "broken.png") << "not a picture";
    EXPECT_NE(RunGxView(dir.Str() + "/broken.png --out " + dir.Str() + "/b.png 2>/dev/null"), 0);
    EXPECT_NE(RunGxView("--blend --out x.png 2>/dev/null"), 0);
}

std::string ReadText(const std::filesystem::path& path) {
    const auto bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(GxView, HelpGoesToStandardOutputAndSucceeds) {
    gxtest::TempDir dir;
    for (const char* option : {"--help", "-h"}) {
        const auto out = dir.Path() / "out.txt", err = dir.Path() / "err.txt";
        EXPECT_EQ(RunGxView(std::string(option) + " >" + out.string() + " 2>" + err.string()), 0)
            << option;
        // rfind with position 0 can only match at the start, so the help must begin with the usage
        // line.
        EXPECT_EQ(ReadText(out).rfind("usage: gxview", 0), 0u) << option;
        EXPECT_NE(ReadText(out).find("--format"), std::string::npos) << option;
        EXPECT_EQ(ReadText(err), "") << option;
    }
}

TEST(GxView, PositionAfterATextMovesTheNextTextOnly) {
    gxtest::TempDir dir;
    const std::uint32_t red[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    ASSERT_TRUE(gx::SaveImageAsPng(dir.U16() + u"/red.png", 2, 2,
                                   reinterpret_cast<const std::uint8_t*>(red)));
    const std::string out = dir.Str() + "/frame.png";
    // First text at 0,0; the --at after it puts the second text at 0,100; the picture keeps
    // the position given before the texts.
    ASSERT_EQ(RunGxView("--at 0,0 --text '■' --size 32 --at 0,100 --text '■' --size 32 " +
                        dir.Str() + "/red.png --out " + out),
              0);
    const GxImage frame = ReadPng(out);
    // Columns start at 2 to skip the 2 × 2 red picture at the origin. That leaves 30 × 32 = 960
    // pixels per square, of which more than 200 must be inked.
    const auto inked = [&](int top) {
        int count = 0;
        for (int y = top; y < top + 32; ++y) {
            for (int x = 2; x < 32; ++x)
                count += (frame.pixels[static_cast<size_t>(y) * 1024 + x] & 0xFF) > 128;
        }
        return count;
    };
    EXPECT_GT(inked(0), 200);
    EXPECT_GT(inked(100), 200);
    // The picture stays at 0,0, the position given before the texts, and shows over the first
    // square.
    EXPECT_EQ(frame.pixels[0], 0xFFFF0000u);
}

TEST(GxView, SixteenBitFormatsTheDeviceHoldsAreAccepted) {
    gxtest::TempDir dir;
    // Half-transparent green: formats without alpha draw it opaque.
    const std::uint32_t green[4] = {0x8000FF00u, 0x8000FF00u, 0x8000FF00u, 0x8000FF00u};
    ASSERT_TRUE(gx::SaveImageAsPng(dir.U16() + u"/green.png", 2, 2,
                                   reinterpret_cast<const std::uint8_t*>(green)));
    const struct {
        const char* format;
        std::uint32_t expected;
    } cases[] = {{"X1R5G5B5", 0xFF00FF00u}, {"D3DFMT_R5G6B5", 0xFF00FF00u}};
    for (const auto& c : cases) {
        const std::string out = dir.Str() + "/frame.png";
        ASSERT_EQ(RunGxView("--format " + std::string(c.format) + " " + dir.Str() +
                            "/green.png --out " + out),
                  0)
            << c.format;
        EXPECT_EQ(ReadPng(out).pixels[0], c.expected) << c.format;
    }
    // A block-compressed format is refused with a non-zero status.
    EXPECT_NE(RunGxView("--format DXT1 " + dir.Str() + "/green.png --out x.png 2>/dev/null"), 0);
}

TEST(GxView, EveryMessageEndsItsLine) {
    gxtest::TempDir dir;
    // A name so long that the engine's message about it is cut before its line break.
    const std::string longName = dir.Str() + "/" + std::string(1100, 'n') + ".png";
    // Four failures: a missing option value, an unknown option, an overlong file name and a
    // missing file.
    const std::string cases[] = {
        "--blend",
        "--nonsense --out x.png",
        longName + " --out " + dir.Str() + "/x.png",
        dir.Str() + "/missing.png --out " + dir.Str() + "/x.png",
    };
    for (const std::string& arguments : cases) {
        const auto err = dir.Path() / "err.txt";
        EXPECT_NE(RunGxView(arguments + " 2>" + err.string()), 0) << arguments;
        const std::string text = ReadText(err);
        // Each failure must write something to standard error, and the output must end with a line
        // break.
        ASSERT_FALSE(text.empty()) << arguments;
        EXPECT_EQ(text.back(), '\n') << arguments;
        // The tool's own message starts a line of its own after any engine message.
        const size_t own = text.find("gxview: ");
        ASSERT_NE(own, std::string::npos) << arguments;
        EXPECT_TRUE(own == 0 || text[own - 1] == '\n') << arguments;
    }
}

}  // namespace
