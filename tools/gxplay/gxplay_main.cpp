// gxplay: plays one sound through the engine's decoders, buffers, players and
// mixer into memory and writes what the mixer produced as a WAVE file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "gx_wave_writer.h"
#include "platform/gx_clock.h"
#include "sound/gx_audio_output_memory.h"
#include "sound/gx_mixer.h"
#include "sound/gx_sound_manager.h"

namespace {

// Audio is rendered in 10 ms steps. Because the division comes first, a 44,100 Hz rate gives 44 ×
// 10 = 440 frames per step.
constexpr GxU32 kStepMs = 10;
constexpr GxU32 kStepFrames = GxMixer::kOutputRate / 1000 * kStepMs;
// Caps --seconds at one hour, and is the length used when --seconds is absent.
constexpr double kLongestRun = 3600.0;

struct Options {
    std::string file;
    std::string out;
    GxS32 volume = 0;
    GxS32 pan = 0;
    GxU32 frequency = 0;
    GxU32 loopStartMs = 0;
    GxS32 loops = 0;
    GxU32 fadeInMs = 0;
    // -1 marks --seconds as not given; Parse only accepts values from 0 up to kLongestRun.
    double seconds = -1;
    bool oneShot = false;
};

constexpr const char* kUsage =
    "usage: gxplay FILE [--volume V] [--pan P] [--frequency HZ] [--loop-start MS] [--loops N]\n"
    "              [--fade-in MS] [--seconds S] [--oneshot] --out OUT.wav\n"
    "       gxplay --help\n"
    "  Plays FILE (.wav or .ogg) through a stream player, or with --oneshot through the\n"
    "  sound cache and a one-shot player, and writes the mix as 44,100 Hz 16-bit stereo.\n"
    "  Volume in hundredths of a decibel (0 full, -10000 silent), pan -10000 to 10000.\n"
    "  --loops N repeats N more times, -1 for ever (then --seconds is required).\n"
    "  With --oneshot, --loops takes only 0 (once) or -1 (for ever), and --frequency and\n"
    "  --loop-start are refused. Without --seconds the run ends when the sound does.\n";

// Prints the problem and then the usage to stderr, and returns exit code 2.
int Usage(const char* problem) {
    std::fprintf(stderr, "gxplay: %s\n%s", problem, kUsage);
    return 2;
}

// Collects the engine's messages, so that a failure can say why.
class MessageCollector : public GxDebugListenerBase {
public:
    // Registers itself as the engine's listener for its lifetime and clears the listener when
    // destroyed.
    MessageCollector() { gx::SetDebugListener(this); }
    ~MessageCollector() override { gx::SetDebugListener(nullptr); }
    // Messages are appended with no separator between them.
    void OnDebugOutput(std::u16string_view text, int) override { m_Text += text; }
    void PrintTo(std::FILE* out) const {
        std::string text = gx::Utf16ToUtf8(m_Text);
        if (text.empty())
            return;
        if (text.back() != '\n')
            text += '\n';
        std::fputs(text.c_str(), out);
    }

private:
    std::u16string m_Text;
};

// The whole text must be a number, so "12x" or an empty string fails.
bool ParseNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// Null when the options are usable, else what is wrong with them.
const char* Parse(int argc, char** argv, Options& options) {
    bool haveFrequency = false, haveLoopStart = false;
    // "--oneshot" takes no value. A word not starting with "--" is the file. Every other "--" word
    // consumes the next argument as its value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--oneshot") {
            options.oneShot = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            if (!options.file.empty())
                return "only one FILE can be played";
            options.file = arg;
            continue;
        }
        if (i + 1 >= argc)
            return "an option lacks its value";
        const char* value = argv[++i];
        if (arg == "--out") {
            options.out = value;
            continue;
        }
        // Only --out takes free text. Every other option's value must parse as a number before its
        // name is checked.
        double number = 0;
        if (!ParseNumber(value, number))
            return "an option's value is not a number";
        if (arg == "--volume") {
            // Volume and pan are truncated toward zero and are not range-checked here.
            options.volume = static_cast<GxS32>(number);
        } else if (arg == "--pan") {
            options.pan = static_cast<GxS32>(number);
        } else if (arg == "--frequency" && number > 0) {
            options.frequency = static_cast<GxU32>(number);
            haveFrequency = true;
        } else if (arg == "--loop-start" && number >= 0) {
            options.loopStartMs = static_cast<GxU32>(number);
            haveLoopStart = true;
        } else if (arg == "--loops" && number >= -1) {
            options.loops = static_cast<GxS32>(number);
        } else if (arg == "--fade-in" && number >= 0) {
            options.fadeInMs = static_cast<GxU32>(number);
        } else if (arg == "--seconds" && number >= 0 && number <= kLongestRun) {
            options.seconds = number;
        } else {
            return "unknown option or value out of range";
        }
    }
    if (options.file.empty())
        return "no FILE given";
    if (options.out.empty())
        return "no --out given";
    // These checks run after the loop because options may come in any order.
    if (options.loops < 0 && options.seconds < 0)
        return "--loops -1 plays for ever: give --seconds";
    if (options.oneShot && (haveFrequency || haveLoopStart))
        return "--frequency and --loop-start do not apply to --oneshot";
    if (options.oneShot && options.loops > 0)
        return "--oneshot plays once (--loops 0) or for ever (--loops -1)";
    return nullptr;
}

// Stream mode uses only slot 0; one-shot mode counts every active one-shot.
bool StillPlaying(GxSoundManager& manager, bool oneShot) {
    return oneShot ? manager.GetOneShotCount() > 0 : manager.IsStreamPlaying(0);
}

}  // namespace

// Scanned before parsing, so --help works even beside otherwise invalid arguments.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options options;
    if (const char* problem = Parse(argc, argv, options))
        return Usage(problem);

    MessageCollector messages;

    // The manual clock is installed before the manager starts, so engine time moves only as audio
    // is rendered.
    GxManualClock clock;
    gx::SetClock(&clock);
    auto output = std::make_unique<GxAudioOutputMemory>();
    GxAudioOutputMemory* memory = output.get();
    GxSoundManager& manager = GxSoundManager::Get();
    // The manager takes ownership of the output. `memory` is kept to drive rendering and to read
    // the captured samples.
    if (!manager.InitializeWithOutput(std::move(output))) {
        std::fputs("gxplay: the mixer could not start\n", stderr);
        messages.PrintTo(stderr);
        return 1;
    }
    const std::u16string name = gx::Utf8ToUtf16(options.file);
    bool started = false;
    if (options.oneShot) {
        GxU32 id = 0;
        started = manager.PlayOneShot(&id, name, options.loops, 0, 0, options.fadeInMs,
                                      options.volume, options.pan);
    } else {
        started = manager.PlayStream(0, name, options.loops, 0, options.fadeInMs, options.volume,
                                     options.pan, options.loopStartMs);
        // The frequency is applied to the stream player after it has started.
        if (started && options.frequency)
            manager.GetStreamPlayer(0)->SetFrequency(options.frequency);
    }
    if (!started) {
        std::fprintf(stderr, "gxplay: cannot play %s\n", options.file.c_str());
        messages.PrintTo(stderr);
        manager.Shutdown();
        return 1;
    }
    // Without --seconds the loop may run for an hour but stops earlier once nothing is playing.
    const double seconds = options.seconds >= 0 ? options.seconds : kLongestRun;
    const GxU64 totalFrames = static_cast<GxU64>(seconds * GxMixer::kOutputRate);
    GxU64 rendered = 0;
    while (rendered < totalFrames) {
        // Only a run without --seconds stops early. With --seconds the file has exactly that
        // length, and silence follows the end of the sound.
        if (options.seconds < 0 && !StillPlaying(manager, options.oneShot))
            break;
        // The last step is shortened to fit. For example, 1.001 s gives 44,144 frames: 100 steps
        // of 440, then one of 144.
        const GxU32 frames =
            static_cast<GxU32>(std::min<GxU64>(kStepFrames, totalFrames - rendered));
        memory->Render(frames);
        rendered += frames;
        // The clock advances by the rendered frames' duration in microseconds, truncated. For
        // example, 440 frames at 44,100 Hz give 9,977 µs.
        clock.Advance(GxU64{frames} * 1'000'000 / GxMixer::kOutputRate);
        manager.Service();
    }
    // The captured samples are written before Shutdown, while the manager still holds the memory
    // output.
    const bool written =
        gx::WriteStereoWave(options.out, memory->GetCaptured(), GxMixer::kOutputRate);
    manager.Shutdown();
    // The clock is cleared before the local `clock` is destroyed.
    gx::SetClock(nullptr);
    if (!written) {
        std::fprintf(stderr, "gxplay: cannot write %s\n", options.out.c_str());
        messages.PrintTo(stderr);
        return 1;
    }
    return 0;
}
