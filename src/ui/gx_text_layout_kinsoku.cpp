/*
 * Tests whether a code point belongs to a UTF-16 character set: a BMP point by one unit search,
 * any other by walking the set's decoded code points.
 */
#include "ui/gx_text_layout_kinsoku.h"

#include "graphics/gx_code_point.h"

bool gx::IsCharInSet(std::u16string_view set, char32_t code) {
    // Zero is never a member, even if the set holds a NUL.
    if (code == 0)
        return false;
    if (code < 0x10000)
        return set.find(static_cast<char16_t>(code)) != std::u16string_view::npos;
    for (size_t index = 0; index < set.size();) {
        const gx::CodePoint point = gx::CodePointAt(set, index);
        if (point.code == code)
            return true;
        index += point.units;
    }
    return false;
}
