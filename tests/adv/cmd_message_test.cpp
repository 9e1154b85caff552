// Messages, text blocks and dialogs driven by compiled scripts.
#include "cmd_test_support.h"

namespace {

class MessageCommands : public cmdtest::ScenarioTest {};

TEST_F(MessageCommands, MessageClearsTheNameShowsTheTextAndRecordsItAsRead) {
    userData.m_IgnoreKinsoku = true;
    ASSERT_TRUE(Run(u"*MAIN\n#msg(\"hello\")\n")) << Errors();
    // A plain message clears the name display once.
    EXPECT_EQ(stage.names, (std::vector<std::string>{"clear"}));
    EXPECT_EQ(stage.messages, (std::vector<std::string>{"hello read=0 kinsoku=1 noauto=0"}));
    EXPECT_TRUE(perman.IsMessageReaded(u"main.txt", 2));
    ASSERT_EQ(userData.m_MessageLog.size(), 1u);
    EXPECT_EQ(userData.m_MessageLog[0].m_Name, u"");
    EXPECT_EQ(userData.m_MessageLog[0].m_Message, u"hello");
    EXPECT_TRUE(userData.m_MessageLog[0].m_IgnoreKinsoku);

    // The same line run again now shows read=1, because the read record in perman outlives the
    // run.
    ASSERT_TRUE(Run(u"*MAIN\n#msg(\"hello\")\n")) << Errors();
    EXPECT_EQ(stage.messages.back(), "hello read=1 kinsoku=1 noauto=0");
}

TEST_F(MessageCommands, NamedMessageShowsTheNameByPictureOrTextAndLogsEvenAnEmptyName) {
    ASSERT_TRUE(Run(u"*MAIN\n#msgn(\"アリス\", \"やあ\")\n#msgn(\"\", \"...\")\n")) << Errors();
    // Each name is shown as "<name>/3"; an empty name still gives "/3" and still gets a log entry.
    EXPECT_EQ(stage.names, (std::vector<std::string>{"アリス/3", "/3"}));
    ASSERT_EQ(userData.m_MessageLog.size(), 2u);
    EXPECT_EQ(userData.m_MessageLog[0].m_Name, u"アリス");
    EXPECT_EQ(userData.m_MessageLog[1].m_Name, u"");
    EXPECT_TRUE(perman.IsMessageReaded(u"main.txt", 2));
    EXPECT_TRUE(perman.IsMessageReaded(u"main.txt", 3));
}

TEST_F(MessageCommands, WindowCommands) {
    ASSERT_TRUE(Run(u"*MAIN\n#msg.hide()\n")) << Errors();
    EXPECT_TRUE(userData.m_HideWindowByCommandFlag);
    ASSERT_TRUE(Run(u"*MAIN\n#msg.show()\n#msg.clear()\n")) << Errors();
    EXPECT_FALSE(userData.m_HideWindowByCommandFlag);
    // A clear is recorded as "clear all" among the name calls.
    EXPECT_EQ(stage.names, (std::vector<std::string>{"clear all"}));
}

TEST_F(MessageCommands, TextBlockShowsItsLinesVerbatimWithTheReadFlagOfItsOwnLine) {
    ASSERT_TRUE(Run(u"*MAIN\n#text(\"アリス\")\na\nb\nc\n#endtext\n#msg(\"next\")\n")) << Errors();
    ASSERT_EQ(stage.messages.size(), 2u);
    // The block's lines are joined with "%r" and shown with kinsoku=1 and noauto=1 even though
    // m_IgnoreKinsoku is not set here; the #msg that follows shows kinsoku=0.
    EXPECT_EQ(stage.messages[0], "a%rb%rc read=0 kinsoku=1 noauto=1");
    EXPECT_EQ(stage.messages[1], "next read=0 kinsoku=0 noauto=0");
    EXPECT_EQ(stage.names.front(), "アリス/3");
    EXPECT_TRUE(perman.IsMessageReaded(u"main.txt", 2));
    EXPECT_FALSE(perman.IsMessageReaded(u"main.txt", 3));
    EXPECT_TRUE(perman.IsMessageReaded(u"main.txt", 7));
    ASSERT_EQ(userData.m_MessageLog.size(), 2u);
    EXPECT_TRUE(userData.m_MessageLog[0].m_DisenableAutoNewline);
}

TEST_F(MessageCommands, TextBlockPlaysItsVoiceOnTheFirstVoiceChannel) {
    files = {u"voices/alice/a1.ogg"};
    config.m_Volume_Voice[3] = 50;
    ASSERT_TRUE(Run(u"*MAIN\n#text(\"アリス\", \"a1\")\nline\n#endtext\n")) << Errors();
    // Channel 8 is cut before the voice plays on it; the expected volume follows from
    // m_Volume_Voice[3] = 50.
    EXPECT_EQ(sound.calls,
              (std::vector<std::string>{"cut 8",
                                        "play 8 voices/alice/a1.ogg loop=0 start=0 fade=0 "
                                        "vol=-1440 pan=0 looppos=0"}));
    EXPECT_EQ(userData.m_VoiceRecords[0].m_FileName, u"voices/alice/a1.ogg");
    EXPECT_EQ(userData.m_VoiceRecords[0].m_CharID, 1);
    EXPECT_EQ(userData.m_MessageLog.back().m_Voices[0].m_VoiceFileName, u"voices/alice/a1.ogg");
}

// With the switch off, a missing voice still shows the text and makes no sound call.
TEST_F(MessageCommands, AMissingVoiceFailsOnlyWithItsSwitchOn) {
    ASSERT_TRUE(Run(u"*MAIN\n#text(\"\", \"zz\")\nline\n#endtext\n")) << Errors();
    EXPECT_EQ(stage.messages.size(), 1u);
    EXPECT_TRUE(sound.calls.empty());

    m_Context.settings.errorStopNotFoundVO = true;
    EXPECT_FALSE(Run(u"*MAIN\n#text(\"\", \"zz\")\nline\n#endtext\n"));
    EXPECT_NE(Errors().find("text:ボイスファイルが見つかりません[zz]"), std::string::npos)
        << Errors();
    // With the switch on, the run fails before the text is shown, so the count stays at the first
    // run's 1.
    EXPECT_EQ(stage.messages.size(), 1u);
}

TEST_F(MessageCommands, DialogOpensOnceAndResetsTheAnswer) {
    userData.m_LastDialogResult = 2;
    ASSERT_TRUE(Run(u"*MAIN\n#dlg(\"question\")\n")) << Errors();
    // Opening a dialog resets the stored answer to 0; a dialog opened without a number is recorded
    // with 1.
    EXPECT_EQ(userData.m_LastDialogResult, 0);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"question/1"}));

    // Fails while dialogs.shown is still set from the first run, and opens again once it is
    // cleared.
    EXPECT_FALSE(Run(u"*MAIN\n#dlg(\"again\", 3)\n"));
    EXPECT_NE(Errors().find("dlg:ダイアログは二重に開けません"), std::string::npos) << Errors();
    dialogs.shown = false;
    ASSERT_TRUE(Run(u"*MAIN\n#dlg(\"third\", 3)\n")) << Errors();
    EXPECT_EQ(dialogs.opened.back(), "third/3");
}

}  // namespace
