#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"

// One choice of the choice list; item 0 is never shown.
struct GxSelectMenuItem {
    std::u16string m_Text;
    std::u16string m_Label;
    bool m_Enable = true;
    bool m_Visible = true;
    bool m_BeforeSelected = false;
    bool m_UseGosub = false;
    bool operator==(const GxSelectMenuItem&) const = default;
};

// One voice of a backlog entry.
struct GxMessageLogVoice {
    std::u16string m_VoiceFileName;
    GxS32 m_VoiceCharID = 0;
    bool operator==(const GxMessageLogVoice&) const = default;
};

// One backlog entry.
struct GxMessageLogElement {
    static constexpr int kVoiceCount = 4;
    std::u16string m_Name;
    std::u16string m_Message;
    bool m_IgnoreKinsoku = false;
    bool m_DisenableAutoNewline = false;
    bool m_ShowNameByText = false;
    std::array<GxMessageLogVoice, kVoiceCount> m_Voices;
    bool operator==(const GxMessageLogElement&) const = default;
};

// What a stream was last asked to play; an empty file name means nothing.
struct GxSoundRecord {
    std::u16string m_FileName;
    GxS32 m_Loop = 0;
    GxU32 m_StartSeekPosTime = 0;
    GxU32 m_LoopPosTime = 0;
    GxS32 m_FadeInTime = 0;
    GxS32 m_CharID = 0;
    bool operator==(const GxSoundRecord&) const = default;
};

// The part of the game in progress that a save carries for the game state: titles, the choice
// in progress, the holds, the name mode, the backlog and the sound records.
class GxGameState {
public:
    static constexpr int kSoundEffectCount = 4;
    static constexpr int kVoiceCount = 4;
    // Rows of the character table: the valid voice character numbers are 0 to 79.
    static constexpr GxS32 kCharacterCount = 80;

    GxGameState() = default;
    virtual ~GxGameState() = default;
    GxGameState(const GxGameState&) = default;
    GxGameState& operator=(const GxGameState&) = default;
    GxGameState(GxGameState&&) = default;
    GxGameState& operator=(GxGameState&&) = default;

    std::u16string m_GameDataTitle;
    std::u16string m_RestoreSequence;
    std::u16string m_RestoreSubParam;
    GxBit32 m_GameDataOption;
    bool m_IsSelecting = false;
    GxS32 m_LastSelectNum = 0;
    GxS32 m_CancelSelectNum = 0;
    std::u16string m_SelectHash;
    std::vector<GxSelectMenuItem> m_SelectMenuItemList;
    GxS32 m_Hold_WaitClick = 0;
    GxS32 m_Hold_WaitTime = 0;
    GxS32 m_Hold_WaitTime_TimeLeft = 0;
    GxS32 m_Hold_EndOfMovie = 0;
    GxS32 m_Hold_EndOfLayerActionAll = 0;
    GxS32 m_Hold_EndOfLayerActionSeparate = 0;
    std::u16string m_Hold_EndOfLayerActionSeparate_LayerName;
    GxS32 m_Hold_EndOfBGM = 0;
    GxS32 m_Hold_EndOfBGV = 0;
    GxS32 m_Hold_EndOfSE = 0;
    GxS32 m_Hold_EndOfVoice = 0;
    GxS32 m_NameIdentifyMode = 2;
    bool m_IgnoreKinsoku = false;
    GxS32 m_LastDialogResult = 0;
    // Oldest first.
    std::deque<GxMessageLogElement> m_MessageLog;
    GxSoundRecord m_MusicRecord;
    GxSoundRecord m_AmbientRecord;
    std::array<GxSoundRecord, kSoundEffectCount> m_SoundEffectRecords;
    std::array<GxSoundRecord, kVoiceCount> m_VoiceRecords;
    bool m_HideWindowByCommandFlag = false;
};

namespace gx {

// The save stream's game-state values after the save time (title to the hide-window flag).
void WriteGameStateValues(GxContentWriterBase& writer, const GxGameState& state);
// Reads them into `state`, whose choice list must already have its full length. A stored
// choice list longer than that, or a voice character number outside the character table, is
// damage: `problem` says what, and the result is false. A longer backlog than `logCapacity`
// keeps its newest entries. Entries are added as they are read, so no count allocates ahead.
bool ReadGameStateValues(GxContentReaderBase& reader, GxGameState& state, std::size_t logCapacity,
                         std::u16string& problem);

// The ten sound records: music, ambient, sound effects 0 to 3, voices 0 to 3.
void WriteSoundRecords(GxContentWriterBase& writer, const GxGameState& state);
bool ReadSoundRecords(GxContentReaderBase& reader, GxGameState& state, std::u16string& problem);

}  // namespace gx
