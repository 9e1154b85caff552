// When the scenario next changes by itself: what the main loop may sleep through.
#include "seq_avg_main_fixture.h"

using scenariotest::kMs;
using scenariotest::ScenarioTest;

namespace {

constexpr char16_t kTwoLines[] = u"*MAIN\nThe lanterns came alive one by one.\nThe sea was calm.\n";

class ScenarioRestTest : public ScenarioTest {
protected:
    // The manager's answer for when the sequence next changes by itself: kGxChangesEveryFrame,
    // kGxNoChangeDue, or a delay in microseconds.
    GxS64 Delay() { return m_Manager.NextChangeDelay(m_Sequence); }
    // Plays the first line out to its click wait.
    void ReachClickWait() {
        Build(kTwoLines);
        Start();
        // Capped at 1000 steps, so a scenario that never reaches its click wait fails the ASSERT
        // instead of hanging.
        for (int i = 0; i < 1000 && !Window().IsClickWaiting(); ++i)
            Step();
        ASSERT_TRUE(Window().IsClickWaiting());
        // One more step after the wait begins, as in the first test before it expects
        // kGxNoChangeDue, so Delay() is asked of a settled wait.
        Step();
    }
};

TEST_F(ScenarioRestTest, AClickWaitRestsAndTheClickWakesTheNextLine) {
    Build(kTwoLines);
    Start();
    EXPECT_EQ(Delay(), kGxChangesEveryFrame) << "the script runs";
    Step();
    ASSERT_GT(Window().GetRemainingChars(), 0);
    EXPECT_LT(Delay(), 100 * kMs) << "the line is being written";
    for (int i = 0; i < 1000 && !Window().IsClickWaiting(); ++i)
        Step();
    Step();
    EXPECT_EQ(Delay(), kGxNoChangeDue);
    Click();
    EXPECT_EQ(Delay(), kGxChangesEveryFrame) << "the script goes on";
    Step();
    EXPECT_EQ(m_Recorder.messages.size(), 2u);
}

// One timer setup and the Delay() it should give. Cases that set the global modes ignore the user
// data passed to arrange.
struct TimerCase {
    const char* what;
    void (*arrange)(GxUserData& data);
    GxS64 expected;
};

class ScenarioTimerTest : public ScenarioRestTest,
                          public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ScenarioTimerTest, AtAClickWaitTheScenarioAnswersItsTimersToTheMillisecond) {
    ReachClickWait();
    GetParam().arrange(m_Data);
    EXPECT_EQ(Delay(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Timers, ScenarioTimerTest,
    ::testing::Values(TimerCase{"nothing", [](GxUserData&) {}, kGxNoChangeDue},
                      TimerCase{"a timed hold",
                                [](GxUserData& data) {
                                    data.m_Hold_WaitTime = 1;
                                    // The time left is in milliseconds: 750 becomes 750 * kMs =
                                    // 750000.
                                    data.m_Hold_WaitTime_TimeLeft = 750;
                                },
                                750 * kMs},
                      TimerCase{"auto mode",
                                [](GxUserData&) {
                                    gx::GetScenarioModes().autoMode = true;
                                    // The countdown is in milliseconds too: 1200 gives 1200000.
                                    gx::GetScenarioModes().autoCountdown = 1200;
                                },
                                1200 * kMs},
                      TimerCase{"skip mode",
                                [](GxUserData&) { gx::GetScenarioModes().skip = true; },
                                kGxChangesEveryFrame},
                      TimerCase{"a hold on a sound, which ends without telling",
                                [](GxUserData& data) { data.m_Hold_EndOfSE = 1; },
                                kGxChangesEveryFrame}));

// A sleeping loop hands the frames it skipped to the tasks one by one: the auto countdown then
// ends on the update the answer named.
TEST_F(ScenarioRestTest, TheAutoCountdownEndsOnTheUpdateItsAnswerNamed) {
    ReachClickWait();
    gx::GetScenarioModes().autoMode = true;
    gx::GetScenarioModes().autoCountdown = 100;
    // Rounds the delay up to whole 16 ms steps. If Delay() answers 100 * kMs, then (100000 +
    // 15999) / 16000 = 7. Six steps then leave one message, and the seventh brings the second.
    const GxS64 updates = (Delay() + 16 * kMs - 1) / (16 * kMs);
    for (GxS64 i = 1; i < updates; ++i)
        Step();
    EXPECT_EQ(m_Recorder.messages.size(), 1u);
    Step();
    EXPECT_EQ(m_Recorder.messages.size(), 2u) << "the countdown ended and the next line came";
}

}  // namespace
