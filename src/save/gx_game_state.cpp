/*
 * Moves GxGameState to and from a save stream through the content writer and reader. Each record's
 * field list is written once, in a Visit template that both directions share; Writer and Reader
 * turn it into WriteValue or ReadValue calls, so changing a template changes both directions
 * together. The top-level field sequences are written out twice, once in WriteGameStateValues and
 * once in ReadGameStateValues, and must stay identical. Reading checks the reader's error count
 * between sections, rejects damage with a reason in `problem`, and returns false on the first
 * failure.
 */
#include "save/gx_game_state.h"

#include "base/gx_format.h"

namespace {

// Self is const when writing and non-const when reading; the order of the visit calls is the order
// in the stream.
template <class Self, class Visit>
void VisitChoice(Self& item, Visit&& visit) {
    visit("m_Text", item.m_Text);
    visit("m_Label", item.m_Label);
    visit("m_Enable", item.m_Enable);
    visit("m_Visible", item.m_Visible);
    visit("m_BeforeSelected", item.m_BeforeSelected);
    visit("m_UseGosub", item.m_UseGosub);
}

template <class Self, class Visit>
void VisitLogElement(Self& entry, Visit&& visit) {
    visit("m_Name", entry.m_Name);
    visit("m_Message", entry.m_Message);
    visit("m_IgnoreKinsoku", entry.m_IgnoreKinsoku);
    visit("m_DisenableAutoNewline", entry.m_DisenableAutoNewline);
    visit("m_ShowNameByText", entry.m_ShowNameByText);
    // All four voice slots are visited whether they are used or not, so each entry always carries
    // eight voice values.
    for (auto& voice : entry.m_Voices) {
        visit("m_VoiceFileName", voice.m_VoiceFileName);
        visit("m_VoiceCharID", voice.m_VoiceCharID);
    }
}

template <class Self, class Visit>
void VisitSoundRecord(Self& record, Visit&& visit) {
    visit("m_FileName", record.m_FileName);
    visit("m_Loop", record.m_Loop);
    visit("m_StartSeekPosTime", record.m_StartSeekPosTime);
    visit("m_LoopPosTime", record.m_LoopPosTime);
    visit("m_FadeInTime", record.m_FadeInTime);
    visit("m_CharID", record.m_CharID);
}

// The sound records in file order.
template <class State, class Visit>
void ForEachSoundRecord(State& state, Visit&& visit) {
    // Shared by writing and reading, so the ten records cannot drift out of order between the two.
    visit(state.m_MusicRecord);
    visit(state.m_AmbientRecord);
    for (auto& record : state.m_SoundEffectRecords)
        visit(record);
    for (auto& record : state.m_VoiceRecords)
        visit(record);
}

// Holds a reference to the writer and is only used inside the call that builds it.
auto Writer(GxContentWriterBase& writer) {
    return [&writer](const char* name, const auto& value) { writer.WriteValue(name, value); };
}

auto Reader(GxContentReaderBase& reader) {
    return [&reader](const char* name, auto& value) { reader.ReadValue(name, value); };
}

// Valid numbers are 0 to 79, the rows of the character table.
bool IsCharacter(GxS32 id) {
    return id >= 0 && id < GxGameState::kCharacterCount;
}

bool ReadChoices(GxContentReaderBase& reader, GxGameState& state, std::u16string& problem) {
    GxU32 count = 0;
    if (!reader.ReadListBegin("m_SelectMenuItemList", &count))
        return false;
    // The list is never resized. For example, a 10-item list with 4 stored items has items 0 to 3
    // overwritten, and items 4 to 9 keep what the state already held.
    if (count > state.m_SelectMenuItemList.size()) {
        problem = gx::Format(u"choice list of %u items, this game has %u", count,
                             static_cast<GxU32>(state.m_SelectMenuItemList.size()));
        return false;
    }
    // Stops at the first reader error but still closes the list, so the final check reports the
    // failure.
    for (GxU32 i = 0; i < count && reader.GetErrorCount() == 0; ++i) {
        reader.ReadListItemBegin();
        VisitChoice(state.m_SelectMenuItemList[i], Reader(reader));
        reader.ReadListItemEnd();
    }
    return reader.ReadListEnd() && reader.GetErrorCount() == 0;
}

bool ReadMessageLog(GxContentReaderBase& reader, GxGameState& state, std::size_t capacity,
                    std::u16string& problem) {
    GxU32 count = 0;
    if (!reader.ReadListBegin("GxMessageLogElement", &count))
        return false;
    // The log is cleared before any entry is read, so on failure it holds only the entries
    // accepted so far.
    state.m_MessageLog.clear();
    for (GxU32 i = 0; i < count && reader.GetErrorCount() == 0; ++i) {
        GxMessageLogElement entry;
        reader.ReadListItemBegin();
        VisitLogElement(entry, Reader(reader));
        reader.ReadListItemEnd();
        for (const GxMessageLogVoice& voice : entry.m_Voices) {
            // An entry is checked before it is added, so a bad character number never reaches the
            // log.
            if (!IsCharacter(voice.m_VoiceCharID)) {
                problem = gx::Format(u"backlog voice of character %d", voice.m_VoiceCharID);
                return false;
            }
        }
        state.m_MessageLog.push_back(std::move(entry));
        // Keeps the newest entries. With capacity 3 and 5 stored entries, entries 2 to 4 remain;
        // with capacity 0, the log ends empty.
        while (state.m_MessageLog.size() > capacity)
            state.m_MessageLog.pop_front();
    }
    return reader.ReadListEnd() && reader.GetErrorCount() == 0;
}

}  // namespace

// This order is the stream layout, and ReadGameStateValues reads the same names in the same order.
void gx::WriteGameStateValues(GxContentWriterBase& writer, const GxGameState& state) {
    writer.WriteValue("m_GameDataTitle", state.m_GameDataTitle);
    writer.WriteValue("m_RestoreSequence", state.m_RestoreSequence);
    writer.WriteValue("m_RestoreSubParam", state.m_RestoreSubParam);
    writer.WriteValue("m_GameDataOption", state.m_GameDataOption);
    writer.WriteValue("m_IsSelecting", state.m_IsSelecting);
    writer.WriteValue("m_LastSelectNum", state.m_LastSelectNum);
    writer.WriteValue("m_CancelSelectNum", state.m_CancelSelectNum);
    writer.WriteValue("m_SelectHash", state.m_SelectHash);
    writer.WriteListBegin("m_SelectMenuItemList", "",
                          static_cast<GxU32>(state.m_SelectMenuItemList.size()));
    for (const GxSelectMenuItem& item : state.m_SelectMenuItemList) {
        writer.WriteListItemBegin();
        VisitChoice(item, Writer(writer));
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    writer.WriteValue("m_Hold_WaitClick", state.m_Hold_WaitClick);
    writer.WriteValue("m_Hold_WaitTime", state.m_Hold_WaitTime);
    writer.WriteValue("m_Hold_WaitTime_TimeLeft", state.m_Hold_WaitTime_TimeLeft);
    writer.WriteValue("m_Hold_EndOfMovie", state.m_Hold_EndOfMovie);
    writer.WriteValue("m_Hold_EndOfLayerActionAll", state.m_Hold_EndOfLayerActionAll);
    writer.WriteValue("m_Hold_EndOfLayerActionSeparate", state.m_Hold_EndOfLayerActionSeparate);
    writer.WriteValue("m_Hold_EndOfLayerActionSeparate_LayerName",
                      state.m_Hold_EndOfLayerActionSeparate_LayerName);
    writer.WriteValue("m_Hold_EndOfBGM", state.m_Hold_EndOfBGM);
    writer.WriteValue("m_Hold_EndOfBGV", state.m_Hold_EndOfBGV);
    writer.WriteValue("m_Hold_EndOfSE", state.m_Hold_EndOfSE);
    writer.WriteValue("m_Hold_EndOfVoice", state.m_Hold_EndOfVoice);
    writer.WriteValue("m_NameIdentifyMode", state.m_NameIdentifyMode);
    writer.WriteValue("m_IgnoreKinsoku", state.m_IgnoreKinsoku);
    writer.WriteValue("m_LastDialogResult", state.m_LastDialogResult);
    writer.WriteListBegin("GxMessageLogElement", "", static_cast<GxU32>(state.m_MessageLog.size()));
    for (const GxMessageLogElement& entry : state.m_MessageLog) {
        writer.WriteListItemBegin();
        VisitLogElement(entry, Writer(writer));
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    writer.WriteValue("m_HideWindowByCommandFlag", state.m_HideWindowByCommandFlag);
}

bool gx::ReadGameStateValues(GxContentReaderBase& reader, GxGameState& state,
                             std::size_t logCapacity, std::u16string& problem) {
    reader.ReadValue("m_GameDataTitle", state.m_GameDataTitle);
    reader.ReadValue("m_RestoreSequence", state.m_RestoreSequence);
    reader.ReadValue("m_RestoreSubParam", state.m_RestoreSubParam);
    reader.ReadValue("m_GameDataOption", state.m_GameDataOption);
    reader.ReadValue("m_IsSelecting", state.m_IsSelecting);
    reader.ReadValue("m_LastSelectNum", state.m_LastSelectNum);
    reader.ReadValue("m_CancelSelectNum", state.m_CancelSelectNum);
    reader.ReadValue("m_SelectHash", state.m_SelectHash);
    // Errors are checked before the choice list is read, so a list count is never taken from a
    // stream that has already failed.
    if (reader.GetErrorCount() != 0 || !ReadChoices(reader, state, problem))
        return false;
    reader.ReadValue("m_Hold_WaitClick", state.m_Hold_WaitClick);
    reader.ReadValue("m_Hold_WaitTime", state.m_Hold_WaitTime);
    reader.ReadValue("m_Hold_WaitTime_TimeLeft", state.m_Hold_WaitTime_TimeLeft);
    reader.ReadValue("m_Hold_EndOfMovie", state.m_Hold_EndOfMovie);
    reader.ReadValue("m_Hold_EndOfLayerActionAll", state.m_Hold_EndOfLayerActionAll);
    reader.ReadValue("m_Hold_EndOfLayerActionSeparate", state.m_Hold_EndOfLayerActionSeparate);
    reader.ReadValue("m_Hold_EndOfLayerActionSeparate_LayerName",
                     state.m_Hold_EndOfLayerActionSeparate_LayerName);
    reader.ReadValue("m_Hold_EndOfBGM", state.m_Hold_EndOfBGM);
    reader.ReadValue("m_Hold_EndOfBGV", state.m_Hold_EndOfBGV);
    reader.ReadValue("m_Hold_EndOfSE", state.m_Hold_EndOfSE);
    reader.ReadValue("m_Hold_EndOfVoice", state.m_Hold_EndOfVoice);
    reader.ReadValue("m_NameIdentifyMode", state.m_NameIdentifyMode);
    reader.ReadValue("m_IgnoreKinsoku", state.m_IgnoreKinsoku);
    reader.ReadValue("m_LastDialogResult", state.m_LastDialogResult);
    if (reader.GetErrorCount() != 0 || !ReadMessageLog(reader, state, logCapacity, problem))
        return false;
    reader.ReadValue("m_HideWindowByCommandFlag", state.m_HideWindowByCommandFlag);
    return reader.GetErrorCount() == 0;
}

void gx::WriteSoundRecords(GxContentWriterBase& writer, const GxGameState& state) {
    ForEachSoundRecord(
        state, [&](const GxSoundRecord& record) { VisitSoundRecord(record, Writer(writer)); });
}

// Only the four voice records have their character numbers checked; the music, ambient and
// sound-effect CharIDs are accepted as read.
bool gx::ReadSoundRecords(GxContentReaderBase& reader, GxGameState& state,
                          std::u16string& problem) {
    ForEachSoundRecord(state,
                       [&](GxSoundRecord& record) { VisitSoundRecord(record, Reader(reader)); });
    if (reader.GetErrorCount() != 0)
        return false;
    // The check runs after all ten records have been read, so on failure the state already holds
    // every record from the stream.
    for (const GxSoundRecord& voice : state.m_VoiceRecords) {
        if (!IsCharacter(voice.m_CharID)) {
            problem = gx::Format(u"voice record of character %d", voice.m_CharID);
            return false;
        }
    }
    return true;
}
