#include "content/gx_text_decode.h"

#include <string_view>

#include "base/gx_byte_order.h"
#include "base/gx_string.h"

namespace gx {
namespace {

// Whether the bytes are well-formed CP932: single bytes 00-7F and A1-DF
// (half-width katakana), lead bytes 81-9F and E0-FC each followed by a trail
// byte 40-7E or 80-FC.
bool IsWellFormedCp932(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF))
            continue;
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (!lead || i + 1 == bytes.size())
            return false;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
    }
    return true;
}

bool HasLongUtf8Sequence(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0xE0)
            return true;
    }
    return false;
}

}  // namespace

// Text without a byte-order mark is taken as UTF-8 only when it is valid UTF-8
// and either is not well-formed CP932 or holds a character of three or four
// UTF-8 bytes (every kana and kanji has three). Otherwise it is CP932. A short
// CP932 text can happen to be valid UTF-8: "ﾃｽ" (C3 BD) would read as "½" and
// the save folder named by APP_SAVEDIR=ﾃｽ would not be found. Such texts hold
// only two-byte UTF-8 sequences (Latin, Greek, Cyrillic letters), which the
// game data of this engine does not use, so they read as CP932.
bool IsMarklessUtf8(std::string_view bytes) {
    if (!IsValidUtf8(bytes))
        return false;
    return !IsWellFormedCp932(bytes) || HasLongUtf8Sequence(bytes);
}

GxTextEncoding DetectTextEncoding(const GxU8* data, size_t size, size_t* markSize) {
    *markSize = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        *markSize = 3;
        return GxTextEncoding::Utf8;
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        *markSize = 2;
        return GxTextEncoding::Utf16LE;
    }
    if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
        *markSize = 2;
        return GxTextEncoding::Utf16BE;
    }
    return GxTextEncoding::Ansi;
}

bool DecodeText(const GxU8* data, size_t size, bool utf8WithoutMark, std::u16string& text) {
    text.clear();
    size_t mark;
    const GxTextEncoding encoding = DetectTextEncoding(data, size, &mark);
    data += mark;
    size -= mark;
    switch (encoding) {
        case GxTextEncoding::Utf16BE:
            return false;
        case GxTextEncoding::Utf16LE:
            text.reserve(size / 2);
            for (size_t i = 0; i + 2 <= size; i += 2) {
                const char16_t unit = ReadLE16(data + i);
                if (unit == 0)
                    break;
                text.push_back(unit);
            }
            return true;
        case GxTextEncoding::Utf8:
        case GxTextEncoding::Ansi: {
            std::string_view bytes(reinterpret_cast<const char*>(data), size);
            bytes = bytes.substr(0, bytes.find('\0'));
            const bool utf8 =
                encoding == GxTextEncoding::Utf8 || (utf8WithoutMark && IsMarklessUtf8(bytes));
            text = utf8 ? Utf8ToUtf16(bytes) : AnsiToUtf16(bytes);
            return true;
        }
    }
    return false;
}

}  // namespace gx
