/*
 * Parses the text content form one line at a time. NextLine splits each line into TAB-separated
 * fields held as views into m_Line; TakeValueLine checks the hexadecimal type code in field 0 and
 * the name in field 1; the typed reads then parse fields 2 and onward. A failure increments
 * m_ErrorCount, is reported through the thread's message collector and returns false, but the line
 * has already been consumed, so later reads stay aligned. Byte blocks continue on lines of hex
 * digits, 32 bytes per line, and an empty block is followed by one empty line.
 */
#include "content/gx_content_text_reader.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "base/gx_format.h"
#include "base/gx_string.h"
#include "content/gx_content_messages.h"
#include "content/gx_text_numbers.h"
#include "content/gx_value_type_names.h"

namespace {

// Messages go to this thread's collector, else to the error log.
template <class... Args>
void Report(std::u16string_view format, const Args&... args) {
    gx::ReportContentMessage(gx::Format(format, args...));
}

constexpr std::uint32_t kBytesPerDataLine = 32;

// The type code of field 0, read as hexadecimal.
int ParseTypeCode(std::string_view field) {
    const GxU32 code = gx::TextToUnsigned(field, 16);
    // Beyond any type code; kept positive so it never matches a sentinel.
    return code > 0xFFFF ? 0xFFFF : static_cast<int>(code);
}

// A number field of a signed or unsigned integer type of at most 32 bits: read
// as atoi or strtoul read it, then cut to the type's width.
template <class T>
T ParseIntegerText(std::string_view text) {
    if constexpr (std::is_same_v<T, GxS64>) {
        return gx::TextToInt64(text);
    } else if constexpr (std::is_same_v<T, GxU64>) {
        return gx::TextToUnsigned64(text);
    } else if constexpr (std::is_same_v<T, GxU32>) {
        return gx::TextToUnsigned(text, 10);
    } else {
        // GxS32 and types narrower than 32 bits are parsed as int and cut by the cast, so "300"
        // read as GxU8 gives 44 (300 mod 256).
        return static_cast<T>(gx::TextToInt(text));
    }
}

char16_t Unescaped(char16_t c) {
    switch (c) {
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'v':
            return u'\v';
        default:
            return c;
    }
}

// The text between a leading double quote and the next unescaped one; line-end
// characters are dropped. `isLead` tells the first byte of a double-byte
// character, whose second byte is taken as it is.
template <class Char, class IsLead>
std::basic_string<Char> Unquote(std::basic_string_view<Char> text, IsLead isLead) {
    std::basic_string<Char> out;
    if (text.empty() || text.front() != Char('"'))
        return out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const Char c = text[i];
        // A lead byte and its trail byte are copied as a pair before the quote and backslash
        // tests, so a trail byte equal to '"' or '\\' neither ends the string nor starts an
        // escape.
        if (isLead(c) && i + 1 < text.size()) {
            out += c;
            out += text[++i];
        } else if (c == Char('"')) {
            break;
        } else if (c == Char('\\')) {
            // A backslash that is the last character of the field is dropped.
            if (i + 1 < text.size())
                out += static_cast<Char>(Unescaped(
                    static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(text[++i]))));
        } else if (c != Char('\n') && c != Char('\r') && c != Char('\f')) {
            out += c;
        }
    }
    // Without a closing quote, the text runs to the end of the field; a field that does not start
    // with a quote gives an empty string.
    return out;
}

std::u16string UnquoteWide(std::u16string_view text) {
    // UTF-16 text is walked one code unit at a time, so no unit counts as a lead.
    return Unquote(text, [](char16_t) { return false; });
}

std::string UnquoteAnsi(std::string_view text) {
    return Unquote(text, [](char c) { return gx::IsAnsiLeadByte(static_cast<unsigned char>(c)); });
}

}  // namespace

void GxContentTextReader::SetData(const void* data, std::uint32_t size) {
    m_Cursor = static_cast<const std::uint8_t*>(data);
    // A null pointer leaves both pointers null, which makes IsEnd true from the start.
    m_End = m_Cursor ? m_Cursor + size : nullptr;
}

void GxContentTextReader::TakeLine(const std::uint8_t*& cursor, const std::uint8_t* end,
                                   GxU32& lines, std::string& out) {
    // Byte by byte is safe for both UTF-8 and the ANSI code page: neither has a
    // trail byte below 0x40, so LF, CR, FF, TAB and NUL are always themselves.
    out.clear();
    // A NUL stops the line without being consumed, so IsEnd sees it afterwards; CR and FF anywhere
    // in the line are dropped, so "5\tx\t1\r\n" gives "5\tx\t1".
    while (cursor < end && *cursor != '\n' && *cursor != 0) {
        const char c = static_cast<char>(*cursor++);
        if (c != '\r' && c != '\f')
            out += c;
    }
    // A line is counted only when an LF is consumed; CR or FF right after it is skipped too, so
    // "\n\r" ends a single line.
    if (cursor < end && *cursor == '\n') {
        ++lines;
        ++cursor;
        while (cursor < end && (*cursor == '\r' || *cursor == '\f'))
            ++cursor;
    }
}

void GxContentTextReader::NextLine() {
    TakeLine(m_Cursor, m_End, m_LineCount, m_Line);
    m_Fields.clear();
    // The views point into m_Line and are valid only until the next NextLine. An empty line still
    // gives one empty field, so m_Fields[0] always exists; "3\tw\t7" gives {"3","w","7"}.
    std::string_view rest = m_Line;
    for (;;) {
        const std::size_t tab = rest.find('\t');
        m_Fields.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        rest.remove_prefix(tab + 1);
    }
}

void GxContentTextReader::ReportTypeMismatch(int code) {
    // The message names the expected type, not the one found in the file.
    ++m_ErrorCount;
    const int line = static_cast<int>(m_LineCount);
    if (code == VALTYPE_GxBit32) {
        Report(u"GxContentStringReader/ValueType Isn't VALTYPE_GxBit32 Line=%d\n", line);
    } else if (code == VALTYPE_GxStringUTF8) {
        Report(
            u"GxContentTextReader/ValueType Isn't VALTYPE_GxStringSJIS or "
            u"VALTYPE_GxStringUTF8 Line=%d\n",
            line);
    } else {
        Report(u"GxContentTextReader/ValueType Isn't VALTYPE_%s Line=%d\n",
               gx::GetValueTypeName(code), line);
    }
}

bool GxContentTextReader::Need(std::size_t fieldCount) {
    if (m_Fields.size() >= fieldCount)
        return true;
    ++m_ErrorCount;
    Report(u"GxContentTextReader/Missing Field Line=%d\n", static_cast<int>(m_LineCount));
    return false;
}

bool GxContentTextReader::TakeValueLine(int code, const char* name) {
    NextLine();
    m_LastName.clear();
    const int stored = ParseTypeCode(m_Fields[0]);
    // A request for a UTF-8 string also accepts a line coded as an ANSI string; TakeStringField
    // re-reads which of the two it was.
    const bool is_string = code == VALTYPE_GxStringUTF8 && stored == VALTYPE_GxStringSJIS;
    if (stored != code && !is_string) {
        ReportTypeMismatch(code);
        return false;
    }
    // Markers pass null, which skips name tracking and leaves m_LastName empty.
    if (!name)
        return true;
    if (m_Fields.size() >= 2)
        m_LastName = m_Fields[1];
    // Only a flag of exactly 1 enables the check; a missing name field then fails like a wrong
    // one, though m_LastName is already set.
    if (m_CheckName == 1 && (m_Fields.size() < 2 || m_Fields[1] != name)) {
        ++m_ErrorCount;
        Report(u"GxContentTextReader/ValueName does not match Line=%d\n",
               static_cast<int>(m_LineCount));
        return false;
    }
    return true;
}

template <class T>
bool GxContentTextReader::ParseInteger(std::size_t field, T& out) {
    if (!Need(field + 1))
        return false;
    out = ParseIntegerText<T>(m_Fields[field]);
    return true;
}

template <class T>
bool GxContentTextReader::ParseFloat(std::size_t field, T& out) {
    if (!Need(field + 1))
        return false;
    const double value = gx::TextToDouble(m_Fields[field]);
    if constexpr (std::is_same_v<T, GxF32>)
        out = gx::NarrowToFloat(value);
    else
        out = value;
    return true;
}

// Parts take fields 2, 3 and so on. Parsing stops at the first missing field, so a GxPoint3 line
// holding only "1" and "2" sets x and y, leaves z unchanged and counts one error.
bool GxContentTextReader::ParseInts(GxS32* const* parts, int count) {
    for (int i = 0; i < count; ++i) {
        if (!ParseInteger(2 + static_cast<std::size_t>(i), *parts[i]))
            return false;
    }
    return true;
}

bool GxContentTextReader::ParseFloats(GxF32* const* parts, int count) {
    for (int i = 0; i < count; ++i) {
        if (!ParseFloat(2 + static_cast<std::size_t>(i), *parts[i]))
            return false;
    }
    return true;
}

int GxContentTextReader::PeekValueType() {
    // Works on copies of the cursor and line count, so nothing is consumed; at the end of data it
    // gives the code parsed from an empty line.
    const std::uint8_t* cursor = m_Cursor;
    GxU32 lines = m_LineCount;
    std::string line;
    TakeLine(cursor, m_End, lines, line);
    return ParseTypeCode(std::string_view(line).substr(0, line.find('\t')));
}

bool GxContentTextReader::ReadFileHeader(const char* tag, GxU32* version) {
    NextLine();
    GxU32 stored = 0;
    // Field 0 must equal the tag exactly, and a version field must follow it.
    if (m_Fields.size() < 2 || m_Fields[0] != tag) {
        ++m_ErrorCount;
        Report(u"GxContentTextReader/FileHeader Isn't %s Line=%d\n", tag,
               static_cast<int>(m_LineCount));
        return false;
    }
    // The version is read as atoi reads it and then cast, so "-1" becomes 0xFFFFFFFF.
    stored = static_cast<GxU32>(gx::TextToInt(m_Fields[1]));
    if (version)
        *version = stored;
    return true;
}

bool GxContentTextReader::ReadValue(const char* name, GxBit32& out) {
    return TakeValueLine(VALTYPE_GxBit32, name) && ParseInteger(2, out.bits);
}

bool GxContentTextReader::ReadValue(const char* name, GxPoint4& out) {
    GxS32* const parts[] = {&out.x, &out.y, &out.z, &out.w};
    return TakeValueLine(VALTYPE_GxPoint4, name) && ParseInts(parts, 4);
}

bool GxContentTextReader::ReadValue(const char* name, GxPoint3& out) {
    GxS32* const parts[] = {&out.x, &out.y, &out.z};
    return TakeValueLine(VALTYPE_GxPoint3, name) && ParseInts(parts, 3);
}

bool GxContentTextReader::ReadValue(const char* name, GxPoint2& out) {
    GxS32* const parts[] = {&out.x, &out.y};
    return TakeValueLine(VALTYPE_GxPoint2, name) && ParseInts(parts, 2);
}

bool GxContentTextReader::ReadValue(const char* name, GxFRect& out) {
    GxF32* const parts[] = {&out.left, &out.top, &out.right, &out.bottom};
    return TakeValueLine(VALTYPE_GxFRect, name) && ParseFloats(parts, 4);
}

bool GxContentTextReader::ReadValue(const char* name, GxRect& out) {
    GxS32* const parts[] = {&out.left, &out.top, &out.right, &out.bottom};
    return TakeValueLine(VALTYPE_GxRect, name) && ParseInts(parts, 4);
}

bool GxContentTextReader::ReadValue(const char* name, GxMatrix& out) {
    GxF32* parts[16];
    for (int i = 0; i < 16; ++i)
        parts[i] = &out.m[i];
    return TakeValueLine(VALTYPE_GxMatrix, name) && ParseFloats(parts, 16);
}

bool GxContentTextReader::ReadValue(const char* name, GxFColor& out) {
    GxF32* const parts[] = {&out.r, &out.g, &out.b, &out.a};
    return TakeValueLine(VALTYPE_GxFColor, name) && ParseFloats(parts, 4);
}

bool GxContentTextReader::ReadValue(const char* name, GxQuat& out) {
    GxF32* const parts[] = {&out.x, &out.y, &out.z, &out.w};
    return TakeValueLine(VALTYPE_GxQuat, name) && ParseFloats(parts, 4);
}

bool GxContentTextReader::ReadValue(const char* name, GxVector4& out) {
    GxF32* const parts[] = {&out.x, &out.y, &out.z, &out.w};
    return TakeValueLine(VALTYPE_GxVector4, name) && ParseFloats(parts, 4);
}

bool GxContentTextReader::ReadValue(const char* name, GxVector3& out) {
    GxF32* const parts[] = {&out.x, &out.y, &out.z};
    return TakeValueLine(VALTYPE_GxVector3, name) && ParseFloats(parts, 3);
}

bool GxContentTextReader::ReadValue(const char* name, GxVector2& out) {
    GxF32* const parts[] = {&out.x, &out.y};
    return TakeValueLine(VALTYPE_GxVector2, name) && ParseFloats(parts, 2);
}

bool GxContentTextReader::ReadValue(const char* name, bool& out) {
    GxS32 value = 0;
    if (!TakeValueLine(VALTYPE_GxBool, name) || !ParseInteger(2, value))
        return false;
    // Any non-zero integer reads as true.
    out = value != 0;
    return true;
}

bool GxContentTextReader::ReadValue(const char* name, GxF64& out) {
    return TakeValueLine(VALTYPE_GxF64, name) && ParseFloat(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxF32& out) {
    return TakeValueLine(VALTYPE_GxF32, name) && ParseFloat(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxU64& out) {
    return TakeValueLine(VALTYPE_GxU64, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxS64& out) {
    return TakeValueLine(VALTYPE_GxS64, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxU32& out) {
    return TakeValueLine(VALTYPE_GxU32, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxS32& out) {
    return TakeValueLine(VALTYPE_GxS32, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxU16& out) {
    return TakeValueLine(VALTYPE_GxU16, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxS16& out) {
    return TakeValueLine(VALTYPE_GxS16, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxU8& out) {
    return TakeValueLine(VALTYPE_GxU8, name) && ParseInteger(2, out);
}

bool GxContentTextReader::ReadValue(const char* name, GxS8& out) {
    return TakeValueLine(VALTYPE_GxS8, name) && ParseInteger(2, out);
}

bool GxContentTextReader::TakeStringField(const char* name, int& code, std::string_view& quoted) {
    // The quoted text sits in field 3; field 2 is not read here.
    if (!TakeValueLine(VALTYPE_GxStringUTF8, name) || !Need(4))
        return false;
    // Field 0 is parsed again because TakeValueLine accepted either string code.
    code = ParseTypeCode(m_Fields[0]);
    quoted = m_Fields[3];
    return true;
}

std::string GxContentTextReader::ReadString(const char* name) {
    int code = 0;
    std::string_view quoted;
    if (!TakeStringField(name, code, quoted))
        return {};
    if (code == VALTYPE_GxStringSJIS)
        return UnquoteAnsi(quoted);
    // Unquoting the UTF-16 text gives what walking its ANSI form would give.
    return gx::Utf16ToAnsi(UnquoteWide(gx::Utf8ToUtf16(quoted)));
}

std::u16string GxContentTextReader::ReadWString(const char* name) {
    int code = 0;
    std::string_view quoted;
    if (!TakeStringField(name, code, quoted))
        return {};
    // The text is converted before unquoting, so quotes and escapes are found among UTF-16 code
    // units.
    return UnquoteWide(code == VALTYPE_GxStringSJIS ? gx::AnsiToUtf16(quoted)
                                                    : gx::Utf8ToUtf16(quoted));
}

void GxContentTextReader::TakeHexLine(std::uint8_t* out, std::uint32_t count) {
    // Each pair of characters is one byte, read as strtoul reads hexadecimal; a
    // short line leaves the rest of its bytes zero. The line is consumed in any
    // case, so the values after the block are read in step.
    NextLine();
    const std::string_view digits = m_Line;
    // A byte is taken only when both of its digits are present: a line "ABC" with a count of 2
    // gives 0xAB and ignores the lone 'C'.
    for (std::uint32_t i = 0; i < count && 2 * i + 1 < digits.size(); ++i)
        out[i] = static_cast<std::uint8_t>(gx::TextToUnsigned(digits.substr(2 * i, 2), 16));
}

void GxContentTextReader::TakeEmptyDataLine() {
    // The writer closes an empty block with an empty line; a reader that left it
    // would take it for the next value.
    if (IsEnd() || *m_Cursor != '\n')
        return;
    // Mirrors TakeLine's line-end handling without collecting any text.
    ++m_LineCount;
    ++m_Cursor;
    while (m_Cursor < m_End && (*m_Cursor == '\r' || *m_Cursor == '\f'))
        ++m_Cursor;
}

std::uint32_t GxContentTextReader::DataLineCount(std::uint32_t size) {
    // Rounds up: 0 bytes need 0 lines, 32 bytes need 1 and 33 need 2.
    return size / kBytesPerDataLine + (size % kBytesPerDataLine != 0 ? 1 : 0);
}

bool GxContentTextReader::ReadBinary(const char* name, GxBinBuffer& out) {
    if (!TakeValueLine(VALTYPE_GxBinary, name) || !Need(3))
        return false;
    // The size is read as atoi reads it, so "-1" becomes 4294967295, which needs 134217728 lines;
    // the overrun check rejects that unless the remaining text is at least that long.
    const auto size = static_cast<GxU32>(gx::TextToInt(m_Fields[2]));
    // Every data line but the last ends with a line end that must still be there,
    // so a hostile size cannot allocate much more than the text holds.
    const std::uint32_t lines = DataLineCount(size);
    // Each data line before the last needs at least its LF byte, so a size of 100 (4 lines)
    // requires 3 bytes left; the 64-bit cast keeps the comparison unsigned on both sides.
    if (lines > 0 && lines - 1 > static_cast<std::uint64_t>(m_End - m_Cursor)) {
        ++m_ErrorCount;
        Report(u"GxContentTextReader/Binary Size Overrun(%u) Line=%d\n", size,
               static_cast<int>(m_LineCount));
        return false;
    }
    std::uint8_t* block = out.Alloc(size);
    if (size == 0) {
        TakeEmptyDataLine();
        return true;
    }
    for (std::uint32_t line = 0; line < lines; ++line) {
        // Each line fills 32 bytes at offset line * 32 and the last line takes the remainder, so a
        // size of 40 reads 32 bytes and then 8.
        const std::uint32_t done = line * kBytesPerDataLine;
        TakeHexLine(block + done, std::min(kBytesPerDataLine, size - done));
    }
    return true;
}

bool GxContentTextReader::ReadListBegin(const char* name, GxU32* count) {
    // The count is not checked against the data: elements may write nothing. The
    // callers allocate as elements arrive, and element reads fail at the end.
    GxU32 stored = 0;
    // The count is in field 3; field 2 is not read.
    if (!TakeValueLine(VALTYPE_ListBegin, name) || !ParseInteger(3, stored))
        return false;
    if (count)
        *count = stored;
    return true;
}

bool GxContentTextReader::ReadListEnd() {
    // End markers carry no name, so null skips the name check.
    return TakeValueLine(VALTYPE_ListEnd, nullptr);
}

bool GxContentTextReader::ReadTreeBegin(const char* name) {
    return TakeValueLine(VALTYPE_TreeBegin, name);
}

bool GxContentTextReader::ReadTreeEnd() {
    return TakeValueLine(VALTYPE_TreeEnd, nullptr);
}

bool GxContentTextReader::ReadTreeStratumBegin() {
    return TakeValueLine(VALTYPE_TreeStratumBegin, nullptr);
}

bool GxContentTextReader::ReadTreeStratumEnd() {
    return TakeValueLine(VALTYPE_TreeStratumEnd, nullptr);
}

// Consumes one line without checking its type or name; only a byte block takes further lines.
bool GxContentTextReader::SkipValue() {
    if (IsEnd()) {
        ++m_ErrorCount;
        Report(u"GxContentTextReader/No value left to skip Line=%d\n",
               static_cast<int>(m_LineCount));
        return false;
    }
    NextLine();
    if (ParseTypeCode(m_Fields[0]) != VALTYPE_GxBinary)
        return true;
    // A byte block line without a size field is skipped as if it were empty.
    const auto size = m_Fields.size() > 2 ? static_cast<GxU32>(gx::TextToInt(m_Fields[2])) : 0;
    if (size == 0) {
        TakeEmptyDataLine();
        return true;
    }
    // Data lines are skipped without parsing and without checking that enough remain; the loop
    // stops at the end of the data.
    for (std::uint32_t line = DataLineCount(size); line > 0 && !IsEnd(); --line)
        NextLine();
    return true;
}
