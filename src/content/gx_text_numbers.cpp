/*
 * Converts the text form's number fields to integers and floats. ReadMagnitude does the scanning
 * shared by every integer converter: it skips white space, takes one sign, skips "0x" in base 16
 * only when a hexadecimal digit follows, and builds an unsigned 64-bit magnitude, flagging
 * overflow. Each converter then maps that magnitude into its own range: the signed ones saturate
 * through SignedSaturated, and the unsigned ones give their maximum on overflow and negate a minus
 * sign modulo their width. Doubles go through strtod.
 */
#include "content/gx_text_numbers.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace gx {
namespace {

bool IsSpace(char c) {
    // Tab through carriage return covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // 36 is above every digit value of bases up to 36, so the `digit >= base` test stops on any
    // other character.
    return 36;
}

struct Magnitude {
    GxU64 value = 0;
    bool overflow = false;
    bool negative = false;
};

Magnitude ReadMagnitude(std::string_view text, int base) {
    Magnitude result;
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    // `i + 2 < size` requires a character after the prefix, so "0x" alone or "0xg" reads as 0,
    // with the 'x' ending the digits.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && DigitValue(text[i + 2]) < 16) {
        i += 2;
    }
    const auto ubase = static_cast<GxU64>(base);
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            break;
        const auto udigit = static_cast<GxU64>(digit);
        // value * base + digit fits exactly when value <= (max - digit) / base. In base 10,
        // 1844674407370955161 followed by 5 still fits (the maximum), but followed by 6 it
        // overflows. After overflow, digits are still consumed, so the scan ends in the same
        // place, but the value no longer changes.
        if (result.value > (std::numeric_limits<GxU64>::max() - udigit) / ubase)
            result.overflow = true;
        else
            result.value = result.value * ubase + udigit;
    }
    return result;
}

// The signed value of `m` within [-2^(bits-1), 2^(bits-1) - 1], saturated.
GxS64 SignedSaturated(const Magnitude& m, GxU64 maxPositive) {
    // The negative side allows one more. For 32 bits the limit is 2147483648, so "-2147483648"
    // gives the minimum, and "-3000000000" saturates to it.
    const GxU64 limit = m.negative ? maxPositive + 1 : maxPositive;
    const GxU64 value = m.overflow || m.value > limit ? limit : m.value;
    return m.negative ? static_cast<GxS64>(0ULL - value) : static_cast<GxS64>(value);
}

}  // namespace

GxS32 TextToInt(std::string_view text) {
    return static_cast<GxS32>(
        SignedSaturated(ReadMagnitude(text, 10), std::numeric_limits<GxS32>::max()));
}

GxU32 TextToUnsigned(std::string_view text, int base) {
    const Magnitude m = ReadMagnitude(text, base);
    // An out-of-range magnitude gives the maximum even with a minus sign. Within range, "-1" gives
    // 4294967295.
    if (m.overflow || m.value > std::numeric_limits<GxU32>::max())
        return std::numeric_limits<GxU32>::max();
    const auto value = static_cast<GxU32>(m.value);
    return m.negative ? 0U - value : value;
}

GxS64 TextToInt64(std::string_view text) {
    return SignedSaturated(ReadMagnitude(text, 10), std::numeric_limits<GxS64>::max());
}

GxU64 TextToUnsigned64(std::string_view text) {
    const Magnitude m = ReadMagnitude(text, 10);
    if (m.overflow)
        return std::numeric_limits<GxU64>::max();
    return m.negative ? 0ULL - m.value : m.value;
}

double TextToDouble(std::string_view text) {
    // strtod needs a terminated string, which a string_view need not be.
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
}

GxF32 NarrowToFloat(double value) {
    // Converting a finite double outside the float range is undefined in C++, so those values are
    // mapped to infinity first. NaN fails both tests and is converted as it is.
    constexpr double kMax = std::numeric_limits<GxF32>::max();
    if (value > kMax)
        return std::numeric_limits<GxF32>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<GxF32>::infinity();
    return static_cast<GxF32>(value);
}

}  // namespace gx
