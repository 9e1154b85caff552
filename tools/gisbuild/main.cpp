// gisbuild: packs PNG pictures into a packed image set (.gis) and its textures.
//   gisbuild OUT.gis [--text] [--economy] [--max-texture N] PICTURE_OR_DIR...
//   gisbuild --list FILE.gis
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_file.h"
#include "gisbuild_inputs.h"
#include "gisbuild_list.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_image_packer.h"
#include "platform/gx_file_system.h"

namespace {

// Engine messages go to stderr, each on its own line.
class StderrListener : public GxDebugListenerBase {
public:
    void OnDebugOutput(std::u16string_view text, int) override {
        // A newline is appended only when missing, so a message that already ends in one is not
        // doubled, and an empty message becomes a blank line. The int argument is ignored.
        std::string line = gx::Utf16ToUtf8(text);
        if (line.empty() || line.back() != '\n')
            line.push_back('\n');
        std::fputs(line.c_str(), stderr);
    }
};

// Printed to stdout with exit 0 for `-h`/`--help`, and to stderr with exit 2 for any usage error.
constexpr char kUsage[] =
    "usage: gisbuild OUT.gis [--text] [--economy] [--max-texture N] PICTURE_OR_DIR...\n"
    "       gisbuild --list FILE.gis\n"
    "  Packs PNG pictures into power-of-two textures OUT_0.png, OUT_1.png ... beside OUT.gis\n"
    "  (its folder is made when missing).\n"
    "  A picture named NAME@COLSxROWS.png is cut into COLS x ROWS frames and found as\n"
    "  NAME.png; a folder adds every PNG file below it, named by its path inside the folder.\n"
    "  Fully transparent borders of each frame are not stored.\n"
    "  --text            write the set in the text form (default: binary)\n"
    "  --economy         the engine loads the textures in 16 bits (A4R4G4B4)\n"
    "  --max-texture N   largest texture side, a power of two (default 2048)\n"
    "  --list FILE.gis   print every picture and frame of a set\n"
    "  -h, --help        print this help\n";

// `out` is the first argument that is not an option, and `inputs` holds every later one. `pack`
// receives the economy flag and maximum side from the options, and the texture base name later, in
// Build.
struct BuildOptions {
    std::string out;
    bool text = false;
    GxNcPackOptions pack;
    std::vector<std::string> inputs;
};

int Usage() {
    std::fputs(kUsage, stderr);
    // Exit code 2 marks a usage error, while Build and List return 1 when they fail.
    return 2;
}

bool ParseSide(const char* text, int& side) {
    char* end = nullptr;
    // The whole string must be a decimal number. `value & (value - 1)` is zero only for powers of
    // two: 2048 & 2047 = 0 passes, while 3000 & 2999 is nonzero and fails. The value 1 (2^0) is
    // accepted.
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 16384 || (value & (value - 1)) != 0)
        return false;
    side = static_cast<int>(value);
    return true;
}

// "dir/name.gis" → folder "dir/" and base name "name".
void SplitOutput(const std::string& out, std::string& folder, std::string& base) {
    const size_t slash = out.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : out.substr(0, slash + 1);
    base = slash == std::string::npos ? out : out.substr(slash + 1);
    // Only the dot in the base name counts, and one at position 0 is kept. So `.gis` stays `.gis`
    // and `a.b.gis` becomes `a.b`.
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
}

bool WriteTexture(const std::string& path, const GxImage& image) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 4);
    // Each 32-bit pixel is split into four bytes, lowest first. The buffer therefore holds the
    // pixel words in little-endian order on any host, and the bytes pass through in that order.
    for (std::uint32_t pixel : image.pixels) {
        bytes.push_back(static_cast<std::uint8_t>(pixel));
        bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
        bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
        bytes.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }
    if (gx::SaveImageAsPng(gx::Utf8ToUtf16(path), image.width, image.height, bytes.data()))
        return true;
    std::fprintf(stderr, "gisbuild: %s: cannot write the texture\n", path.c_str());
    return false;
}

// The steps run in this order: name the textures, read the pictures, pack them, make the folder,
// write the textures, then write the set. Because packing comes before the folder is made, bad
// input leaves nothing on disk.
int Build(BuildOptions& options) {
    std::string folder, base;
    SplitOutput(options.out, folder, base);
    // The packer names textures from this base name. The set records those names relative to its
    // own folder, so the folder is added back only when the files are written.
    options.pack.textureBaseName = gx::Utf8ToUtf16(base);

    std::vector<GxNcPackPicture> pictures;
    if (!ReadPackPictures(options.inputs, pictures))
        return 1;
    GxNcCrammedImageSet set;
    std::vector<GxImage> textures;
    std::string error;
    if (!gx::PackImageSet(pictures, options.pack, set, textures, error)) {
        std::fprintf(stderr, "gisbuild: %s\n", error.c_str());
        return 1;
    }
    if (!folder.empty() && !gx::MakeFolders(folder)) {
        std::fprintf(stderr, "gisbuild: %s: cannot make the folder\n", folder.c_str());
        return 1;
    }
    // The textures first, so that a set on disk never names a texture that is not there.
    for (size_t t = 0; t < textures.size(); ++t) {
        // Textures and the set's crammed-image entries are paired by index, so texture t is
        // written under the name the set records for entry t.
        const std::string path = folder + gx::Utf16ToUtf8(set.GetCrammedImages()[t].m_FileName);
        if (!WriteTexture(path, textures[t]))
            return 1;
    }
    // The same form is given both to the file writer and to the set's own Write, so the body
    // matches how the file is opened.
    const gx::ContentForm form = options.text ? gx::ContentForm::Text : gx::ContentForm::Binary;
    const bool saved =
        gx::SaveContentFile(gx::Utf8ToUtf16(options.out), form,
                            [&](GxContentWriterBase& writer) { return set.Write(writer, form); });
    if (!saved) {
        std::fprintf(stderr, "gisbuild: %s: cannot write the set\n", options.out.c_str());
        return 1;
    }
    return 0;
}

int List(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(path, bytes, &error)) {
        std::fprintf(stderr, "gisbuild: %s: cannot read (%s)\n", path.c_str(), error.c_str());
        return 1;
    }
    // GxBinBuffer is sized with a 32-bit count, so larger files are refused before the size is
    // narrowed.
    if (bytes.size() > 0xFFFFFFFFu) {
        std::fprintf(stderr, "gisbuild: %s: too large\n", path.c_str());
        return 1;
    }
    GxBinBuffer buffer;
    buffer.Alloc(static_cast<std::uint32_t>(bytes.size()));
    // An empty file gives a zero-sized buffer with nothing to copy, and ReadFromBuffer decides
    // whether that is a readable set.
    if (!bytes.empty())
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
    GxNcCrammedImageSet set;
    if (!set.ReadFromBuffer(buffer)) {
        std::fprintf(stderr, "gisbuild: %s: not a readable image set\n", path.c_str());
        return 1;
    }
    PrintImageSet(set, stdout);
    // A failed flush, for example on a full disk or a closed pipe, turns into exit code 1 even
    // though the dump was formatted.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Run(const std::vector<std::string>& args) {
    // Help is recognised only as the sole argument. In `gisbuild out.gis -h`, it is reported as an
    // unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // `--list` must come first and be followed by exactly one path. Anything else prints the
    // usage.
    if (!args.empty() && args[0] == "--list")
        return args.size() == 2 ? List(args[1]) : Usage();
    BuildOptions options;
    // Options may appear anywhere among the paths. For example, `gisbuild out.gis art --economy
    // ui` gives out = `out.gis` and inputs {`art`, `ui`}.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--text") {
            options.text = true;
        } else if (arg == "--economy") {
            options.pack.economy = true;
        } else if (arg == "--max-texture") {
            if (i + 1 >= args.size() ||
                !ParseSide(args[i + 1].c_str(), options.pack.maxTextureSide)) {
                std::fputs("gisbuild: --max-texture takes a power of two up to 16384\n", stderr);
                return 2;
            }
            // The side's value is consumed here, so it is not taken as an input path.
            ++i;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "gisbuild: unknown option %s\n", arg.c_str());
            return Usage();
        } else if (options.out.empty()) {
            options.out = arg;
        } else {
            options.inputs.push_back(arg);
        }
    }
    if (options.out.empty() || options.inputs.empty())
        return Usage();
    return Build(options);
}

}  // namespace

int main(int argc, char** argv) {
    // The listener lives on main's stack, so it is registered before Run and unregistered before
    // it goes out of scope.
    StderrListener listener;
    gx::SetDebugListener(&listener);
    const int result = Run(std::vector<std::string>(argv + 1, argv + argc));
    gx::SetDebugListener(nullptr);
    return result;
}
