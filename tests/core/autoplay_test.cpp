/*
 * Tests GxAutoplayDriver, which plays a scenario without a player. It prints a transcript line for
 * each message and each choice taken, clicks through waits, picks choices from its settings, and
 * takes quick saves, slot saves and screenshots at set message counts. FakeScene implements
 * GxAutoplayScene over an in-memory list of steps and reports events to the driver through the
 * observer interface. Each pass calls the scene's Run and then the driver's Tick until the driver
 * finishes, with a pass limit so that a driver that stops advancing fails the test instead of
 * hanging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gx_autoplay.h"

namespace {

// A scenario in memory: messages, choice points (each choice jumps to a step), labels, an
// end and an error, played through the observer as the scenario sequence does.
class FakeScene final : public GxAutoplayScene {
public:
    // For Choices, targets holds one step index per choice in choice order; for Jump, only its
    // first element is used.
    struct Step {
        enum Kind { Message, Choices, Label, Jump, HoldForClick, End, Error } kind;
        std::u16string name;
        std::u16string text;
        std::vector<std::u16string> choiceTexts;
        std::vector<size_t> targets;  // per choice, or the jump target
    };

    explicit FakeScene(std::vector<Step> steps) : m_Steps(std::move(steps)) {}

    void SetObserver(SeqAvgMainObserver* observer) { m_Observer = observer; }
    // Runs the script until something waits, as the sequence's update does.
    void Run() {
        while (m_Pos < m_Steps.size() && !m_Waiting && !m_Choosing && !m_Held && !m_Stopped) {
            const Step& step = m_Steps[m_Pos];
            switch (step.kind) {
                case Step::Message:
                    m_Waiting = true;
                    m_Revealing = true;
                    m_Observer->OnMessageShown(step.name, step.text);
                    break;
                case Step::Choices: {
                    m_Choosing = true;
                    std::vector<GxS32> indexes;
                    for (size_t i = 0; i < step.choiceTexts.size(); ++i)
                        indexes.push_back(static_cast<GxS32>(i + 1));
                    m_Observer->OnChoicesShown(step.choiceTexts, indexes);
                    break;
                }
                case Step::Label:
                    m_Reached.push_back(step.text);
                    ++m_Pos;
                    break;
                case Step::Jump:
                    m_Pos = step.targets.front();
                    break;
                case Step::HoldForClick:
                    m_Held = true;
                    break;
                case Step::End:
                    m_Stopped = true;
                    m_Observer->OnScenarioEnded();
                    break;
                case Step::Error:
                    m_Stopped = true;
                    m_Observer->OnScriptError();
                    break;
            }
        }
    }

    bool CanAdvance() override { return m_Waiting; }
    bool IsWaitingForClick() override { return m_Waiting && !m_Revealing; }
    bool IsHeldForClick() override { return m_Held; }
    // The order of the checks matters: a hold is released first, then the text reveal, and only a
    // fully shown message moves on to the next step.
    void Advance() override {
        ++advances;
        if (m_Held) {
            m_Held = false;
            ++m_Pos;
            return;
        }
        if (m_Revealing) {
            m_Revealing = false;  // the first click shows the rest of the text
            return;
        }
        m_Waiting = false;
        ++m_Pos;
    }
    bool CanChoose() override { return m_Choosing; }
    // Expects index to run from 1 to the number of choices, matching the indexes sent with
    // OnChoicesShown.
    void Choose(GxS32 index) override {
        const Step& step = m_Steps[m_Pos];
        m_Choosing = false;
        m_Observer->OnChoiceTaken(index);
        m_Pos = step.targets[static_cast<size_t>(index - 1)];
    }
    bool QuickSave() override {
        // Counts a save made while the text was still being revealed; the tests expect this count
        // to stay 0.
        keptBeforeTheWait += m_Revealing ? 1 : 0;
        quickSaves.push_back(m_Pos);
        return quickSaveWorks;
    }
    bool SlotSave(GxS32 slot) override {
        keptBeforeTheWait += m_Revealing ? 1 : 0;
        slotSaves.push_back({slot, m_Pos});
        return true;
    }
    bool HasReachedLabel(const std::u16string& label) override {
        for (const std::u16string& reached : m_Reached) {
            if (reached == label)
                return true;
        }
        return false;
    }
    bool SaveScreenshot(const std::u16string& path) override {
        keptBeforeTheWait += m_Revealing ? 1 : 0;
        shots.push_back(path);
        return true;
    }
    // Reports the current step index, so an Error at step 1 reads main.rill:1.
    std::string DescribeScriptPosition() override { return "main.rill:" + std::to_string(m_Pos); }

    int advances = 0;
    bool quickSaveWorks = true;
    std::vector<size_t> quickSaves;
    std::vector<std::pair<GxS32, size_t>> slotSaves;  // slot, script position
    std::vector<std::u16string> shots;
    // Saves and pictures taken while the message was still appearing.
    int keptBeforeTheWait = 0;

private:
    std::vector<Step> m_Steps;
    SeqAvgMainObserver* m_Observer = nullptr;
    size_t m_Pos = 0;
    bool m_Waiting = false;
    bool m_Revealing = false;
    bool m_Choosing = false;
    bool m_Held = false;
    bool m_Stopped = false;
    std::vector<std::u16string> m_Reached;
};

using Step = FakeScene::Step;

// Two messages, a choice of two, one message on each branch, an end.
std::vector<Step> TwoWayStory() {
    // Steps 0 to 7: choice 1 goes to step 3 and then jumps to the End at 7; choice 2 goes to the
    // MOUNTAIN label at 5 and then to the message at 6.
    return {
        {Step::Message, u"", u"夜が明ける。", {}, {}},
        {Step::Message, u"灯子", u"「%c行こう≪灯台／とうだい≫へ」", {}, {}},
        {Step::Choices, u"", u"", {u"海へ", u"山へ"}, {3, 5}},
        {Step::Message, u"", u"波の音。", {}, {}},
        {Step::Jump, u"", u"", {}, {7}},
        {Step::Label, u"", u"MOUNTAIN", {}, {}},
        {Step::Message, u"", u"風の音。", {}, {}},
        {Step::End, u"", u"", {}, {}},
    };
}

struct Play {
    std::vector<std::string> lines;
    GxAutoplayDriver::State state;
    std::string failure;
};

Play PlayStory(FakeScene& scene, GxAutoplaySettings settings) {
    Play play;
    GxAutoplayDriver driver(std::move(settings), scene,
                            [&](const std::string& line) { play.lines.push_back(line); });
    scene.SetObserver(&driver);
    // A hundred passes is enough for these stories; a driver that never finishes ends the loop
    // here.
    for (int pass = 0; pass < 100 && !driver.IsFinished(); ++pass) {
        scene.Run();
        driver.Tick();
    }
    play.state = driver.GetState();
    play.failure = driver.GetFailure();
    return play;
}

TEST(AutoplayTest, PrintsTheTranscriptAndTakesTheFirstChoiceByDefault) {
    FakeScene scene(TwoWayStory());
    const Play play = PlayStory(scene, {});
    EXPECT_EQ(play.state, GxAutoplayDriver::State::Ended);
    // The second message loses its %c markup and its ruby reading, keeping only the base text. The
    // End step prints no line.
    const std::vector<std::string> expected = {
        "MSG\t\t夜が明ける。",
        "MSG\t灯子\t「行こう灯台へ」",
        "CHOICE\t1\t海へ",
        "MSG\t\t波の音。",
    };
    EXPECT_EQ(play.lines, expected);
    // Each message takes two clicks: the rest of its text, then the end of the wait.
    EXPECT_EQ(scene.advances, 6);
}

TEST(AutoplayTest, TakesTheListedChoicesAndStopsAtALabel) {
    FakeScene listed(TwoWayStory());
    GxAutoplaySettings settings;
    settings.choices = {2};
    const Play play = PlayStory(listed, settings);
    EXPECT_EQ(play.lines.at(2), "CHOICE\t2\t山へ");
    EXPECT_EQ(play.lines.back(), "MSG\t\t風の音。");

    FakeScene stopping(TwoWayStory());
    // The label sits before the branch's message, so the run stops with the choice as the last
    // line.
    settings.untilLabel = u"MOUNTAIN";
    const Play stopped = PlayStory(stopping, settings);
    EXPECT_EQ(stopped.state, GxAutoplayDriver::State::ReachedLabel);
    EXPECT_EQ(stopped.lines.back(), "CHOICE\t2\t山へ");
}

TEST(AutoplayTest, AClickEndsAHoldThatWaitsWithoutAMessage) {
    FakeScene scene({{Step::Message, u"", u"一行目", {}, {}},
                     {Step::HoldForClick, u"", u"", {}, {}},
                     {Step::Message, u"", u"二行目", {}, {}},
                     {Step::End, u"", u"", {}, {}}});
    const Play play = PlayStory(scene, {});
    EXPECT_EQ(play.state, GxAutoplayDriver::State::Ended);
    EXPECT_EQ(play.lines, (std::vector<std::string>{"MSG\t\t一行目", "MSG\t\t二行目"}));
}

TEST(AutoplayTest, AChoiceThatIsNotShownFailsTheRun) {
    FakeScene scene(TwoWayStory());
    GxAutoplaySettings settings;
    // Only two choices are shown, so asking for the third must fail the run and name it.
    settings.choices = {3};
    const Play play = PlayStory(scene, settings);
    EXPECT_EQ(play.state, GxAutoplayDriver::State::Failed);
    EXPECT_NE(play.failure.find("choice 3"), std::string::npos) << play.failure;
}

TEST(AutoplayTest, AScriptErrorFailsWithThePosition) {
    FakeScene scene({{Step::Message, u"", u"一行目", {}, {}}, {Step::Error, u"", u"", {}, {}}});
    const Play play = PlayStory(scene, {});
    EXPECT_EQ(play.state, GxAutoplayDriver::State::Failed);
    EXPECT_EQ(play.failure, "script error at main.rill:1");
    EXPECT_EQ(play.lines, std::vector<std::string>{"MSG\t\t一行目"});
}

TEST(AutoplayTest, QuickSavesAndScreenshotsFollowTheirMessageCounts) {
    FakeScene scene(TwoWayStory());
    GxAutoplaySettings settings;
    settings.quickSaveEvery = 1;
    settings.screenshotEvery = 2;
    settings.shotsFolder = u"shots/";
    PlayStory(scene, settings);
    // Saved while each message waits, before it is advanced, with its whole text shown.
    EXPECT_EQ(scene.quickSaves, (std::vector<size_t>{0, 1, 3}));
    EXPECT_EQ(scene.shots, std::vector<std::u16string>{u"shots/shot-00002.png"});
    EXPECT_EQ(scene.keptBeforeTheWait, 0);

    FakeScene failing(TwoWayStory());
    // A quick save that returns false must turn the run into a failure.
    failing.quickSaveWorks = false;
    const Play play = PlayStory(failing, settings);
    EXPECT_EQ(play.state, GxAutoplayDriver::State::Failed);
}

TEST(AutoplayTest, SlotSavesTakeTheSlotsInTurnAndStartOverAfterTheLast) {
    std::vector<Step> steps;
    for (int i = 0; i < 81; ++i)
        steps.push_back({Step::Message, u"", u"行", {}, {}});
    steps.push_back({Step::End, u"", u"", {}, {}});
    FakeScene scene(steps);
    GxAutoplaySettings settings;
    settings.slotSaveEvery = 1;
    GxAutoplayDriver driver(settings, scene, [](const std::string&) {});
    scene.SetObserver(&driver);
    // The limit is raised to 1000 because 81 messages need more than 100 passes.
    for (int pass = 0; pass < 1000 && !driver.IsFinished(); ++pass) {
        scene.Run();
        driver.Tick();
    }
    ASSERT_EQ(scene.slotSaves.size(), 81u);
    EXPECT_EQ(scene.slotSaves[0], (std::pair<GxS32, size_t>{1, 0}));
    EXPECT_EQ(scene.slotSaves[79], (std::pair<GxS32, size_t>{80, 79}));
    // Slot 80 is used for the 80th message, and the 81st message starts over at slot 1.
    EXPECT_EQ(scene.slotSaves[80], (std::pair<GxS32, size_t>{1, 80}));
    EXPECT_EQ(scene.keptBeforeTheWait, 0);
}

TEST(AutoplayTest, PlainTextDropsMarkupAndKeepsRubyBases) {
    struct Case {
        std::u16string text;
        std::u16string plain;
    };
    // Percent sequences are removed, with %% kept as one %. Ruby keeps its base text, and text
    // after an unclosed mark is kept plain. Tabs, newlines and a lone trailing % are dropped.
    const Case cases[] = {
        {u"行%r二行目%p%c%w(300)%w%a(3)赤%a", u"行二行目赤"},
        {u"100%%", u"100%"},
        {u"≪灯台／とうだい≫と≪海／うみ≫", u"灯台と海"},
        {u"≪開いたまま", u"開いたまま"},  // no separator: plain after the mark
        {u"≪基／よみ", u"基"},            // reading up to the end
        {u"タブ\tと\n改行", u"タブと改行"},
        {u"末尾%", u"末尾"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::PlainMessageText(c.text), c.plain);
}

}  // namespace
