#pragma once

#include <cstdint>

#include "content/gx_content_writer.h"

// Writes the binary form of a content stream to an output stream of the caller
// (a file being written safely, or memory). Names are not stored. Every record goes out in one
// write; a write the stream refuses makes that operation return false and is counted in
// GetErrorCount(), and the following writes still go ahead.
class GxContentBinaryWriter : public GxContentWriterBase {
public:
    using GxContentWriterBase::WriteValue;

    explicit GxContentBinaryWriter(GxOutputStream* stream) : m_Stream(stream) {}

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

    int GetErrorCount() override { return m_ErrorCount; }
    void SetFile(GxOutputStream* stream) override { m_Stream = stream; }

private:
    class Record;
    bool Put(const void* bytes, std::size_t count);
    bool PutRecord(const Record& record);
    bool WriteMarker(int code);
    bool WriteUtf8(std::string_view utf8);

    GxOutputStream* m_Stream = nullptr;
    int m_ErrorCount = 0;
};
