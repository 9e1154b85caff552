/*
 * Drives the game process from start-up to shutdown. Startup loads the system configuration, takes
 * the single-instance lock, makes the save folder and logs, creates the window and graphics device
 * and builds the task tree. MainLoop then repeats RunPass until a quit. Each pass may rest for
 * redraw-on-change, applies a pending sequence change, feeds scripted input, pumps window messages
 * into WindowProc and runs one frame whose update steps walk the current and system sequences.
 * Shutdown saves user data and releases the subsystems largely in the reverse order. The
 * process-wide instance is kept in g_Core through SetCore and GetCore.
 */
#include "core/gx_core.h"

#include <cstdlib>

#include "adv/gx_seq_avg_main.h"
#include "base/gx_format.h"
#include "base/gx_log.h"
#include "base/gx_path.h"
#include "core/gx_autoplay_scene.h"
#include "core/gx_core_scenario.h"
#include "core/gx_mouse_scale.h"
#include "core/gx_system_config.h"
#include "core/gx_text_settings.h"
#include "core/gx_thread_manage.h"
#include "file/gx_file.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_clock.h"
#include "platform/gx_environment.h"
#include "platform/gx_folders.h"
#include "platform/gx_message_box.h"
#include "platform/gx_synthetic_input.h"
#include "platform/gx_window.h"
#include "save/gx_user_config.h"
#include "script/gx_rill.h"
#include "script/gx_rill_worker_ex.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"
#include "ui/gx_text_layout_settings.h"

namespace {

// Process-wide pointer returned by gx::GetCore. The destructor clears it only while it still
// points at the object being destroyed.
GxCore* g_Core = nullptr;

// Frames per second given to the frame timer as both target and update rate at start-up. F5 in
// debug mode sets the same number again.
constexpr GxS32 kDefaultFrameRate = 60;
// Mode value meaning full screen for GetScreenMode and SwitchScreenMode. The user config stores
// full screen as 1 instead; see GameStart and ToggleScreenMode.
constexpr GxS32 kScreenModeFull = 2;

// Sum of the Unix time and the process timer, truncated to 32 bits. GameStart calls it twice, and
// the two seeds can differ if the timer has moved in between.
GxU32 RandomSeed() {
    return static_cast<GxU32>(static_cast<GxU64>(gx::GetUnixTime()) + gx::TimeGetTime());
}

}  // namespace

namespace gx {

GxCore* GetCore() {
    return g_Core;
}
void SetCore(GxCore* core) {
    g_Core = core;
}

}  // namespace gx

// An empty service in the set is replaced by its null service, so the code below calls through
// m_Services without checking for null.
GxCore::GxCore(GxCoreServiceSet services) : m_Services(std::move(services)) {
    m_Services.FillEmptyWithNull();
}

// Each step is guarded by the flag that Startup and Shutdown keep. A Startup that stopped halfway,
// or a Shutdown that already released these, leaves nothing to undo twice.
GxCore::~GxCore() {
    if (m_VirtualClockInstalled)
        gx::SetClock(nullptr);
    if (m_FaultHandlerInstalled)
        m_Services.graphics->SetFatalErrorHandler(nullptr);
    if (m_WindowCreated)
        m_Services.window->DestroyMainWindow();
    if (gx::GetCore() == this)
        gx::SetCore(nullptr);
}

bool GxCore::Startup() {
    // Installed before anything below reads the time, including the frame timer and the random
    // seeds.
    if (m_UseVirtualClock && !m_VirtualClockInstalled) {
        gx::SetClock(&m_VirtualClock);
        m_VirtualClockInstalled = true;
    }
    // The configuration must load before the instance check, because that check is keyed by the
    // app title it supplies.
    m_SystemConfig = std::make_unique<GxSystemConfig>();
    m_SystemConfig->LoadSystemConfig();
    m_SystemConfig->LoadDeveloperSettings();
    const std::u16string& title = m_SystemConfig->GetAppTitle();

    // Another running instance stops start-up with a message. A check that merely failed lets
    // start-up go on.
    if (!CheckSingleInstance(title))
        return false;
    // Checked before any folder or log is made. A path longer than kMaxInstallPathLength
    // characters ends start-up with a message.
    if (gx::GetInstallFolder().size() > kMaxInstallPathLength) {
        gx::ShowMessage(
            title,
            u"インストール先のパスが長すぎます。\nお手数ですがもっと階層の浅いフォルダにイ"
            u"ンストールしてみてください。\n("
            u"インストール可能なパス最大長は%d文字です)",
            static_cast<int>(kMaxInstallPathLength + 1));
        return false;
    }

    m_Services.userData->CreateUserConfig();
    m_WindowCreated = false;
    m_Active = false;
    m_Initialized = false;
    m_Quit = false;
    m_WindowTitle = title;

    // The result is not checked. On failure m_SaveFolder is built from an empty folder, and the
    // steps below go on with it.
    CreateSaveFolder();
    // A save or configuration write killed mid-way leaves its temporary file; the old file
    // it was replacing is intact, so the leftover is removed.
    if (!m_SaveFolder.empty())
        gx::RemoveStaleTemporaryFiles(m_SaveFolder);
    // Logs are set up only once the save folder is known, because their paths lie in it. For the
    // same reason the instance-check failure kept since CheckSingleInstance can only be logged
    // here.
    SetUpLogs();
    if (!m_InstanceCheckFailure.empty()) {
        gx::LogErrorNarrow(
            "Warning/GxCore/SingleInstance: %s; the game starts without the check for a "
            "running instance\n",
            std::string_view(m_InstanceCheckFailure));
    }
    m_Services.graphics->ResetGraphicsSettings();
    m_FrameTimer.SetTargetRate(kDefaultFrameRate);
    m_FrameTimer.SetUpdateRate(kDefaultFrameRate);

    m_TaskManage = std::make_unique<GxTaskManage>();
    m_TaskManage->SetBackgroundColor(m_SystemConfig->GetBackgroundColor());
    m_TaskManage->SetTransitionTime(m_SystemConfig->GetSequenceTransitionTime());
    m_ThreadManage = std::make_unique<GxThreadManage>();
    m_Services.userData->CreateGameData();

    // The window comes before the device, because the device is created on the window's native
    // handle.
    if (!CreateMainWindow())
        return false;
    GxGraphicsService& graphics = *m_Services.graphics;
    if (!graphics.CreateGraphicsDevice(m_Services.window->GetNativeWindow()))
        return false;
    // The handler is set only once the device exists. The flag lets the destructor and Shutdown
    // remove it again.
    graphics.SetFatalErrorHandler([this] { OnDeviceFault(); });
    m_FaultHandlerInstalled = true;
    m_TaskManage->SetSceneRenderer(graphics.GetSceneRenderer());
    graphics.ClearBackBuffer(0xFFFF0000, 1.0f, 0);

    m_Services.window->StartInputDevices();
    // Synthetic input starts only when an input script was set before Startup.
    if (!m_InputScript.empty())
        gx::StartSyntheticInput();
    m_Services.sound->StartSound();
    m_Services.movies->StartMovie();

    // GameStart runs last, so m_Initialized turns true only after the task tree has been built.
    GameStart();
    m_Initialized = true;
    return true;
}

// Three outcomes are possible. Acquired starts the game. HeldByAnother shows a message and stops
// start-up. Failed keeps the lock's reason in m_InstanceCheckFailure and still starts.
bool GxCore::CheckSingleInstance(const std::u16string& title) {
    m_InstanceCheckFailure.clear();
    switch (m_InstanceLock.Acquire(title)) {
        case GxLockOutcome::Acquired:
            return true;
        case GxLockOutcome::HeldByAnother:
            gx::ShowMessage(title, u"既に起動中です");
            return false;
        case GxLockOutcome::Failed:
            // Logged once the logs have their folder.
            m_InstanceCheckFailure = m_InstanceLock.FailureText();
            return true;
    }
    // Reached only for an outcome outside the three cases, and it lets the game start.
    return true;
}

// The configured save directory goes under My Documents or under the install folder, as the config
// chooses. For example, base C:/Game and dir save join to C:/Game/save and are stored as
// C:/Game/save/. An existing folder is used silently, and a newly made one is announced. On
// failure a message is shown, the folder is cleared and the method returns false.
bool GxCore::CreateSaveFolder() {
    const GxSystemConfig& config = *m_SystemConfig;
    bool toDocuments = config.IsSaveToMyDocuments();
    std::u16string base = toDocuments ? gx::GetMyDocumentsFolder() : gx::GetInstallFolder();
    std::u16string folder = gx::JoinPath(base, config.GetAppSaveDir(), u'/');
    bool created = true;
    if (!gx::DirectoryExists(folder)) {
        if (gx::MakeDirectory(folder)) {
            gx::ShowMessage(config.GetAppTitle(),
                            toDocuments
                                ? u"マイドキュメントにセーブフォルダ[%s]を作成しました。"
                                : u"インストールフォルダにセーブフォルダ[%s]を作成しました。",
                            config.GetAppSaveDir());
        } else {
            gx::ShowMessage(config.GetAppTitle(), u"セーブフォルダの作成に失敗しました。");
            folder.clear();
            created = false;
        }
    }
    m_SaveFolder = gx::EnsureTrailingSeparator(folder, u'/');
    return created;
}

// device.log is removed at every start. debug.log and error.log are removed only when the config
// asks for a clean error log.
void GxCore::SetUpLogs() {
    gx::ResetErrorCount();
    std::u16string debugLog = m_SaveFolder + u"debug.log";
    std::u16string errorLog = m_SaveFolder + u"error.log";
    std::u16string deviceLog = m_SaveFolder + u"device.log";
    gx::RemoveFile(deviceLog);
    if (m_SystemConfig->IsCleanErrorLog()) {
        gx::RemoveFile(debugLog);
        gx::RemoveFile(errorLog);
    }
    // After the clean-up, so that the messages logged before it are kept.
    gx::SetLogPaths(errorLog, debugLog, deviceLog);
}

// The client size and the full-screen flag come from the graphics service, whose settings Startup
// reset just before this.
bool GxCore::CreateMainWindow() {
    GxWindowDesc desc;
    desc.title = m_WindowTitle;
    m_Services.graphics->GetWindowClientSize(desc.clientWidth, desc.clientHeight);
    desc.fullScreen = m_Services.graphics->GetScreenMode() == kScreenModeFull;
    if (!m_Services.window->CreateMainWindow(desc))
        return false;
    m_WindowCreated = true;
    return true;
}

// Later steps depend on earlier ones here. The script engine starts before user data is attached
// to it and its main worker. The user config loads before the saved screen mode is applied.
void GxCore::GameStart() {
    if (m_SystemConfig->IsSkipSlightError())
        gx::SetSkipSlightErrors(true);
    m_Services.devTools->StartDebugConsole();
    if (m_SystemConfig->IsAutoCompile())
        m_Services.devTools->CompileScripts();

    m_Services.imageSets->ClearImageSetPool();
    m_Services.graphics->CreateGlobalRenderTextures();
    m_Services.tables->LoadTables();
    m_Services.tables->BuildCgIndex();
    m_Services.fonts->CreateFonts(*m_SystemConfig);
    m_Services.script->StartScriptEngine();
    m_Services.userData->AttachScript(m_Services.script->GetScriptEngine(),
                                      m_Services.script->GetMainWorker());
    m_Services.imageSets->LoadUiImageSets();
    m_Services.imageSets->LoadEffects();
    GxUserDataService& userData = *m_Services.userData;
    userData.LoadPermanentData(m_SaveFolder + u"permanent.dat");
    userData.LoadUserConfig();
    // Stored mode 1 means full screen. If the switch fails, the stored mode is set back to 0, and
    // Shutdown later saves that value.
    if (userData.GetUserScreenMode() == 1 &&
        !m_Services.graphics->SwitchScreenMode(kScreenModeFull)) {
        userData.SetUserScreenMode(0);
    }

    BuildTaskTree();

    // The C library generator and the script's generator each get their own time-based seed.
    std::srand(RandomSeed());
    m_Services.script->SeedScriptRandom(RandomSeed());
    // The file cache is turned on only after all the start-up loads above.
    gx::SetFileCacheEnabled(true);
}

// Builds a root task with the scenario and the front end's sequences under it. An author's start
// replaces the boot screen. Otherwise SeqBoot becomes the sequence; if it is missing, the error is
// logged and no sequence change is requested.
void GxCore::BuildTaskTree() {
    // The root task is owned by the task manager from here on.
    auto* root = new GxTaskBase(m_TaskManage.get());
    // The scenario first: the front end then makes no placeholder under its name.
    m_Scenario = GxCoreScenario::Create(*this, root);
    m_TaskManage->SetSystemSequence(m_Services.frontEnd->CreateSequences(root));
    if (StartAuthorsRun())
        return;
    GxTaskBase* boot = m_TaskManage->FindTask(u"SeqBoot");
    if (!boot) {
        gx::LogError(u"遷移先のシーケンスが見つかりません(%s)\n", u"SeqBoot");
        return;
    }
    m_TaskManage->ChangeSequence(boot, 0);
}

void GxCore::MainLoop() {
    while (RunPass()) {
    }
}

// The autoplay time limit is checked before anything else in the pass. StillResting returns early
// and services only sound, with no messages and no frame. NotResting advances the virtual clock by
// one frame. Woken goes on without advancing it.
bool GxCore::RunPass() {
    CheckAutoplayTime();
    switch (RestUntilChange()) {
        case RestOutcome::NotResting:
            AdvanceVirtualClock();
            break;
        case RestOutcome::Woken:
            break;
        case RestOutcome::StillResting:
            m_Services.sound->ServiceSound();
            return !m_Quit;
    }
    // A sequence change requested during the last frame takes effect before input is pumped, so
    // the messages reach the new sequence.
    if (m_TaskManage)
        m_TaskManage->ApplySequenceChange();
    PlayScriptedInput();
    GxMessage message;
    // Pumps every queued message. A false GetMessage, meaning WM_QUIT, sets m_Quit, and the rest
    // of this pass still runs.
    while (!m_Quit && gx::PeekMessage()) {
        if (!gx::GetMessage(message)) {
            m_Quit = true;
            break;
        }
        WindowProc(message);
    }
    // Sound is serviced on pass counts 0, 4, 8 and so on. Resting passes service it on every pass
    // instead.
    if (m_PassCount % 4 == 0)
        m_Services.sound->ServiceSound();
    ++m_PassCount;
    m_Services.movies->ServiceMovies();
    // The frame runs after the messages, so scripted shots and autoplay act on what it presented.
    RunFrame();
    PlayScriptedOutput();
    TickAutoplay();
    return !m_Quit;
}

// Waits for the frame's slot, then runs as many update steps as the timer reports and draws the
// current render bank. A frame is presented even when there is no task manager.
void GxCore::RunFrame() {
    m_FrameTimer.Wait();
    UpdateWindowTitle();
    if (m_TaskManage) {
        RunUpdateSteps(m_FrameTimer.GetElapsed(), m_FrameTimer.GetSteps());
        m_TaskManage->RenderLists(m_TaskManage->GetRenderBank());
    }
    m_Services.graphics->PresentFrame();
    // Computed after presenting. The next pass's RestUntilChange reads it to decide whether to
    // rest.
    m_NextChangeDelay = ComputeNextChangeDelay();
    ++m_FramesRun;
    // The request is made when the count equals the limit exactly. With a limit of 3 it comes at
    // the end of the third frame, and the quit then arrives through WM_DESTROY in a later pass's
    // message pump.
    if (m_QuitAfterFrames > 0 && m_FramesRun == m_QuitAfterFrames)
        RequestQuit();
}

// Each step clears the bank's render lists, sweeps the tree from the root and drains the thread
// work. It then updates the current sequence before the system sequence and requests their renders
// in the same order. For example, three steps with a frame elapsed of 50 receive 50, 0 and 0. A
// pending sequence change ends the loop, so no further step runs against the old sequence.
void GxCore::RunUpdateSteps(GxS64 frameElapsed, GxS32 steps) {
    GxTaskManage& tasks = *m_TaskManage;
    const int bank = tasks.GetRenderBank();
    GxUserConfig* user = m_Services.userData->GetUserConfig();
    for (GxS32 step = 0; step < steps; ++step) {
        // A setting the player changed in the last step reaches text layout before this one.
        if (user)
            gx::ApplyUserTextSettings(*user, gx::GetTextLayoutSettings());
        tasks.ClearRenderLists(bank);
        tasks.Sweep(tasks.GetRootTask());
        if (m_ThreadManage)
            m_ThreadManage->Drain();
        // Only the first step of a frame carries the frame's time.
        GxS64 elapsed = step == 0 ? frameElapsed : 0;
        GxTaskBase* current = tasks.GetCurrentSequence();
        GxTaskBase* system = tasks.GetSystemSequence();
        if (current) {
            // The prepare pass runs on the current sequence until the task manager reports that
            // main has started.
            if (!tasks.IsMainStarted())
                tasks.PreparePass(current, step, elapsed);
            tasks.UpdatePass(current, step, elapsed);
        }
        if (system)
            tasks.UpdatePass(system, step, elapsed);
        if (current)
            tasks.RenderRequestPass(current, step, elapsed);
        if (system)
            tasks.RenderRequestPass(system, step, elapsed);
        if (tasks.IsChangePending())
            break;
    }
}

// Only in debug mode and only when windowed, each time the timer has just measured a rate. A title
// "Game" at 59.94 measured and 60 target becomes "Game FPS 59.94/60".
void GxCore::UpdateWindowTitle() {
    if (!m_SystemConfig || !m_SystemConfig->IsDebugMode())
        return;
    if (m_Services.graphics->GetScreenMode() == kScreenModeFull ||
        !m_FrameTimer.IsRateJustMeasured())
        return;
    gx::SetMainWindowTitle(gx::Format(u"%s FPS %2.2f/%d", m_WindowTitle,
                                      m_FrameTimer.GetMeasuredRate(),
                                      m_FrameTimer.GetTargetRate()));
}

// Takes the same path as a closed window: WindowProc answers WM_DESTROY with the quit message that
// ends the pump.
void GxCore::RequestQuit() {
    gx::PostMessage(WM_DESTROY);
}

void GxCore::OnDeviceFault() {
    // The device has logged the fault; the game ends in order, saving what it can.
    if (m_DeviceFault)
        return;
    // The flag stays set after the loop and is what HasDeviceFault reports.
    m_DeviceFault = true;
    RequestQuit();
}

// The screenshot is taken first, while the last presented frame is still there. Threads stop and
// the sequence ends before the user config and permanent data are saved.
void GxCore::Shutdown() {
    GxGraphicsService& graphics = *m_Services.graphics;
    if (!m_ScreenshotPath.empty())
        m_ScreenshotFailed = !graphics.SaveScreenshot(m_ScreenshotPath);
    ReleaseAutoplay();
    m_Initialized = false;
    if (m_ThreadManage)
        m_ThreadManage->StopAndDrain();
    if (m_TaskManage)
        m_TaskManage->EndSequence();
    m_Services.userData->SaveUserConfig();
    m_Services.userData->SavePermanentData(m_SaveFolder + u"permanent.dat");
    m_ThreadManage.reset();
    graphics.ClearBackBuffer(0, 1.0f, 0);
    // The scenario goes before the task manager, which owns the root task the scenario was built
    // under.
    m_Scenario.reset();
    m_TaskManage.reset();

    m_Services.fonts->ReleaseFonts();
    m_Services.script->ReleaseScriptEngine();
    m_Services.imageSets->ReleaseImageSetPool();
    graphics.ReleaseGlobalRenderTextures();
    m_Services.imageSets->ReleaseEffects();

    m_Services.userData->DestroySaveData();
    graphics.ShutdownResourceRegistries();

    m_Services.sound->ShutdownSound();
    m_Services.movies->ShutdownMovie();
    m_Services.window->ShutdownInputDevices();
    // The fault handler is removed before the device shuts down, so no fault during the release
    // calls OnDeviceFault.
    graphics.SetFatalErrorHandler(nullptr);
    m_FaultHandlerInstalled = false;
    graphics.ShutdownGraphicsDevice();
    m_SystemConfig.reset();
    if (m_WindowCreated) {
        m_Services.window->DestroyMainWindow();
        m_WindowCreated = false;
    }
    // The lock is released last, after the window is gone.
    m_InstanceLock.Release();
}

// The signed low and high words of lParam are the client x and y. For example, 0xFFFF0010 gives x
// 16 and y -1. They are mapped to the virtual screen through the current client size.
bool GxCore::MessagePoint(std::intptr_t lParam, GxVector2& point, bool& inside) const {
    int width = 0;
    int height = 0;
    m_Services.window->GetClientSize(width, height);
    auto bits = static_cast<std::uintptr_t>(lParam);
    return gx::ClientToVirtual(gx::SignedLowWord(bits), gx::SignedHighWord(bits), width, height,
                               point, &inside);
}

// The cast truncates toward zero, so 12.7 becomes 12.
void GxCore::GetCursorVirtualPosition(int& x, int& y) const {
    int clientX = 0;
    int clientY = 0;
    int width = 0;
    int height = 0;
    m_Services.window->GetCursorClientPosition(clientX, clientY);
    m_Services.window->GetClientSize(width, height);
    GxVector2 point;
    gx::ClientToVirtual(clientX, clientY, width, height, point);
    x = static_cast<int>(point.x);
    y = static_cast<int>(point.y);
}

// The user config records 1 for full screen and 0 for windowed. The stored mode and the task
// manager change only when the switch succeeded.
void GxCore::ToggleScreenMode() {
    GxGraphicsService& graphics = *m_Services.graphics;
    GxS32 mode = graphics.GetScreenMode();
    if (mode != kScreenModeFull) {
        if (graphics.SwitchScreenMode(kScreenModeFull)) {
            m_Services.userData->SetUserScreenMode(1);
            if (m_TaskManage)
                m_TaskManage->OnScreenModeChanged(0, kScreenModeFull);
        }
    } else if (graphics.SwitchScreenMode(0)) {
        m_Services.userData->SetUserScreenMode(0);
        if (m_TaskManage)
            m_TaskManage->OnScreenModeChanged(kScreenModeFull, 0);
    }
}

// Keys the task manager left unhandled. F4 toggles the screen mode. In debug mode F5, F6 and F7
// set the target rate to 60, 30 and 10.
void GxCore::OnKeyDownUnhandled(GxU32 virtualKey) {
    switch (virtualKey) {
        case VK_F4:
            ToggleScreenMode();
            break;
        case VK_F5:
        case VK_F6:
        case VK_F7:
            if (m_SystemConfig && m_SystemConfig->IsDebugMode()) {
                m_FrameTimer.SetTargetRate(virtualKey == VK_F5   ? 60
                                           : virtualKey == VK_F6 ? 30
                                                                 : 10);
            }
            break;
        default:
            break;
    }
}

// Returns 1 only for WM_SETCURSOR. WM_CLOSE turns into WM_DESTROY only when there is no task
// manager or OnClose returns 0, so a sequence can hold the window open.
std::intptr_t GxCore::WindowProc(const GxMessage& message) {
    GxTaskManage* tasks = m_TaskManage.get();
    switch (message.message) {
        case WM_DESTROY:
            gx::PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            m_Services.window->SetInputActive(message.wParam != 0);
            m_Active = message.wParam != 0;
            if (tasks)
                m_Active ? tasks->OnActivate() : tasks->OnDeactivate();
            break;
        case WM_PAINT:
            return 0;
        case WM_CLOSE:
            if (!tasks || tasks->OnClose() == 0)
                gx::PostMessage(WM_DESTROY);
            return 0;
        case WM_SETCURSOR:
            return 1;
        case WM_WINDOWPOSCHANGED:
            // The frame timer starts its measure over after the window is moved or resized.
            m_FrameTimer.Reset();
            break;
        case WM_KEYDOWN: {
            auto virtualKey = static_cast<GxU32>(message.wParam);
            if (!tasks || tasks->OnKeyDown(virtualKey, static_cast<GxU32>(message.lParam)) == 0) {
                OnKeyDownUnhandled(virtualKey);
            }
            break;
        }
        case WM_KEYUP:
            if (tasks)
                tasks->OnKeyUp(static_cast<GxU32>(message.wParam),
                               static_cast<GxU32>(message.lParam));
            break;
        case WM_SYSCOMMAND: {
            // Windows uses the low four bits of the command internally, so they are masked off
            // before comparing. Screensaver and monitor-power commands return 0 at once.
            GxU32 command = static_cast<GxU32>(message.wParam) & 0xFFF0u;
            if (command == SC_SCREENSAVE || command == SC_MONITORPOWER)
                return 0;
            break;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
            DispatchMouse(message);
            break;
        default:
            break;
    }
    return 0;
}

// Presses, including double clicks, that land outside the picture are dropped. A single press
// takes mouse capture. A release is delivered only while capture is held, and it releases it. The
// wheel is handled apart from the buttons.
void GxCore::DispatchMouse(const GxMessage& message) {
    const GxU32 id = message.message;
    const bool isDown = id == WM_LBUTTONDOWN || id == WM_RBUTTONDOWN || id == WM_MBUTTONDOWN ||
                        id == WM_LBUTTONDBLCLK || id == WM_RBUTTONDBLCLK || id == WM_MBUTTONDBLCLK;
    GxVector2 point;
    bool inside = true;
    // The wheel's lParam is not a client position, so the wheel skips MessagePoint and counts as
    // positioned.
    const bool positioned = id == WM_MOUSEWHEEL || MessagePoint(message.lParam, point, inside);
    // A press on the bars beside the picture belongs to no screen object.
    if (isDown && positioned && !inside)
        return;
    if (id == WM_LBUTTONDOWN || id == WM_RBUTTONDOWN || id == WM_MBUTTONDOWN)
        gx::SetMouseCapture(true);
    const bool isUp = id == WM_LBUTTONUP || id == WM_RBUTTONUP || id == WM_MBUTTONUP;
    // A release counts only while the window holds the capture, and ends it.
    if (isUp && !gx::HasMouseCapture())
        return;
    if (isUp)
        gx::SetMouseCapture(false);

    GxTaskManage* tasks = m_TaskManage.get();
    if (id == WM_MOUSEWHEEL) {
        int width = 0;
        int height = 0;
        m_Services.window->GetClientSize(width, height);
        if (width <= 0 || height <= 0 || !tasks)
            return;
        int x = 0;
        int y = 0;
        // The wheel is reported at the cursor's current virtual position.
        GetCursorVirtualPosition(x, y);
        point = GxVector2{static_cast<float>(x), static_cast<float>(y)};
        // The wheel's signed delta is the high word of wParam, and the key state is the low word.
        tasks->OnMouseWheel(point, gx::SignedHighWord(message.wParam), gx::LowWord(message.wParam));
        return;
    }
    // Without a client area (minimised) there is no position to report. Moves and releases
    // beside the picture arrive clamped to its edge, so drags end where they left it.
    if (!positioned || !tasks)
        return;
    const auto keys = static_cast<GxU32>(message.wParam);
    switch (id) {
        case WM_MOUSEMOVE:
            tasks->OnMouseMove(point, keys);
            break;
        case WM_LBUTTONDOWN:
            tasks->DeliverLButtonDown(point, keys, false);
            break;
        case WM_LBUTTONDBLCLK:
            tasks->DeliverLButtonDown(point, keys, true);
            break;
        case WM_LBUTTONUP:
            tasks->OnLButtonUp(point, keys);
            break;
        case WM_RBUTTONDOWN:
            tasks->DeliverRButtonDown(point, keys, false);
            break;
        case WM_RBUTTONDBLCLK:
            tasks->DeliverRButtonDown(point, keys, true);
            break;
        case WM_RBUTTONUP:
            tasks->OnRButtonUp(point, keys);
            break;
        case WM_MBUTTONDOWN:
            tasks->DeliverMButtonDown(point, keys, false);
            break;
        case WM_MBUTTONDBLCLK:
            tasks->DeliverMButtonDown(point, keys, true);
            break;
        case WM_MBUTTONUP:
            tasks->OnMButtonUp(point, keys);
            break;
        default:
            break;
    }
}

// Null until BuildTaskTree has made the scenario, and again after Shutdown resets it.
SeqAvgMain* GxCore::GetScenarioSequence() const {
    return m_Scenario ? m_Scenario->GetSequence() : nullptr;
}
