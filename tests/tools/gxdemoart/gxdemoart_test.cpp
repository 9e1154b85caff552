/*
 * Runs the gxdemoart generator and checks the assets it writes: two runs must produce identical
 * bytes, every expected file must exist, and pictures and sounds must decode with the sizes,
 * transparency, shading and lengths the checks ask for. GeneratedAssets runs the tool once per
 * suite into folders a and b with the same voice list, and keeps a's files in s_Files keyed by
 * relative path. Named, Decode and DecodeSound read only from that map. One check lists the demo
 * archive with gxpack, and the option tests run the tool again in their own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gx_image.h"
#include "sound/gx_sound_decode_all.h"
#include "sound/gx_sound_loader_ogg.h"
#include "sound/gx_sound_loader_wav.h"
#include "sound/gx_sound_source.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Uses the same capture as the other tool tests: GX_BIN_DIR or "bin", stderr merged into the text,
// and -1 when popen fails or the child does not exit normally.
ToolRun Gxdemoart(const std::string& arguments) {
    const char* bin = std::getenv("GX_BIN_DIR");
    const std::string command =
        std::string(bin ? bin : "bin") + "/gxdemoart " + arguments + " 2>&1";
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

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below `root`, by its path relative to it.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    // generic_string gives '/' separators, so keys compare equal to names such as
    // "cg/bg/title.png", and the map keeps them sorted.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
    return files;
}

// Lines hold tab-separated fields. The first field is a path below voices/, so mio/mio_0001
// becomes voices/mio/mio_0001.ogg, and the last field is the text. The third line's very short
// text gives the short voice that VoiceLengthFollowsTheText compares against.
const char kVoiceList[] =
    "# sample\n"
    "mio/mio_0001\tmio\tようこそ、灯台へ。\n"
    "ren/ren_0001\tren\t灯りが、ひとつ、またひとつ。この港は、いつもこんなに静かなのか？\n"
    "guest/short\tguest\tね。\n";

// The generator runs twice into two folders; the tests read the first.
class GeneratedAssets : public ::testing::Test {
protected:
    // Both runs read the same list so that TwoRunsWriteTheSameBytes can compare them. A failed run
    // stops setup, and s_Files is filled from folder a only.
    static void SetUpTestSuite() {
        s_Dir = new gxtest::TempDir();
        s_Dir->Write("voices.tsv", kVoiceList);
        for (const char* name : {"a", "b"}) {
            const ToolRun run =
                Gxdemoart(s_Dir->Str() + "/" + name + " --voices " + s_Dir->Str() + "/voices.tsv");
            ASSERT_EQ(run.status, 0) << run.out;
        }
        s_Files = new std::map<std::string, std::string>(ReadTree(s_Dir->Path() / "a"));
    }
    // Runs once after the suite's last test, deleting the cached map and the TempDir and resetting
    // both pointers.
    static void TearDownTestSuite() {
        delete s_Files;
        delete s_Dir;
        s_Files = nullptr;
        s_Dir = nullptr;
    }
    // Returns, in map order, the names that start with prefix (rfind at 0 matches only at position
    // 0) and end with suffix; for example, Named("cg/tr/", ".png") yields cg/tr/wipe.png.
    static std::vector<std::string> Named(const std::string& prefix, const std::string& suffix) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : *s_Files)
            if (name.rfind(prefix, 0) == 0 && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        return names;
    }
    // A picture drawn over part of a stand (a sub-layer), not a stand of its own.
    static bool IsStandPart(const std::string& name) { return name == "cg/stand/mio_lantern.png"; }
    // s_Files->at throws for a name that was not generated. A decode failure only records a test
    // failure and returns the image as it stands.
    static GxImage Decode(const std::string& name) {
        GxImage image;
        std::string error;
        const std::string& bytes = s_Files->at(name);
        EXPECT_TRUE(gx::DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    bytes.size(), image, error))
            << name << ": " << error;
        return image;
    }

    // Static, so the generator runs once for the whole suite and every test shares its output.
    static gxtest::TempDir* s_Dir;
    static std::map<std::string, std::string>* s_Files;
};
gxtest::TempDir* GeneratedAssets::s_Dir = nullptr;
std::map<std::string, std::string>* GeneratedAssets::s_Files = nullptr;

TEST_F(GeneratedAssets, TwoRunsWriteTheSameBytes) {
    const auto second = ReadTree(s_Dir->Path() / "b");
    ASSERT_EQ(s_Files->size(), second.size());
    for (const auto& [name, bytes] : *s_Files) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
    }
}

TEST_F(GeneratedAssets, WritesEveryKindTheStoryNeeds) {
    for (const char* name : {"cg/bg/title.png",
                             "cg/bg/lighthouse.png",
                             "cg/bg/黒.png",
                             "cg/ev/ev01.png",
                             "cg/ui/th_ev01.png",
                             "cg/stand/mio_normal.png",
                             "cg/stand/mio_smile.png",
                             "cg/stand/mio_surprised.png",
                             "cg/stand/ren_normal.png",
                             "cg/stand/ren_smile.png",
                             "cg/stand/ren_surprised.png",
                             "cg/name/mio.png",
                             "cg/name/ren.png",
                             "cg/tr/wipe.png",
                             "cg/ui/meswin.png",
                             "cg/ui/cursor@8x1.png",
                             "cg/ui/title_start_hover.png",
                             "cg/ui/choice_plain.png",
                             "cg/ui/dialog_yes_pressed.png",
                             "cg/ui/slider_knob.png",
                             "cg/ui/bg_title.png",
                             "cg/ui/title_extra_disabled.png",
                             "cg/ui/dialog_ok_plain.png",
                             "cg/ui/dialog_cancel_hover.png",
                             "cg/ui/winbtn_qsave_pressed.png",
                             "cg/ui/icon_voice.png",
                             "cg/ui/tip_frame.png",
                             "bgms/lantern.ogg",
                             "bgms/seawind.ogg",
                             "bgms/omen.ogg",
                             "sounds/bgvs/rain.ogg",
                             "sounds/se/door.wav",
                             "sounds/sys/push.wav",
                             "sounds/sys/cancel.wav",
                             "sounds/sys/open.wav",
                             "sounds/sys/close.wav",
                             "voices/mio/mio_0001.ogg",
                             "voices/ren/ren_0001.ogg",
                             "voices/guest/short.ogg"})
        EXPECT_TRUE(s_Files->count(name)) << name;
}

// Every picture in a listed folder must have that folder's size, apart from the stand sub-layer;
// UI pictures need only a non-zero width. The cursor sheet named @8x1 must be eight times as wide
// as it is tall. Alpha is the top byte of a pixel: at the centre of the 1000 × 200 window, index
// 100 × 1000 + 500, it must lie strictly between 64 and 240.
TEST_F(GeneratedAssets, PicturesDecodeWithTheirSizes) {
    const struct {
        const char* folder;
        int width, height;
    } sizes[] = {{"cg/bg/", 1024, 768},
                 {"cg/ev/", 1024, 768},
                 {"cg/tr/", 1024, 768},
                 {"cg/stand/", 480, 720},
                 {"cg/name/", 240, 56}};
    for (const auto& size : sizes) {
        const auto names = Named(size.folder, ".png");
        EXPECT_FALSE(names.empty()) << size.folder;
        for (const std::string& name : names) {
            if (IsStandPart(name))
                continue;
            const GxImage image = Decode(name);
            EXPECT_EQ(image.width, size.width) << name;
            EXPECT_EQ(image.height, size.height) << name;
        }
    }
    for (const std::string& name : Named("cg/ui/", ".png")) {
        const GxImage image = Decode(name);
        EXPECT_GT(image.width, 0) << name;
    }
    const GxImage cursor = Decode("cg/ui/cursor@8x1.png");
    EXPECT_EQ(cursor.width, 8 * cursor.height);
    const GxImage window = Decode("cg/ui/meswin.png");
    EXPECT_EQ(window.width, 1000);
    EXPECT_EQ(window.height, 200);
    const std::uint32_t middle = window.pixels[100 * 1000 + 500] >> 24;
    EXPECT_GT(middle, 64u) << "the window must be see-through, not invisible";
    EXPECT_LT(middle, 240u) << "the window must be see-through";
}

// A button of the message window is drawn in four states that the widgets tell apart, and the
// title screen's background is the title picture.
TEST_F(GeneratedAssets, WindowButtonsDifferByStateAndLabel) {
    // Each of the six buttons has four 80 × 32 pictures, and all six pairs of states must differ
    // in their pixels. The title background must equal the title picture pixel for pixel.
    for (const char* button : {"qsave", "qload", "save", "auto", "config", "end"}) {
        std::vector<GxImage> states;
        for (const char* state : {"plain", "hover", "pressed", "disabled"}) {
            states.push_back(Decode(std::string("cg/ui/winbtn_") + button + "_" + state + ".png"));
            EXPECT_EQ(states.back().width, 80) << button << " " << state;
            EXPECT_EQ(states.back().height, 32) << button << " " << state;
        }
        for (size_t a = 0; a < states.size(); ++a)
            for (size_t b = a + 1; b < states.size(); ++b)
                EXPECT_NE(states[a].pixels, states[b].pixels)
                    << button << " states " << a << ", " << b;
    }
    EXPECT_EQ(Decode("cg/ui/bg_title.png").pixels, Decode("cg/bg/title.png").pixels);
}

// The save, load and backlog screens tell every state, page and scroll direction apart.
TEST_F(GeneratedAssets, SaveAndBacklogButtonsDifferByStateNumberAndDirection) {
    // In each group, every base must exist in every state, with the given size unless width is 0.
    // Within a base, no two states may match; within a state, no two bases may match, so
    // saveload_page01_hover and saveload_page02_hover must differ.
    const struct {
        std::vector<std::string> bases;  // below cg/ui/, before "_STATE.png"
        std::vector<const char*> states;
        int width, height;
    } groups[] = {
        {{"saveload_plate"}, {"plain", "hover", "disabled"}, 450, 120},
        {{"saveload_page01", "saveload_page02", "saveload_page03", "saveload_page04",
          "saveload_page05", "saveload_page06", "saveload_page07", "saveload_page08",
          "saveload_page09", "saveload_page10"},
         {"plain", "hover", "pressed"},
         44,
         36},
        {{"back", "log_voice"}, {"plain", "hover", "pressed"}, 0, 0},
        {{"log_pageup", "log_lineup", "log_linedown", "log_pagedown"},
         {"plain", "hover", "pressed"},
         60,
         52},
    };
    for (const auto& group : groups) {
        // pictures[state][base]
        std::vector<std::vector<GxImage>> pictures(group.states.size());
        for (size_t s = 0; s < group.states.size(); ++s)
            for (const std::string& base : group.bases) {
                const std::string name = "cg/ui/" + base + "_" + group.states[s] + ".png";
                ASSERT_TRUE(s_Files->count(name)) << name;
                pictures[s].push_back(Decode(name));
                if (group.width > 0) {
                    EXPECT_EQ(pictures[s].back().width, group.width) << name;
                    EXPECT_EQ(pictures[s].back().height, group.height) << name;
                }
            }
        for (size_t b = 0; b < group.bases.size(); ++b)
            for (size_t s = 0; s < group.states.size(); ++s)
                for (size_t t = s + 1; t < group.states.size(); ++t)
                    EXPECT_NE(pictures[s][b].pixels, pictures[t][b].pixels)
                        << group.bases[b] << " " << group.states[s] << ", " << group.states[t];
        for (size_t s = 0; s < group.states.size(); ++s)
            for (size_t b = 0; b < group.bases.size(); ++b)
                for (size_t c = b + 1; c < group.bases.size(); ++c)
                    EXPECT_NE(pictures[s][b].pixels, pictures[s][c].pixels)
                        << group.bases[b] << " and " << group.bases[c] << " look alike";
    }
    EXPECT_TRUE(s_Files->count("cg/ui/saveload_new.png"));
    for (const char* background :
         {"cg/ui/bg_save.png", "cg/ui/bg_load.png", "cg/ui/bg_avglog.png"}) {
        const GxImage image = Decode(background);
        EXPECT_EQ(image.width, 1024) << background;
        EXPECT_EQ(image.height, 768) << background;
    }
}

// The save screen draws a slot's thumbnail (128 × 96) at (12, 10) of its plate and the texts
// from (164, 14) to the right edge: the plate lies under all of them in every state.
TEST_F(GeneratedAssets, SlotPlateLiesUnderTheThumbnailAndTheTexts) {
    // (139, 105) is the thumbnail's far corner: 12 + 128 − 1 across and 10 + 96 − 1 down. x = 430
    // lies near the right edge of the 450-wide plate. Each point needs alpha above 128, while
    // pixel (0, 0) must be fully transparent.
    const struct {
        int x, y;
    } covered[] = {{12, 10}, {139, 105}, {164, 14}, {164, 60}, {430, 14}, {430, 100}};
    for (const char* state : {"plain", "hover", "disabled"}) {
        const GxImage plate = Decode(std::string("cg/ui/saveload_plate_") + state + ".png");
        ASSERT_EQ(plate.pixels.size(), 450u * 120u);
        for (const auto& point : covered)
            EXPECT_GT(plate.pixels[point.y * 450 + point.x] >> 24, 128u)
                << state << " at " << point.x << ", " << point.y;
        EXPECT_EQ(plate.pixels[0] >> 24, 0u) << state << ": the corner is rounded off";
    }
}

// Each stand is 480 × 720, with a transparent top-left pixel and an opaque pixel at (240, 360).
// normal and smile must differ, yet every pixel from row 400 down, starting at index 400 × 480,
// must be identical.
TEST_F(GeneratedAssets, StandsAreCutOutFigures) {
    for (const std::string& name : Named("cg/stand/", ".png")) {
        if (IsStandPart(name))
            continue;
        const GxImage image = Decode(name);
        ASSERT_EQ(image.pixels.size(), 480u * 720u);
        EXPECT_EQ(image.pixels[0] >> 24, 0u) << name << ": the corner must be transparent";
        EXPECT_EQ(image.pixels[360 * 480 + 240] >> 24, 255u) << name << ": the body must be opaque";
    }
    // Expressions differ only in the face.
    const GxImage normal = Decode("cg/stand/mio_normal.png");
    const GxImage smile = Decode("cg/stand/mio_smile.png");
    EXPECT_NE(normal.pixels, smile.pixels);
    EXPECT_TRUE(std::equal(normal.pixels.begin() + 400 * 480, normal.pixels.end(),
                           smile.pixels.begin() + 400 * 480));
}

// Mio's hand lantern is a small cut-out with an opaque body; the street lantern's two frames
// are the same lantern, unlit and lit, each with a transparent border.
TEST_F(GeneratedAssets, PropsAreCutOutAndTheStreetLanternLights) {
    // The hand lantern is 80 × 120 with (40, 78) opaque. The street sheet holds two 96-wide frames
    // side by side in 192-pixel rows, so at(frame, x, y) reads y × 192 + frame × 96 + x. Both
    // frames are transparent at (0, 175) and opaque at (48, 110), where the lit frame's R + G + B
    // sum must be more than 100 above the unlit one's.
    const GxImage hand = Decode("cg/stand/mio_lantern.png");
    ASSERT_EQ(hand.width, 80);
    ASSERT_EQ(hand.height, 120);
    EXPECT_EQ(hand.pixels[0] >> 24, 0u);
    EXPECT_EQ(hand.pixels[78 * 80 + 40] >> 24, 255u);
    const GxImage street = Decode("cg/fx/lantern@2x1.png");
    ASSERT_EQ(street.width, 2 * 96);
    ASSERT_EQ(street.height, 176);
    const auto at = [&](int frame, int x, int y) {
        return street.pixels[y * 192 + frame * 96 + x];
    };
    for (int frame : {0, 1}) {
        EXPECT_EQ(at(frame, 0, 175) >> 24, 0u) << frame;
        EXPECT_EQ(at(frame, 48, 110) >> 24, 255u) << frame;
    }
    const auto brightness = [](std::uint32_t c) {
        return static_cast<int>((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF));
    };
    EXPECT_GT(brightness(at(1, 48, 110)), brightness(at(0, 48, 110)) + 100) << "lit is brighter";
}

// Every pixel of a rule picture must have equal red, green and blue, and its darkest and lightest
// values must come within 8 of 0 and 255.
TEST_F(GeneratedAssets, RulesAreGrayAndUseEveryShade) {
    for (const std::string& name : Named("cg/tr/", ".png")) {
        const GxImage image = Decode(name);
        std::uint32_t low = 255, high = 0;
        for (std::uint32_t p : image.pixels) {
            const std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            ASSERT_TRUE(r == g && g == b) << name << " is not gray";
            low = std::min(low, r);
            high = std::max(high, r);
        }
        EXPECT_LE(low, 8u) << name;
        EXPECT_GE(high, 247u) << name;
    }
}

// Holds 16-bit samples interleaved by channel. Seconds divides by channels and rate, so 88200
// stereo samples at 44100 Hz make 1 s. Peak and Rms divide by 32768 to scale into 0..1. Rms stops
// at the end of samples but still divides by count, and a count of 0 divides by 1.
struct Decoded {
    GxPcmFormat format;
    std::vector<GxS16> samples;
    double Seconds() const {
        return static_cast<double>(samples.size()) / format.channels / format.samplesPerSec;
    }
    double Peak() const {
        int peak = 0;
        for (GxS16 s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / 32768.0;
    }
    double Rms(size_t from, size_t count) const {
        double sum = 0.0;
        for (size_t i = from; i < from + count && i < samples.size(); ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(sum / std::max<size_t>(count, 1)) / 32768.0;
    }
};

// A name ending in .ogg picks the Ogg loader, and anything else the WAV loader. Samples are
// assembled little-endian, two bytes each: FE then FF gives 0xFFFE, which is −2 as GxS16.
Decoded DecodeSound(const std::string& name, const std::string& bytes) {
    std::unique_ptr<GxSoundLoaderBase> loader;
    auto source = gx::MakeMemorySoundSource(std::vector<GxU8>(bytes.begin(), bytes.end()));
    if (name.size() > 4 && name.substr(name.size() - 4) == ".ogg") {
        auto ogg = std::make_unique<GxSoundLoaderOgg>();
        EXPECT_TRUE(ogg->Open(std::move(source), u"generated")) << name;
        loader = std::move(ogg);
    } else {
        auto wav = std::make_unique<GxSoundLoaderWav>();
        EXPECT_TRUE(wav->Open(std::move(source), u"generated")) << name;
        loader = std::move(wav);
    }
    Decoded out;
    std::vector<GxU8> pcm;
    out.format = loader->GetFormat();
    EXPECT_TRUE(gx::DecodeAll(*loader, pcm)) << name;
    EXPECT_EQ(out.format.bitsPerSample, 16) << name;
    out.samples.resize(pcm.size() / 2);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<GxS16>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    return out;
}

// Every file in each folder must be 44100 Hz, with the listed channel count and a length within
// the range. A peak above 0.1 rules out near-silence, and a peak below 1.0 rules out full-scale
// samples.
TEST_F(GeneratedAssets, SoundsDecodeWithPlausibleLengthsAndAreHeard) {
    const struct {
        const char* folder;
        const char* extension;
        double shortest, longest;
        int channels;
    } kinds[] = {{"bgms/", ".ogg", 20.0, 40.0, 2},
                 {"sounds/bgvs/", ".ogg", 10.0, 60.0, 2},
                 {"sounds/se/", ".wav", 0.3, 5.0, 2},
                 {"sounds/sys/", ".wav", 0.05, 2.0, 2},
                 {"voices/", ".ogg", 0.2, 12.0, 1}};
    for (const auto& kind : kinds) {
        const auto names = Named(kind.folder, kind.extension);
        EXPECT_FALSE(names.empty()) << kind.folder;
        for (const std::string& name : names) {
            const Decoded sound = DecodeSound(name, s_Files->at(name));
            EXPECT_EQ(sound.format.samplesPerSec, 44100u) << name;
            EXPECT_EQ(sound.format.channels, kind.channels) << name;
            EXPECT_GE(sound.Seconds(), kind.shortest) << name;
            EXPECT_LE(sound.Seconds(), kind.longest) << name;
            EXPECT_GT(sound.Peak(), 0.1) << name << " is nearly silent";
            EXPECT_LT(sound.Peak(), 1.0) << name << " clips";
        }
    }
}

// quarter is 22050 samples, a quarter second of 44100 Hz stereo, which bgms are. The first and
// last quarters each need an RMS above a quarter of the whole file's.
TEST_F(GeneratedAssets, LoopsStartAtFullStrength) {
    // A loop that faded in from silence would drop out every time it wraps.
    for (const std::string& name : Named("bgms/", ".ogg")) {
        const Decoded sound = DecodeSound(name, s_Files->at(name));
        const size_t quarter = 44100 / 4 * 2;
        const double whole = sound.Rms(0, sound.samples.size());
        EXPECT_GT(sound.Rms(0, quarter), 0.25 * whole) << name;
        EXPECT_GT(sound.Rms(sound.samples.size() - quarter, quarter), 0.25 * whole) << name;
    }
}

// The very short line must last under a second, and the long one more than three times as long.
TEST_F(GeneratedAssets, VoiceLengthFollowsTheText) {
    const std::string shortName = "voices/guest/short.ogg", longName = "voices/ren/ren_0001.ogg";
    const double shortLine = DecodeSound(shortName, s_Files->at(shortName)).Seconds();
    const double longLine = DecodeSound(longName, s_Files->at(longName)).Seconds();
    EXPECT_LT(shortLine, 1.0);
    EXPECT_GT(longLine, 3.0 * shortLine);
}

// The archive is looked for at GX_BIN_DIR/../demo-game/system.gxp. Each generated name other than
// a voice must appear somewhere in gxpack's listing, as a plain substring match.
TEST_F(GeneratedAssets, DemoArchiveHoldsEveryGeneratedFile) {
    const char* bin = std::getenv("GX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string archive = std::string(bin) + "/../demo-game/system.gxp";
    const std::string command = std::string(bin) + "/gxpack list " + archive + " 2>&1";
    std::string listing;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        listing.append(chunk, n);
    ASSERT_EQ(pclose(pipe), 0) << listing;
    for (const auto& [name, bytes] : *s_Files) {
        if (name.rfind("voices/", 0) == 0)
            continue;  // the demo has its own voice list
        EXPECT_NE(listing.find(name), std::string::npos) << name << " is not in " << archive;
    }
}

// Each list fails at the named line: a line without tabs, a path that climbs out with ../, and an
// empty middle field. The tool exits 1 and creates no out folder. A list file that does not exist
// is named in the message.
TEST(GxdemoartOptions, BadVoiceListIsReportedAndNothingIsWritten) {
    gxtest::TempDir dir;
    const struct {
        const char* list;
        const char* message;
    } cases[] = {{"ok/a\tmio\tはい\nmissing-tabs\n", "line 2"},
                 {"../escape\tmio\tはい\n", "line 1"},
                 {"a\t\tはい\n", "line 1"}};
    for (const auto& c : cases) {
        dir.Write("voices.tsv", c.list);
        const ToolRun run = Gxdemoart(dir.Str() + "/out --voices " + dir.Str() + "/voices.tsv");
        EXPECT_EQ(run.status, 1) << c.list;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(dir.Path() / "out")) << c.list;
    }
    const ToolRun missing = Gxdemoart(dir.Str() + "/out --voices " + dir.Str() + "/absent.tsv");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("absent.tsv"), std::string::npos) << missing.out;
}

// No arguments, an unknown option, --only nothing, and --voices without a value all exit with
// status 2 and print the usage.
TEST(GxdemoartOptions, UnknownOptionsShowTheUsage) {
    for (const char* arguments : {"", "out --bogus", "out --only nothing", "out --voices"}) {
        const ToolRun run = Gxdemoart(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.out.find("usage: gxdemoart"), std::string::npos) << arguments;
    }
}

}  // namespace
