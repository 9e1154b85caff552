#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/gx_types.h"

// How a text file's bytes are encoded, told by its byte-order mark.
enum class GxTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

namespace gx {

// The encoding from the first bytes; `markSize` receives the length of the mark.
GxTextEncoding DetectTextEncoding(const GxU8* data, size_t size, size_t* markSize);

// Whether text without a byte-order mark reads as UTF-8 rather than CP932: valid
// UTF-8 that is not CP932 or holds a kana or kanji-sized (3- or 4-byte) UTF-8
// character. Bytes valid in both with only 2-byte sequences ("ﾃｽ" = C3 BD) are CP932.
bool IsMarklessUtf8(std::string_view bytes);

// Decodes a whole text file to UTF-16, up to its first zero character. Without a
// mark the bytes are CP932, or UTF-8 when `utf8WithoutMark` is set and
// IsMarklessUtf8 holds. UTF-16 big-endian is not supported: false.
bool DecodeText(const GxU8* data, size_t size, bool utf8WithoutMark, std::u16string& text);

}  // namespace gx
