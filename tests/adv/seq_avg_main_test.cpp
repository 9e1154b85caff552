// The scenario sequence driven through the task manager: clicks, time, holds, skip, choices,
// names and the start of a scenario.
#include "adv/gx_task_layer.h"
#include "seq_avg_main_fixture.h"
#include "ui/gx_task_ui_text_panel.h"

using scenariotest::ScenarioTest;

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

constexpr char16_t kTwoLines[] = u"*MAIN\nThe lanterns came alive one by one.\nThe sea was calm.\n";
// Channel marked playing before the clicks; the second click should stop it only when voices are
// not kept.
constexpr int kFirstVoice = 8;

class VoiceKeepingTest : public ScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VoiceKeepingTest, AClickRevealsTheRestAndTheNextEndsTheMessageStoppingVoicesUnlessKept) {
    const bool keepVoices = GetParam();
    // Runs once with voices kept through the end of a message and once without.
    m_Config.m_VoiceStopTiming = keepVoices;
    Build(kTwoLines);
    Start();
    // One step after Start runs the script to the first line, which begins writing out.
    Step();
    ASSERT_EQ(m_Recorder.messages.size(), 1u);
    EXPECT_GT(Window().GetRemainingChars(), 0);
    m_Sound.SetPlaying(kFirstVoice, true);

    // A click while characters remain only completes the line and starts the click wait.
    Click();
    EXPECT_EQ(Window().GetRemainingChars(), 0);
    EXPECT_TRUE(Window().IsClickWaiting());
    Step();
    EXPECT_EQ(m_Recorder.messages.size(), 1u) << "the script waits for the second click";
    EXPECT_TRUE(m_Sound.IsChannelPlaying(kFirstVoice));

    // The click that ends the message; the channel is checked before the next step, so the stop
    // comes from the click itself.
    Click();
    EXPECT_EQ(m_Sound.IsChannelPlaying(kFirstVoice), keepVoices);
    Step();
    ASSERT_EQ(m_Recorder.messages.size(), 2u);
    EXPECT_EQ(m_Recorder.messages[1], u"|The sea was calm.");
}

INSTANTIATE_TEST_SUITE_P(VoiceStopTiming, VoiceKeepingTest, ::testing::Bool());

TEST_F(ScenarioTest, AClickDuringATimedHoldThatAllowsClicksEndsOnlyTheHold) {
    Build(kTwoLines);
    Start();
    Step();
    Click();
    ASSERT_TRUE(Window().IsClickWaiting());
    // Value 2 lets a click end the hold, and 5000 ms left keeps it from running out on its own
    // during the test.
    m_Data.m_Hold_WaitTime = 2;
    m_Data.m_Hold_WaitTime_TimeLeft = 5000;

    // This click is taken by the hold alone: it clears the hold, and the message still needs its
    // own click.
    Click();
    EXPECT_EQ(m_Data.m_Hold_WaitTime, 0);
    EXPECT_TRUE(Window().IsClickWaiting()) << "the message still waits for its own click";
    Step();
    EXPECT_EQ(m_Recorder.messages.size(), 1u);
}

TEST_F(ScenarioTest, ATimedHoldEndsWhenItsTimeRunsOut) {
    Build(kTwoLines);
    // Value 1 has no click flag, and 100 ms must pass. After 60 ms it still holds; after 120 ms it
    // has ended. Holds are updated without Start.
    m_Data.m_Hold_WaitTime = 1;
    m_Data.m_Hold_WaitTime_TimeLeft = 100;
    Step(60);
    EXPECT_EQ(m_Data.m_Hold_WaitTime, 1);
    Click();
    EXPECT_EQ(m_Data.m_Hold_WaitTime, 1) << "without bit 2 a click does not end it";
    Step(60);
    EXPECT_EQ(m_Data.m_Hold_WaitTime, 0);
}

TEST_F(ScenarioTest, ThreeChoicesStandCentredAboveTheWindowAndFadeInFiftyMillisecondsApart) {
    Build(u"*MAIN\n");
    // Buttons are numbered from 1. All get one size so their positions can be worked out.
    for (int i = 1; i <= m_Sequence->GetChoiceButtonCount(); ++i) {
        m_Sequence->GetChoiceButton(i)->SetWidth(200);
        m_Sequence->GetChoiceButton(i)->SetHeight(50);
    }
    for (size_t i = 0; i < m_Data.m_SelectMenuItemList.size(); ++i) {
        // Only items 1-3 are shown; item 0 and any after 3 stay hidden, which is why button 4 is
        // expected invisible.
        m_Data.m_SelectMenuItemList[i].m_Visible = i >= 1 && i <= 3;
        // u'0' + i names each item by its index, e.g. "choice 2".
        m_Data.m_SelectMenuItemList[i].m_Text = u"choice " + std::u16string(1, u'0' + i);
    }
    m_Sequence->ShowSelect();
    EXPECT_TRUE(m_Data.m_IsSelecting);
    EXPECT_EQ(m_Recorder.choices.size(), 3u);
    // Centred across 1024: (1024 - 200) / 2 = 412. The buttons start 32 to the left, at 380, and
    // end at 412 once the fade is done.
    const float startX = (1024 - 200) / 2 - 32;
    // Rows 60 apart for buttons 50 high.
    const float rows[] = {160, 220, 280};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const GxVector4 position = m_Sequence->GetChoiceButton(i)->GetPosition();
        EXPECT_FLOAT_EQ(position.x, startX);
        EXPECT_FLOAT_EQ(position.y, rows[i - 1]);
        EXPECT_EQ(m_Sequence->GetChoiceButton(i)->GetAlpha(), 0);
    }
    EXPECT_FALSE(m_Sequence->GetChoiceButton(4)->IsVisible());

    // At 40 ms only the first has begun. The second starts at 50 ms and the third at 100 ms, so
    // after 60 ms the third is still at 0.
    Step(40);
    EXPECT_GT(m_Sequence->GetChoiceButton(1)->GetAlpha(), 0);
    EXPECT_EQ(m_Sequence->GetChoiceButton(2)->GetAlpha(), 0) << "the second waits 50 ms";
    Step(20);
    EXPECT_GT(m_Sequence->GetChoiceButton(2)->GetAlpha(), 0);
    EXPECT_EQ(m_Sequence->GetChoiceButton(3)->GetAlpha(), 0) << "the third waits 100 ms";
    Step(500);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(m_Sequence->GetChoiceButton(i)->GetPosition().x, startX + 32);
        EXPECT_EQ(m_Sequence->GetChoiceButton(i)->GetAlpha(), 255);
    }
    EXPECT_FALSE(m_Sequence->CanRunScript()) << "visible choices hold the script";

    // Select records the choice and ends selecting at once. The buttons then fade out over the
    // following steps, the chosen one lasting longest.
    m_Sequence->Select(2);
    EXPECT_EQ(m_Data.m_LastSelectNum, 2);
    EXPECT_FALSE(m_Data.m_IsSelecting);
    Step(300);
    EXPECT_FALSE(m_Sequence->GetChoiceButton(1)->IsVisible());
    EXPECT_TRUE(m_Sequence->GetChoiceButton(2)->IsVisible()) << "the chosen one lingers";
    Step(400);
    EXPECT_FALSE(m_Sequence->GetChoiceButton(2)->IsVisible());
    EXPECT_EQ(m_Recorder.taken, std::vector<GxS32>{2});
}

class SkipTest : public ScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkipTest, SkipPassesReadTextOnlyUnlessUnreadSkippingIsAllowed) {
    const bool allowUnread = GetParam();
    m_Config.m_AllowSkipUnreadText = allowUnread;
    Build(u"*MAIN\nA line read before.\nA new line.\nThe last line.\n");
    Start();
    Step();
    ASSERT_EQ(m_Recorder.messages.size(), 1u);
    // The first line is read now; the game starts again from the top in skip mode.
    Start();
    Window().ClearMessage();
    gx::GetScenarioModes().skip = true;
    // Ten frames let skip pass every line it may. With unread skipping off, it stops at the second
    // line, which is still being written.
    for (int frame = 0; frame < 10; ++frame)
        Step();
    if (allowUnread) {
        // 1 from the first run plus all 3 lines of the skipped replay.
        EXPECT_EQ(m_Recorder.messages.size(), 4u);
    } else {
        // 1 from the first run, then the read line and the first unread one, where skipping stops.
        ASSERT_EQ(m_Recorder.messages.size(), 3u);
        EXPECT_EQ(m_Recorder.messages.back(), u"|A new line.");
        EXPECT_GT(Window().GetRemainingChars(), 0) << "unread text is not skipped";
    }
}

INSTANTIATE_TEST_SUITE_P(AllowSkipUnreadText, SkipTest, ::testing::Bool());

TEST_F(ScenarioTest, AHoldOnADollarNameWaitsOnlyForALayerOfThatName) {
    Build(u"*MAIN\n");
    struct Case {
        const char16_t* name;
        bool holds;
    };
    const Case cases[] = {{u"$BGLAYER:SeqAvgMain", true},
                          {u"$MESWIN:SeqAvgMain", false},
                          {u"$UI:SeqAvgMain", false},
                          {u"mio", true},
                          {u"nobody", false}};
    // Only the background, the message window and the "mio" stand get a 1000 ms fade, so a hold on
    // a layer still fading stays set.
    m_Sequence->GetBackgroundLayer()->AddFadeIn(1000);
    m_Sequence->GetMessageWindow()->AddFadeIn(1000);
    m_Sequence->FindLayer(u"mio")->AddFadeIn(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        // Each case re-arms the hold and runs one hold update at 0 ms. The hold stays nonzero only
        // if a layer found by that name is still fading.
        m_Data.m_Hold_EndOfLayerActionSeparate = 1;
        m_Data.m_Hold_EndOfLayerActionSeparate_LayerName = c.name;
        m_Sequence->UpdateHolds(0);
        EXPECT_EQ(m_Data.m_Hold_EndOfLayerActionSeparate != 0, c.holds);
    }
    // The message window cannot be found as a layer under its dollar name, so its fade does not
    // hold.
    EXPECT_EQ(m_Sequence->FindLayer(u"$MESWIN:SeqAvgMain"), nullptr);
}

TEST_F(ScenarioTest, StandLayersComeOncePerNamedCharacterRow) {
    gxtest::LogCapture log;
    Build(u"*MAIN\n");
    EXPECT_NE(m_Sequence->FindLayer(u"mio"), nullptr);
    EXPECT_NE(m_Sequence->FindLayer(u"ren"), nullptr);
    // Four stand rows give two layers: "*" is skipped, and the second "mio" row adds none.
    EXPECT_EQ(m_Sequence->GetStandFolder()->GetChildCount(), 2);
    // A debug line is expected that names the mio layer.
    EXPECT_TRUE(gxtest::LogContains(log, u"立ち絵レイヤー名 [mio]"));
}

TEST_F(ScenarioTest, NamesShowAsTextOrAsAPictureFoundWithAnyPictureExtension) {
    // A name picture file exists only for the first name.
    Build(u"*MAIN\n", {u"cg/name/ミオ.png"});
    struct Case {
        const char16_t* name;
        GxS32 mode;
        bool window;
        bool picture;
        const char16_t* text;
    };
    // Mode 1 shows text. Mode 2 shows only a picture, and hides the window when none is found.
    // Mode 3 shows the picture if found and otherwise text. An empty name hides both.
    const Case cases[] = {
        {u"ミオ", 1, true, false, u"ミオ"}, {u"ミオ", 2, true, true, u""},
        {u"ミオ", 3, true, true, u""},      {u"レン", 2, false, false, u""},
        {u"レン", 3, true, false, u"レン"}, {u"", 1, false, false, u""},
    };
    gxtest::LogCapture log;
    for (const Case& c : cases) {
        m_Sequence->SetName(c.name, c.mode);
        EXPECT_EQ(m_Sequence->GetNameWindow()->IsVisible(), c.window) << c.mode;
        EXPECT_EQ(m_Sequence->GetNameImage()->IsVisible(), c.picture) << c.mode;
        EXPECT_EQ(m_Sequence->GetNameWindow()->GetText(), c.text) << c.mode;
    }
    EXPECT_TRUE(m_Sequence->NamePictureExists(u"ミオ"));
    EXPECT_FALSE(m_Sequence->NamePictureExists(u"レン"));
}

TEST_F(ScenarioTest, StartingAtAMissingLabelStaysWhereItIsWithTheMessage) {
    Build(u"*OTHER\nText.\n");
    // Switches to the title first, so it can be seen that a failed start leaves the current
    // sequence alone.
    m_Manager.ChangeSequence(m_Title, 0);
    m_Manager.ApplySequenceChange();
    gxtest::LogCapture log;
    // Fails because the script has only OTHER; it logs an error and queues no sequence change.
    EXPECT_FALSE(m_Sequence->StartScenario(u"MAIN"));
    EXPECT_TRUE(
        gxtest::LogContains(log, u"スクリプトにラベル MAIN が存在しないため実行できません"));
    EXPECT_FALSE(m_Manager.IsChangePending());
    EXPECT_EQ(m_Manager.GetCurrentSequence(), m_Title);

    // A label that exists queues the change, which takes effect at ApplySequenceChange.
    EXPECT_TRUE(m_Sequence->StartScenario(u"OTHER"));
    m_Manager.ApplySequenceChange();
    EXPECT_EQ(m_Manager.GetCurrentSequence(), m_Sequence);
}

TEST_F(ScenarioTest, TextLinesSplitTheSpeakerOffAndMarkTheLineRead) {
    Build(u"*MAIN\nミオ「ようこそ。」\n");
    // With mode 1 the speaker is split off before the opening bracket, and the recorder stores
    // "speaker|text".
    m_Data.m_NameIdentifyMode = 1;
    Start();
    Step();
    ASSERT_EQ(m_Recorder.messages.size(), 1u);
    EXPECT_EQ(m_Recorder.messages[0], u"ミオ|「ようこそ。」");
    EXPECT_EQ(m_Data.m_MessageLog.size(), 1u);
    EXPECT_EQ(m_Sequence->GetNameWindow()->GetText(), u"ミオ");
    // Playing the line sets read flags in the permanent data, which the skip test depends on.
    EXPECT_FALSE(m_Perman.GetReadedMessageFlags().empty());
}

TEST_F(ScenarioTest, TheSceneBlockComesBackOnlyWhenRestored) {
    Build(u"*MAIN\n");
    // Alpha 77 is saved and then changed to 200, so a restore can be told apart from the current
    // state.
    m_Sequence->GetBackgroundLayer()->SetAlpha(77);
    GxMemoryOutputStream stream;
    GxContentBinaryWriter writer(&stream);
    ASSERT_TRUE(m_Sequence->WriteSceneBlock(writer));
    m_Sequence->GetBackgroundLayer()->SetAlpha(200);
    const std::vector<std::uint8_t> bytes = stream.TakeBytes();
    GxContentBinaryReader reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Reading only parses into a state object; nothing is applied until RestoreSceneBlock.
    std::unique_ptr<GxSceneBlockState> state = m_Sequence->ReadSceneBlock(reader);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(m_Sequence->GetBackgroundLayer()->GetAlpha(), 200) << "reading changes nothing";
    m_Sequence->RestoreSceneBlock(std::move(state));
    EXPECT_EQ(m_Sequence->GetBackgroundLayer()->GetAlpha(), 77);

    // With half the bytes, the read returns nullptr and leaves the restored alpha untouched.
    GxContentBinaryReader damaged(bytes.data(), static_cast<std::uint32_t>(bytes.size() / 2));
    EXPECT_EQ(m_Sequence->ReadSceneBlock(damaged), nullptr);
    EXPECT_EQ(m_Sequence->GetBackgroundLayer()->GetAlpha(), 77);
}

}  // namespace
