#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/gx_image.h"
#include "support/temp_dir.h"

namespace gxtest {

// A rectangle of the 1024 x 768 screen, right and bottom excluded.
struct ScreenRect {
    int left, top, right, bottom;
};

// The built demo game, copied to a folder of its own and played headless on the virtual
// clock with a scripted input; shots taken by the script are read back from that folder.
class DemoPlay {
public:
    DemoPlay();
    DemoPlay(const DemoPlay&) = delete;
    DemoPlay& operator=(const DemoPlay&) = delete;

    // Runs gxadv with `arguments` (such as "--label NAME") and the input script, in which
    // "shot NAME.png" names a file of this folder. True when the game ran and exited with 0.
    bool Play(const std::string& arguments, const std::string& input);
    // A shot written by the last play (empty when missing or unreadable).
    GxImage Shot(const std::string& name) const;
    std::string ErrorLog() const;
    std::string Stderr() const;
    // What the last play printed (the autoplay transcript).
    std::string Stdout() const;
    // A file below the game folder, written (creating its folders) or read whole.
    void Write(const std::string& name, const std::string& bytes) const {
        m_Game.Write(name, bytes);
    }
    std::string Read(const std::string& name) const { return m_Game.Read(name); }
    std::string Folder() const { return m_Game.Str() + "/"; }

private:
    TempDir m_Game, m_Runtime, m_Home;
};

// A PNG file decoded (empty when missing or unreadable).
GxImage ReadPicture(const std::filesystem::path& file);
std::uint32_t Pixel(const GxImage& image, int x, int y);
// Pixels of the rectangle (right and bottom excluded) whose red, green and blue are all above
// 0xC0: white letters.
int BrightPixels(const GxImage& image, int left, int top, int right, int bottom);

// Pixels of `rect` whose red, green or blue differs by more than 8 between two shots.
int ChangedPixels(const GxImage& a, const GxImage& b, const ScreenRect& rect);

// The picture's colour multiplied by a packed RGB tint, as a layer's colour multiplies it.
std::uint32_t Tinted(std::uint32_t picture, std::uint32_t tint);
// Red, green and blue each within `tolerance` of each other.
bool SameColour(std::uint32_t a, std::uint32_t b, int tolerance);

// The lines of a text (a transcript), without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace gxtest
