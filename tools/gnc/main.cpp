// gnc: builds, prints and renders animation projects (.gnc). See docs/gnc.md.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_file.h"
#include "gnc_description.h"
#include "gnc_dump.h"
#include "gnc_render.h"
#include "nc/gx_nc_project.h"
#include "platform/gx_file_system.h"

namespace {

// Engine messages go to stderr, each on its own line.
class StderrListener : public GxDebugListenerBase {
public:
    // A newline is added only when the message lacks one, so each message ends on its own line
    // without a blank line after it.
    void OnDebugOutput(std::u16string_view text, int) override {
        std::string line = gx::Utf16ToUtf8(text);
        if (line.empty() || line.back() != '\n')
            line.push_back('\n');
        std::fputs(line.c_str(), stderr);
    }
};

constexpr char kUsage[] =
    "usage: gnc build DESC OUT.gnc [--text]\n"
    "       gnc dump FILE.gnc\n"
    "       gnc render FILE.gnc GROUP MOTION --frames A..B --out DIR [--size WxH]\n"
    "                  [--gis DIR] [--bg 0xAARRGGBB]\n"
    "  build   makes a project from a description (docs/gnc.md); --text writes the text form\n"
    "  dump    prints the groups, motions, layers, keys and layer trees of a project\n"
    "  render  draws frames A to B of a motion into DIR/frame_NNNN.png (default size\n"
    "          1024x768; image sets from --gis, else beside the project)\n"
    "  -h, --help  print this help\n";

// Misuse exits with 2, which callers can tell apart from exit code 1 for a failed read, parse or
// write.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The whole file is read into memory, copied into a GxBinBuffer, and parsed from there. Each
// failure prints its own message naming the path.
bool ReadProject(const std::string& path, GxNcProject& project) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(path, bytes, &error)) {
        std::fprintf(stderr, "gnc: cannot read %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    GxBinBuffer buffer;
    // GxBinBuffer takes a 32-bit size, so a file larger than UINT32_MAX bytes is refused. An empty
    // file skips Alloc, copies nothing, and leaves ReadFromBuffer to judge the empty buffer.
    if (bytes.size() > UINT32_MAX ||
        (!bytes.empty() && !buffer.Alloc(static_cast<std::uint32_t>(bytes.size())))) {
        std::fprintf(stderr, "gnc: %s is too large\n", path.c_str());
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), buffer.GetData());
    if (!project.ReadFromBuffer(buffer)) {
        std::fprintf(stderr, "gnc: %s is not a readable project\n", path.c_str());
        return false;
    }
    return true;
}

int Build(const std::vector<std::string>& args) {
    // Accepts exactly DESC and OUT, optionally followed by "--text". Any other third argument
    // prints the usage.
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "--text"))
        return Usage();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(args[0], bytes, &error)) {
        std::fprintf(stderr, "gnc: cannot read %s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    GxNcProject project;
    // The parser's error begins with the line number, so the message reads "gnc: desc.txt:12:
    // message".
    if (!gx::ParseGncDescription(std::string(bytes.begin(), bytes.end()), project, error)) {
        std::fprintf(stderr, "gnc: %s:%s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    // The third argument can only be "--text" here, because the check above rejected anything
    // else.
    const gx::ContentForm form = args.size() == 3 ? gx::ContentForm::Text : gx::ContentForm::Binary;
    const bool saved = gx::SaveContentFile(
        gx::Utf8ToUtf16(args[1]), form,
        [&](GxContentWriterBase& writer) { return project.Write(writer, form); });
    return saved ? 0 : 1;
}

int Dump(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return Usage();
    GxNcProject project;
    if (!ReadProject(args[0], project))
        return 1;
    std::fputs(gx::DumpNcProject(project).c_str(), stdout);
    return 0;
}

// Accepts "A..B". For "5..12", strtol reads 5 and must stop exactly at the dots, then reads 12 and
// must reach the end. "5x..9" fails at the first check, and "5.." fails because nothing follows
// the dots. Negative numbers such as "-3..-1" parse. The range must satisfy first <= last, with
// last - first below 100000.
bool ParseRange(const std::string& text, int& first, int& last) {
    const size_t dots = text.find("..");
    if (dots == std::string::npos)
        return false;
    char* end = nullptr;
    first = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    if (end != text.c_str() + dots)
        return false;
    last = static_cast<int>(std::strtol(text.c_str() + dots + 2, &end, 10));
    return *end == 0 && dots + 2 < text.size() && first <= last && last - first < 100000;
}

// Accepts "WxH", for example "640x480": the width must end at the 'x' and the height at the end of
// the text. Each side must be between 1 and 4096.
bool ParseSize(const std::string& text, int& width, int& height) {
    char* end = nullptr;
    width = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    if (*end != 'x')
        return false;
    height = static_cast<int>(std::strtol(end + 1, &end, 10));
    return *end == 0 && width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

// The first three arguments are taken by position. The rest are read as option and value pairs, in
// any order.
int Render(const std::vector<std::string>& args) {
    if (args.size() < 3)
        return Usage();
    GncRenderRequest request;
    request.project = args[0];
    request.group = args[1];
    request.motion = args[2];
    bool haveFrames = false;
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Every option takes a value, so an option in the last place prints the usage.
        if (i + 1 >= args.size())
            return Usage();
        const std::string& value = args[++i];
        if (option == "--frames") {
            if (!ParseRange(value, request.firstFrame, request.lastFrame)) {
                std::fprintf(stderr, "gnc: --frames takes A..B with A <= B\n");
                return 2;
            }
            haveFrames = true;
        } else if (option == "--out") {
            request.outFolder = value;
        } else if (option == "--size") {
            if (!ParseSize(value, request.width, request.height)) {
                std::fprintf(stderr, "gnc: --size takes WxH (1 to 4096 each)\n");
                return 2;
            }
        } else if (option == "--gis") {
            request.imageSetFolder = value;
        } else if (option == "--bg") {
            // strtoul with base 0 reads "0x" hex, a leading "0" as octal, or decimal. Text it
            // cannot read gives 0, with no error.
            request.background =
                static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 0));
        } else {
            return Usage();
        }
    }
    // --frames and --out are required. --size, --gis and --bg keep the defaults from
    // GncRenderRequest when they are not given.
    if (!haveFrames || request.outFolder.empty())
        return Usage();
    return gx::RenderNcFrames(request);
}

}  // namespace

// Help goes to stdout with exit code 0, while misuse goes to stderr with exit code 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    if (args[0] == "-h" || args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    StderrListener listener;
    // The listener is removed before main returns, so the engine never holds a pointer to the
    // object after it is destroyed.
    gx::SetDebugListener(&listener);
    const std::string command = args[0];
    // The command word is removed, so Build, Dump and Render index only their own arguments.
    args.erase(args.begin());
    int result = 2;
    if (command == "build")
        result = Build(args);
    else if (command == "dump")
        result = Dump(args);
    else if (command == "render")
        result = Render(args);
    else
        result = Usage();
    gx::SetDebugListener(nullptr);
    return result;
}
