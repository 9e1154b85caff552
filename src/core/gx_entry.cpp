#include "core/gx_entry.h"

#include <charconv>
#include <cstdio>

#include "base/gx_string.h"
#include "core/gx_core.h"
#include "core/gx_input_script.h"
#include "file/gx_file.h"
#include "platform/gx_file_system.h"
#include "platform/gx_folders.h"
#include "platform/gx_platform.h"

namespace {

constexpr GxU32 kFileCacheCapacity = 0xB400000;
constexpr GxU32 kFileCacheFileLimit = 0x100000;

// A relative path taken against the current directory, so it survives --game.
std::u16string AbsolutePath(const std::u16string& path) {
    if (!path.empty() && path[0] == u'/')
        return path;
    return gx::GetInstallFolder() + path;
}

// The folder part of an absolute path ("/" for a file at the root).
std::u16string ParentFolder(const std::u16string& path) {
    size_t slash = path.rfind(u'/');
    return slash == 0 || slash == std::u16string::npos ? u"/" : path.substr(0, slash);
}

void ReportLine(const std::string& text) {
    std::fprintf(stderr, "gxadv: %s\n", text.c_str());
    std::fflush(stderr);
}

// Reads and checks the input script; its shot paths become absolute. False after one line.
bool LoadInputScript(const std::u16string& path, std::vector<GxScriptedEvent>& events) {
    const std::string name = gx::Utf16ToUtf8(path);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(name, bytes, &error)) {
        ReportLine("cannot read the input script " + name + ": " + error);
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!gx::ParseInputScript(text, events, error)) {
        ReportLine(name + ": " + error);
        return false;
    }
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

}  // namespace

namespace gx {

const char* EntryUsage() {
    return "usage: gxadv [--game DIR] [--headless] [--frames N] [--screenshot FILE.png]\n"
           "             [--input FILE] [--virtual-clock] [--help]\n"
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
           "  --help       show this text\n";
}

bool ParseEntryOptions(const std::vector<std::string>& arguments, GxEntryOptions& options,
                       std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--screenshot") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshot = Utf8ToUtf16(arguments[++i]);
        } else if (argument == "--input") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--input needs a file";
                return false;
            }
            options.inputScript = Utf8ToUtf16(arguments[++i]);
        } else if (argument == "--virtual-clock") {
            options.virtualClock = true;
        } else if (argument == "--game") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--game needs a folder";
                return false;
            }
            options.gameFolder = Utf8ToUtf16(arguments[++i]);
        } else if (argument == "--frames") {
            const std::string* value = hasValue ? &arguments[++i] : nullptr;
            GxS64 frames = 0;
            auto result =
                value ? std::from_chars(value->data(), value->data() + value->size(), frames)
                      : std::from_chars_result{nullptr, std::errc::invalid_argument};
            if (!value || result.ec != std::errc() || result.ptr != value->data() + value->size() ||
                frames <= 0) {
                error = "--frames needs a positive number";
                return false;
            }
            options.frames = frames;
        } else {
            error = "unknown option: " + argument;
            return false;
        }
    }
    return true;
}

int RunEntry(const GxEntryOptions& options, GxCoreServiceSet services) {
    // The screenshot path is taken before the game folder becomes the current directory.
    const std::u16string screenshot =
        options.screenshot.empty() ? std::u16string() : AbsolutePath(options.screenshot);
    if (!screenshot.empty() && !DirectoryExists(ParentFolder(screenshot))) {
        ReportLine("cannot write the screenshot " + Utf16ToUtf8(screenshot) + ": the folder " +
                   Utf16ToUtf8(ParentFolder(screenshot)) + " does not exist");
        return 1;
    }
    std::vector<GxScriptedEvent> inputScript;
    if (!options.inputScript.empty() &&
        !LoadInputScript(AbsolutePath(options.inputScript), inputScript)) {
        return 2;
    }
    if (!options.gameFolder.empty() && !SetCurrentFolder(options.gameFolder)) {
        ReportLine("cannot enter the game folder " + Utf16ToUtf8(options.gameFolder));
        return 1;
    }
    if (!InitPlatform(options.headless))
        return 1;

    SetFileCacheCapacity(kFileCacheCapacity);
    SetFileCacheFileLimit(kFileCacheFileLimit);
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
        if (options.virtualClock)
            core->UseVirtualClock();
        if (core->Startup()) {
            core->MainLoop();
            core->Shutdown();
            if (core->HasScreenshotFailed()) {
                ReportLine("the last frame could not be written to " + Utf16ToUtf8(screenshot));
                exitCode = 1;
            }
            if (core->HasDeviceFault() || core->HasInputScriptFailed())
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
