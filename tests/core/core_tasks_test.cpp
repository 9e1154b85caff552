/*
 * Drives a GxCore built from recording services through start-up, single passes and frames, and
 * checks how the task manager routes input, close requests, keys, screen-mode changes, updates and
 * thread records to tasks. Each test calls Start, which runs one pass so SeqBoot becomes the
 * current sequence. It then hangs a ProbeTask under SeqBoot; the probe counts and stores what
 * reaches it, and its return values tell the core whether it took an event. Time moves only when a
 * test advances the manual clock, so step counts and mapped coordinates are exact.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/gx_log.h"
#include "core/gx_core.h"
#include "core/gx_thread_manage.h"
#include "game_folder.h"
#include "platform/gx_clock.h"
#include "platform/gx_platform.h"
#include "platform/gx_window.h"
#include "recording_services.h"
#include "support/log_capture.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"

namespace {

// A task under the current sequence that reports what reaches it.
class ProbeTask : public GxTaskBase {
public:
    explicit ProbeTask(GxTaskBase* parent) : GxTaskBase(parent) {}

    // Records the point and bumps exactly one counter, chosen by isDouble, so a double click never
    // also counts as a single click.
    GxS32 OnLButtonDown(const GxVector2& point, GxU32, bool isDouble) override {
        lastPoint = point;
        ++(isDouble ? doubleClicks : clicks);
        return 1;
    }
    GxS32 OnLButtonUp(const GxVector2&, GxU32) override { return ++releases; }
    GxS32 OnMouseMove(const GxVector2& point, GxU32) override {
        lastPoint = point;
        return ++moves;
    }
    GxS32 OnMouseWheel(const GxVector2&, GxS32 delta, GxU32) override {
        wheel += delta;
        return 1;
    }
    // A nonzero result refuses the window close; CloseIsRefusedWhileATaskSaysSo sees the core keep
    // running while this returns 1.
    GxS32 OnClose() override { return refuseClose ? 1 : 0; }
    // Returns 1 only for takenKey. A key taken here never reaches the engine's own keys, as the F7
    // case in KeysTakenByTasksSkipTheEngineKeysAndF4IsAnnounced shows.
    GxS32 OnKeyDown(GxU32 virtualKey, GxU32) override { return virtualKey == takenKey ? 1 : 0; }
    // Keeps every (old, new) pair in arrival order, so a test can compare the whole series of
    // switches at once.
    GxS32 OnScreenModeChanged(GxS32 oldMode, GxS32 newMode) override {
        modeChanges.emplace_back(oldMode, newMode);
        return 0;
    }
    // Runs once per update step, not once per frame, so a frame that runs several steps raises the
    // count by that many.
    GxS32 Update(GxS32, GxS64) override { return ++updates; }
    // Stores the record's first integer argument, which is also the result.
    GxS32 OnThreadEvent1(void*, GxS32 a, GxS32, GxS32) override { return threadValue = a; }

    GxVector2 lastPoint;
    int clicks = 0, doubleClicks = 0, releases = 0, moves = 0, wheel = 0, updates = 0;
    GxS32 threadValue = 0;
    // When true, OnClose refuses the close.
    bool refuseClose = false;
    GxU32 takenKey = 0;
    std::vector<std::pair<GxS32, GxS32>> modeChanges;
};

// Gives each test a fresh runtime folder, a game folder with a minimal sysconf.ini and a manual
// clock, and takes the core down before the platform.
class CoreTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The single-instance lock lives under XDG_RUNTIME_DIR, as the lock tests in core_test.cpp
        // show. A private temporary folder keeps tests from refusing each other.
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        ASSERT_TRUE(gx::InitPlatform(true));
        // Time the core reads through the platform clock comes from m_Clock, which moves only when
        // a test calls Advance.
        gx::SetClock(&m_Clock);
        m_Game.Write("system/sysconf.ini",
                     "APP_TITLE=Tasks\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    }
    void TearDown() override {
        // A test may already have shut the core down itself, as the debug-mode test does, so
        // Shutdown runs only while the core is still initialized.
        if (m_Core && m_Core->IsInitialized())
            m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        // The clock is unhooked before m_Clock is destroyed with the fixture.
        gx::SetClock(nullptr);
        // Start-up points the log files into the save folder; empty paths keep later tests from
        // writing there.
        gx::SetLogPaths(u"", u"", u"");
        gx::ShutdownPlatform();
    }
    // Starts the core and runs the first pass, which makes SeqBoot current.
    void Start(int clientWidth = 1024, int clientHeight = 768, bool withoutBoot = false) {
        // Destroys any earlier core before the services it was built from are replaced below.
        m_Core.reset();
        m_Recording = std::make_unique<gxtest::RecordingServices>(nullptr);
        m_Recording->clientWidth = clientWidth;
        m_Recording->clientHeight = clientHeight;
        // withoutBoot makes the services build no SeqBoot, for the missing-boot test.
        m_Recording->withoutBoot = withoutBoot;
        m_Services = m_Recording.get();
        m_Core = std::make_unique<GxCore>(m_Recording->MakeSet());
        ASSERT_TRUE(m_Core->Startup());
        // Drops whatever start-up left in the queue, so none of it is handled by the pass below.
        gx::ClearMessageQueue();
        m_Core->RunPass();
    }
    GxTaskManage& Tasks() { return *m_Core->GetTaskManage(); }
    // Parents the probe to SeqBoot, the current sequence after Start, which is where events and
    // update steps are routed.
    ProbeTask* AddProbe() { return new ProbeTask(Tasks().FindTask(u"SeqBoot")); }

    gxtest::TempDir m_Runtime;
    gxtest::GameFolder m_Game;
    GxManualClock m_Clock;
    std::unique_ptr<gxtest::RecordingServices> m_Recording;
    gxtest::RecordingServices* m_Services = nullptr;
    std::unique_ptr<GxCore> m_Core;
};

TEST_F(CoreTasksTest, GameStartBuildsEverySequenceAndBootBecomesCurrent) {
    Start();
    const char16_t* const names[] = {u"SeqSystem",  u"SeqBoot",      u"SeqTitle",  u"SeqOpening",
                                     u"SeqAvgMain", u"SeqAvgLog",    u"SeqConfig", u"SeqSave",
                                     u"SeqLoad",    u"SeqQuickLoad", u"SeqCGMode", u"SeqCGModeView",
                                     u"SeqRPMode",  u"SeqBGMMode",   u"SeqTest"};
    for (const char16_t* name : names)
        EXPECT_NE(Tasks().FindTask(name), nullptr) << gx::Utf16ToUtf8(name);
    // SeqSystem is found both by name and as the system sequence.
    EXPECT_EQ(Tasks().GetSystemSequence(), Tasks().FindTask(u"SeqSystem"));
    EXPECT_EQ(Tasks().GetCurrentSequenceName(), u"SeqBoot");
    EXPECT_TRUE(Tasks().IsMainStarted());  // a placeholder has nothing to prepare
    EXPECT_EQ(Tasks().GetTransitionTime(), 400);
}

TEST_F(CoreTasksTest, FramesUpdateTheCurrentSequenceOncePerStep) {
    Start();
    ProbeTask* probe = AddProbe();
    // The first frame after start runs a single step.
    m_Core->RunFrame();
    EXPECT_EQ(probe->updates, 1);
    m_Clock.Advance(50000);  // a slow frame: three steps
    m_Core->RunFrame();
    // 50000 µs at the 16666 µs step of a 60 rate is three whole steps, so updates goes from 1 to
    // 4.
    EXPECT_EQ(probe->updates, 4);
}

TEST_F(CoreTasksTest, MouseReachesTasksInVirtualScreenCoordinates) {
    // The 800×600 client area maps onto the 1024×768 virtual screen by a factor of 1.28: 400×1.28
    // = 512 and 300×1.28 = 384.
    Start(800, 600);
    ProbeTask* probe = AddProbe();
    m_Core->WindowProc(GxMessage{WM_LBUTTONDOWN, MK_LBUTTON, gx::MakeLParam(400, 300)});
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FLOAT_EQ(probe->lastPoint.x, 512.0f);
    EXPECT_FLOAT_EQ(probe->lastPoint.y, 384.0f);
    // A handled press takes mouse capture, and the matching release gives it back.
    EXPECT_TRUE(gx::HasMouseCapture());
    m_Core->WindowProc(GxMessage{WM_LBUTTONUP, 0, gx::MakeLParam(400, 300)});
    EXPECT_EQ(probe->releases, 1);
    EXPECT_FALSE(gx::HasMouseCapture());
    m_Core->WindowProc(
        GxMessage{WM_LBUTTONUP, 0, gx::MakeLParam(400, 300)});  // no capture: dropped
    EXPECT_EQ(probe->releases, 1);
    m_Core->WindowProc(GxMessage{WM_LBUTTONDBLCLK, MK_LBUTTON, gx::MakeLParam(100, 50)});
    EXPECT_EQ(probe->doubleClicks, 1);
    // 100×1.28 = 128.
    EXPECT_FLOAT_EQ(probe->lastPoint.x, 128.0f);
    m_Core->WindowProc(GxMessage{WM_MOUSEMOVE, 0, gx::MakeLParam(8, 6)});
    // 6×1.28 = 7.68.
    EXPECT_FLOAT_EQ(probe->lastPoint.y, 7.68f);
    // The −120 packed into wParam reaches the task's delta unscaled.
    m_Core->WindowProc(GxMessage{WM_MOUSEWHEEL, gx::MakeWParam(0, -120), 0});
    EXPECT_EQ(probe->wheel, -120);
}

TEST_F(CoreTasksTest, MouseMapsThroughThePictureOfAFullScreenOrResizedWindow) {
    // At 1920×1080 the 4:3 picture is 1440 wide, with 240-pixel bars left and right, so x=240 maps
    // to 0 and (960−240)×1024/1440 = 512. At 800×900 the picture is 800×600, with 150-pixel bars
    // above and below, so y=150 maps to 0.
    struct {
        int clientWidth, clientHeight;  // the client area the window reports
        int x, y;                       // a press there
        bool reaches;                   // whether the press lies on the picture
        float expectedX, expectedY;
    } const cases[] = {
        {1920, 1080, 240, 0, true, 0.0f, 0.0f},  // full screen: the picture's left edge
        {1920, 1080, 960, 540, true, 512.0f, 384.0f},
        {1920, 1080, 100, 540, false, 0, 0},       // the left bar
        {1920, 1080, 1700, 540, false, 0, 0},      // the right bar
        {800, 900, 400, 150, true, 512.0f, 0.0f},  // resized taller: bars above and below
        {800, 900, 400, 100, false, 0, 0},
    };
    Start();
    for (const auto& c : cases) {
        ProbeTask* probe = AddProbe();
        // The reported size is changed between presses without restarting the core, and the
        // mapping follows it.
        m_Services->reportedClientWidth = c.clientWidth;
        m_Services->reportedClientHeight = c.clientHeight;
        m_Core->WindowProc(GxMessage{WM_LBUTTONDOWN, MK_LBUTTON, gx::MakeLParam(c.x, c.y)});
        // A press on a bar reaches no task and takes no capture.
        EXPECT_EQ(probe->clicks, c.reaches ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(gx::HasMouseCapture(), c.reaches) << c.x << "," << c.y;
        if (c.reaches) {
            EXPECT_FLOAT_EQ(probe->lastPoint.x, c.expectedX) << c.x;
            EXPECT_FLOAT_EQ(probe->lastPoint.y, c.expectedY) << c.y;
        }
        m_Core->WindowProc(GxMessage{WM_LBUTTONUP, 0, gx::MakeLParam(c.x, c.y)});
        EXPECT_FALSE(gx::HasMouseCapture());
        // Each case needs a fresh probe whose counts start at zero, so the old one is killed
        // before the next is added.
        probe->Kill();
        m_Core->RunFrame();  // sweeps it
    }

    // A drag that leaves the picture moves along its edge and ends there.
    ProbeTask* probe = AddProbe();
    m_Services->reportedClientWidth = 1920;
    m_Services->reportedClientHeight = 1080;
    // This press lies on the picture and takes capture, so later events outside the picture are
    // still delivered.
    m_Core->WindowProc(GxMessage{WM_LBUTTONDOWN, MK_LBUTTON, gx::MakeLParam(300, 300)});
    // While capture is held, (10, 2000) is held to the picture. x at its left edge gives 0, and y
    // at the last client row 1079 gives 1079×768/1080 ≈ 767.29.
    m_Core->WindowProc(GxMessage{WM_MOUSEMOVE, MK_LBUTTON, gx::MakeLParam(10, 2000)});
    EXPECT_EQ(probe->moves, 1);
    EXPECT_FLOAT_EQ(probe->lastPoint.x, 0.0f);
    EXPECT_NEAR(probe->lastPoint.y, 767.29f, 0.01f);
    // Capture is still held, so a release far outside the window still reaches the task.
    m_Core->WindowProc(GxMessage{WM_LBUTTONUP, 0, gx::MakeLParam(-50, -50)});
    EXPECT_EQ(probe->releases, 1);
}

TEST_F(CoreTasksTest, CloseIsRefusedWhileATaskSaysSo) {
    Start();
    ProbeTask* probe = AddProbe();
    probe->refuseClose = true;
    // WM_CLOSE is handled during the pass; a refused close leaves IsQuit false.
    gx::PostMessage(WM_CLOSE);
    m_Core->RunPass();
    EXPECT_FALSE(m_Core->IsQuit());
    probe->refuseClose = false;
    // Once the probe allows it, the same message quits within one pass.
    gx::PostMessage(WM_CLOSE);
    m_Core->RunPass();
    EXPECT_TRUE(m_Core->IsQuit());
}

TEST_F(CoreTasksTest, KeysTakenByTasksSkipTheEngineKeysAndF4IsAnnounced) {
    // The engine's rate keys act only in debug mode, as core_test.cpp shows. With the flag on, the
    // unchanged rate after F7 is caused by the probe taking the key.
    m_Game.Write("setting.ini", "DebugModeFlag=1\n");
    Start();
    ProbeTask* probe = AddProbe();
    probe->takenKey = VK_F7;
    m_Core->WindowProc(GxMessage{WM_KEYDOWN, VK_F7, 0});
    EXPECT_EQ(m_Core->GetFrameTimer().GetTargetRate(), 60);
    // F6 is not taken, so the engine handles it and sets the target rate to 30.
    m_Core->WindowProc(GxMessage{WM_KEYDOWN, VK_F6, 0});
    EXPECT_EQ(m_Core->GetFrameTimer().GetTargetRate(), 30);
    // Each F4 toggles between mode 0 and mode 2, and the probe hears each switch as an (old, new)
    // pair.
    m_Core->WindowProc(GxMessage{WM_KEYDOWN, VK_F4, 0});
    m_Core->WindowProc(GxMessage{WM_KEYDOWN, VK_F4, 0});
    EXPECT_EQ(probe->modeChanges, (std::vector<std::pair<GxS32, GxS32>>{{0, 2}, {2, 0}}));
}

TEST_F(CoreTasksTest, DebugModeShowsTheMeasuredRateInTheTitleEveryTwoSeconds) {
    for (bool debug : {false, true}) {
        m_Game.Write("setting.ini", debug ? "DebugModeFlag=1\n" : "DebugModeFlag=0\n");
        Start();
        for (int frame = 0; frame < 125; ++frame)
            m_Core->RunFrame();
        std::u16string title = gx::GetMainWindowTitle();
        // Without the debug flag the title stays the APP_TITLE from sysconf.ini.
        EXPECT_EQ(title, debug ? u"Tasks FPS 60.50/60" : u"Tasks") << gx::Utf16ToUtf8(title);
        // Shutting down inside the loop lets the next Start begin from a fresh core; TearDown then
        // finds no initialized core.
        m_Core->Shutdown();
        m_Core.reset();
    }
}

TEST_F(CoreTasksTest, ThreadRecordsAreDeliveredInTheNextUpdateStep) {
    Start();
    ProbeTask* probe = AddProbe();
    // The record is addressed to the probe and carries 42 as its first integer, which reaches
    // OnThreadEvent1 during the next frame's update.
    m_Core->GetThreadManage()->Post(GxThreadRecord{1, probe, nullptr, 42, 0, 0, {}});
    m_Core->RunFrame();
    EXPECT_EQ(probe->threadValue, 42);
}

TEST_F(CoreTasksTest, MissingBootSequenceIsReportedAndNothingBreaks) {
    gxtest::LogCapture log;
    Start(1024, 768, true);
    ASSERT_FALSE(log.lines.empty());
    // The first logged line names the missing SeqBoot.
    EXPECT_EQ(log.lines.front(), u"遷移先のシーケンスが見つかりません(SeqBoot)\n");
    // With no current sequence, the input and frame below have no task to reach and must still
    // complete.
    EXPECT_EQ(Tasks().GetCurrentSequence(), nullptr);
    m_Core->WindowProc(GxMessage{WM_LBUTTONDOWN, MK_LBUTTON, gx::MakeLParam(1, 1)});
    m_Core->RunFrame();
    m_Core->Shutdown();
    // Shutdown releases the task manager itself.
    EXPECT_EQ(m_Core->GetTaskManage(), nullptr);
}

}  // namespace
