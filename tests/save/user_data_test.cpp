// The game state's own operations and names.
#include <gtest/gtest.h>

#include "base/gx_string.h"
#include "save/gx_save_file.h"
#include "save/gx_user_data.h"

// Slot numbers 1 to 80 become three-digit zero-padded names, and 0 or 81 give an empty name. Each
// part of the time is zero-padded to two digits after a four-digit year.
TEST(SaveFiles, SlotNamesAndTimeStamp) {
    EXPECT_EQ(gx::GetGameDataFileName(1), u"gamedata001.gd");
    EXPECT_EQ(gx::GetGameDataFileName(80), u"gamedata080.gd");
    EXPECT_EQ(gx::GetGameDataFileName(0), u"");
    EXPECT_EQ(gx::GetGameDataFileName(81), u"");
    EXPECT_EQ(std::u16string(gx::kQuickSaveFileName), u"gamedata_quick.gd");
    gx::GxCalendarTime time;
    time.year = 2015;
    time.month = 3;
    time.day = 2;
    time.hour = 0;
    time.minute = 5;
    time.second = 9;
    EXPECT_EQ(gx::FormatSaveTime(time), u"2015/03/02 00:05:09");
}

// Reset clears every field changed above and sets m_NameIdentifyMode back to 2 rather than 0. The
// menu list keeps 11 default items, and only m_GameDataOption keeps its value of 7.
TEST(UserData, ResetGivesANewGameAndKeepsTheOption) {
    GxUserData data;
    data.m_GameDataOption.bits = 7;
    data.m_GameDataTitle = u"t";
    data.m_Hold_WaitClick = 1;
    data.m_NameIdentifyMode = 0;
    data.m_SelectMenuItemList[3].m_Enable = false;
    data.m_MusicRecord.m_FileName = u"bgm/a.ogg";
    data.AddMessageLog(u"n", u"m", false, false);
    data.SetReplayMode(true);
    data.Reset();
    EXPECT_EQ(data.m_GameDataOption.bits, 7u);
    EXPECT_TRUE(data.m_GameDataTitle.empty());
    EXPECT_EQ(data.m_Hold_WaitClick, 0);
    EXPECT_EQ(data.m_NameIdentifyMode, 2);
    ASSERT_EQ(data.m_SelectMenuItemList.size(), 11u);
    for (const GxSelectMenuItem& item : data.m_SelectMenuItemList)
        EXPECT_EQ(item, GxSelectMenuItem());
    EXPECT_TRUE(data.m_MessageLog.empty());
    EXPECT_TRUE(data.m_MusicRecord.m_FileName.empty());
    EXPECT_FALSE(data.IsReplayMode());
}

// ResetChoices clears the selection state, the cancel number, the hash and the menu items, but
// m_LastSelectNum stays 3.
TEST(UserData, ResetChoicesKeepsTheLastChoice) {
    GxUserData data;
    data.m_IsSelecting = true;
    data.m_LastSelectNum = 3;
    data.m_CancelSelectNum = 2;
    data.m_SelectHash = u"main.txt:5";
    // The item is filled positionally with its text, its label and four flags.
    data.m_SelectMenuItemList[1] = {u"text", u"*L", false, false, true, true};
    data.ResetChoices();
    EXPECT_FALSE(data.m_IsSelecting);
    EXPECT_EQ(data.m_LastSelectNum, 3);
    EXPECT_EQ(data.m_CancelSelectNum, 0);
    EXPECT_TRUE(data.m_SelectHash.empty());
    EXPECT_EQ(data.m_SelectMenuItemList[1], GxSelectMenuItem());
}

// With 105 entries and a limit of 100, the five oldest ("0" to "4") are dropped, so the log runs
// from "5" to "104". Entry 104 is even, so both boolean arguments are true.
TEST(UserData, MessageLogKeepsTheNewestEntriesWithTheirVoices) {
    GxUserData data;
    data.m_VoiceRecords[2].m_FileName = u"voice/a001.ogg";
    data.m_VoiceRecords[2].m_CharID = 7;
    for (int i = 0; i < 105; ++i)
        data.AddMessageLog(u"name", gx::ToU16(i), i % 2 == 0, true);
    ASSERT_EQ(data.m_MessageLog.size(), 100u);
    EXPECT_EQ(data.m_MessageLog.front().m_Message, u"5");
    EXPECT_EQ(data.m_MessageLog.back().m_Message, u"104");
    const GxMessageLogElement& last = data.m_MessageLog.back();
    EXPECT_TRUE(last.m_IgnoreKinsoku);
    EXPECT_TRUE(last.m_DisenableAutoNewline);
    EXPECT_TRUE(last.m_ShowNameByText);
    // Each log entry copies the current voice records when it is added. Clearing them later leaves
    // the log's copy (char 7) untouched.
    EXPECT_EQ(last.m_Voices[2].m_VoiceFileName, u"voice/a001.ogg");
    EXPECT_EQ(last.m_Voices[2].m_VoiceCharID, 7);
    EXPECT_TRUE(last.m_Voices[0].m_VoiceFileName.empty());

    data.ClearVoiceRecords();
    EXPECT_EQ(data.m_VoiceRecords[2], GxSoundRecord());
    EXPECT_EQ(data.m_MessageLog.back().m_Voices[2].m_VoiceCharID, 7);
}
