/*
 * Turns gxview's arguments into an ordered list of pictures and texts. Each item is a copy of the
 * settings in force where it appears: position, blend, alpha, format, text size and colour.
 * Settings carry over to later items. A --text stays pending so that options after it still shape
 * it, and it is pushed when the next text or picture comes or the arguments end. Format names are
 * resolved against a fixed list and the GL device's support.
 */
#include "gxview_options.h"

#include <cstdlib>

#include "base/gx_string.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"

namespace {

// Base 0 accepts decimal, "0x" hex and leading-zero octal, so "0xFF000000" works and "010" is 8.
// Empty text and trailing characters are rejected.
bool ParseNumber(const std::string& text, long long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 0);
    return end && *end == 0;
}

}  // namespace

std::uint32_t gx::ParseFormatName(const std::string& name) {
    // The prefix is added when missing, so "R5G6B5" is looked for as "D3DFMT_R5G6B5".
    const std::string wanted = name.rfind("D3DFMT_", 0) == 0 ? name : "D3DFMT_" + name;
    const std::uint32_t formats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5,
                                     D3DFMT_X1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_X4R4G4B4,
                                     D3DFMT_R5G6B5};
    for (std::uint32_t format : formats) {
        GxGLFormat supported;
        // A format is returned only when its engine name matches and GxGetGLFormat accepts it.
        // Otherwise the result is 0, which the caller reports as unknown.
        if (gx::Utf16ToUtf8(GxGraphics::GetFormatName(format)) == wanted &&
            gx::GxGetGLFormat(format, supported)) {
            return format;
        }
    }
    return 0;
}

bool gx::ParseGxViewOptions(const std::vector<std::string>& args, GxViewOptions& options,
                            std::string& error) {
    // Holds the settings currently in force; each picture or text is a copy of it.
    GxViewItem current;
    bool textPending = false;
    // Where the pending text goes, and a position given after a text for the next text only.
    int textX = 0, textY = 0;
    bool nextTextPlaced = false;
    int nextTextX = 0, nextTextY = 0;
    // Pushes the pending text with its recorded position, then clears isText so that later
    // pictures copied from `current` are not texts.
    const auto finishText = [&] {
        if (textPending) {
            // Size, colour, blend and alpha are taken when the text is finished, so a --size or
            // --color given after --text still applies to it.
            GxViewItem text = current;
            text.x = textX;
            text.y = textY;
            options.items.push_back(text);
        }
        textPending = false;
        current.isText = false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long long number = 0;
        // Help returns at once, without checking the remaining arguments.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--bg" || arg == "--blend" || arg == "--alpha" || arg == "--at" ||
            arg == "--format" || arg == "--text" || arg == "--size" || arg == "--color" ||
            arg == "--out") {
            if (!hasValue) {
                error = "missing value after " + arg;
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--out") {
                options.out = value;
            } else if (arg == "--text") {
                finishText();
                current.isText = true;
                current.text = gx::Utf8ToUtf16(value);
                textPending = true;
                // A position given by --at after the previous text is used once here; otherwise
                // the current position applies.
                textX = nextTextPlaced ? nextTextX : current.x;
                textY = nextTextPlaced ? nextTextY : current.y;
                nextTextPlaced = false;
            } else if (arg == "--at") {
                const size_t comma = value.find(',');
                long long x = 0, y = 0;
                if (comma == std::string::npos || !ParseNumber(value.substr(0, comma), x) ||
                    !ParseNumber(value.substr(comma + 1), y)) {
                    error = "bad position " + value + " (use X,Y)";
                    return false;
                }
                // An --at after a text closes that text and keeps the position for the next text
                // only. The position used by pictures is left unchanged. For example, "--text A
                // --at 10,20 --text B" puts A at the old position and B at 10,20.
                if (textPending) {
                    finishText();
                    nextTextPlaced = true;
                    nextTextX = static_cast<int>(x);
                    nextTextY = static_cast<int>(y);
                } else {
                    current.x = static_cast<int>(x);
                    current.y = static_cast<int>(y);
                }
            } else if (arg == "--format") {
                current.format = ParseFormatName(value);
                if (current.format == 0) {
                    error = "unknown format " + value;
                    return false;
                }
            } else if (!ParseNumber(value, number)) {
                error = "bad number " + value + " after " + arg;
                return false;
            } else if (arg == "--bg") {
                options.background = static_cast<std::uint32_t>(number);
            } else if (arg == "--blend") {
                current.blend = static_cast<int>(number);
            } else if (arg == "--alpha") {
                if (number < 0 || number > 255) {
                    error = "alpha must be 0 to 255";
                    return false;
                }
                current.alpha = static_cast<int>(number);
            } else if (arg == "--size") {
                if (number <= 0 || number > 256) {
                    error = "size must be 1 to 256";
                    return false;
                }
                current.size = static_cast<int>(number);
            } else {
                current.color = static_cast<std::uint32_t>(number);
            }
            continue;
        }
        if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        }
        // Any pending text is pushed before the picture so the list keeps command-line order.
        finishText();
        GxViewItem picture = current;
        picture.path = arg;
        options.items.push_back(picture);
    }
    finishText();
    // Checked only after all arguments are read, so --out may come anywhere.
    if (options.out.empty()) {
        error = "--out FILE.png is required";
        return false;
    }
    return true;
}
