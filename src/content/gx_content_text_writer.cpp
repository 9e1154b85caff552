/*
 * Turns each content value into one line of text and hands it to the output stream. A value line
 * starts with Head (the type code in lowercase hex, a TAB, the name), then TAB-separated fields
 * from Floats, Ints, Unsigned, Signed or a type-specific format, all built through Append, and
 * ends with a newline. Strings are escaped, converted to UTF-8 and quoted, and byte blocks follow
 * their size line as rows of hex digits. Each public write builds its whole text first and calls
 * Put once, so a refused write adds one to the error count.
 */
#include "content/gx_content_text_writer.h"

#include <cinttypes>
#include <cstdarg>
#include <cstring>

#include "base/gx_log.h"
#include "base/gx_string.h"

namespace {

// WriteFileHeader rejects any tag longer than this many characters before anything is written.
constexpr std::size_t kHeaderTagLimit = 15;
// Bytes per hex row in WriteBinary, so each full row is 64 digits.
constexpr std::uint32_t kBytesPerDataLine = 32;

// printf into a std::string (the C locale's decimal point, as the reader expects).
[[gnu::format(printf, 2, 3)]] void Append(std::string& out, const char* format, ...) {
    // Most lines fit this buffer in one pass. When a line does not, vsnprintf still returns its
    // full length, and that length sizes the second pass.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf consumes args, so the second pass needs its own copy of the list.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // A formatting error appends nothing, and both lists are still ended.
    if (length < 0) {
        va_end(copy);
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        out.append(small, static_cast<std::size_t>(length));
    } else {
        const std::size_t start = out.size();
        // One extra byte for the terminator vsnprintf writes, which the resize below trims away.
        // For length 300 at start 10: resize to 311, print 301 bytes, then shrink to 310.
        out.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, copy);
        out.resize(start + static_cast<std::size_t>(length));
    }
    va_end(copy);
}

std::string Head(int code, const char* name) {
    std::string line;
    // The code is at least two lowercase hex digits, so code 10 gives "0a". A null name leaves the
    // field empty but keeps its TAB.
    Append(line, "%02x\t%s", code, name ? name : "");
    return line;
}

std::string Floats(int code, const char* name, std::initializer_list<GxF32> values) {
    std::string line = Head(code, name);
    for (GxF32 v : values)
        Append(line, "\t%f", static_cast<double>(v));
    line += '\n';
    return line;
}

std::string Ints(int code, const char* name, std::initializer_list<GxS32> values) {
    std::string line = Head(code, name);
    for (GxS32 v : values)
        Append(line, "\t%d", v);
    line += '\n';
    return line;
}

std::string Unsigned(int code, const char* name, std::uint64_t value) {
    std::string line = Head(code, name);
    // Unsigned ends the line itself, unlike Floats and Ints. WriteBinary relies on this for the
    // size line that comes before its hex rows.
    Append(line, "\t%" PRIu64 "\n", value);
    return line;
}

std::string Signed(int code, const char* name, std::int64_t value) {
    std::string line = Head(code, name);
    Append(line, "\t%" PRId64 "\n", value);
    return line;
}

// Turns backslash, newline, CR, form feed, TAB and both quote marks into two-character backslash
// sequences, so a string stays on one line and inside its quotes. Every other code unit passes
// through unchanged: a"b becomes a\"b.
std::u16string Escape(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
            case u'\\':
                out += u"\\\\";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\f':
                out += u"\\f";
                break;
            case u'\t':
                out += u"\\t";
                break;
            case u'"':
                out += u"\\\"";
                break;
            case u'\'':
                out += u"\\'";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// The one place text reaches the stream. A missing stream and a refused Write both count one error
// and return false, so every public write reports failure the same way.
bool GxContentTextWriter::Put(const std::string& text) {
    if (m_Stream && m_Stream->Write(text.data(), text.size()))
        return true;
    ++m_ErrorCount;
    return false;
}

bool GxContentTextWriter::WriteFileHeader(const char* tag, GxU32 version) {
    // Rejects the tag before writing, so an over-long header never reaches the stream. The error
    // is still counted, like a refused write.
    if (std::strlen(tag) > kHeaderTagLimit) {
        ++m_ErrorCount;
        gx::LogError(u"GxContentTextWriter/Header String Too Long(Limit=%d Chars)\n",
                     static_cast<int>(kHeaderTagLimit));
        return false;
    }
    std::string line;
    // The header line has no type code or name: just the tag, a TAB and the version in decimal.
    Append(line, "%s\t%u\n", tag, version);
    return Put(line);
}

bool GxContentTextWriter::WriteValue(const char* name, const GxBit32& v) {
    // GxBit32 writes its raw bits as an unsigned decimal.
    return Put(Unsigned(VALTYPE_GxBit32, name, v.bits));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxPoint4& v) {
    return Put(Ints(VALTYPE_GxPoint4, name, {v.x, v.y, v.z, v.w}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxPoint3& v) {
    return Put(Ints(VALTYPE_GxPoint3, name, {v.x, v.y, v.z}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxPoint2& v) {
    return Put(Ints(VALTYPE_GxPoint2, name, {v.x, v.y}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxFRect& v) {
    return Put(Floats(VALTYPE_GxFRect, name, {v.left, v.top, v.right, v.bottom}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxRect& v) {
    return Put(Ints(VALTYPE_GxRect, name, {v.left, v.top, v.right, v.bottom}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxMatrix& v) {
    // Every element of v.m goes on one line in storage order, TAB-separated, in the same %f format
    // as Floats.
    std::string line = Head(VALTYPE_GxMatrix, name);
    for (GxF32 element : v.m)
        Append(line, "\t%f", static_cast<double>(element));
    line += '\n';
    return Put(line);
}
bool GxContentTextWriter::WriteValue(const char* name, const GxFColor& v) {
    return Put(Floats(VALTYPE_GxFColor, name, {v.r, v.g, v.b, v.a}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxQuat& v) {
    return Put(Floats(VALTYPE_GxQuat, name, {v.x, v.y, v.z, v.w}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxVector4& v) {
    return Put(Floats(VALTYPE_GxVector4, name, {v.x, v.y, v.z, v.w}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxVector3& v) {
    return Put(Floats(VALTYPE_GxVector3, name, {v.x, v.y, v.z}));
}
bool GxContentTextWriter::WriteValue(const char* name, const GxVector2& v) {
    return Put(Floats(VALTYPE_GxVector2, name, {v.x, v.y}));
}
bool GxContentTextWriter::WriteValue(const char* name, bool v) {
    // A bool is stored as the unsigned value 1 or 0.
    return Put(Unsigned(VALTYPE_GxBool, name, v ? 1 : 0));
}
bool GxContentTextWriter::WriteValue(const char* name, GxF64 v) {
    // GxF64 is printed with %f directly, so the text keeps only six decimals of the double.
    std::string line = Head(VALTYPE_GxF64, name);
    Append(line, "\t%f\n", v);
    return Put(line);
}
bool GxContentTextWriter::WriteValue(const char* name, GxF32 v) {
    return Put(Floats(VALTYPE_GxF32, name, {v}));
}
bool GxContentTextWriter::WriteValue(const char* name, GxU64 v) {
    return Put(Unsigned(VALTYPE_GxU64, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxS64 v) {
    return Put(Signed(VALTYPE_GxS64, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxU32 v) {
    return Put(Unsigned(VALTYPE_GxU32, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxS32 v) {
    return Put(Signed(VALTYPE_GxS32, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxU16 v) {
    return Put(Unsigned(VALTYPE_GxU16, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxS16 v) {
    return Put(Signed(VALTYPE_GxS16, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxU8 v) {
    return Put(Unsigned(VALTYPE_GxU8, name, v));
}
bool GxContentTextWriter::WriteValue(const char* name, GxS8 v) {
    return Put(Signed(VALTYPE_GxS8, name, v));
}

// Escapes in UTF-16 before converting, so the length field counts the UTF-8 bytes of the escaped
// text, backslashes included. u"a\"b" is written with length 4 as "a\"b"; the surrounding quotes
// are not counted.
bool GxContentTextWriter::WriteString(const char* name, std::u16string_view text) {
    const std::string escaped = gx::Utf16ToUtf8(Escape(text));
    std::string line = Head(VALTYPE_GxStringUTF8, name);
    Append(line, "\t%u\t\"", static_cast<unsigned>(escaped.size()));
    line += escaped;
    line += "\"\n";
    return Put(line);
}

bool GxContentTextWriter::WriteValue(const char* name, const char16_t* value) {
    // A null pointer writes an empty string rather than failing.
    return WriteString(name, value ? value : u"");
}

bool GxContentTextWriter::WriteValue(const char* name, const char* value) {
    // Narrow text is read as ANSI and then takes the same UTF-16 escape path. A null pointer
    // becomes an empty string.
    return WriteString(name, gx::AnsiToUtf16(value ? value : ""));
}

bool GxContentTextWriter::WriteBinary(const char* name, const void* data, std::uint32_t size) {
    // Null data is allowed only with size 0, which writes the size line followed by an empty row.
    if (!data && size != 0) {
        ++m_ErrorCount;  // no bytes to write: a failed write, and the stream stays whole
        return false;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string text = Unsigned(VALTYPE_GxBinary, name, size);
    // Room for two digits per byte, a newline per full row and the final newline.
    text.reserve(text.size() + size * 2 + size / kBytesPerDataLine + 1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::uint32_t i = 0; i < size; ++i) {
        // High nibble first, so byte 0x3c is written as "3c".
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
        // Breaks after every full row except at the very end, since the final newline below closes
        // the block. 64 bytes give two rows of 64 digits with one break between them, then the
        // closing newline.
        if ((i + 1) % kBytesPerDataLine == 0 && i + 1 != size)
            text += '\n';
    }
    text += '\n';
    return Put(text);
}

bool GxContentTextWriter::WriteListBegin(const char* name, const char* typeName, GxU32 count) {
    std::string line = Head(VALTYPE_ListBegin, name);
    // The list header holds typeName, the item count as given and an opening brace that
    // WriteListEnd closes. The count is not checked against the items that follow.
    Append(line, "\t%s\t%u\t{\n", typeName ? typeName : "", count);
    return Put(line);
}

bool GxContentTextWriter::WriteListEnd() {
    // Closing lines are fixed strings with a code but no name field. The writer does not track
    // nesting, so each must pair with its Begin call.
    return Put("21\t}\n");
}

bool GxContentTextWriter::WriteTreeBegin(const char* name, const char* typeName) {
    std::string line = Head(VALTYPE_TreeBegin, name);
    Append(line, "\t%s\t{\n", typeName ? typeName : "");
    return Put(line);
}

bool GxContentTextWriter::WriteTreeEnd() {
    return Put("23\t}\n");
}

// Stratum braces carry only the code, with no name or type.
bool GxContentTextWriter::WriteTreeStratumBegin() {
    return Put("24\t{\n");
}

bool GxContentTextWriter::WriteTreeStratumEnd() {
    return Put("25\t}\n");
}
