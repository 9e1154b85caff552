/*
 * Drives the backlog screen through the fixture: each test fills the user data's message log,
 * enters the screen, then clicks, turns the wheel, or reads pixels and widgets. SetUp writes the
 * layout rows before SeqAvgLog is built, so the screen finds its five text windows, voice buttons
 * and scroll buttons. On opening, the tests expect GetScrollPosition to equal the entry count
 * minus five, and never less than 0.
 */
#include "front_end_fixture.h"
#include "frontend/gx_seq_avg_log.h"
#include "ui/gx_task_ui_message_window.h"

namespace {

using fetest::kButton;

// The backlog with five text windows and voice buttons at (800, 100 + 120 i), the scroll
// buttons at y 700 and "btn_back" at (900, 20).
class BacklogTest : public fetest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        std::vector<fetest::LayoutRow> rows;
        // The order matches the x places: btn_bb at 100, btn_b at 250, btn_f at 400 and btn_ff at
        // 550. ClickScroll depends on the same order.
        const char16_t* const scrolls[] = {u"btn_bb", u"btn_b", u"btn_f", u"btn_ff"};
        for (int k = 0; k < 4; ++k)
            rows.push_back(
                {u"$UI:SeqAvgLog", u"btn", scrolls[k], 0, static_cast<float>(100 + 150 * k), 700});
        rows.push_back({u"$UI:SeqAvgLog", u"btn", u"btn_back", 0, 900, 20});
        for (int i = 0; i < 5; ++i) {
            rows.push_back({u"$UI:SeqAvgLog", u"logwindow", u"tip_logwindow", i, 100,
                            static_cast<float>(100 + 120 * i)});
            rows.push_back({u"$UI:SeqAvgLog", u"btn", u"btn_voiceplay", i, 800,
                            static_cast<float>(100 + 120 * i)});
        }
        SetLayout(rows);
        m_Log = new SeqAvgLog(m_Root);
    }
    void AddEntries(int count) {
        for (int i = 0; i < count; ++i)
            m_UserData.AddMessageLog(gx::Format(u"name%d", i), gx::Format(u"line %d", i), false,
                                     false);
    }
    std::vector<std::uint32_t> ClickScroll(const char16_t* name) {
        const char16_t* const scrolls[] = {u"btn_bb", u"btn_b", u"btn_f", u"btn_ff"};
        for (int k = 0; k < 4; ++k) {
            if (std::u16string(scrolls[k]) == name)
                return Click(100 + 150 * k + 50, 720);
        }
        // An unknown name clicks nothing and returns an empty frame.
        return {};
    }
    static bool VoiceButtonShown(const std::vector<std::uint32_t>& frame, int slot) {
        // Samples the centre of the slot's voice button, 50 right of and 20 below its corner.
        return At(frame, 850, 120 + 120 * slot) == kButton;
    }

    SeqAvgLog* m_Log = nullptr;
};

TEST_F(BacklogTest, OpensOnTheNewestPageAndPagesByOneAndByFour) {
    AddEntries(12);
    Enter(m_Log);
    // 12 entries in 5 slots open on the last page: 12 - 5 = 7.
    EXPECT_EQ(m_Log->GetScrollPosition(), 7);
    struct Step {
        const char16_t* button;
        int position;
    };
    // btn_ff and btn_f stay at 7. btn_bb goes from 7 to 3, and then 3 - 4 clamps to 0. btn_f then
    // moves to 1, btn_ff to 5, and 5 + 4 = 9 clamps to 7.
    for (const Step& step :
         {Step{u"btn_ff", 7}, Step{u"btn_f", 7}, Step{u"btn_bb", 3}, Step{u"btn_bb", 0},
          Step{u"btn_b", 0}, Step{u"btn_f", 1}, Step{u"btn_ff", 5}, Step{u"btn_ff", 7}}) {
        ClickScroll(step.button);
        EXPECT_EQ(m_Log->GetScrollPosition(), step.position) << "step to " << step.position;
    }
}

TEST_F(BacklogTest, TheWheelScrollsAndClosesPastTheNewestEntry) {
    AddEntries(7);
    Enter(m_Log);
    // 7 - 5 = 2.
    EXPECT_EQ(m_Log->GetScrollPosition(), 2);
    // A delta of 240 still moves back only one entry. The return of 0 passes the event on to other
    // tasks.
    EXPECT_EQ(m_Manager.OnMouseWheel(GxVector2{500, 400}, 240, 0), 0) << "other tasks see it";
    EXPECT_EQ(m_Log->GetScrollPosition(), 1) << "one step per event";
    m_Manager.OnMouseWheel(GxVector2{500, 400}, -120, 0);
    EXPECT_EQ(m_Log->GetScrollPosition(), 2);
    Frame();
    EXPECT_EQ(m_Manager.GetCurrentSequenceName(), u"SeqAvgLog");
    // A forward wheel turn while already on the newest page closes the backlog instead of
    // scrolling.
    m_Manager.OnMouseWheel(GxVector2{500, 400}, -120, 0);
    Frame();
    EXPECT_EQ(Applied(), u"SeqWidgets") << "back to the screen that opened it";
}

TEST_F(BacklogTest, ShortLogsLeaveEmptySlotsWithoutVoiceButtonsAndNamesGoInBrackets) {
    AddEntries(2);
    m_UserData.m_VoiceRecords[1].m_FileName = u"voices/a.ogg";
    // The voice record is set before this nameless line is added. The test expects slot 2, which
    // holds this line, to show a voice button, while slot 0 does not. Three entries fit in five
    // slots, so the position stays 0.
    m_UserData.AddMessageLog(u"", u"narration", false, false);
    Enter(m_Log);
    EXPECT_EQ(m_Log->GetScrollPosition(), 0);
    const auto frame = Frame();
    EXPECT_FALSE(VoiceButtonShown(frame, 0));
    EXPECT_TRUE(VoiceButtonShown(frame, 2));
    EXPECT_FALSE(VoiceButtonShown(frame, 3));
    auto* first = dynamic_cast<GxTaskUITextWindowFx*>(m_Log->Widget(u"tip_logwindow", 0));
    auto* third = dynamic_cast<GxTaskUITextWindowFx*>(m_Log->Widget(u"tip_logwindow", 2));
    auto* fourth = dynamic_cast<GxTaskUITextWindowFx*>(m_Log->Widget(u"tip_logwindow", 3));
    ASSERT_TRUE(first && third && fourth);
    // A named entry shows its name in 【】, then %r, then its line; the nameless entry shows its
    // line alone.
    EXPECT_EQ(first->GetLayout().GetText(), u"【name0】%rline 0");
    EXPECT_EQ(third->GetLayout().GetText(), u"narration");
    EXPECT_TRUE(fourth->GetLayout().GetText().empty());
}

TEST_F(BacklogTest, VoiceReplayPlaysEachRecordedVoiceOnItsChannelAtItsCharactersVolume) {
    // One character row: ID 3, named mio, with VoiceVolumeID 5; the other columns are empty.
    ASSERT_TRUE(
        gx::GetDatabase().avgChar.LoadLines({u"#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileNam"
                                             u"e\tVoicePath\tVoiceVolumeID\tComment",
                                             u"3\tmio\t0\t\t\t\t5\t"}));
    // Voice volume entry 5 is the one that character 3 refers to.
    m_Config.m_Volume_Voice[5] = 50;
    m_UserData.m_VoiceRecords[0].m_FileName = u"voices/mio1.ogg";
    m_UserData.m_VoiceRecords[0].m_CharID = 3;
    m_UserData.m_VoiceRecords[2].m_FileName = u"voices/x.ogg";
    // Record 2 names a character ID that is absent from the table.
    m_UserData.m_VoiceRecords[2].m_CharID = 100000;
    m_UserData.AddMessageLog(u"mio", u"hello", false, false);
    Enter(m_Log);
    // Drops the calls made while entering, so only the click's sounds are compared.
    m_Sound.calls.clear();
    // This is the voice button of slot 0, which holds the only log entry.
    Click(850, 120);
    // The click sound comes first, then records 0 and 2 on channels 8 and 10; record 1 has no
    // file. -1440 is the value expected from character 3's volume of 50.
    const std::vector<fetest::SoundCall> expected = {
        {u"oneshot", 0, u"sounds/sys/push.wav", 0},
        {u"stream", 8, u"voices/mio1.ogg", -1440},
        {u"stream", 10, u"voices/x.ogg", 0},
    };
    EXPECT_EQ(m_Sound.calls, expected) << "an unknown character plays at the master level";
}

}  // namespace
