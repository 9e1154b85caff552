#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/gx_types.h"
#include "graphics/gx_code_point.h"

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
    Icon,        // "%i(name)": the picture `name` of the icon pool, in a character's place
};

struct GxMarkup {
    GxMarkupKind kind = GxMarkupKind::Nothing;
    char32_t code = 0;         // Text: the character
    std::int64_t number = 0;   // Wait and Color
    std::u16string_view name;  // Icon: a view into the text read
    size_t length = 0;         // UTF-16 units taken, the "%" included
};

namespace gx {

// Values of markup numbers are held within ±kMarkupNumberLimit.
constexpr std::int64_t kMarkupNumberLimit = 0xFFFFFFFFll;

// The markup whose "%" is at `pos`; never reads past the text.
GxMarkup ReadMarkup(std::u16string_view text, size_t pos);
// Icon names are at most this many UTF-16 units.
constexpr size_t kMaxIconNameLength = 64;

// The icon mark "%i(name)" at `pos`; the Nothing kind when there is none. A "%i" that is not
// followed by a well-formed name in parentheses stays the letter "i", as any other escape.
GxMarkup ReadIconMark(std::u16string_view text, size_t pos);
// A decimal or "0x"-prefixed hexadecimal number, optionally signed, starting at
// `pos`. Returns the units it takes, 0 when there is no number there.
size_t ParseMarkupNumber(std::u16string_view text, size_t pos, std::int64_t& value);
// a + b held within the range of GxS32.
GxS32 SaturatingAdd(GxS32 a, std::int64_t b);

// Walks a text that has no markup but icons (text panels, buttons, log lines): calls
// `f(code, icon)` with each character and an empty name, or with the object replacement
// character U+FFFC and the name for each icon mark.
template <class F>
void ForEachCharOrIcon(std::u16string_view text, F&& f) {
    for (size_t index = 0; index < text.size();) {
        if (text[index] == u'%') {
            const GxMarkup icon = ReadIconMark(text, index);
            if (icon.kind == GxMarkupKind::Icon) {
                f(char32_t{0xFFFC}, icon.name);
                index += icon.length;
                continue;
            }
        }
        const CodePoint point = CodePointAt(text, index);
        f(point.code, std::u16string_view());
        index += point.units;
    }
}

}  // namespace gx
