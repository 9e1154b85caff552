// Building a choice list and taking a choice.
#include "cmd_test_support.h"

namespace {

class SelectCommands : public cmdtest::ScenarioTest {
protected:
    // Item numbers start at 1. at() makes an index past the list throw, which fails the test
    // instead of reading outside the vector.
    const GxSelectMenuItem& Item(int i) const { return userData.m_SelectMenuItemList.at(i); }
};

TEST_F(SelectCommands, TwoTextsAfterTwoLabelsShowTwoChoicesAndHideTheRest) {
    userData.m_HideWindowByCommandFlag = true;
    ASSERT_TRUE(
        Run(u"*MAIN\n#sel.go(\"LEFT\", \"@right\")\n#sel(\"Left\", \"Right\")\n"
            u"*LEFT\n*@right\n"))
        << Errors();
    EXPECT_EQ(stage.selects, 1);
    EXPECT_EQ(Item(1).m_Text, u"Left");
    EXPECT_EQ(Item(1).m_Label, u"LEFT");
    EXPECT_EQ(Item(2).m_Label, u"@right");
    EXPECT_TRUE(Item(2).m_Visible && Item(2).m_Enable);
    // Items that no argument reached, 3 to 10 here, are neither visible nor enabled.
    for (int i = 3; i <= 10; ++i)
        EXPECT_FALSE(Item(i).m_Visible || Item(i).m_Enable) << i;
    EXPECT_EQ(userData.m_SelectHash, u"main.txt:3");
    EXPECT_FALSE(userData.m_HideWindowByCommandFlag);
}

TEST_F(SelectCommands, AnEmptyTextHidesItsChoice) {
    ASSERT_TRUE(Run(u"*MAIN\n#sel(\"one\", \"\", \"three\")\n")) << Errors();
    EXPECT_TRUE(Item(1).m_Visible);
    EXPECT_FALSE(Item(2).m_Visible);
    EXPECT_TRUE(Item(3).m_Visible);
}

TEST_F(SelectCommands, SetUpCommandsFillTheItemsTheyAddress) {
    ASSERT_TRUE(
        Run(u"*MAIN\n#sel.gosub(\"SUB\", \"\")\n#sel.enable(1, 0)\n#sel.visible(\"\", 1, 0)\n"
            u"#sel.cancel(2)\n#sel.hash(\"key\")\n*SUB\n"))
        << Errors();
    EXPECT_TRUE(Item(1).m_UseGosub);
    EXPECT_EQ(Item(1).m_Label, u"SUB");
    EXPECT_FALSE(Item(2).m_UseGosub);
    EXPECT_TRUE(Item(1).m_Enable);
    EXPECT_FALSE(Item(2).m_Enable);
    EXPECT_TRUE(Item(1).m_Visible);
    EXPECT_FALSE(Item(3).m_Visible);
    EXPECT_EQ(userData.m_CancelSelectNum, 2);
    EXPECT_EQ(userData.m_SelectHash, u"key");
    // Without arguments sel.hash empties the hash and sel.cancel sets the cancel number back to 0.
    ASSERT_TRUE(Run(u"*MAIN\n#sel.hash()\n#sel.cancel()\n")) << Errors();
    EXPECT_EQ(userData.m_SelectHash, u"");
    EXPECT_EQ(userData.m_CancelSelectNum, 0);
}

TEST_F(SelectCommands, AMissingLabelIsReportedAfterEveryLabelIsStored) {
    // Run fails because NOWHERE is missing, yet both labels are still stored, as the checks below
    // show.
    EXPECT_FALSE(Run(u"*MAIN\n#sel.go(\"NOWHERE\", \"HERE\")\n*HERE\n"));
    EXPECT_NE(Errors().find("sel.go:選択肢[1]のラベル[NOWHERE]は存在しません"), std::string::npos)
        << Errors();
    EXPECT_EQ(Item(1).m_Label, u"NOWHERE");
    EXPECT_EQ(Item(2).m_Label, u"HERE");
}

TEST_F(SelectCommands, ArgumentsBeyondTheChoicesAreIgnored) {
    // This builds sel("1", "2", ..., "12"). The list holds 11 entries, so only items 1 to 10 are
    // used and "11" and "12" are dropped.
    std::u16string script = u"*MAIN\n#sel(";
    for (int i = 1; i <= 12; ++i)
        script += (i > 1 ? u", \"" : u"\"") + gx::Utf8ToUtf16(std::to_string(i)) + u"\"";
    ASSERT_TRUE(Run(script + u")\n")) << Errors();
    EXPECT_EQ(userData.m_SelectMenuItemList.size(), 11u);
    EXPECT_EQ(Item(10).m_Text, u"10");
}

TEST_F(SelectCommands, TheTakenChoiceContinuesAtItsLabel) {
    ASSERT_TRUE(
        Run(u"*MAIN\n#sel.go(\"A\", \"B\")\n#sel(\"a\", \"b\")\n#stop()\n"
            u"*A\n#msg(\"took a\")\n#stop()\n*B\n#msg(\"took b\")\n"))
        << Errors();
    // The #stop() after sel halts the script, so neither branch has shown a message yet.
    EXPECT_TRUE(stage.messages.empty());
    // Taking choice 2 as the scenario does: the label, then the choice state reset.
    const std::u16string label = Item(2).m_Label;
    userData.m_LastSelectNum = 2;
    userData.ResetChoices();
    ASSERT_TRUE(worker->ClearAndJump(label));
    while (worker->Step(dispatcher.get())) {
    }
    // The fake stage records each message with its read, kinsoku and noauto flags after the text.
    EXPECT_EQ(stage.messages, (std::vector<std::string>{"took b read=0 kinsoku=0 noauto=0"}));
    EXPECT_TRUE(Item(2).m_Label.empty());
}

}  // namespace
