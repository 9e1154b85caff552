#pragma once

#include <cstddef>
#include <string_view>

// Walking UTF-16 text by characters: a surrogate pair is one character, and a lone
// surrogate stands for the replacement character.
namespace gx {

constexpr char32_t kReplacementCharacter = 0xFFFD;

struct CodePoint {
    char32_t code = 0;
    size_t units = 0;  // UTF-16 units taken: 1 or 2 (0 only past the end)
};

inline bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character that starts at `index`.
inline CodePoint CodePointAt(std::u16string_view text, size_t index) {
    if (index >= text.size())
        return {};
    const char32_t unit = text[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        const char32_t low = text[index + 1];
        return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 2};
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return {kReplacementCharacter, 1};
    return {unit, 1};
}

// Calls `f` with each character of `text` in order.
template <class F>
void ForEachCodePoint(std::u16string_view text, F&& f) {
    for (size_t index = 0; index < text.size();) {
        const CodePoint point = CodePointAt(text, index);
        f(point.code);
        index += point.units;
    }
}

// The UTF-16 form of one character (characters that have none become the replacement).
inline std::u16string_view ToUtf16(char32_t code, char16_t (&buffer)[2]) {
    if (code >= 0x10000 && code <= 0x10FFFF) {
        buffer[0] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        buffer[1] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        return std::u16string_view(buffer, 2);
    }
    const bool valid = code < 0x10000 && !IsHighSurrogate(code) && !IsLowSurrogate(code);
    buffer[0] = static_cast<char16_t>(valid ? code : kReplacementCharacter);
    return std::u16string_view(buffer, 1);
}

}  // namespace gx
