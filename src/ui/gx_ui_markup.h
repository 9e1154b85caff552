#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/gx_types.h"

// The markup of message and dialog texts, each beginning with "%".
enum class GxMarkupKind {
    Nothing,     // a "%" at the very end, or a colour mark with a malformed number
    Text,        // "%" and any other character: that character as text
    NewLine,     // "%r"
    NewPage,     // "%p"
    ClickWait,   // "%c"
    Wait,        // "%w(n)": n milliseconds (0 when the number is malformed)
    LongWait,    // "%w" without "("
    Color,       // "%a(n)": colour n
    ColorReset,  // "%a" without "("
};

struct GxMarkup {
    GxMarkupKind kind = GxMarkupKind::Nothing;
    char32_t code = 0;        // Text: the character
    std::int64_t number = 0;  // Wait and Color
    size_t length = 0;        // UTF-16 units taken, the "%" included
};

namespace gx {

// Values of markup numbers are held within ±kMarkupNumberLimit.
constexpr std::int64_t kMarkupNumberLimit = 0xFFFFFFFFll;

// The markup whose "%" is at `pos`; never reads past the text.
GxMarkup ReadMarkup(std::u16string_view text, size_t pos);
// A decimal or "0x"-prefixed hexadecimal number, optionally signed, starting at
// `pos`. Returns the units it takes, 0 when there is no number there.
size_t ParseMarkupNumber(std::u16string_view text, size_t pos, std::int64_t& value);
// a + b held within the range of GxS32.
GxS32 SaturatingAdd(GxS32 a, std::int64_t b);

}  // namespace gx
