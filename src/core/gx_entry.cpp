/*
 * The command-line entry point of the game. ParseEntryOptions turns the arguments into
 * GxEntryOptions and rejects contradictory combinations. RunEntry resolves and checks every path
 * before entering the game folder, loads the input script, brings up the platform, file cache and
 * system pack, then builds a GxCore configured from the options and runs Startup, MainLoop and
 * Shutdown. It folds every failure into the exit code: 0 for success, 2 for an unusable input
 * script, otherwise 1. RunSaveCheck is a separate run that only reads saves. Diagnostics go to
 * stderr, and the autoplay transcript goes to stdout.
 */
#include "core/gx_entry.h"

#include <charconv>
#include <cstdio>

#include "base/gx_string.h"
#include "core/gx_core.h"
#include "core/gx_input_script.h"
#include "core/gx_save_check.h"
#include "core/services/gx_mixer_sound_service.h"
#include "file/gx_file.h"
#include "platform/gx_file_system.h"
#include "platform/gx_folders.h"
#include "platform/gx_platform.h"

namespace {

constexpr GxU32 kFileCacheCapacity = 0xB400000;
constexpr GxU32 kFileCacheFileLimit = 0x100000;

// A relative path taken against the current directory, so it survives --game.
std::u16string AbsolutePath(const std::u16string& path) {
    // An absolute path is kept as it is; any other path, including an empty one, gets the install
    // folder in front.
    if (!path.empty() && path[0] == u'/')
        return path;
    return gx::GetInstallFolder() + path;
}

// The folder part of an absolute path ("/" for a file at the root).
std::u16string ParentFolder(const std::u16string& path) {
    // For example, "/a/b.png" gives "/a", while "/b.png" (slash at 0) and a path with no slash
    // both give "/".
    size_t slash = path.rfind(u'/');
    return slash == 0 || slash == std::u16string::npos ? u"/" : path.substr(0, slash);
}

void ReportLine(const std::string& text) {
    // Each line is flushed at once, so diagnostics keep their order with the transcript and
    // survive a killed run.
    std::fprintf(stderr, "gxadv: %s\n", text.c_str());
    std::fflush(stderr);
}

// Reads and checks the input script; its shot paths become absolute. False after one line.
bool LoadInputScript(const std::u16string& path, std::vector<GxScriptedEvent>& events) {
    // Every problem is reported on stderr, so the caller only returns an exit code.
    const std::string name = gx::Utf16ToUtf8(path);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(name, bytes, &error)) {
        ReportLine("cannot read the input script " + name + ": " + error);
        return false;
    }
    // The bytes are viewed as text without a copy; no encoding check is made here.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!gx::ParseInputScript(text, events, error)) {
        ReportLine(name + ": " + error);
        return false;
    }
    // Each shot path is made absolute now, and its folder must exist, so a bad path stops the run
    // before it starts rather than at the shot.
    for (GxScriptedEvent& event : events) {
        if (event.kind != GxScriptedEvent::Kind::Shot)
            continue;
        const std::u16string shot = AbsolutePath(gx::Utf8ToUtf16(event.shotPath));
        if (!gx::DirectoryExists(ParentFolder(shot))) {
            ReportLine(name + ": line " + std::to_string(event.line) + ": the folder of " +
                       event.shotPath + " does not exist");
            return false;
        }
        event.shotPath = gx::Utf16ToUtf8(shot);
    }
    return true;
}

GxAutoplaySettings AutoplaySettings(const GxEntryOptions& options) {
    GxAutoplaySettings settings;
    settings.choices = options.choices;
    settings.screenshotEvery = options.screenshotEvery;
    if (!options.shotsFolder.empty()) {
        // A trailing '/' is added so that file names can be appended directly; "out" becomes the
        // install folder plus "out/".
        settings.shotsFolder = AbsolutePath(options.shotsFolder);
        if (settings.shotsFolder.back() != u'/')
            settings.shotsFolder += u'/';
    }
    settings.untilLabel = options.untilLabel;
    settings.quickSaveEvery = options.quickSaveEvery;
    settings.slotSaveEvery = options.slotSaveEvery;
    return settings;
}

// Transcript lines go out at once: a run that is killed keeps what it printed.
void PrintTranscriptLine(const std::string& line) {
    // Written without formatting, so '%' in game text is printed as it is.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// How the start and the autoplay run went, on stderr; false when either failed.
bool ReportAuthorsRun(const GxCore& core, const GxEntryOptions& options) {
    // A start failure is reported first, and autoplay results are then not looked at.
    if (!core.GetStartFailure().empty()) {
        ReportLine("cannot start: " + core.GetStartFailure());
        return false;
    }
    if (!options.autoplay)
        return true;
    if (core.GetAutoplayState() == GxAutoplayDriver::State::Failed) {
        ReportLine("autoplay stopped: " + core.GetAutoplayFailure());
        return false;
    }
    // A timeout is reported but still counts as success.
    if (core.HasAutoplayTimedOut()) {
        ReportLine("autoplay stopped after " + std::to_string(options.maxSeconds) +
                   " seconds of game time");
    }
    return true;
}

}  // namespace

namespace gx {

const char* EntryUsage() {
    return "usage: gxadv [--game DIR] [--headless] [--frames N] [--screenshot FILE.png]\n"
           "             [--input FILE] [--virtual-clock] [--record-sound FILE.wav]\n"
           "             [--label NAME | --load SAVE]\n"
           "             [--autoplay [--choices 1,2,...] [--screenshot-every N --shots DIR]\n"
           "              [--until-label NAME] [--max-seconds S] [--quicksave-every N]\n"
           "              [--slotsave-every N]] [--check-saves DIR] [--help]\n"
           "  --game DIR   play the game in DIR (default: the current directory)\n"
           "  --headless   off-screen video, dummy audio, message boxes on stderr\n"
           "  --frames N   quit normally after N frames\n"
           "  --screenshot FILE.png\n"
           "               write the last presented frame (1024 x 768) as PNG\n"
           "  --input FILE play the events of FILE, one a line, MS = milliseconds from the\n"
           "               start of the main loop, X Y in the 1024 x 768 game screen:\n"
           "                 MS move X Y | MS down X Y [left|right] | MS up X Y [left|right]\n"
           "                 MS click X Y [left|right] | MS wheel N | MS key NAME\n"
           "                 MS close | MS shot FILE.png | MS quit      (# starts a comment)\n"
           "  --virtual-clock\n"
           "               advance one frame per pass without waiting (runs repeat exactly)\n"
           "  --record-sound FILE.wav\n"
           "               play the sound into memory on the game's clock instead of the\n"
           "               device, and write it to FILE.wav (16-bit stereo) at exit\n"
           "  --label NAME start the scenario at label NAME instead of the title\n"
           "  --load SAVE  start from a save: a slot 1 to 80, quick, or a save file\n"
           "  --autoplay   advance every message and take choices until the scenario ends,\n"
           "               on the virtual clock; prints MSG<TAB>speaker<TAB>text and\n"
           "               CHOICE<TAB>n<TAB>text lines; a script error exits non-zero\n"
           "    --choices 1,2,...      the choices to take in order (then the first)\n"
           "    --screenshot-every N --shots DIR\n"
           "                           write DIR/shot-NNNNN.png at every Nth message\n"
           "    --until-label NAME     stop once the script reaches label NAME\n"
           "    --max-seconds S        stop after S seconds of game time\n"
           "    --quicksave-every N    write the quick save after every Nth message\n"
           "    --slotsave-every N     save to the next slot (1 to 80, then 1 again) after\n"
           "                           every Nth message, as the save screen does\n"
           "  --check-saves DIR\n"
           "               only read every save and permanent.dat in DIR; exit 0 when all\n"
           "               are whole, 1 after naming each damaged one\n"
           "  --help       show this text\n";
}

namespace {

bool ParsePositive(const std::string& text, GxS64& value) {
    // The whole text must be consumed. "", "12x", "-3" and "0" all fail, and so does a value too
    // large for 64 bits (from_chars reports an error).
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value > 0;
}

// "1,2,1": positive numbers separated by commas.
bool ParseChoices(const std::string& text, std::vector<GxS32>& choices) {
    choices.clear();
    size_t start = 0;
    // Using <= lets a trailing or doubled comma yield an empty piece that fails ParsePositive, so
    // "1," and "1,,2" are rejected, as is "".
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        GxS64 value = 0;
        // The bound keeps every choice inside GxS32.
        if (!ParsePositive(text.substr(start, comma - start), value) || value > 0x7FFFFFFF)
            return false;
        choices.push_back(static_cast<GxS32>(value));
        start = comma + 1;
    }
    return !choices.empty();
}

// "quick" selects the quick save, and a positive number up to 80 selects a slot ("007" is slot 7).
// Any text holding a non-digit, such as "-1" or "a.gd", is a file. "0", "81" and "" are rejected.
bool ParseLoadTarget(const std::string& text, GxEntryOptions& options) {
    GxS64 slot = 0;
    if (text == "quick") {
        options.loadKind = GxEntryOptions::LoadKind::Quick;
    } else if (ParsePositive(text, slot)) {
        if (slot > 80)
            return false;
        options.loadKind = GxEntryOptions::LoadKind::Slot;
        options.loadSlot = static_cast<GxS32>(slot);
    } else if (!text.empty() && text.find_first_not_of("0123456789") != std::string::npos) {
        options.loadKind = GxEntryOptions::LoadKind::File;
        options.loadPath = gx::Utf8ToUtf16(text);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ParseEntryOptions(const std::vector<std::string>& arguments, GxEntryOptions& options,
                       std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Computed before the lambdas can advance i, and valid only for the option being read.
        bool hasValue = i + 1 < arguments.size();
        // The value of an option that needs one; null (with `error` set) when it is missing.
        auto value = [&](const char* what) -> const std::string* {
            // An empty next argument counts as missing. Any other next argument is consumed as the
            // value even when it looks like an option, so "--label --autoplay" takes "--autoplay"
            // as the label.
            if (!hasValue || arguments[i + 1].empty()) {
                error = argument + " needs " + what;
                return nullptr;
            }
            return &arguments[++i];
        };
        // A missing value and an out-of-range one end with the same message.
        auto positive = [&](GxS64 limit, GxS64& out) {
            const std::string* text = value("a positive number");
            if (!text)
                return false;
            if (!ParsePositive(*text, out) || out > limit) {
                error = argument + " needs a positive number";
                return false;
            }
            return true;
        };
        const std::string* text = nullptr;
        GxS64 number = 0;
        // --help stops parsing at once; later arguments and the cross-checks below are skipped.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--screenshot") {
            if (!(text = value("a file name")))
                return false;
            options.screenshot = Utf8ToUtf16(*text);
        } else if (argument == "--input") {
            if (!(text = value("a file")))
                return false;
            options.inputScript = Utf8ToUtf16(*text);
        } else if (argument == "--virtual-clock") {
            options.virtualClock = true;
        } else if (argument == "--record-sound") {
            if (!(text = value("a file name")))
                return false;
            options.recordSound = Utf8ToUtf16(*text);
        } else if (argument == "--game") {
            if (!(text = value("a folder")))
                return false;
            options.gameFolder = Utf8ToUtf16(*text);
        } else if (argument == "--frames") {
            // The limit is the largest GxS64, so any positive value passes.
            if (!positive(0x7FFFFFFFFFFFFFFF, number))
                return false;
            options.frames = number;
        } else if (argument == "--label") {
            if (!(text = value("a label")))
                return false;
            options.label = Utf8ToUtf16(*text);
        } else if (argument == "--load") {
            if (!(text = value("a slot (1 to 80), quick or a save file")))
                return false;
            if (!ParseLoadTarget(*text, options)) {
                error = "--load needs a slot (1 to 80), quick or a save file";
                return false;
            }
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--choices") {
            if (!(text = value("choice numbers")))
                return false;
            if (!ParseChoices(*text, options.choices)) {
                error = "--choices needs positive numbers separated by commas";
                return false;
            }
        } else if (argument == "--screenshot-every") {
            if (!positive(0x7FFFFFFF, number))
                return false;
            options.screenshotEvery = static_cast<GxS32>(number);
        } else if (argument == "--shots") {
            if (!(text = value("a folder")))
                return false;
            options.shotsFolder = Utf8ToUtf16(*text);
        } else if (argument == "--until-label") {
            if (!(text = value("a label")))
                return false;
            options.untilLabel = Utf8ToUtf16(*text);
        } else if (argument == "--max-seconds") {
            if (!positive(0x7FFFFFFF, number))
                return false;
            options.maxSeconds = number;
        } else if (argument == "--check-saves") {
            if (!(text = value("a save folder")))
                return false;
            options.checkSaves = Utf8ToUtf16(*text);
        } else if (argument == "--quicksave-every") {
            if (!positive(0x7FFFFFFF, number))
                return false;
            options.quickSaveEvery = static_cast<GxS32>(number);
        } else if (argument == "--slotsave-every") {
            if (!positive(0x7FFFFFFF, number))
                return false;
            options.slotSaveEvery = static_cast<GxS32>(number);
        } else {
            error = "unknown option: " + argument;
            return false;
        }
    }
    // The cross-checks run only after every argument is read, so options may come in any order.
    const bool autoplayOnly = !options.choices.empty() || options.screenshotEvery > 0 ||
                              !options.shotsFolder.empty() || !options.untilLabel.empty() ||
                              options.maxSeconds > 0 || options.quickSaveEvery > 0 ||
                              options.slotSaveEvery > 0;
    if (autoplayOnly && !options.autoplay) {
        error =
            "--choices, --screenshot-every, --shots, --until-label, --max-seconds, "
            "--quicksave-every and --slotsave-every need --autoplay";
        return false;
    }
    // The two must be given together: either one alone is an error.
    if ((options.screenshotEvery > 0) != !options.shotsFolder.empty()) {
        error = "--screenshot-every and --shots go together";
        return false;
    }
    if (!options.label.empty() && options.loadKind != GxEntryOptions::LoadKind::None) {
        error = "--label and --load exclude each other";
        return false;
    }
    // Autoplay always runs on the virtual clock, whether or not --virtual-clock was given.
    if (options.autoplay)
        options.virtualClock = true;
    return true;
}

int RunSaveCheck(const std::u16string& folder) {
    std::vector<std::string> faults;
    // Each fault is printed. The exit code is 0 only when the whole folder checked out.
    const bool whole = CheckSaveFolder(Utf16ToUtf8(folder), faults);
    for (const std::string& fault : faults)
        ReportLine(fault);
    return whole ? 0 : 1;
}

// The order matters. Every user path is made absolute and checked before SetCurrentFolder changes
// what relative paths mean, and these checks return 1 before the platform is touched.
int RunEntry(const GxEntryOptions& options, GxCoreServiceSet services) {
    // Paths are taken before the game folder becomes the current directory.
    const std::u16string screenshot =
        options.screenshot.empty() ? std::u16string() : AbsolutePath(options.screenshot);
    if (!screenshot.empty() && !DirectoryExists(ParentFolder(screenshot))) {
        ReportLine("cannot write the screenshot " + Utf16ToUtf8(screenshot) + ": the folder " +
                   Utf16ToUtf8(ParentFolder(screenshot)) + " does not exist");
        return 1;
    }
    if (!options.recordSound.empty()) {
        const std::u16string recording = AbsolutePath(options.recordSound);
        if (!DirectoryExists(ParentFolder(recording))) {
            ReportLine("cannot record the sound to " + Utf16ToUtf8(recording) + ": the folder " +
                       Utf16ToUtf8(ParentFolder(recording)) + " does not exist");
            return 1;
        }
        // Recording replaces whatever sound service the caller supplied.
        services.sound = std::make_unique<GxMixerSoundService>(recording);
    }
    GxAutoplaySettings autoplay = AutoplaySettings(options);
    // The shots folder is made when it is missing, and the run stops if that fails.
    if (!autoplay.shotsFolder.empty() && !DirectoryExists(autoplay.shotsFolder) &&
        !MakeDirectory(autoplay.shotsFolder)) {
        ReportLine("cannot make the shots folder " + Utf16ToUtf8(autoplay.shotsFolder));
        return 1;
    }
    const std::u16string saveFile = options.loadKind == GxEntryOptions::LoadKind::File
                                        ? AbsolutePath(options.loadPath)
                                        : std::u16string();
    std::vector<GxScriptedEvent> inputScript;
    if (!options.inputScript.empty() &&
        !LoadInputScript(AbsolutePath(options.inputScript), inputScript)) {
        // An unusable input script is the one case that exits with 2.
        return 2;
    }
    if (!options.gameFolder.empty() && !SetCurrentFolder(options.gameFolder)) {
        ReportLine("cannot enter the game folder " + Utf16ToUtf8(options.gameFolder));
        return 1;
    }
    // InitPlatform reports its own failure; only the exit code is set here.
    if (!InitPlatform(options.headless))
        return 1;

    SetFileCacheCapacity(kFileCacheCapacity);
    SetFileCacheFileLimit(kFileCacheFileLimit);
    // Existence is tested before OpenPackFile. A folder with neither the pack nor sysconf.ini only
    // draws a warning, and the run continues on defaults.
    const bool hasSystemPack = FileExists(u"system.gxp") == 1;
    OpenPackFile(u"system.gxp");
    if (!hasSystemPack && FileExists(u"system/sysconf.ini") == 0) {
        ReportLine("no game in " + Utf16ToUtf8(GetInstallFolder()) +
                   " (neither system.gxp nor system/sysconf.ini); starting on the defaults");
    }

    int exitCode = 0;
    {
        auto core = std::make_unique<GxCore>(std::move(services));
        SetCore(core.get());
        core->SetQuitAfterFrames(options.frames);
        core->SetScreenshotPath(screenshot);
        core->SetInputScript(std::move(inputScript));
        core->SetStartLabel(options.label);
        // Slot 0 stands for the quick save: StartFromSave uses the quick-save file name when the
        // slot is not positive.
        if (options.loadKind == GxEntryOptions::LoadKind::Quick)
            core->SetStartSlot(0);
        else if (options.loadKind == GxEntryOptions::LoadKind::Slot)
            core->SetStartSlot(options.loadSlot);
        else if (options.loadKind == GxEntryOptions::LoadKind::File)
            core->SetStartSaveFile(saveFile);
        if (options.autoplay)
            core->SetAutoplay(std::move(autoplay), options.maxSeconds, PrintTranscriptLine);
        if (options.virtualClock)
            core->UseVirtualClock();
        // Shutdown runs only after a successful Startup. Each later check can set the exit code to
        // 1 independently, and none sets it back to 0.
        if (core->Startup()) {
            core->MainLoop();
            core->Shutdown();
            if (core->HasScreenshotFailed()) {
                ReportLine("the last frame could not be written to " + Utf16ToUtf8(screenshot));
                exitCode = 1;
            }
            if (core->HasDeviceFault() || core->HasInputScriptFailed())
                exitCode = 1;
            if (!ReportAuthorsRun(*core, options))
                exitCode = 1;
        } else {
            exitCode = 1;
        }
        SetCore(nullptr);
    }
    ClearFileCache();
    CloseAllPackFiles();
    ShutdownPlatform();
    return exitCode;
}

}  // namespace gx
