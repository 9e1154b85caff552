/*
 * Reads a key=value text file into m_Values and answers typed lookups from it. Load clears old
 * entries, then loads and decodes the file, accepting UTF-8 without a mark. It hands the text to
 * Parse, which splits it into lines and keeps those holding an '='. The getters all go through
 * Find and fall back to their default when the key is absent; the integer getters also fall back
 * when a decimal value overflows. Integers are first checked as plain decimals by ReadDecimal;
 * other forms, such as hex, go to the shared ParseInt parsers.
 */
#include "content/gx_ini_file.h"

#include <limits>

#include "base/gx_bin_buffer.h"
#include "base/gx_log.h"
#include "content/gx_text_decode.h"
#include "content/gx_text_lines.h"
#include "file/gx_file.h"

namespace {

// Strips any of the given characters from both ends. Text made only of them gives an empty view.
std::u16string_view Trim(std::u16string_view text, std::u16string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::u16string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

// Every code unit up to and including space counts as blank, so all ASCII control characters are
// trimmed too.
bool IsBlankOrControl(char16_t c) {
    return c <= 0x20;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

enum class DecimalCheck { NotDecimal, Fits, OutOfRange };

// A decimal value read in full (every digit, not just as many as the parser
// takes) and checked against [min, max], so that it never silently wraps.
DecimalCheck ReadDecimal(std::u16string_view text, GxS64 min, GxS64 max, GxS64& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    // Full-width plus and minus are accepted as signs alongside the ASCII ones.
    if (i < text.size() && (text[i] == u'+' || text[i] == 0xFF0B)) {
        ++i;
    } else if (i < text.size() && (text[i] == u'-' || text[i] == 0xFF0D)) {
        negative = true;
        ++i;
    }
    const auto isDigit = [&](size_t at) {
        return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
    };
    if (!isDigit(i))
        return DecimalCheck::NotDecimal;
    // A 0x or 0b prefix is left to the caller's fallback parser. Plain leading zeros still read as
    // decimal here, so "010" is 10.
    if (text[i] == u'0' && i + 1 < text.size()) {
        const char16_t next = text[i + 1];
        if (next == u'x' || next == u'X' || next == u'b' || next == u'B') {
            return DecimalCheck::NotDecimal;
        }
    }
    // The largest magnitude allowed. For a GxS32 this is 2147483647 when positive and 2147483648
    // when negative; the negative limit is computed in unsigned arithmetic so that negating min
    // does not overflow.
    const GxU64 limit = negative ? 0ULL - static_cast<GxU64>(min) : static_cast<GxU64>(max);
    GxU64 magnitude = 0;
    // Reading stops at the first non-digit, and whatever follows is ignored, so "12abc" fits as
    // 12.
    for (; isDigit(i); ++i) {
        const GxU64 digit = text[i] - u'0';
        // Checked before multiplying, so the magnitude never wraps. For GxS32 and "2147483648",
        // the last digit gives 214748364 > (2147483647 - 8) / 10 = 214748363, so OutOfRange. With
        // a minus sign the limit is 2147483648 and the value fits.
        if (magnitude > (limit - digit) / 10)
            return DecimalCheck::OutOfRange;
        magnitude = magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic keeps the minimum of each type, such as -2147483648,
    // representable.
    value = negative ? static_cast<GxS64>(0ULL - magnitude) : static_cast<GxS64>(magnitude);
    return DecimalCheck::Fits;
}

}  // namespace

bool GxINIFile::Load(std::u16string_view path, bool quiet) {
    Clear();
    GxBinBuffer buffer;
    if (!gx::LoadTextFile(buffer, path, false, quiet))
        return false;
    std::u16string text;
    if (!gx::DecodeText(buffer.GetData(), buffer.GetSize() - 2, true, text)) {
        if (!quiet)
            gx::LogError(u"Error/GxINIFile: UTF-16 big-endian text is not supported:%s\n", path);
        return false;
    }
    Parse(text);
    return true;
}

void GxINIFile::Parse(std::u16string_view text) {
    size_t start = 0;
    // The <= gives text without a final newline its last line. After a final newline, the extra
    // pass sees an empty line and skips it.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        // Strips CR and LF from both ends, so CRLF files parse like LF ones. Blanks around the key
        // and value are trimmed separately below.
        const std::u16string_view line = Trim(text.substr(start, end - start), u"\r\n");
        start = end + 1;
        // Splits at the first '=', so a value may itself contain '=': a=b=c gives key a and value
        // b=c. Lines without an '=' are ignored.
        const size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos)
            continue;
        m_Values.emplace(std::u16string(TrimBlanks(line.substr(0, equals))),
                         std::u16string(TrimBlanks(line.substr(equals + 1))));
    }
}

const std::u16string* GxINIFile::Find(std::u16string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

std::u16string GxINIFile::GetString(std::u16string_view key,
                                    std::u16string_view defaultValue) const {
    const std::u16string* value = Find(key);
    return value ? *value : std::u16string(defaultValue);
}

GxS32 GxINIFile::GetInt(std::u16string_view key, GxS32 defaultValue) const {
    const std::u16string* value = Find(key);
    if (!value)
        return defaultValue;
    GxS64 decimal = 0;
    switch (ReadDecimal(*value, std::numeric_limits<GxS32>::min(),
                        std::numeric_limits<GxS32>::max(), decimal)) {
        case DecimalCheck::Fits:
            return static_cast<GxS32>(decimal);
        case DecimalCheck::OutOfRange:
            gx::LogSlightError(u"Warning/GxINIFile: %s=%s is out of range; %d is used\n", key,
                               *value, defaultValue);
            return defaultValue;
        case DecimalCheck::NotDecimal:
            break;
    }
    // Non-decimal text goes to ParseInt with base 0 and no octal, so "0x1F" reads as hex. Text
    // with no digits gives 0 here, not defaultValue.
    return gx::ParseInt(value->c_str(), nullptr, 0, true);
}

GxS64 GxINIFile::GetInt64(std::u16string_view key, GxS64 defaultValue) const {
    const std::u16string* value = Find(key);
    if (!value)
        return defaultValue;
    GxS64 decimal = 0;
    switch (ReadDecimal(*value, std::numeric_limits<GxS64>::min(),
                        std::numeric_limits<GxS64>::max(), decimal)) {
        case DecimalCheck::Fits:
            return decimal;
        case DecimalCheck::OutOfRange:
            gx::LogSlightError(u"Warning/GxINIFile: %s=%s is out of range; %I64d is used\n", key,
                               *value, defaultValue);
            return defaultValue;
        case DecimalCheck::NotDecimal:
            break;
    }
    // Same fallback as GetInt, using the 64-bit parser.
    return gx::ParseInt64(value->c_str(), nullptr, 0, true);
}

// True when the leading run of digits, after blanks and an optional sign, holds any nonzero digit.
// "1", " -07" and "10" are true. "0", "0x1" (the run stops at x) and "yes" are false. defaultValue
// applies only to a missing key; an empty value is false.
bool GxINIFile::GetBool(std::u16string_view key, bool defaultValue) const {
    const std::u16string* value = Find(key);
    if (!value)
        return defaultValue;
    size_t i = 0;
    while (i < value->size() &&
           ((*value)[i] == u' ' || ((*value)[i] >= u'\t' && (*value)[i] <= u'\r'))) {
        ++i;
    }
    if (i < value->size() && ((*value)[i] == u'+' || (*value)[i] == u'-'))
        ++i;
    for (; i < value->size() && (*value)[i] >= u'0' && (*value)[i] <= u'9'; ++i) {
        if ((*value)[i] != u'0')
            return true;
    }
    return false;
}
