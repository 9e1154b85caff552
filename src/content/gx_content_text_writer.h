/*
 * Declares the text writer, which overrides every pure write of GxContentWriterBase. The
 * using-declaration keeps the base's non-virtual overloads visible: the std::string and
 * std::u16string ones and the deleted long ones, which the overrides would otherwise hide.
 * WriteListItemBegin and WriteListItemEnd keep the base defaults, so list items add no text of
 * their own. The writer holds a borrowed stream pointer and a running count of failed writes, and
 * every write reaches the stream through the private Put.
 */
#pragma once

#include <cstdint>
#include <string>

#include "content/gx_content_writer.h"

// Writes the text form of a content stream: one line per value, fields separated
// by TAB ("code<TAB>name<TAB>value"), strings escaped and quoted, byte blocks as
// lines of hexadecimal digits. Like the binary writer, a write the stream refuses
// makes the operation return false and is counted in GetErrorCount().
class GxContentTextWriter : public GxContentWriterBase {
public:
    using GxContentWriterBase::WriteValue;

    // The stream may be null. Every write then fails and counts an error until SetFile supplies a
    // stream.
    explicit GxContentTextWriter(GxOutputStream* stream) : m_Stream(stream) {}

    bool WriteFileHeader(const char* tag, GxU32 version) override;

    bool WriteValue(const char* name, const GxBit32& value) override;
    bool WriteValue(const char* name, const GxPoint4& value) override;
    bool WriteValue(const char* name, const GxPoint3& value) override;
    bool WriteValue(const char* name, const GxPoint2& value) override;
    bool WriteValue(const char* name, const GxFRect& value) override;
    bool WriteValue(const char* name, const GxRect& value) override;
    bool WriteValue(const char* name, const GxMatrix& value) override;
    bool WriteValue(const char* name, const GxFColor& value) override;
    bool WriteValue(const char* name, const GxQuat& value) override;
    bool WriteValue(const char* name, const GxVector4& value) override;
    bool WriteValue(const char* name, const GxVector3& value) override;
    bool WriteValue(const char* name, const GxVector2& value) override;
    bool WriteValue(const char* name, bool value) override;
    bool WriteValue(const char* name, GxF64 value) override;
    bool WriteValue(const char* name, GxF32 value) override;
    bool WriteValue(const char* name, GxU64 value) override;
    bool WriteValue(const char* name, GxS64 value) override;
    bool WriteValue(const char* name, GxU32 value) override;
    bool WriteValue(const char* name, GxS32 value) override;
    bool WriteValue(const char* name, GxU16 value) override;
    bool WriteValue(const char* name, GxS16 value) override;
    bool WriteValue(const char* name, GxU8 value) override;
    bool WriteValue(const char* name, GxS8 value) override;
    bool WriteValue(const char* name, const char16_t* value) override;
    bool WriteValue(const char* name, const char* value) override;
    bool WriteBinary(const char* name, const void* data, std::uint32_t size) override;

    bool WriteListBegin(const char* name, const char* typeName, GxU32 count) override;
    bool WriteListEnd() override;
    bool WriteTreeBegin(const char* name, const char* typeName) override;
    bool WriteTreeEnd() override;
    bool WriteTreeStratumBegin() override;
    bool WriteTreeStratumEnd() override;

    // Never reset, not even by SetFile, so a count taken before a run can be compared with one
    // taken after it.
    int GetErrorCount() override { return m_ErrorCount; }
    // Only swaps the pointer. The writer never opens, flushes or closes a stream.
    void SetFile(GxOutputStream* stream) override { m_Stream = stream; }

private:
    bool Put(const std::string& text);
    bool WriteString(const char* name, std::u16string_view text);

    // Borrowed, not owned.
    GxOutputStream* m_Stream = nullptr;
    // Bumped by Put on every refused write, by WriteFileHeader for an over-long tag and by
    // WriteBinary for null data with a nonzero size.
    int m_ErrorCount = 0;
};
