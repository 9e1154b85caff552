// gxdemoart: draws and synthesises the demo game's pictures and sounds.
//   gxdemoart OUT_DIR [--voices LIST.tsv] [--preview SHEET.png] [--only pictures|sounds|voices]
// The same program writes the same bytes on every run.

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "asset_output.h"
#include "audio_voice.h"
#include "demo_assets.h"
#include "platform/gx_file_system.h"

namespace {

// Printed to stderr with exit code 2 whenever the command line is rejected.
constexpr char kUsage[] =
    "usage: gxdemoart OUT_DIR [--voices LIST.tsv] [--preview SHEET.png] "
    "[--only pictures|sounds|voices]\n";

// An empty field means the option was not given; an empty `only` means pictures, sounds and voices
// are all made.
struct Options {
    std::string outDir, voiceList, preview, only;
};

// Walks the arguments once. A flag takes the following argument as its value only if one remains,
// and a repeated flag keeps its last value. The first argument not starting with '-' becomes the
// output folder. A second such argument, a flag with no value, or any other dash argument rejects
// the whole line. For example, "out --only sounds" gives outDir "out" and only "sounds".
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--voices" && hasValue)
            options.voiceList = args[++i];
        else if (arg == "--preview" && hasValue)
            options.preview = args[++i];
        else if (arg == "--only" && hasValue)
            options.only = args[++i];
        else if (!arg.empty() && arg[0] != '-' && options.outDir.empty())
            options.outDir = arg;
        else
            return false;
    }
    // The output folder is required, and `only` must be empty or one of the three kind names.
    return !options.outDir.empty() && (options.only.empty() || options.only == "pictures" ||
                                       options.only == "sounds" || options.only == "voices");
}

// Reads the whole list as bytes and parses it as text. Either failure is reported to stderr with
// the path and makes the run stop with 1.
bool LoadVoiceList(const std::string& path, std::vector<GxVoiceLine>& lines) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(path, bytes, &error)) {
        std::fprintf(stderr, "gxdemoart: cannot read %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (!gx::ParseVoiceList(std::string(bytes.begin(), bytes.end()), lines, error)) {
        std::fprintf(stderr, "gxdemoart: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<GxVoiceLine> voices;
    // The voice list is checked before any folder is made, so a bad list leaves the disk
    // untouched.
    if (!options.voiceList.empty() && !LoadVoiceList(options.voiceList, voices))
        return 1;
    if (!gx::MakeFolders(options.outDir)) {
        std::fprintf(stderr, "gxdemoart: cannot create %s\n", options.outDir.c_str());
        return 1;
    }
    // Pictures and sounds share nothing, so they are made side by side.
    GxAssetOutput pictures(options.outDir), sounds(options.outDir);
    // Only the picture output keeps what it draws, and only when a sheet is asked for, because
    // PaintContactSheet reads the pictures `pictures` kept.
    pictures.KeepPictures(!options.preview.empty());
    const bool all = options.only.empty();
    // The thread captures by reference and writes sounds, then voices, into `sounds` in that
    // order, while pictures are drawn on this thread into their own output.
    std::thread audio([&] {
        if (all || options.only == "sounds")
            gx::WriteDemoSounds(sounds);
        if (all || options.only == "voices")
            gx::WriteDemoVoices(sounds, voices);
    });
    if (all || options.only == "pictures")
        gx::WriteDemoPictures(pictures);
    // Joined before `sounds` is read by HasFailed and before the captured locals leave scope.
    audio.join();
    if (!options.preview.empty()) {
        std::vector<std::uint8_t> png;
        if (!gx::EncodePng(gx::PaintContactSheet(pictures), GxPngKind::Rgb, png) ||
            !gx::WriteAssetFile(options.preview, png))
            return 1;
    }
    // A failure in either output gives 1, even if the preview sheet was written.
    return pictures.HasFailed() || sounds.HasFailed() ? 1 : 0;
}
