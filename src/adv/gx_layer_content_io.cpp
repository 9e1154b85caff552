// The persisted fields of a layer content and its sub-layers.
#include "adv/gx_layer_content.h"
#include "adv/gx_layer_movie.h"
#include "base/gx_log.h"
#include "movie/gx_movie_player.h"

namespace {

// The field order must match ReadSubLayer exactly. Only the file name, size and offset are stored;
// the texture itself is not saved.
void WriteSubLayer(GxContentWriterBase& writer, const GxSubLayerContent& sub) {
    writer.WriteValue("m_Alpha", sub.m_Alpha);
    writer.WriteValue("m_ContentFileName", sub.m_ContentFileName.c_str());
    writer.WriteValue("m_Width", sub.m_Width);
    writer.WriteValue("m_Height", sub.m_Height);
    writer.WriteValue("m_OffsetPos", sub.m_OffsetPos);
}

// Reads without checking for errors; ReadList checks the reader's error count after each item.
void ReadSubLayer(GxContentReaderBase& reader, GxSubLayerContent& sub) {
    sub.m_Alpha = reader.ReadS32("m_Alpha");
    sub.m_ContentFileName = reader.ReadWString("m_ContentFileName");
    sub.m_Width = reader.ReadS32("m_Width");
    sub.m_Height = reader.ReadS32("m_Height");
    sub.m_OffsetPos = reader.ReadVector2("m_OffsetPos");
}

// Reads a list element by element, so a hostile count costs nothing before the
// data runs out; `take` gets the element index.
template <class Take>
bool ReadList(GxContentReaderBase& reader, const char* name, int errorsBefore, Take take) {
    // `errorsBefore` is the count from the start of the whole content, so an error in any earlier
    // field also stops the list here, before any element is read.
    GxU32 count = 0;
    if (!reader.ReadListBegin(name, &count) || reader.GetErrorCount() != errorsBefore)
        return false;
    for (GxU32 i = 0; i < count; ++i) {
        reader.ReadListItemBegin();
        // `take` runs before the error check, so it must cope with an item whose fields failed to
        // read.
        take(i);
        reader.ReadListItemEnd();
        if (reader.GetErrorCount() != errorsBefore)
            return false;
    }
    reader.ReadListEnd();
    return reader.GetErrorCount() == errorsBefore;
}

}  // namespace

// Only errors added by this content count, so a writer shared with earlier objects that already
// failed does not make this one fail.
bool GxLayerContent::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    writer.WriteValue("m_ContentType", m_ContentType);
    writer.WriteValue("m_Alpha", m_Alpha);
    writer.WriteValue("m_ContentFileName", m_ContentFileName.c_str());
    writer.WriteListBegin("m_MultiContentFileName", "GxString",
                          static_cast<GxU32>(m_MultiContentFileName.size()));
    for (const GxString& file : m_MultiContentFileName) {
        writer.WriteListItemBegin();
        writer.WriteValue("", file.c_str());
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    writer.WriteValue("m_Width", m_Width);
    writer.WriteValue("m_Height", m_Height);
    writer.WriteValue("m_ImageName", m_ImageName.c_str());
    writer.WriteValue("m_PatternIndex", m_PatternIndex);
    writer.WriteValue("m_FrameCount", m_FrameCount);
    writer.WriteValue("m_MotionGroupName", m_MotionGroupName.c_str());
    writer.WriteValue("m_MotionName", m_MotionName.c_str());
    writer.WriteValue("m_MatWorld", m_MatWorld);
    writer.WriteValue("m_SolidColor", m_SolidColor);
    writer.WriteValue("m_MyChannel", m_MyChannel);
    // A playing movie is saved where its player stands.
    GxS32 loopCount = m_LoopCount;
    GxF64 currentTime = m_MovieCurrentTime;
    // A player is returned only while it plays into this content's own texture; otherwise the
    // stored loop count and time are written.
    if (GxMoviePlayerFile* player = gx::GetLayerMoviePlayer(*this)) {
        loopCount = player->GetLoopCount();
        currentTime = player->GetCurrentPosition();
    }
    writer.WriteValue("m_LoopCount", loopCount);
    writer.WriteValue("m_LoopStartPos", m_LoopStartPos);
    writer.WriteValue("m_MovieCurrentTime", currentTime);
    writer.WriteValue("m_MovieAutoDisappear", m_MovieAutoDisappear);
    writer.WriteListBegin("m_pSubLayerList", "GxSubLayerContent",
                          static_cast<GxU32>(m_pSubLayerList.size()));
    for (const GxSubLayerContent& sub : m_pSubLayerList) {
        writer.WriteListItemBegin();
        WriteSubLayer(writer, sub);
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    return writer.GetErrorCount() == errorsBefore;
}

// Resetting first means every field not read here is back at its default. Each failure path resets
// again, so a half-read content is never left behind.
bool GxLayerContent::Read(GxContentReaderBase& reader) {
    Reset();
    const int errorsBefore = reader.GetErrorCount();
    const GxS32 type = reader.ReadS32("m_ContentType");
    m_Alpha = reader.ReadS32("m_Alpha");
    m_ContentFileName = reader.ReadWString("m_ContentFileName");
    // A name is kept only if it read without a new error, so a broken string never enters the
    // list.
    if (!ReadList(reader, "m_MultiContentFileName", errorsBefore, [&](GxU32) {
            GxString file = reader.ReadWString("");
            if (reader.GetErrorCount() == errorsBefore)
                m_MultiContentFileName.push_back(std::move(file));
        })) {
        Reset();
        return false;
    }
    m_Width = reader.ReadS32("m_Width");
    m_Height = reader.ReadS32("m_Height");
    m_ImageName = reader.ReadWString("m_ImageName");
    m_PatternIndex = reader.ReadS32("m_PatternIndex");
    m_FrameCount = reader.ReadS32("m_FrameCount");
    m_MotionGroupName = reader.ReadWString("m_MotionGroupName");
    m_MotionName = reader.ReadWString("m_MotionName");
    m_MatWorld = reader.ReadMatrix("m_MatWorld");
    m_SolidColor = reader.ReadFColor("m_SolidColor");
    // The saved channel is only compared below. `m_MyChannel` keeps the slot-derived value that
    // Reset set.
    const GxU32 channel = reader.ReadU32("m_MyChannel");
    m_LoopCount = reader.ReadS32("m_LoopCount");
    m_LoopStartPos = reader.ReadF64("m_LoopStartPos");
    m_MovieCurrentTime = reader.ReadF64("m_MovieCurrentTime");
    m_MovieAutoDisappear = reader.ReadBool("m_MovieAutoDisappear");
    // Counts saved sub-layers beyond this slot's number. For example, a save holding 3 while the
    // slot has 2 drops index 2, giving 1. The list's size is never changed by Read.
    GxU32 dropped = 0;
    const bool listRead = ReadList(reader, "m_pSubLayerList", errorsBefore, [&](GxU32 index) {
        GxSubLayerContent sub;
        ReadSubLayer(reader, sub);
        if (index < m_pSubLayerList.size()) {
            m_pSubLayerList[index] = std::move(sub);
        } else {
            ++dropped;
        }
    });
    if (!listRead || reader.GetErrorCount() != errorsBefore) {
        Reset();
        return false;
    }
    if (dropped > 0) {
        gx::LogSlightError(
            u"Warning/GxLayerContent::Read/サブレイヤー数を超えた分を読み捨てました (%u)\n",
            dropped);
    }
    // Only a warning: the channel already holds the slot's value. The message prints the corrected
    // channel first and the saved one second.
    if (channel != m_MyChannel) {
        gx::LogSlightError(
            u"Warning/GxLayerContent::Read/動画チャンネルが不正です、%uに直します (%u)\n",
            m_MyChannel, channel);
    }
    // An unknown type still returns true, since every field has been consumed and the rest of the
    // save stays aligned. The content is reset and shows nothing.
    if (!gx::IsLayerContentType(type)) {
        gx::LogError(u"Error/GxLayerContent::Read/コンテンツ種別が不正です (%d) %s\n", type,
                     m_ContentFileName);
        Reset();
        return true;
    }
    // The type is stored only after all checks, so every failure path leaves it at
    // LAYER_CONTENT_NONE.
    m_ContentType = type;
    return true;
}
