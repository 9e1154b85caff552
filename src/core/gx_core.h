#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/gx_types.h"
#include "content/gx_content_types.h"
#include "core/gx_autoplay.h"
#include "core/gx_core_service_set.h"
#include "core/gx_frame_timer.h"
#include "core/gx_input_script.h"
#include "core/gx_virtual_clock.h"
#include "platform/gx_single_instance.h"
#include "platform/gx_window_messages.h"
#include "task/gx_task_base.h"

class GxCoreScenario;
class GxSeqAvgMainAutoplay;
class GxSystemConfig;
class SeqAvgMain;
class GxTaskManage;
class GxThreadManage;

// The application object: start-up, the window procedure, the main loop and
// shutdown. One exists per process, reachable through gx::GetCore().
class GxCore {
public:
    // `services` are the subsystems of other libraries the core drives; an empty member
    // gets its null service.
    explicit GxCore(GxCoreServiceSet services);
    virtual ~GxCore();
    GxCore(const GxCore&) = delete;
    GxCore& operator=(const GxCore&) = delete;

    // Start-up in its fixed order; false skips the main loop (already running,
    // install path too long, window or graphics device failure).
    bool Startup();
    // Runs until WM_QUIT.
    void MainLoop();
    // One pass of the main loop: sequence change, messages, sound and movie
    // service, one frame. False once WM_QUIT has been seen (that pass still ran).
    bool RunPass();
    void Shutdown();

    // The window procedure: one message of the main window.
    std::intptr_t WindowProc(const GxMessage& message);
    // One frame: wait for its slot, run the update steps, draw and present.
    void RunFrame();
    // Asks the main loop to end (posts WM_DESTROY to the main window).
    void RequestQuit();
    // Requests the quit once `frames` frames have run (0 or less: never).
    void SetQuitAfterFrames(GxS64 frames) { m_QuitAfterFrames = frames; }
    // An author's start: the scenario begins at this label instead of the boot screen.
    void SetStartLabel(std::u16string label) { m_StartLabel = std::move(label); }
    // An author's start from a saved game instead of the boot screen: slot 1 to 80, or 0 for
    // the quick save (set before Startup).
    void SetStartSlot(GxS32 slot);
    // The same from a save file by its absolute path.
    void SetStartSaveFile(std::u16string path);
    // The scenario plays by itself (set before Startup): from the title's start (the label
    // MAIN) unless a label or a save is the start. Once the task tree stands the driver watches
    // the scenario and acts after every frame; the loop ends when it has finished, or after
    // `maxSeconds` of game time (0: no limit). Each transcript line goes to `printLine`.
    void SetAutoplay(GxAutoplaySettings settings, GxS64 maxSeconds,
                     std::function<void(const std::string&)> printLine);
    // How autoplay ended (Playing when it did not run or was stopped from outside), and why it
    // failed (empty otherwise). Kept after shutdown.
    GxAutoplayDriver::State GetAutoplayState() const { return m_AutoplayState; }
    const std::string& GetAutoplayFailure() const { return m_AutoplayFailure; }
    // Whether autoplay stopped at its time limit.
    bool HasAutoplayTimedOut() const { return m_AutoplayTimedOut; }
    // Why the start the author asked for (label with autoplay, save) could not be made; empty
    // when it was made.
    const std::string& GetStartFailure() const { return m_StartFailure; }
    // Authors and tests: shutdown writes the last presented frame here as PNG.
    void SetScreenshotPath(const std::u16string& path) { m_ScreenshotPath = path; }
    // Whether the screenshot asked for could not be written.
    bool HasScreenshotFailed() const { return m_ScreenshotFailed; }
    // Whether the loop ended because the graphics device met a fault it cannot go on from.
    bool HasDeviceFault() const { return m_DeviceFault; }
    // Authors' tests: events played into the window's event queue as the main loop reaches
    // their times (shot paths as given, taken against the current folder). Set before
    // Startup.
    void SetInputScript(std::vector<GxScriptedEvent> events);
    // Whether a scripted event could not be played or a scripted shot not be written.
    bool HasInputScriptFailed() const { return m_InputScriptFailed; }
    // The main loop runs on a clock that moves one frame per pass and never waits, so a run
    // repeats exactly. Set before Startup.
    void UseVirtualClock() { m_UseVirtualClock = true; }
    // Redraw only on change (on by default): while every running task is at rest the main loop
    // presents nothing and sleeps until the next input or the soonest change a task reports.
    // Off draws every frame. A frame limit (SetQuitAfterFrames) also draws every frame.
    void SetRedrawOnChange(bool on) { m_RedrawOnChange = on; }
    // Marks the screen dirty: the next pass draws a frame without resting.
    void RequestRedraw() { m_NextChangeDelay = kGxChangesEveryFrame; }
    // Microseconds until the soonest change after the last frame (kGxNoChangeDue: none due).
    GxS64 GetNextChangeDelay() const { return m_NextChangeDelay; }
    // How many passes rested before their frame.
    GxS64 GetRestCount() const { return m_RestCount; }

    bool IsWindowCreated() const { return m_WindowCreated; }
    bool IsActive() const { return m_Active; }
    bool IsInitialized() const { return m_Initialized; }
    bool IsQuit() const { return m_Quit; }
    GxFrameTimer& GetFrameTimer() { return m_FrameTimer; }
    GxSystemConfig* GetSystemConfig() const { return m_SystemConfig.get(); }
    GxTaskManage* GetTaskManage() const { return m_TaskManage.get(); }
    GxThreadManage* GetThreadManage() const { return m_ThreadManage.get(); }
    GxCoreServiceSet& GetServices() { return m_Services; }
    // The scenario sequence; null before the task tree is built and in runs without scripts.
    SeqAvgMain* GetScenarioSequence() const;
    const std::u16string& GetWindowTitle() const { return m_WindowTitle; }
    // Absolute, '/'-separated, with a trailing '/'; empty when it could not be made.
    const std::u16string& GetSaveFolder() const { return m_SaveFolder; }
    GxS64 GetFramesRun() const { return m_FramesRun; }

    // The current cursor position in the virtual screen, truncated to integers.
    void GetCursorVirtualPosition(int& x, int& y) const;

    static constexpr size_t kMaxInstallPathLength = 244;

private:
    // False when another instance of the game runs; any other failure of the check is kept
    // for the log and the game starts.
    bool CheckSingleInstance(const std::u16string& title);
    bool CreateSaveFolder();
    void SetUpLogs();
    bool CreateMainWindow();
    void GameStart();
    void BuildTaskTree();
    // The author's start (gx_core_start.cpp): true when it replaces the boot screen, also when
    // it failed (the loop then ends at once).
    bool StartAuthorsRun();
    bool StartAtMain(SeqAvgMain& scenario);
    bool StartFromSave(SeqAvgMain& scenario);
    void FailStart(std::string reason);
    // The autoplay part of a pass: the time limit before the pass, the driver after the frame.
    void CheckAutoplayTime();
    void TickAutoplay();
    // Keeps the driver's outcome and removes it from the scenario.
    void ReleaseAutoplay();
    // `frameElapsed` goes to the first step; later steps get 0.
    void RunUpdateSteps(GxS64 frameElapsed, GxS32 steps);
    GxS64 FramePeriod() const;
    void DispatchMouse(const GxMessage& message);
    void ToggleScreenMode();
    void OnKeyDownUnhandled(GxU32 virtualKey);
    void UpdateWindowTitle();
    void OnDeviceFault();
    // The mouse position of a message in the virtual screen, clamped to the picture; false
    // while the client area is empty. `inside` tells whether it lay on the picture.
    bool MessagePoint(std::intptr_t lParam, GxVector2& point, bool& inside) const;
    // The input script's part of a pass: events due go into the window's queue before the
    // messages are pumped; shots and the quit come after the frame is presented.
    void PlayScriptedInput();
    void PlayScriptedOutput();
    bool PlayScriptedEvent(const GxScriptedEvent& event);
    GxS64 ScriptMilliseconds() const;
    void AdvanceVirtualClock();
    // The redraw-on-change part of a pass (gx_core_rest.cpp).
    GxS64 ComputeNextChangeDelay() const;
    enum class RestOutcome { NotResting, Woken, StillResting };
    // Sleeps until input arrives or the soonest change is due, for at most one slice (a
    // virtual clock jumps instead). NotResting when something changes every frame; Woken when
    // the pass should draw; StillResting when the slice ended with nothing to show.
    RestOutcome RestUntilChange();
    // When the next scripted input falls due (process clock); kGxNoChangeDue without one.
    GxS64 NextScriptedInputTime() const;
    // Runs the update steps of the frames slept through, before the woken pass takes input.
    // `dueNow`: woken because a change fell due, not by input.
    void CatchUpAfterRest(GxS64 now, bool dueNow);

    GxCoreServiceSet m_Services;
    bool m_WindowCreated = false;
    bool m_Active = false;
    bool m_Initialized = false;
    bool m_Quit = false;
    GxFrameTimer m_FrameTimer;
    std::unique_ptr<GxTaskManage> m_TaskManage;
    std::unique_ptr<GxThreadManage> m_ThreadManage;
    std::unique_ptr<GxSystemConfig> m_SystemConfig;
    std::unique_ptr<GxCoreScenario> m_Scenario;
    std::u16string m_WindowTitle;
    std::u16string m_SaveFolder;

    GxSingleInstanceLock m_InstanceLock;
    std::string m_InstanceCheckFailure;
    std::u16string m_ScreenshotPath;
    bool m_ScreenshotFailed = false;
    bool m_DeviceFault = false;
    bool m_FaultHandlerInstalled = false;
    GxU64 m_PassCount = 0;
    GxS64 m_FramesRun = 0;
    GxS64 m_QuitAfterFrames = 0;
    std::u16string m_StartLabel;
    bool m_StartFromSave = false;
    GxS32 m_StartSlot = 0;
    std::u16string m_StartSaveFile;
    std::string m_StartFailure;

    bool m_AutoplayRequested = false;
    GxAutoplaySettings m_AutoplaySettings;
    GxS64 m_AutoplayMaxMicroseconds = 0;
    GxS64 m_AutoplayStartMicroseconds = -1;
    std::function<void(const std::string&)> m_AutoplayPrint;
    bool m_AutoplayTimedOut = false;
    bool m_AutoplayQuitRequested = false;
    GxAutoplayDriver::State m_AutoplayState = GxAutoplayDriver::State::Playing;
    std::string m_AutoplayFailure;

    std::vector<GxScriptedEvent> m_InputScript;
    size_t m_NextInput = 0;
    size_t m_NextOutput = 0;
    GxS64 m_ScriptStartMicroseconds = -1;
    bool m_InputScriptFailed = false;
    bool m_UseVirtualClock = false;
    bool m_VirtualClockInstalled = false;
    GxVirtualClock m_VirtualClock;
    bool m_RedrawOnChange = true;
    GxS64 m_NextChangeDelay = kGxChangesEveryFrame;
    GxS64 m_RestCount = 0;
    // Last: it watches the scenario sequence, so it goes before the task tree.
    std::unique_ptr<GxSeqAvgMainAutoplay> m_Autoplay;
};

namespace gx {

GxCore* GetCore();
void SetCore(GxCore* core);

}  // namespace gx
