/*
 * Runs the built demo game as a child process for tests and inspects what that process leaves
 * behind. The constructor copies the game build into a private temporary folder. Play writes the
 * input script there, points XDG_RUNTIME_DIR and HOME at their own temporary folders, and runs
 * gxadv through sh with its output sent to files in that same folder. Shot, ReadPicture and the
 * pixel helpers decode and compare the PNG shots, and ErrorLog, Stdout and Stderr read the text
 * files from the last run.
 */
#include "demo_play.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/gx_string.h"
#include "platform/gx_process.h"

namespace gxtest {

namespace {

std::filesystem::path BuiltGame() {
    const char* bin = std::getenv("GX_BIN_DIR");
    // The game folder sits beside the bin folder, so a GX_BIN_DIR of "/x/build/bin" gives
    // "/x/build/demo-game". When the variable is unset the path is empty.
    return bin ? std::filesystem::path(bin).parent_path() / "demo-game" : std::filesystem::path();
}

int Channel(std::uint32_t pixel, int shift) {
    // Shifts 16, 8 and 0 select red, green and blue; for example, 0xFF336699 with shift 8 gives
    // 0x66.
    return static_cast<int>((pixel >> shift) & 0xFF);
}

}  // namespace

DemoPlay::DemoPlay() {
    const std::filesystem::path built = BuiltGame();
    // Without a build that has system.gxp nothing is copied, and every later Play returns false.
    if (!built.empty() && std::filesystem::exists(built / "system.gxp"))
        std::filesystem::copy(built, m_Game.Path(), std::filesystem::copy_options::recursive);
}

bool DemoPlay::Play(const std::string& arguments, const std::string& input) {
    const char* bin = std::getenv("GX_BIN_DIR");
    if (!bin || !std::filesystem::exists(m_Game.Path() / "system.gxp"))
        return false;
    // These variables are set in the test process itself and stay set after Play returns.
    setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
    setenv("HOME", m_Home.Str().c_str(), 1);
    m_Game.Write("input.txt", input);
    const std::string at = Folder();
    // The gxadv path reaches sh as $0, so it is not spliced into the command text. Folder already
    // ends in "/", so file names are appended to it directly.
    const std::string command = "cd \"" + at + "\" && exec \"$0\" --headless --virtual-clock " +
                                arguments + " --game \"" + at + "\" --input \"" + at +
                                "input.txt\" >\"" + at + "stdout.txt\" 2>\"" + at + "stderr.txt\"";
    gx::GxProcessId process = 0;
    if (!gx::StartProcess(
            {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/gxadv")},
            process)) {
        return false;
    }
    return gx::WaitProcess(process) == 0;
}

GxImage DemoPlay::Shot(const std::string& name) const {
    return ReadPicture(m_Game.Path() / name);
}

GxImage ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file leaves the stream failed and the string empty, which takes the early return
    // below.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    GxImage image;
    std::string error;
    if (bytes.empty() || !gx::DecodePngImage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size(), image, error)) {
        return {};
    }
    return image;
}

std::uint32_t Pixel(const GxImage& image, int x, int y) {
    // Pixels are stored row by row; callers keep x below width and y below height.
    return image
        .pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

int BrightPixels(const GxImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = Pixel(image, x, y);
            if (Channel(p, 16) > 0xC0 && Channel(p, 8) > 0xC0 && Channel(p, 0) > 0xC0)
                ++count;
        }
    }
    return count;
}

std::string DemoPlay::ErrorLog() const {
    if (!std::filesystem::exists(m_Game.Path() / "Lanternfall_SAVE" / "error.log"))
        return {};
    // The log is UTF-16LE text.
    const std::string bytes = m_Game.Read("Lanternfall_SAVE/error.log");
    std::u16string text;
    // Each pair of bytes is read low byte first; an odd trailing byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    const std::string utf8 = gx::Utf16ToUtf8(text);
    // A log that converts to nothing still yields a non-empty string, so it stays distinct from
    // the empty result for no log.
    return utf8.empty() ? std::string("(error.log written)") : utf8;
}

std::string DemoPlay::Stderr() const {
    return m_Game.Read("stderr.txt");
}

std::string DemoPlay::Stdout() const {
    return m_Game.Read("stdout.txt");
}

int ChangedPixels(const GxImage& a, const GxImage& b, const ScreenRect& rect) {
    // Left and top are not checked here.
    if (a.width != b.width || a.height != b.height || rect.right > a.width ||
        rect.bottom > a.height) {
        return -1;
    }
    int changed = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
            for (int shift : {16, 8, 0}) {
                if (std::abs(Channel(a.pixels[at], shift) - Channel(b.pixels[at], shift)) > 8) {
                    // The break makes a pixel count once even when several of its channels differ.
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

std::uint32_t Tinted(std::uint32_t picture, std::uint32_t tint) {
    std::uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        // The division truncates: 0x80 times 0x80 over 255 is 16384 / 255 = 64 (0x40). Alpha is
        // always 0xFF.
        const std::uint32_t channel = ((picture >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255;
        out |= channel << shift;
    }
    return out;
}

bool SameColour(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0}) {
        const int difference = Channel(a, shift) - Channel(b, shift);
        // A difference equal to the tolerance still matches.
        if (difference > tolerance || difference < -tolerance)
            return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each "\n" but keeps any "\r", and a trailing newline adds no empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace gxtest
