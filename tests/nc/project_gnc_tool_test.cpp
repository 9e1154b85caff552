/*
 * Runs the gnc command-line tool end to end inside a temporary folder. The fixture packs a small
 * image set the way gisbuild does and writes its textures and parts.gis there. Tests then write a
 * text description, call gnc build, render or dump through the shell, and read back the files and
 * exit codes. The checks cover identical renders from binary and text project files, the dump
 * listing, and the line-numbered errors and exit statuses for bad input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/gx_content_file.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_image_packer.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), {});
}

GxImage ReadPng(const std::filesystem::path& path) {
    const auto bytes = ReadAll(path);
    GxImage image;
    std::string error;
    // Uses EXPECT rather than ASSERT, so a failed decode still returns the default image and the
    // caller's size checks report it.
    EXPECT_TRUE(gx::DecodePngImage(bytes.data(), bytes.size(), image, error)) << path << error;
    return image;
}

class GncTool : public testing::Test {
protected:
    int Run(const std::string& arguments, const std::string& output = "/dev/null") {
        const char* bin = std::getenv("GX_BIN_DIR");
        // The cd makes relative file names in the arguments resolve in the temporary folder. The
        // tool is taken from GX_BIN_DIR, or from the current folder when that is unset, and both
        // of its output streams go to the output file.
        const std::string command = "cd " + m_Dir.Str() + " && " + std::string(bin ? bin : ".") +
                                    "/gnc " + arguments + " > " + output + " 2>&1";
        // WEXITSTATUS pulls the tool's own exit code out of the POSIX status that std::system
        // returns.
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Read(const std::string& name) {
        const auto bytes = ReadAll(m_Dir.Path() / name);
        return std::string(bytes.begin(), bytes.end());
    }
    // "parts.gis" with a 12 × 6 picture "bar.png" whose columns differ and a
    // 4 × 4 "dot.png", packed as gisbuild packs them.
    void SaveImageSet() {
        std::vector<GxNcPackPicture> pictures(2);
        pictures[0].name = u"bar.png";
        pictures[0].image.width = 12;
        pictures[0].image.height = 6;
        // Each bar pixel is opaque, with red 20 x and green 40 y, so every column and row differs
        // and a shifted or flipped draw shows up.
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 12; ++x)
                pictures[0].image.pixels.push_back(0xFF000000u | (x * 20u) << 16 | (y * 40u) << 8 |
                                                   0x30u);
        }
        pictures[1].name = u"dot.png";
        pictures[1].image.width = pictures[1].image.height = 4;
        // The dot is green with alpha 0x80, so it is half transparent.
        pictures[1].image.pixels.assign(16, 0x8000FF00u);
        GxNcPackOptions options;
        options.textureBaseName = u"parts";
        GxNcCrammedImageSet set;
        std::vector<GxImage> textures;
        std::string error;
        ASSERT_TRUE(gx::PackImageSet(pictures, options, set, textures, error)) << error;
        const std::u16string folder = m_Dir.U16() + u"/";
        for (size_t i = 0; i < textures.size(); ++i) {
            // Textures are saved next to parts.gis under the file names the packed set records, so
            // the set finds them in that folder.
            ASSERT_TRUE(gx::SaveImageAsPng(
                folder + set.GetCrammedImages()[i].m_FileName, textures[i].width,
                textures[i].height,
                reinterpret_cast<const std::uint8_t*>(textures[i].pixels.data())));
        }
        ASSERT_TRUE(gx::SaveContentFile(
            folder + u"parts.gis", gx::ContentForm::Binary,
            [&](GxContentWriterBase& w) { return set.Write(w, gx::ContentForm::Binary); }));
    }
    gxtest::TempDir m_Dir;
};

// One command per line, with keys given as a time followed by values. Optional mode= and p= set
// the interpolation, and parent= nests a layer under one defined above it.
constexpr char kDescription[] = R"(# a bar that swings about its centre, a dot riding on it
project swing
imageset parts.gis
group main
motion swing 40
  layer bar blend=2
    picture 0 parts.gis bar.png
    position 0 50 40
    position 20 90 40 mode=2 p=-0.5
    position 40 50 40 mode=3 p=1
    center 0 6 3
    rotate 0 0 0 0
    rotate 40 0 0 180 mode=4 p=0.5
    scale 0 2 2
  layer dot parent=bar blend=3
    picture 0 parts.gis dot.png
    position 0 10 -4
    alpha 0 1
    alpha 40 0.25
    color 0 0xFFFFFFFF 0xFFFF0000 0xFF00FF00 0xFF0000FF 0xFF808080
  sound 12 se_swing
  event 2 20 9 param="the middle"
)";

TEST_F(GncTool, BothFormsRenderTheSameFramesPixelForPixel) {
    SaveImageSet();
    m_Dir.Write("swing.txt", kDescription);
    ASSERT_EQ(Run("build swing.txt swing.gnc"), 0);
    ASSERT_EQ(Run("build swing.txt swing_text.gnc --text"), 0);
    // rfind with start 0 can only match at position 0, so these lines check that each file begins
    // with its form's header.
    EXPECT_EQ(Read("swing.gnc").rfind("BNCPROJ", 0), 0u);
    EXPECT_EQ(Read("swing_text.gnc").rfind("TNCPROJ\t100\n", 0), 0u);
    // Frames 0..40 are inclusive, which gives 41 PNGs in each output folder.
    ASSERT_EQ(Run("render swing.gnc main swing --frames 0..40 --out binary --size 160x96"), 0);
    ASSERT_EQ(Run("render swing_text.gnc main swing --frames 0..40 --out text --size 160x96"), 0);
    int drawnFrames = 0;
    for (int frame = 0; frame <= 40; ++frame) {
        char name[32];
        std::snprintf(name, sizeof(name), "frame_%04d.png", frame);
        const GxImage binary = ReadPng(m_Dir.Path() / "binary" / name);
        const GxImage text = ReadPng(m_Dir.Path() / "text" / name);
        ASSERT_EQ(binary.width, 160);
        ASSERT_EQ(binary.height, 96);
        EXPECT_EQ(binary.pixels, text.pixels) << name;
        for (std::uint32_t pixel : binary.pixels) {
            // The alpha byte is masked off, so a frame counts as drawn only if some pixel has a
            // colour other than black; all 41 frames must.
            if ((pixel & 0x00FFFFFFu) != 0) {
                ++drawnFrames;
                break;
            }
        }
    }
    EXPECT_EQ(drawnFrames, 41);
}

TEST_F(GncTool, DumpPrintsGroupsMotionsLayersKeysAndTheTree) {
    m_Dir.Write("swing.txt", kDescription);
    ASSERT_EQ(Run("build swing.txt swing.gnc --text"), 0);
    ASSERT_EQ(Run("dump swing.gnc", "dump.txt"), 0);
    const std::string dump = Read("dump.txt");
    // Layer 1 is dot, the second layer, and the position key prints as four components padded with
    // zeros. The event gets after=0 by default, and the tree nests dot under bar because of
    // parent=bar.
    for (const char* part :
         {"group \"main\"", "motion \"swing\" frames=40", "layer 1 \"dot\"", "blend=3",
          "position 20 (90, 40, 0, 0) mode=2 p=-0.5", "sound 12 \"se_swing\"",
          "event 2 20 id=9 after=0 param=\"the middle\"",
          "    tree\n      \"bar\" index=0\n        \"dot\" index=1\n"}) {
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
    }
}

struct BadDescription {
    const char* text;
    const char* message;
};

TEST_F(GncTool, ABadDescriptionNamesItsLineAndWritesNothing) {
    // Each message starts with the line number where the problem is found, or with "end" when it
    // shows only after the last line.
    const BadDescription cases[] = {
        {"group g\nmotion m 10\nlayer a parent=b\n", "3: parent layer 'b' is not defined above"},
        {"group g\nmotion m ten\n", "2: bad frame count"},
        {"layer a\n", "1: 'layer' needs a motion before it"},
        {"group g\nmotion m 10\nposition 0 1 2\n", "3: 'position' needs a layer before it"},
        {"group g\nmotion m 10\nlayer a\ncolor 0 red\n", "4: bad colour 'red'"},
        {"group g\nmotion m 10\nlayer a\nwobble 0 1\n", "4: unknown command 'wobble'"},
        {"group g\nmotion m 10\nevent 4 0 1\n", "3: event track must be 0 to 3"},
        {"project \"open\n", "1: unclosed quote"},
        {"project p\n", "end: the description has no group"},
    };
    for (const BadDescription& c : cases) {
        SCOPED_TRACE(c.text);
        m_Dir.Write("bad.txt", c.text);
        // Exit code 1 marks a bad description, and the check below confirms that no partial
        // bad.gnc is left behind.
        EXPECT_EQ(Run("build bad.txt bad.gnc", "errors.txt"), 1);
        EXPECT_NE(Read("errors.txt").find(std::string("gnc: bad.txt:") + c.message),
                  std::string::npos)
            << Read("errors.txt");
        EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "bad.gnc"));
    }
    // An input file that does not exist gives exit code 1.
    EXPECT_EQ(Run("render missing.gnc main swing --frames 0..1 --out x"), 1);
    // swing.gnc is never built in this test, yet a reversed frame range returns 2 rather than the
    // 1 for an absent file, so the range is rejected before the file is read. An unknown command
    // also gives 2.
    EXPECT_EQ(Run("render swing.gnc main swing --frames 3..1 --out x"), 2);
    EXPECT_EQ(Run("frobnicate"), 2);
}

}  // namespace
