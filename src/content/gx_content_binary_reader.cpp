/*
 * Decodes the binary content stream by moving a cursor through a borrowed byte range, where each
 * value is a type byte followed by a big-endian payload. Every ReadValue overload consumes and
 * checks that type byte before it takes its fields. The private Take helpers do all bounds checks,
 * so a short stream is reported as an overrun instead of being read past m_End. Each failure adds
 * to m_ErrorCount and posts a message through Report. Some overloads also accept a neighbouring
 * record type: a GxVector4 record can be read as a color or a quaternion, and the two vector sizes
 * can be read as each other.
 */
#include "content/gx_content_binary_reader.h"

#include <cstring>

#include "base/gx_byte_order.h"
#include "base/gx_format.h"
#include "base/gx_string.h"
#include "content/gx_content_messages.h"
#include "content/gx_value_type_names.h"

namespace {

// Messages go to this thread's collector, else to the error log.
template <class... Args>
void Report(std::u16string_view format, const Args&... args) {
    gx::ReportContentMessage(gx::Format(format, args...));
}

// The header is a 16-byte tag field followed by the 4-byte version, 20 bytes in all.
constexpr std::size_t kHeaderTagBytes = 16;
constexpr std::size_t kHeaderBytes = kHeaderTagBytes + 4;

}  // namespace

// A null data pointer makes both pointers null, so IsEnd holds at once and every read reports an
// overrun; the size is then ignored.
void GxContentBinaryReader::SetData(const void* data, std::uint32_t size) {
    m_Cursor = static_cast<const std::uint8_t*>(data);
    m_End = m_Cursor ? m_Cursor + size : nullptr;
}

void GxContentBinaryReader::ReportOverrun() {
    ++m_ErrorCount;
    Report(u"GxContentBinaryReader/ReadPos Overrun\n");
}

void GxContentBinaryReader::ReportTypeMismatch(int expected) {
    ++m_ErrorCount;
    if (expected == VALTYPE_GxStringUTF8) {
        Report(
            u"GxContentBinaryReader/ValueType Isn't VALTYPE_GxStringSJIS or "
            u"VALTYPE_GxStringUTF8\n");
        return;
    }
    Report(u"GxContentBinaryReader/ValueType Isn't VALTYPE_%s\n", gx::GetValueTypeName(expected));
}

// Looks at the next type byte without consuming it or counting an error; at the end it returns
// VALTYPE_End instead.
int GxContentBinaryReader::PeekValueType() {
    return IsEnd() ? static_cast<int>(VALTYPE_End) : *m_Cursor;
}

int GxContentBinaryReader::TakeType() {
    if (IsEnd()) {
        ReportOverrun();
        return static_cast<int>(VALTYPE_End);
    }
    return *m_Cursor++;
}

// At the end of the data this counts two errors, the overrun from TakeType and then the mismatch,
// for any expected code other than VALTYPE_End.
bool GxContentBinaryReader::TakeExpectedType(int expected) {
    if (TakeType() == expected)
        return true;
    ReportTypeMismatch(expected);
    return false;
}

// The bounds check comes before the copy, so an overrun consumes nothing and leaves the cursor on
// the payload's first byte.
bool GxContentBinaryReader::TakeBytes(std::uint8_t* out, std::size_t count) {
    if (Remaining() < count) {
        ReportOverrun();
        return false;
    }
    std::memcpy(out, m_Cursor, count);
    m_Cursor += count;
    return true;
}

bool GxContentBinaryReader::Take8(std::uint8_t& out) {
    return TakeBytes(&out, 1);
}

bool GxContentBinaryReader::Take16(std::uint16_t& out) {
    std::uint8_t bytes[2];
    if (!TakeBytes(bytes, sizeof bytes))
        return false;
    out = gx::ReadBE16(bytes);
    return true;
}

bool GxContentBinaryReader::Take32(std::uint32_t& out) {
    std::uint8_t bytes[4];
    if (!TakeBytes(bytes, sizeof bytes))
        return false;
    // The most significant byte comes first: bytes 00 00 01 02 give 258.
    out = gx::ReadBE32(bytes);
    return true;
}

bool GxContentBinaryReader::Take64(GxU64& out) {
    std::uint8_t bytes[8];
    if (!TakeBytes(bytes, sizeof bytes))
        return false;
    out = gx::ReadBE64(bytes);
    return true;
}

bool GxContentBinaryReader::TakeFloat(GxF32& out) {
    std::uint32_t bits = 0;
    if (!Take32(bits))
        return false;
    out = gx::BitsToFloat(bits);
    return true;
}

bool GxContentBinaryReader::TakeInt(GxS32& out) {
    std::uint32_t bits = 0;
    if (!Take32(bits))
        return false;
    // Reinterprets the bit pattern, so 0xFFFFFFFF gives -1; this mirrors the writer's cast to
    // unsigned.
    out = static_cast<GxS32>(bits);
    return true;
}

// Stops at the first failed component: earlier components are already written and later ones keep
// their old values.
bool GxContentBinaryReader::TakeFloats(GxF32* const* components, int count) {
    for (int i = 0; i < count; ++i) {
        if (!TakeFloat(*components[i]))
            return false;
    }
    return true;
}

bool GxContentBinaryReader::ReadFileHeader(const char* tag, GxU32* version) {
    // All 20 bytes are checked up front, so the Take32 below cannot overrun and its result need
    // not be tested.
    if (Remaining() < kHeaderBytes) {
        ReportOverrun();
        return false;
    }
    char stored[kHeaderTagBytes];
    std::memcpy(stored, m_Cursor, kHeaderTagBytes);
    // Forcing the last byte to zero keeps strcmp inside the buffer, so only the first 15 tag bytes
    // are compared and a longer `tag` argument never matches.
    stored[kHeaderTagBytes - 1] = 0;
    if (std::strcmp(stored, tag) != 0) {
        ++m_ErrorCount;
        Report(u"GxContentBinaryReader/FileHeader Isn't %s\n", tag);
        return false;
    }
    // The cursor moves only after the tag matches, so a mismatch consumes nothing.
    m_Cursor += kHeaderTagBytes;
    std::uint32_t stored_version = 0;
    Take32(stored_version);
    if (version)
        *version = stored_version;
    return true;
}

bool GxContentBinaryReader::ReadValue(const char*, GxBit32& out) {
    // The name is ignored here and in every overload below. When a field fails, the type byte and
    // any earlier fields have already been consumed and written.
    return TakeExpectedType(VALTYPE_GxBit32) && Take32(out.bits);
}

bool GxContentBinaryReader::ReadValue(const char*, GxPoint4& out) {
    return TakeExpectedType(VALTYPE_GxPoint4) && TakeInt(out.x) && TakeInt(out.y) &&
           TakeInt(out.z) && TakeInt(out.w);
}

bool GxContentBinaryReader::ReadValue(const char*, GxPoint3& out) {
    return TakeExpectedType(VALTYPE_GxPoint3) && TakeInt(out.x) && TakeInt(out.y) && TakeInt(out.z);
}

bool GxContentBinaryReader::ReadValue(const char*, GxPoint2& out) {
    return TakeExpectedType(VALTYPE_GxPoint2) && TakeInt(out.x) && TakeInt(out.y);
}

bool GxContentBinaryReader::ReadValue(const char*, GxFRect& out) {
    GxF32* const parts[] = {&out.left, &out.top, &out.right, &out.bottom};
    return TakeExpectedType(VALTYPE_GxFRect) && TakeFloats(parts, 4);
}

bool GxContentBinaryReader::ReadValue(const char*, GxRect& out) {
    return TakeExpectedType(VALTYPE_GxRect) && TakeInt(out.left) && TakeInt(out.top) &&
           TakeInt(out.right) && TakeInt(out.bottom);
}

bool GxContentBinaryReader::ReadValue(const char*, GxMatrix& out) {
    GxF32* parts[16];
    for (int i = 0; i < 16; ++i)
        parts[i] = &out.m[i];
    return TakeExpectedType(VALTYPE_GxMatrix) && TakeFloats(parts, 16);
}

// A GxVector4 record is accepted as a color too, its four floats taken as r, g, b, a; a mismatch
// message names only GxFColor.
bool GxContentBinaryReader::ReadValue(const char*, GxFColor& out) {
    const int type = TakeType();
    if (type != VALTYPE_GxFColor && type != VALTYPE_GxVector4) {
        ReportTypeMismatch(VALTYPE_GxFColor);
        return false;
    }
    GxF32* const parts[] = {&out.r, &out.g, &out.b, &out.a};
    return TakeFloats(parts, 4);
}

// A GxVector4 record is accepted too, its components taken as x, y, z, w.
bool GxContentBinaryReader::ReadValue(const char*, GxQuat& out) {
    const int type = TakeType();
    if (type != VALTYPE_GxQuat && type != VALTYPE_GxVector4) {
        ReportTypeMismatch(VALTYPE_GxQuat);
        return false;
    }
    GxF32* const parts[] = {&out.x, &out.y, &out.z, &out.w};
    return TakeFloats(parts, 4);
}

// A GxVector3 record is widened: its three floats are read and w is set to 0, so (1, 2, 3) becomes
// (1, 2, 3, 0).
bool GxContentBinaryReader::ReadValue(const char*, GxVector4& out) {
    const int type = TakeType();
    if (type != VALTYPE_GxVector4 && type != VALTYPE_GxVector3) {
        ReportTypeMismatch(VALTYPE_GxVector4);
        return false;
    }
    GxF32* const parts[] = {&out.x, &out.y, &out.z, &out.w};
    if (type == VALTYPE_GxVector3) {
        if (!TakeFloats(parts, 3))
            return false;
        out.w = 0;
        return true;
    }
    return TakeFloats(parts, 4);
}

// A GxVector4 record is narrowed: its w float is still read and discarded, so the cursor lands on
// the next record's type byte.
bool GxContentBinaryReader::ReadValue(const char*, GxVector3& out) {
    const int type = TakeType();
    if (type != VALTYPE_GxVector3 && type != VALTYPE_GxVector4) {
        ReportTypeMismatch(VALTYPE_GxVector3);
        return false;
    }
    GxF32* const parts[] = {&out.x, &out.y, &out.z};
    if (!TakeFloats(parts, 3))
        return false;
    GxF32 dropped_w = 0;
    return type == VALTYPE_GxVector3 || TakeFloat(dropped_w);
}

bool GxContentBinaryReader::ReadValue(const char*, GxVector2& out) {
    GxF32* const parts[] = {&out.x, &out.y};
    return TakeExpectedType(VALTYPE_GxVector2) && TakeFloats(parts, 2);
}

bool GxContentBinaryReader::ReadValue(const char*, bool& out) {
    std::uint8_t byte = 0;
    if (!TakeExpectedType(VALTYPE_GxBool) || !Take8(byte))
        return false;
    out = byte != 0;  // any stored byte other than 0 is true; never an invalid bool
    return true;
}

bool GxContentBinaryReader::ReadValue(const char*, GxF64& out) {
    GxU64 bits = 0;
    if (!TakeExpectedType(VALTYPE_GxF64) || !Take64(bits))
        return false;
    out = gx::BitsToDouble(bits);
    return true;
}

bool GxContentBinaryReader::ReadValue(const char*, GxF32& out) {
    return TakeExpectedType(VALTYPE_GxF32) && TakeFloat(out);
}

bool GxContentBinaryReader::ReadValue(const char*, GxU64& out) {
    return TakeExpectedType(VALTYPE_GxU64) && Take64(out);
}

bool GxContentBinaryReader::ReadValue(const char*, GxS64& out) {
    GxU64 bits = 0;
    if (!TakeExpectedType(VALTYPE_GxS64) || !Take64(bits))
        return false;
    out = static_cast<GxS64>(bits);
    return true;
}

bool GxContentBinaryReader::ReadValue(const char*, GxU32& out) {
    return TakeExpectedType(VALTYPE_GxU32) && Take32(out);
}

bool GxContentBinaryReader::ReadValue(const char*, GxS32& out) {
    return TakeExpectedType(VALTYPE_GxS32) && TakeInt(out);
}

bool GxContentBinaryReader::ReadValue(const char*, GxU16& out) {
    return TakeExpectedType(VALTYPE_GxU16) && Take16(out);
}

bool GxContentBinaryReader::ReadValue(const char*, GxS16& out) {
    std::uint16_t bits = 0;
    if (!TakeExpectedType(VALTYPE_GxS16) || !Take16(bits))
        return false;
    out = static_cast<GxS16>(bits);
    return true;
}

bool GxContentBinaryReader::ReadValue(const char*, GxU8& out) {
    return TakeExpectedType(VALTYPE_GxU8) && Take8(out);
}

bool GxContentBinaryReader::ReadValue(const char*, GxS8& out) {
    std::uint8_t bits = 0;
    if (!TakeExpectedType(VALTYPE_GxS8) || !Take8(bits))
        return false;
    out = static_cast<GxS8>(bits);
    return true;
}

// After the type byte comes a 32-bit length, that many bytes, and one terminator byte not counted
// in the length. The view stops at the first zero byte, but the cursor always moves the full
// length: length 5 with bytes a b 0 c d gives the view "ab" and advances 6 bytes, terminator
// included. The view points into the caller's data.
bool GxContentBinaryReader::TakeStringBytes(int& code, std::string_view& bytes) {
    bytes = {};
    code = TakeType();
    if (code != VALTYPE_GxStringSJIS && code != VALTYPE_GxStringUTF8) {
        ReportTypeMismatch(VALTYPE_GxStringUTF8);
        return false;
    }
    std::uint32_t length = 0;
    if (!Take32(length))
        return false;
    // Checked before any pointer arithmetic, so a corrupt length cannot carry the cursor past
    // m_End.
    if (Remaining() < length) {
        ReportOverrun();
        return false;
    }
    const char* text = reinterpret_cast<const char*>(m_Cursor);
    bytes = std::string_view(text, strnlen(text, length));
    m_Cursor += length;
    // A stream cut just before the terminator is truncated: the text is kept, the cut reported.
    if (m_Cursor == m_End) {
        ReportOverrun();
        return true;
    }
    // Steps over the terminator byte without examining it.
    ++m_Cursor;
    return true;
}

// VALTYPE_GxStringSJIS bytes are returned unchanged, and UTF-8 is converted through UTF-16 to the
// ANSI code page. A failure returns an empty string, which the caller can tell from a stored empty
// string only through GetErrorCount.
std::string GxContentBinaryReader::ReadString(const char*) {
    int code = 0;
    std::string_view bytes;
    if (!TakeStringBytes(code, bytes))
        return {};
    if (code == VALTYPE_GxStringSJIS)
        return std::string(bytes);
    return gx::Utf16ToAnsi(gx::Utf8ToUtf16(bytes));
}

// VALTYPE_GxStringSJIS bytes are widened with AnsiToUtf16, and UTF-8 is decoded directly.
std::u16string GxContentBinaryReader::ReadWString(const char*) {
    int code = 0;
    std::string_view bytes;
    if (!TakeStringBytes(code, bytes))
        return {};
    return code == VALTYPE_GxStringSJIS ? gx::AnsiToUtf16(bytes) : gx::Utf8ToUtf16(bytes);
}

bool GxContentBinaryReader::ReadBinary(const char*, GxBinBuffer& out) {
    std::uint32_t size = 0;
    if (!TakeExpectedType(VALTYPE_GxBinary) || !Take32(size))
        return false;
    // The size is checked against the data before Alloc, so a corrupt size cannot request more
    // memory than the stream holds.
    if (Remaining() < size) {
        ReportOverrun();
        return false;
    }
    std::uint8_t* block = out.Alloc(size);
    // A zero size may leave `block` null without error; only a null block for a nonzero size is
    // reported.
    if (size != 0) {
        if (!block) {
            ++m_ErrorCount;
            Report(u"GxContentBinaryReader/Out Of Memory(%u Bytes)\n", size);
            return false;
        }
        std::memcpy(block, m_Cursor, size);
    }
    m_Cursor += size;
    return true;
}

bool GxContentBinaryReader::ReadListBegin(const char*, GxU32* count) {
    std::uint32_t stored = 0;
    if (!TakeExpectedType(VALTYPE_ListBegin) || !Take32(stored))
        return false;
    // The count is not checked against the data: elements may write nothing. The
    // callers allocate as elements arrive, and element reads fail at the end.
    if (count)
        *count = stored;
    return true;
}

// The end and tree markers below are bare type bytes with no payload.
bool GxContentBinaryReader::ReadListEnd() {
    return TakeExpectedType(VALTYPE_ListEnd);
}

bool GxContentBinaryReader::ReadTreeBegin(const char*) {
    return TakeExpectedType(VALTYPE_TreeBegin);
}

bool GxContentBinaryReader::ReadTreeEnd() {
    return TakeExpectedType(VALTYPE_TreeEnd);
}

bool GxContentBinaryReader::ReadTreeStratumBegin() {
    return TakeExpectedType(VALTYPE_TreeStratumBegin);
}

bool GxContentBinaryReader::ReadTreeStratumEnd() {
    return TakeExpectedType(VALTYPE_TreeStratumEnd);
}

// Skips one value of any type without decoding it. GetFixedPayloadSize gives the payload size for
// fixed-size codes and a negative value for length-prefixed ones.
bool GxContentBinaryReader::SkipValue() {
    if (IsEnd()) {
        ReportOverrun();
        return false;
    }
    const int code = *m_Cursor++;
    const int fixed = gx::GetFixedPayloadSize(code);
    if (fixed >= 0) {
        // A short fixed payload leaves the cursor just past the type byte.
        if (Remaining() < static_cast<std::size_t>(fixed)) {
            ReportOverrun();
            return false;
        }
        m_Cursor += fixed;
        return true;
    }
    std::uint32_t length = 0;
    if (!Take32(length))
        return false;
    // Strings carry a terminator after their counted bytes and binary blocks do not: a string of
    // length 3 steps 4 bytes, a binary block of size 3 steps 3.
    std::size_t step = length;
    if (code != VALTYPE_GxBinary)
        ++step;  // the string terminator
    if (step > Remaining()) {
        // Unlike the fixed-size overrun, this one moves the cursor to the end, so IsEnd holds
        // afterward. A string whose terminator is cut off fails here, although TakeStringBytes
        // still returns its text.
        m_Cursor = m_End;
        ReportOverrun();
        return false;
    }
    m_Cursor += step;
    return true;
}
