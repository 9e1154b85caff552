/*
 * Parses the %-markup of message texts. ReadMarkup dispatches on the letter after "%". It reads
 * "(n)" arguments through ReadParenthesisedNumber and ParseMarkupNumber, and icon names through
 * ReadIconMark. Anything it does not recognise is taken as the following code point, as plain
 * text. SaturatingAdd, which the placement code uses for coordinates, clamps 64-bit sums into
 * GxS32.
 */
#include "ui/gx_ui_markup.h"

#include <algorithm>
#include <limits>

#include "graphics/gx_code_point.h"

namespace {

int DigitValue(char16_t c, int base) {
    // 99 is at least any base used, so a non-digit character returns -1.
    int value = 99;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// "(" number [")"] after a mark at `pos`; `length` covers what was taken.
bool ReadParenthesisedNumber(std::u16string_view text, size_t pos, std::int64_t& value,
                             size_t& length) {
    value = 0;
    length = 0;
    if (pos >= text.size() || text[pos] != u'(')
        return false;
    length = 1;
    const size_t digits = gx::ParseMarkupNumber(text, pos + 1, value);
    length += digits;
    // The closing parenthesis is optional: "(12)" takes 4 units and "(12" takes 3. "()" takes 1
    // and fails.
    if (digits > 0 && pos + length < text.size() && text[pos + length] == u')')
        ++length;
    return digits > 0;
}

// Characters a name may not hold: the marks around it, spaces and control codes.
bool IsIconNameChar(char16_t c) {
    return c > u' ' && c != u'(' && c != u')' && c != u'%' && c != u'\u3000' && c != 0x7F;
}

}  // namespace

GxMarkup gx::ReadIconMark(std::u16string_view text, size_t pos) {
    GxMarkup markup;
    // At least one unit must follow "%i(", so "%i(" at the end of the text is not an icon.
    if (pos + 3 >= text.size() || text[pos] != u'%' || text[pos + 1] != u'i' ||
        text[pos + 2] != u'(')
        return markup;
    const size_t first = pos + 3;
    size_t at = first;
    // A name longer than the limit stops at the limit, and since the next unit is then not ")",
    // the mark is rejected.
    while (at < text.size() && at - first < kMaxIconNameLength && IsIconNameChar(text[at]))
        ++at;
    if (at == first || at >= text.size() || text[at] != u')')
        return markup;
    markup.kind = GxMarkupKind::Icon;
    markup.name = text.substr(first, at - first);
    // The length covers "%", "i", both parentheses and the name: "%i(star)" takes 8 units.
    markup.length = at + 1 - pos;
    return markup;
}

size_t gx::ParseMarkupNumber(std::u16string_view text, size_t pos, std::int64_t& value) {
    value = 0;
    size_t at = pos;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    int base = 10;
    // "0x" switches to hexadecimal only when a hex digit follows; "0xg" parses as decimal 0 and
    // takes 1 unit.
    if (at + 2 < text.size() && text[at] == u'0' &&
        (text[at + 1] == u'x' || text[at + 1] == u'X') && DigitValue(text[at + 2], 16) >= 0) {
        base = 16;
        at += 2;
    }
    const size_t firstDigit = at;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0)
            break;
        // Clamping at every step keeps magnitude * 16 + 15 within int64, so long digit runs cannot
        // overflow.
        magnitude = std::min(magnitude * base + digit, kMarkupNumberLimit);
    }
    // A lone sign, or no digits at all, takes 0 units and leaves value 0.
    if (at == firstDigit)
        return 0;
    value = negative ? -magnitude : magnitude;
    // The count starts at `pos`, so any sign and "0x" prefix are included.
    return at - pos;
}

GxS32 gx::SaturatingAdd(GxS32 a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    // SaturatingAdd(2147483000, 1000) clamps to 2147483647.
    return static_cast<GxS32>(std::clamp<std::int64_t>(sum, std::numeric_limits<GxS32>::min(),
                                                       std::numeric_limits<GxS32>::max()));
}

GxMarkup gx::ReadMarkup(std::u16string_view text, size_t pos) {
    GxMarkup markup;
    if (pos >= text.size())
        return markup;
    // A "%" at the very end stays Nothing, but with length 1 so the caller still moves past it.
    markup.length = 1;  // the "%"
    if (pos + 1 >= text.size())
        return markup;
    const size_t after = pos + 2;
    std::int64_t number = 0;
    size_t length = 0;
    switch (text[pos + 1]) {
        case u'r':
            markup.kind = GxMarkupKind::NewLine;
            markup.length = 2;
            return markup;
        case u'p':
            markup.kind = GxMarkupKind::NewPage;
            markup.length = 2;
            return markup;
        case u'c':
            markup.kind = GxMarkupKind::ClickWait;
            markup.length = 2;
            return markup;
        case u'w':
            if (after < text.size() && text[after] == u'(') {
                // A malformed number still gives Wait, with value 0; the length includes the "("
                // and anything else taken.
                ReadParenthesisedNumber(text, after, number, length);
                markup.kind = GxMarkupKind::Wait;
                markup.number = number;
            } else {
                markup.kind = GxMarkupKind::LongWait;
            }
            markup.length = 2 + length;
            return markup;
        case u'a':
            if (after < text.size() && text[after] == u'(') {
                const bool ok = ReadParenthesisedNumber(text, after, number, length);
                // A malformed colour number gives Nothing, but its "(" is still skipped.
                markup.kind = ok ? GxMarkupKind::Color : GxMarkupKind::Nothing;
                markup.number = number;
            } else {
                markup.kind = GxMarkupKind::ColorReset;
            }
            markup.length = 2 + length;
            return markup;
        case u'i': {
            const GxMarkup icon = gx::ReadIconMark(text, pos);
            if (icon.kind == GxMarkupKind::Icon)
                return icon;
            // A rejected icon mark falls through and yields the letter "i" as text.
            break;  // a plain "i"
        }
        default:
            break;
    }
    // Any other character is taken as text, so "%%" gives "%" and a surrogate pair after "%" takes
    // 3 units.
    const gx::CodePoint point = gx::CodePointAt(text, pos + 1);
    markup.kind = GxMarkupKind::Text;
    markup.code = point.code;
    markup.length = 1 + point.units;
    return markup;
}
