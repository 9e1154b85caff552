// Reading and writing packed image sets in either content form.
#include <memory>

#include "base/gx_log.h"
#include "content/gx_content_file.h"
#include "nc/gx_nc_crammed_image_set.h"

namespace {

// The fewest bytes one list element takes in either form (every value takes at least two), so a
// count the stream cannot hold is refused before anything is read.
constexpr std::uint32_t kMinCrammedImageBytes = 5 * 2;
constexpr std::uint32_t kMinOriginImageBytes = 7 * 2;
// Fifteen is the count of values ReadPattern reads when the optional rectangle is absent.
constexpr std::uint32_t kMinPatternBytes = 15 * 2;

// `count` is zeroed first, so callers see 0 on any failure. The check divides instead of
// multiplying, so a huge count cannot overflow. For example, a 1000-byte stream allows at most
// 1000 / 30 = 33 patterns, so 34 is refused. The bound uses the whole buffer, not the bytes still
// left, so it only catches counts that no stream of that size could hold.
bool ReadListCount(GxContentReaderBase& reader, const char* name, std::uint32_t streamSize,
                   std::uint32_t minElementBytes, GxU32& count) {
    count = 0;
    if (!reader.ReadListBegin(name, &count))
        return false;
    if (count > streamSize / minElementBytes) {
        gx::LogErrorNarrow(
            "Error/GxNcCrammedImageSet %s holds %u entries, more than the file can\n", name, count);
        return false;
    }
    return true;
}

// Field order must match the writes in Write. Errors are not checked here; the caller looks at the
// reader's error count after each item.
void ReadCrammedImage(GxContentReaderBase& reader, GxNcCrammedImage& image) {
    image.m_FileName = reader.ReadWString("m_FileName");
    image.m_ImageWidth = reader.ReadS32("m_ImageWidth");
    image.m_ImageHeight = reader.ReadS32("m_ImageHeight");
    image.m_Count = reader.ReadS32("m_Count");
    image.m_PreserveFlag = reader.ReadU32("m_PreserveFlag");
}

// Field order must mirror WritePattern. Reader errors are left for the caller to check.
void ReadPattern(GxContentReaderBase& reader, GxNcPattern& pattern) {
    pattern.m_Left = reader.ReadS32("m_Left");
    pattern.m_Top = reader.ReadS32("m_Top");
    pattern.m_Width = reader.ReadS32("m_Width");
    pattern.m_Height = reader.ReadS32("m_Height");
    pattern.m_CrammedImageIndex = reader.ReadS32("m_CrammedImageIndex");
    pattern.m_CrammedOffsetLeft = reader.ReadS32("m_CrammedOffsetLeft");
    pattern.m_CrammedOffsetTop = reader.ReadS32("m_CrammedOffsetTop");
    pattern.m_CrammedLeft = reader.ReadS32("m_CrammedLeft");
    pattern.m_CrammedTop = reader.ReadS32("m_CrammedTop");
    pattern.m_CrammedWidth = reader.ReadS32("m_CrammedWidth");
    pattern.m_CrammedHeight = reader.ReadS32("m_CrammedHeight");
    pattern.m_CenterPosX = reader.ReadF32("m_CenterPosX");
    pattern.m_CenterPosY = reader.ReadF32("m_CenterPosY");
    // Older files have no raw texture coordinates; newer ones store them as a float rectangle.
    pattern.m_HasCrammedRawUV = reader.PeekValueType() == VALTYPE_GxFRect;
    // WritePattern writes the rectangle only when this flag is set, so peeking at the next value
    // type lets both kinds of pattern read back the same way.
    if (pattern.m_HasCrammedRawUV)
        pattern.m_CrammedRawUV = reader.ReadFRect("m_CrammedRawUV");
    pattern.m_NoCutoffFlag = reader.ReadU32("m_NoCutoffFlag");
    pattern.m_Selected = reader.ReadU32("m_Selected");
}

// The error-count check before the list keeps a broken header from being misread as a list count.
bool ReadOriginImage(GxContentReaderBase& reader, std::uint32_t streamSize,
                     GxNcOriginImage& origin) {
    origin.m_FileName = reader.ReadWString("m_FileName");
    origin.m_PatternCount = reader.ReadS32("m_PatternCount");
    origin.m_ImageWidth = reader.ReadS32("m_ImageWidth");
    origin.m_ImageHeight = reader.ReadS32("m_ImageHeight");
    origin.m_PreserveFlag = reader.ReadU32("m_PreserveFlag");
    GxU32 count = 0;
    if (reader.GetErrorCount() != 0 ||
        !ReadListCount(reader, "m_PatternArray", streamSize, kMinPatternBytes, count)) {
        return false;
    }
    for (GxU32 i = 0; i < count; ++i) {
        reader.ReadListItemBegin();
        // The element is appended before it is read, so a failed read leaves a partial entry
        // behind; ReadFromBuffer then clears the whole set.
        ReadPattern(reader, origin.m_PatternArray.emplace_back());
        reader.ReadListItemEnd();
        if (reader.GetErrorCount() != 0)
            return false;
    }
    return reader.ReadListEnd();
}

// Each write comes before `&& ok`, so every later write still runs after a failure; the result is
// false if any single call failed.
bool WritePattern(GxContentWriterBase& writer, const GxNcPattern& pattern) {
    bool ok = writer.WriteListItemBegin();
    ok = writer.WriteValue("m_Left", pattern.m_Left) && ok;
    ok = writer.WriteValue("m_Top", pattern.m_Top) && ok;
    ok = writer.WriteValue("m_Width", pattern.m_Width) && ok;
    ok = writer.WriteValue("m_Height", pattern.m_Height) && ok;
    ok = writer.WriteValue("m_CrammedImageIndex", pattern.m_CrammedImageIndex) && ok;
    ok = writer.WriteValue("m_CrammedOffsetLeft", pattern.m_CrammedOffsetLeft) && ok;
    ok = writer.WriteValue("m_CrammedOffsetTop", pattern.m_CrammedOffsetTop) && ok;
    ok = writer.WriteValue("m_CrammedLeft", pattern.m_CrammedLeft) && ok;
    ok = writer.WriteValue("m_CrammedTop", pattern.m_CrammedTop) && ok;
    ok = writer.WriteValue("m_CrammedWidth", pattern.m_CrammedWidth) && ok;
    ok = writer.WriteValue("m_CrammedHeight", pattern.m_CrammedHeight) && ok;
    ok = writer.WriteValue("m_CenterPosX", pattern.m_CenterPosX) && ok;
    ok = writer.WriteValue("m_CenterPosY", pattern.m_CenterPosY) && ok;
    if (pattern.m_HasCrammedRawUV)
        ok = writer.WriteValue("m_CrammedRawUV", pattern.m_CrammedRawUV) && ok;
    ok = writer.WriteValue("m_NoCutoffFlag", pattern.m_NoCutoffFlag) && ok;
    ok = writer.WriteValue("m_Selected", pattern.m_Selected) && ok;
    return writer.WriteListItemEnd() && ok;
}

}  // namespace

// The first byte picks the form: 'T' for text, 'B' for binary. Any other byte is refused before a
// reader is made. The set is cleared at the start and again on failure, so a failed read leaves it
// empty rather than half filled. LinkPatterns runs only once the whole stream has been read.
bool GxNcCrammedImageSet::ReadFromBuffer(const GxBinBuffer& buffer) {
    Clear();
    const std::uint8_t first = buffer.GetFirstByte();
    if (first != 'T' && first != 'B') {
        gx::LogErrorNarrow("Error/GxNcCrammedImageSet is not an image set (first byte 0x%02x)\n",
                           first);
        return false;
    }
    std::unique_ptr<GxContentReaderBase> reader = gx::CreateContentReader(buffer);
    GxU32 version = 0;
    // The expected header tag must match the form the first byte chose.
    const char* tag = first == 'T' ? kGxImageSetTextTag : kGxImageSetBinaryTag;
    if (!reader->ReadFileHeader(tag, &version) || !Read(*reader, buffer.GetSize())) {
        Clear();
        return false;
    }
    LinkPatterns();
    return true;
}

// Reads the economy flag, then the crammed-image list, then the origin list with each origin's
// pattern list nested inside. The same `count` variable is reused for both top-level lists.
// Returns false as soon as the reader reports an error.
bool GxNcCrammedImageSet::Read(GxContentReaderBase& reader, std::uint32_t streamSize) {
    if (reader.GetErrorCount() != 0)
        return false;
    m_EconomyMode = reader.ReadBool("m_EconomyMode");
    GxU32 count = 0;
    if (reader.GetErrorCount() != 0 ||
        !ReadListCount(reader, "m_CrammedImageArray", streamSize, kMinCrammedImageBytes, count)) {
        return false;
    }
    for (GxU32 i = 0; i < count; ++i) {
        reader.ReadListItemBegin();
        ReadCrammedImage(reader, m_CrammedImageArray.emplace_back());
        reader.ReadListItemEnd();
        if (reader.GetErrorCount() != 0)
            return false;
    }
    // The crammed-image list must close cleanly before the origin count is read.
    if (!reader.ReadListEnd() ||
        !ReadListCount(reader, "m_OriginImageArray", streamSize, kMinOriginImageBytes, count)) {
        return false;
    }
    for (GxU32 i = 0; i < count; ++i) {
        reader.ReadListItemBegin();
        const bool read = ReadOriginImage(reader, streamSize, m_OriginImageArray.emplace_back());
        // The item is closed even when its read failed, keeping begin and end calls paired before
        // the early return.
        reader.ReadListItemEnd();
        if (!read || reader.GetErrorCount() != 0)
            return false;
    }
    // A trailing error recorded by the reader still fails the read, even if the list closed.
    return reader.ReadListEnd() && reader.GetErrorCount() == 0;
}

// The form only picks the header tag, and the current kGxImageSetVersion is always written. Every
// write is attempted even after a failure. The result is false if any call failed or the writer
// recorded an error.
bool GxNcCrammedImageSet::Write(GxContentWriterBase& writer, gx::ContentForm form) const {
    const char* tag = form == gx::ContentForm::Text ? kGxImageSetTextTag : kGxImageSetBinaryTag;
    bool ok = writer.WriteFileHeader(tag, kGxImageSetVersion);
    ok = writer.WriteValue("m_EconomyMode", m_EconomyMode) && ok;
    ok = writer.WriteListBegin("m_CrammedImageArray", "",
                               static_cast<GxU32>(m_CrammedImageArray.size())) &&
         ok;
    for (const GxNcCrammedImage& image : m_CrammedImageArray) {
        ok = writer.WriteListItemBegin() && ok;
        ok = writer.WriteValue("m_FileName", image.m_FileName) && ok;
        ok = writer.WriteValue("m_ImageWidth", image.m_ImageWidth) && ok;
        ok = writer.WriteValue("m_ImageHeight", image.m_ImageHeight) && ok;
        ok = writer.WriteValue("m_Count", image.m_Count) && ok;
        ok = writer.WriteValue("m_PreserveFlag", image.m_PreserveFlag) && ok;
        ok = writer.WriteListItemEnd() && ok;
    }
    ok = writer.WriteListEnd() && ok;
    ok = writer.WriteListBegin("m_OriginImageArray", "",
                               static_cast<GxU32>(m_OriginImageArray.size())) &&
         ok;
    for (const GxNcOriginImage& origin : m_OriginImageArray) {
        ok = writer.WriteListItemBegin() && ok;
        ok = writer.WriteValue("m_FileName", origin.m_FileName) && ok;
        ok = writer.WriteValue("m_PatternCount", origin.m_PatternCount) && ok;
        ok = writer.WriteValue("m_ImageWidth", origin.m_ImageWidth) && ok;
        ok = writer.WriteValue("m_ImageHeight", origin.m_ImageHeight) && ok;
        ok = writer.WriteValue("m_PreserveFlag", origin.m_PreserveFlag) && ok;
        // Each origin's pattern list is nested inside its list item, the same layout
        // ReadOriginImage expects.
        ok = writer.WriteListBegin("m_PatternArray", "",
                                   static_cast<GxU32>(origin.m_PatternArray.size())) &&
             ok;
        for (const GxNcPattern& pattern : origin.m_PatternArray)
            ok = WritePattern(writer, pattern) && ok;
        ok = writer.WriteListEnd() && ok;
        ok = writer.WriteListItemEnd() && ok;
    }
    ok = writer.WriteListEnd() && ok;
    return ok && writer.GetErrorCount() == 0;
}
