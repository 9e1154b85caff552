#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/gx_log.h"
#include "core/gx_core.h"
#include "game_folder.h"
#include "platform/gx_clock.h"
#include "platform/gx_platform.h"
#include "platform/gx_window.h"
#include "recording_services.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_actor.h"
#include "task/gx_task_manage.h"

namespace {

constexpr GxS64 kSecond = 1'000'000;

// An actor under the current screen that runs its own queues and, optionally, a timer that
// queues a fade when it runs out. It records its alpha at every update.
class TimedActor : public GxTaskActor {
public:
    explicit TimedActor(GxTaskBase* parent) : GxTaskActor(parent) {}

    GxS32 Update(GxS32, GxS64 elapsedMicroseconds) override {
        if (timerLeft > 0) {
            timerLeft -= elapsedMicroseconds;
            if (timerLeft <= 0) {
                firedAt = static_cast<GxS64>(gx::NowMicroseconds());
                firedUpdate = alphas.size();
                SetAlpha(0);
                AddFadeIn(200);
            }
        }
        UpdateActions(static_cast<GxS32>(elapsedMicroseconds / 1000));
        alphas.push_back(GetAlpha());
        return 0;
    }
    GxS64 GetNextChangeDelay() const override {
        const GxS64 timer = timerLeft > 0 ? timerLeft : kGxNoChangeDue;
        return std::min(timer, GetActionsNextChangeDelay());
    }
    // A move starts a fade, as a click starts the next line.
    GxS32 OnMouseMove(const GxVector2&, GxU32) override {
        if (fadeOnMove) {
            movedAtUpdate = alphas.size();
            SetAlpha(0);
            AddFadeIn(200);
        }
        return 0;
    }

    GxS64 timerLeft = 0;
    GxS64 firedAt = -1;
    size_t firedUpdate = 0;  // the index in `alphas` of the update that fired
    bool fadeOnMove = false;
    size_t movedAtUpdate = 0;  // the index in `alphas` of the first update after the move
    std::vector<GxS32> alphas;
};

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        ASSERT_TRUE(gx::InitPlatform(true));
        m_Game.Write("system/sysconf.ini",
                     "APP_TITLE=Redraw\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    }
    void TearDown() override {
        if (m_Core && m_Core->IsInitialized())
            m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        gx::SetLogPaths(u"", u"", u"");
        gx::ShutdownPlatform();
    }
    // Starts on the virtual clock and plays until the first screen has settled (the plain
    // screens of a run without a front end have nothing on them that moves); once its
    // transition is over the actor joins it.
    void Start(bool redrawOnChange) {
        m_Recording = std::make_unique<gxtest::RecordingServices>(&m_Calls);
        m_Core = std::make_unique<GxCore>(m_Recording->MakeSet());
        m_Core->UseVirtualClock();
        m_Core->SetRedrawOnChange(redrawOnChange);
        ASSERT_TRUE(m_Core->Startup());
        gx::ClearMessageQueue();
        GxTaskManage& tasks = *m_Core->GetTaskManage();
        auto settled = [&] {
            const auto* screen = dynamic_cast<const GxSeqTransitBase*>(tasks.GetCurrentSequence());
            return screen && tasks.IsMainStarted() && !tasks.IsChangePending() &&
                   !screen->IsTransitioning();
        };
        for (int pass = 0; pass < 600 && !settled(); ++pass)
            m_Core->RunPass();
        ASSERT_TRUE(settled());
        m_Actor = new TimedActor(tasks.GetCurrentSequence());
        m_Core->RequestRedraw();
        m_Core->RunPass();
        m_Calls.clear();
    }
    GxS64 Now() const { return static_cast<GxS64>(gx::NowMicroseconds()); }
    // Runs passes until the virtual clock has moved on by `microseconds`.
    void RunFor(GxS64 microseconds) {
        const GxS64 end = Now() + microseconds;
        while (Now() < end)
            m_Core->RunPass();
    }
    long Presents() const { return std::count(m_Calls.begin(), m_Calls.end(), "PresentFrame"); }

    gxtest::TempDir m_Runtime;
    gxtest::GameFolder m_Game;
    std::vector<std::string> m_Calls;
    std::unique_ptr<gxtest::RecordingServices> m_Recording;
    std::unique_ptr<GxCore> m_Core;
    TimedActor* m_Actor = nullptr;
};

TEST_F(RedrawTest, AScreenAtRestPresentsNothing) {
    Start(true);
    EXPECT_EQ(m_Core->GetNextChangeDelay(), kGxNoChangeDue);
    RunFor(10 * kSecond);
    EXPECT_EQ(Presents(), 0);
    // The sound is still serviced while the loop rests.
    EXPECT_GT(std::count(m_Calls.begin(), m_Calls.end(), "ServiceSound"), 0);
}

TEST_F(RedrawTest, DrawingEveryFrameWhenAsked) {
    Start(false);
    RunFor(kSecond);
    EXPECT_GE(Presents(), 59);
}

TEST_F(RedrawTest, AFrameLimitDrawsEveryFrame) {
    Start(true);
    m_Core->SetQuitAfterFrames(1000);
    m_Core->RequestRedraw();
    RunFor(kSecond);
    EXPECT_GE(Presents(), 59);
}

TEST_F(RedrawTest, InputWakesTheRestingLoopForOneFrame) {
    Start(true);
    RunFor(kSecond);
    gx::PostMessage(WM_MOUSEMOVE, 0, gx::MakeLParam(10, 10));
    m_Core->RunPass();
    EXPECT_EQ(Presents(), 1);
    RunFor(kSecond);
    EXPECT_EQ(Presents(), 1);
}

TEST_F(RedrawTest, AQueuedActionDrawsEveryFrameUntilItEnds) {
    Start(true);
    m_Actor->AddFadeOut(100);
    m_Core->RequestRedraw();
    RunFor(kSecond);
    // 100 ms of fading at 60 frames a second, then rest.
    EXPECT_GE(Presents(), 6);
    EXPECT_LE(Presents(), 8);
    EXPECT_TRUE(m_Actor->IsActionIdle());
    EXPECT_EQ(m_Core->GetNextChangeDelay(), kGxNoChangeDue);
}

// The timer fires on the frame a continuous run fires it on, and every frame after the wake
// shows what the continuous run shows.
TEST_F(RedrawTest, ATimerWakesTheLoopOnTimeAndFramesMatchAContinuousRun) {
    struct Run {
        GxS64 firedAfter = 0;
        std::vector<GxS32> alphasAfterFiring;
        long presents = 0;
    };
    auto play = [&](bool redrawOnChange) {
        Start(redrawOnChange);
        const GxS64 start = Now();
        m_Actor->timerLeft = 500'000;
        m_Core->RequestRedraw();
        RunFor(2 * kSecond);
        Run run;
        run.firedAfter = m_Actor->firedAt - start;
        const auto& alphas = m_Actor->alphas;
        // From the frame that fired to the end of the fade.
        auto begin = alphas.begin() + static_cast<std::ptrdiff_t>(m_Actor->firedUpdate);
        auto end = std::find(begin, alphas.end(), 255);
        run.alphasAfterFiring.assign(begin, end == alphas.end() ? end : end + 1);
        run.presents = Presents();
        m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        return run;
    };
    const Run continuous = play(false);
    const Run resting = play(true);
    ASSERT_GT(continuous.firedAfter, 0);
    EXPECT_EQ(resting.firedAfter, continuous.firedAfter);
    EXPECT_EQ(resting.alphasAfterFiring, continuous.alphasAfterFiring);
    EXPECT_GT(resting.alphasAfterFiring.size(), 5u);
    EXPECT_LT(resting.presents, continuous.presents / 4);
}

// The work an input starts gets one frame's time in the frame after a long rest, as in a
// continuous run: the time slept goes to the tasks before the input reaches them.
TEST_F(RedrawTest, WhatAnInputStartsAfterARestMovesAsInAContinuousRun) {
    auto play = [&](bool redrawOnChange) {
        Start(redrawOnChange);
        m_Actor->fadeOnMove = true;
        RunFor(3 * kSecond);
        gx::PostMessage(WM_MOUSEMOVE, 0, gx::MakeLParam(10, 10));
        RunFor(kSecond);
        const auto& alphas = m_Actor->alphas;
        std::vector<GxS32> fade(
            alphas.begin() + static_cast<std::ptrdiff_t>(m_Actor->movedAtUpdate), alphas.end());
        m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        return fade;
    };
    const std::vector<GxS32> continuous = play(false);
    const std::vector<GxS32> resting = play(true);
    ASSERT_GT(continuous.size(), 5u);
    EXPECT_LT(continuous.front(), 255);
    EXPECT_EQ(std::vector<GxS32>(resting.begin(), std::find(resting.begin(), resting.end(), 255)),
              std::vector<GxS32>(continuous.begin(),
                                 std::find(continuous.begin(), continuous.end(), 255)));
}

// A wait of whole milliseconds before a fade, as the scenario's actions queue them: the loop
// sleeps through the wait, yet every update sees the values of a continuous run, because the
// frames slept through are handed to the tasks one by one.
TEST_F(RedrawTest, AWaitBeforeAFadeUpdatesAsInAContinuousRun) {
    struct Run {
        std::vector<GxS32> alphas;
        long presents = 0;
    };
    auto play = [&](bool redrawOnChange) {
        Start(redrawOnChange);
        const size_t before = m_Actor->alphas.size();
        m_Actor->SetAlpha(0);
        m_Actor->AddWait(0, 500);
        m_Actor->AddFadeIn(100);
        m_Core->RequestRedraw();
        RunFor(kSecond);
        Run run;
        run.alphas.assign(m_Actor->alphas.begin() + static_cast<std::ptrdiff_t>(before),
                          m_Actor->alphas.end());
        run.presents = Presents();
        m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        return run;
    };
    const Run continuous = play(false);
    const Run resting = play(true);
    ASSERT_NE(std::find(continuous.alphas.begin(), continuous.alphas.end(), 255),
              continuous.alphas.end());
    // The resting run updates once for all of its rest after the fade.
    const size_t compared = std::min(continuous.alphas.size(), resting.alphas.size());
    const auto end = resting.alphas.begin() + static_cast<std::ptrdiff_t>(compared);
    ASSERT_NE(std::find(resting.alphas.begin(), end, 255), end) << "the fade ended";
    EXPECT_EQ(
        std::vector<GxS32>(resting.alphas.begin(), end),
        std::vector<GxS32>(continuous.alphas.begin(),
                           continuous.alphas.begin() + static_cast<std::ptrdiff_t>(compared)));
    EXPECT_LT(resting.presents, continuous.presents / 4);
}

}  // namespace
