/*
 * Checks GxCore's life cycle against recording services that append the name of each service call
 * to m_Calls. The tests cover the order of start-up and shutdown steps, where the save folder and
 * logs go, the single-instance lock, device faults, screenshots, the install-path limit, how the
 * loop ends and the engine's own keys. The fixture points HOME and XDG_RUNTIME_DIR at temporary
 * folders and installs a manual clock, and MakeCore builds a fresh core over fresh services each
 * time. Tests call Startup, drive the core with RunPass, RunFrame, MainLoop or WindowProc, then
 * call Shutdown or leave the core for TearDown to destroy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/gx_log.h"
#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "game_folder.h"
#include "graphics/gx_graphics.h"
#include "platform/gx_clock.h"
#include "platform/gx_platform.h"
#include "platform/gx_window.h"
#include "recording_services.h"
#include "task/gx_task_manage.h"

namespace {

using Calls = std::vector<std::string>;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        // With HOME set and XDG_CONFIG_HOME unset, the documents folder resolves to
        // HOME/Documents. MissingSaveFolderIsCreatedOnceAndNamedByItsSetting expects DOC_SAVE
        // there.
        setenv("HOME", m_Home.Str().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(gx::InitPlatform(true));
        gx::SetClock(&m_Clock);
        // GetErrorCount then counts only the errors this test logs.
        gx::ResetErrorCount();
    }
    void TearDown() override {
        m_Core.reset();
        gx::ClearMessageQueue();
        gx::SetClock(nullptr);
        gx::SetLogPaths(u"", u"", u"");
        // Start-up can leave slight-error skipping on, as
        // SaveFolderUnderTheGameFolderCarriesTheLogs shows, so it is turned off for the next test.
        gx::SetSkipSlightErrors(false);
        gx::ShutdownPlatform();
    }
    void WriteConfig(const std::string& sysconf) { m_Game.Write("system/sysconf.ini", sysconf); }
    // Destroys any earlier core before replacing the services it was built from. The new services
    // record into m_Calls, which keeps its contents across cores until a test clears it.
    GxCore& MakeCore() {
        m_Core.reset();
        m_Recording = std::make_unique<gxtest::RecordingServices>(&m_Calls);
        m_Services = m_Recording.get();
        m_Core = std::make_unique<GxCore>(m_Recording->MakeSet());
        return *m_Core;
    }
    // Runs `passes` main-loop passes or until the quit; the number run.
    int Run(int passes) {
        int run = 0;
        while (run < passes) {
            ++run;
            // The pass that returns false is still counted, so a quit in the first pass gives 1.
            if (!m_Core->RunPass())
                break;
        }
        return run;
    }
    // Returns calls.size() when the name is absent, so comparing the result with size() tells
    // whether a call happened at all.
    static size_t IndexOf(const Calls& calls, const std::string& name) {
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == name)
                return i;
        }
        return calls.size();
    }

    gxtest::TempDir m_Runtime;
    gxtest::TempDir m_Home;
    gxtest::GameFolder m_Game;
    GxManualClock m_Clock;
    Calls m_Calls;
    std::unique_ptr<gxtest::RecordingServices> m_Recording;
    gxtest::RecordingServices* m_Services = nullptr;
    std::unique_ptr<GxCore> m_Core;
};

TEST_F(CoreTest, StartupRunsEverySubsystemStepInOrderAndShutdownReversesIt) {
    WriteConfig("APP_TITLE=Order\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    GxCore& core = MakeCore();
    ASSERT_TRUE(core.Startup());
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_TRUE(gx::HasMainWindow());
    // The recorded names must match this list exactly, in count and order, with the graphics
    // device made before input, sound and movie, and CreateSequences near the end.
    const Calls startup = {"CreateUserConfig",
                           "ResetGraphicsSettings",
                           "CreateGameData",
                           "CreateGraphicsDevice",
                           "ClearBackBuffer(red)",
                           "StartInputDevices",
                           "StartSound",
                           "StartMovie",
                           "StartDebugConsole",
                           "ClearImageSetPool",
                           "CreateGlobalRenderTextures",
                           "LoadTables",
                           "BuildCgIndex",
                           "CreateFonts",
                           "StartScriptEngine",
                           "LoadUiImageSets",
                           "LoadEffects",
                           "LoadPermanentData",
                           "LoadUserConfig",
                           "CreateSequences",
                           "SeedScriptRandom"};
    EXPECT_EQ(m_Calls, startup);

    // Cleared so that only shutdown's calls are compared.
    m_Calls.clear();
    core.Shutdown();
    // The user config and permanent data are saved before anything is released, and the graphics
    // device is shut down last.
    const Calls shutdown = {"SaveUserConfig",
                            "SavePermanentData",
                            "ClearBackBuffer(black)",
                            "ReleaseFonts",
                            "ReleaseScriptEngine",
                            "ReleaseImageSetPool",
                            "ReleaseGlobalRenderTextures",
                            "ReleaseEffects",
                            "DestroySaveData",
                            "ShutdownResourceRegistries",
                            "ShutdownSound",
                            "ShutdownMovie",
                            "ShutdownInputDevices",
                            "ShutdownGraphicsDevice"};
    EXPECT_EQ(m_Calls, shutdown);
    EXPECT_FALSE(gx::HasMainWindow());
    EXPECT_FALSE(core.IsInitialized());
}

TEST_F(CoreTest, NullServicesRunTheLoopWithoutAWindowOrADevice) {
    WriteConfig("APP_TITLE=Nothing\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    // Null services create neither a window nor a device, and they have no script engine or system
    // sequence, yet the loop still runs.
    m_Core = std::make_unique<GxCore>(gx::MakeNullServices());
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_FALSE(gx::HasMainWindow());
    EXPECT_FALSE(GxGraphics::IsInitialized());
    EXPECT_EQ(m_Core->GetServices().script->GetScriptEngine(), nullptr);
    EXPECT_EQ(m_Core->GetTaskManage()->GetSystemSequence(), nullptr);
    gx::ClearMessageQueue();
    m_Core->SetQuitAfterFrames(3);
    m_Core->MainLoop();
    // Three frames asked for gives four run, just as five gives six with recording services.
    EXPECT_EQ(m_Core->GetFramesRun(), 4);
    m_Core->SetScreenshotPath(m_Game.U16() + u"/shot.png");
    m_Core->Shutdown();
    // With no device there is no frame to save, so the screenshot is marked failed and no file
    // appears.
    EXPECT_TRUE(m_Core->HasScreenshotFailed());  // no device, no frame to save
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path() / "shot.png"));
}

TEST_F(CoreTest, SaveFolderUnderTheGameFolderCarriesTheLogs) {
    WriteConfig("APP_TITLE=Logs\nAPP_SAVEDIR=MY_SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    // CleanErrorLog=1 empties the error and device logs at start-up.
    m_Game.Write("setting.ini", "CleanErrorLog=1\n");
    m_Game.Write("MY_SAVE/error.log", "old");
    m_Game.Write("MY_SAVE/device.log", "old");
    m_Game.Write("MY_SAVE/gamedata001.gd", "whole");
    m_Game.Write("MY_SAVE/gamedata001.gd.gxtmp", "half");  // left by a writer killed mid-write
    testing::internal::CaptureStderr();
    ASSERT_TRUE(MakeCore().Startup());
    std::string err = testing::internal::GetCapturedStderr();
    std::u16string folder = m_Game.U16() + u"/MY_SAVE/";
    EXPECT_EQ(m_Core->GetSaveFolder(), folder);
    EXPECT_EQ(err.find("MY_SAVE"), std::string::npos);  // the folder existed: no creation message
    EXPECT_EQ(gx::GetErrorLogPath(), folder + u"error.log");
    EXPECT_EQ(gx::GetDebugLogPath(), folder + u"debug.log");
    EXPECT_EQ(gx::GetDeviceLogPath(), folder + u"device.log");
    EXPECT_EQ(m_Game.Read("MY_SAVE/error.log"), "");  // cleaned at start-up
    EXPECT_EQ(m_Game.Read("MY_SAVE/device.log"), "");
    // A finished save file is kept, while the leftover .gxtmp from an interrupted write is
    // removed.
    EXPECT_EQ(m_Game.Read("MY_SAVE/gamedata001.gd"), "whole");
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path() / "MY_SAVE/gamedata001.gd.gxtmp"));
    EXPECT_TRUE(gx::GetSkipSlightErrors());
}

TEST_F(CoreTest, MissingSaveFolderIsCreatedOnceAndNamedByItsSetting) {
    struct {
        const char* sysconf;
        const char* home;  // where the folder is expected, relative to HOME; null: the game folder
        const char* message;
    } const cases[] = {
        {"APP_SAVEDIR=GAME_SAVE\nSAVE_TO_MYDOCUMENTS=0\n", nullptr,
         "インストールフォルダにセーブフォルダ[GAME_SAVE]を作成しました。"},
        {"APP_SAVEDIR=DOC_SAVE\n", "/Documents/DOC_SAVE/",
         "マイドキュメントにセーブフォルダ[DOC_SAVE]を作成しました。"},
    };
    // Creates HOME/Documents first, so the parent of the documents save folder exists.
    m_Home.Write("Documents/keep", "");
    for (const auto& c : cases) {
        // The second case leaves out SAVE_TO_MYDOCUMENTS and lands in the documents folder.
        WriteConfig(c.sysconf);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(MakeCore().Startup());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Both expected paths end with '/'. The game-folder case is the only one without a home
        // path, and it names GAME_SAVE.
        std::u16string expected =
            c.home ? m_Home.U16() + std::u16string(c.home, c.home + std::strlen(c.home))
                   : m_Game.U16() + u"/GAME_SAVE/";
        EXPECT_EQ(m_Core->GetSaveFolder(), expected);
        m_Core->Shutdown();
        m_Core.reset();

        // A second start finds the folder in place and prints no creation message.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(MakeCore().Startup());
        EXPECT_EQ(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        m_Core->Shutdown();
        m_Core.reset();
    }
}

TEST_F(CoreTest, SaveFolderThatCannotBeMadeLeavesAnEmptyFolder) {
    // The save folder's parents do not exist and are not created, so making the folder fails.
    WriteConfig("APP_SAVEDIR=missing/parent/SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(MakeCore().Startup());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("セーブフォルダの作成に失敗しました。"),
              std::string::npos);
    // The save folder stays empty, and the error log falls back to a bare file name.
    EXPECT_EQ(m_Core->GetSaveFolder(), u"");
    EXPECT_EQ(gx::GetErrorLogPath(), u"error.log");
}

TEST_F(CoreTest, SecondInstanceIsRefusedBeforeAnythingIsMade) {
    WriteConfig("APP_TITLE=Only Once\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    // The lock is keyed by APP_TITLE; holding it under the same title makes the core's own attempt
    // fail.
    GxSingleInstanceLock first;
    ASSERT_EQ(first.Acquire(u"Only Once"), GxLockOutcome::Acquired);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MakeCore().Startup());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("既に起動中です"), std::string::npos);
    EXPECT_FALSE(gx::HasMainWindow());
    // The refusal comes before any service call, window or save folder.
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(gx::GetErrorCount(), 0);  // shown, never logged
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path() / "SAVE"));
}

TEST_F(CoreTest, ALockThatCannotBeMadeIsLoggedAndTheGameStarts) {
    WriteConfig("APP_TITLE=Lockless\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
    // The lock's runtime folder does not exist, so no lock can be made; this is logged as a
    // warning, and start-up carries on.
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    testing::internal::CaptureStderr();
    const bool started = MakeCore().Startup();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << err;
    EXPECT_EQ(err.find("既に起動中です"), std::string::npos) << err;
    EXPECT_EQ(gx::GetErrorCount(), 1);
    // error.log is UTF-16LE; its ASCII letters are every other byte.
    std::string log = m_Game.Read("SAVE/error.log");
    std::string ascii;
    // Keeps the low byte of each two-byte unit whose high byte is zero and writes '?' for any
    // other unit; the bound i + 1 < size skips a trailing odd byte.
    for (size_t i = 0; i + 1 < log.size(); i += 2)
        ascii.push_back(log[i + 1] == 0 ? log[i] : '?');
    EXPECT_NE(ascii.find("Warning/GxCore/SingleInstance: the runtime folder /nonexistent does "
                         "not exist"),
              std::string::npos)
        << ascii;
    // Exactly one line was logged, which matches the error count of 1.
    EXPECT_EQ(std::count(ascii.begin(), ascii.end(), '\n'), 1) << ascii;
    m_Core->Shutdown();
}

TEST_F(CoreTest, ADeviceFaultOnPresentEndsTheLoopInOrder) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    ASSERT_TRUE(MakeCore().Startup());
    gx::ClearMessageQueue();
    ASSERT_TRUE(m_Services->fatalErrorHandler) << "start-up installs the device's fault handler";
    EXPECT_TRUE(m_Core->RunPass());
    // Reports a fault the way the device would.
    m_Services->fatalErrorHandler();
    m_Services->fatalErrorHandler();  // a second report changes nothing
    // The pass after a fault ends the loop.
    EXPECT_FALSE(m_Core->RunPass());
    EXPECT_TRUE(m_Core->HasDeviceFault());
    // Cleared so that front() is the first shutdown call.
    m_Calls.clear();
    m_Core->Shutdown();
    EXPECT_EQ(m_Calls.front(), "SaveUserConfig");  // the player's data is still saved
    EXPECT_FALSE(m_Services->fatalErrorHandler) << "shutdown removes the handler";
}

TEST_F(CoreTest, ScreenshotIsTakenFirstAtShutdownAndItsFailureKept) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    for (bool succeeds : {true, false}) {
        GxCore& core = MakeCore();
        // Each round has a fresh core and services, so the screenshot list holds only this round's
        // path.
        m_Services->screenshotSucceeds = succeeds;
        // The path is set before Startup and used only at Shutdown.
        core.SetScreenshotPath(u"/somewhere/shot.png");
        ASSERT_TRUE(core.Startup());
        m_Calls.clear();
        core.Shutdown();
        EXPECT_EQ(m_Calls.front(), "SaveScreenshot");
        EXPECT_EQ(m_Services->screenshots, std::vector<std::u16string>{u"/somewhere/shot.png"});
        EXPECT_EQ(core.HasScreenshotFailed(), !succeeds);
    }
}

TEST_F(CoreTest, InstallPathOf244CharactersIsAcceptedAnd245Refused) {
    WriteConfig("APP_TITLE=Deep\nSAVE_TO_MYDOCUMENTS=0\n");
    // 244 characters, including the trailing '/', must be accepted and one more refused.
    for (size_t length : {GxCore::kMaxInstallPathLength, GxCore::kMaxInstallPathLength + 1}) {
        // A folder whose path with the trailing '/' has exactly `length` characters.
        std::filesystem::path deep = m_Game.Path();
        // The +1 counts the trailing '/' that the install path carries.
        size_t current = deep.string().size() + 1;
        while (current < length) {
            // Each /= adds a separator and part characters, so part = remaining − 1 lands exactly
            // on length. For example, at current 200 and length 244, part = 43, and 200 + 1 + 43 =
            // 244. Parts are capped at 60 characters per folder name.
            size_t part = std::min<size_t>(length - current - 1, 60);
            if (part == 0)
                part = 1;
            deep /= std::string(part, 'd');
            current = deep.string().size() + 1;
        }
        ASSERT_EQ(current, length);
        // The deep folder gets its own copy of sysconf.ini, so start-up there reads the same
        // config.
        std::filesystem::create_directories(deep / "system");
        std::filesystem::copy_file(m_Game.Path() / "system/sysconf.ini",
                                   deep / "system/sysconf.ini");
        // Start-up takes the install path from the working directory.
        ASSERT_EQ(chdir(deep.c_str()), 0);
        testing::internal::CaptureStderr();
        bool started = MakeCore().Startup();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(started, length == GxCore::kMaxInstallPathLength) << length;
        // The length message appears exactly when start-up is refused.
        EXPECT_EQ(err.find("(インストール可能なパス最大長は245文字です)") != std::string::npos,
                  !started);
        m_Core.reset();
        // Restores the game folder as the working directory for the next length and for later
        // tests.
        ASSERT_EQ(chdir(m_Game.Str().c_str()), 0);
    }
}

TEST_F(CoreTest, GraphicsDeviceFailureFailsStartup) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    GxCore& core = MakeCore();
    // Makes the device refuse to be created.
    m_Services->deviceCreates = false;
    EXPECT_FALSE(core.Startup());
    EXPECT_EQ(IndexOf(m_Calls, "StartSound"), m_Calls.size());  // nothing after the device
    m_Core.reset();
    // Destroying the core after a failed start-up also removes the window it made.
    EXPECT_FALSE(gx::HasMainWindow());
}

TEST_F(CoreTest, CloseRequestEndsTheLoopInTheSamePass) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    ASSERT_TRUE(MakeCore().Startup());
    gx::ClearMessageQueue();
    gx::PostMessage(WM_CLOSE);
    EXPECT_EQ(Run(10),
              1);  // WM_CLOSE posts WM_DESTROY, which posts WM_QUIT; one pump takes all three
    EXPECT_TRUE(m_Core->IsQuit());
    m_Core->Shutdown();
}

TEST_F(CoreTest, QuitAfterFramesRunsExactlyThatManyFrames) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    ASSERT_TRUE(MakeCore().Startup());
    gx::ClearMessageQueue();
    // Asks for five frames; the loop ends when it sees WM_QUIT.
    m_Core->SetQuitAfterFrames(5);
    // Read before the loop, so the difference below is the time the loop let pass on the manual
    // clock.
    GxU64 start = m_Clock.NowMicroseconds();
    m_Calls.clear();
    m_Core->MainLoop();
    EXPECT_EQ(m_Core->GetFramesRun(), 6);  // the pass that sees WM_QUIT still runs its frame
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "PresentFrame"), 6);
    EXPECT_EQ(std::count(m_Calls.begin(), m_Calls.end(), "ServiceSound"), 2);  // passes 0 and 4
    EXPECT_EQ(m_Clock.NowMicroseconds() - start, 5u * 16666u);                 // paced at 60
    m_Core->Shutdown();
}

TEST_F(CoreTest, RateKeysNeedDebugModeAndF4TogglesTheScreenMode) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    ASSERT_TRUE(MakeCore().Startup());
    GxCore& core = *m_Core;
    // Without DebugModeFlag, F7 is ignored and the rate stays 60.
    core.WindowProc(GxMessage{WM_KEYDOWN, VK_F7, 0});
    EXPECT_EQ(core.GetFrameTimer().GetTargetRate(), 60);
    // F4 switches to mode 2 and stores 1 as the user's screen-mode setting; the next F4 switches
    // back to 0 and stores 0.
    core.WindowProc(GxMessage{WM_KEYDOWN, VK_F4, 0});
    EXPECT_EQ(m_Services->screenMode, 2);
    EXPECT_EQ(m_Services->userScreenMode, 1);
    core.WindowProc(GxMessage{WM_KEYDOWN, VK_F4, 0});
    EXPECT_EQ(m_Services->screenMode, 0);
    EXPECT_EQ(m_Services->userScreenMode, 0);
    // With the switch set to fail, the next F4 only attempts mode 2.
    m_Services->switchSucceeds = false;
    m_Calls.clear();
    core.WindowProc(GxMessage{WM_KEYDOWN, VK_F4, 0});
    EXPECT_EQ(m_Calls, Calls{"SwitchScreenMode(2)"});  // a failed switch changes no setting
    core.Shutdown();
    m_Core.reset();

    // With debug mode on, F7, F6 and F5 set the target rate to 10, 30 and 60.
    m_Game.Write("setting.ini", "DebugModeFlag=1\n");
    ASSERT_TRUE(MakeCore().Startup());
    const std::pair<GxU32, GxS32> keys[] = {{VK_F7, 10}, {VK_F6, 30}, {VK_F5, 60}};
    for (auto [key, rate] : keys) {
        m_Core->WindowProc(GxMessage{WM_KEYDOWN, key, 0});
        EXPECT_EQ(m_Core->GetFrameTimer().GetTargetRate(), rate);
    }
    m_Core->Shutdown();
}

TEST_F(CoreTest, WindowMoveResetsTheFrameTimerAndActivationReachesInput) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    ASSERT_TRUE(MakeCore().Startup());
    gx::ClearMessageQueue();
    m_Core->RunFrame();
    // 100000 µs spans several 16666 µs steps, so the next frame runs more than one.
    m_Clock.Advance(100000);
    m_Core->RunFrame();
    ASSERT_GT(m_Core->GetFrameTimer().GetSteps(), 1);
    // Moving the window resets the frame timer, so the 300000 µs gap that follows runs as one step
    // with no lag carried over.
    m_Core->WindowProc(GxMessage{WM_WINDOWPOSCHANGED, 0, 0});
    m_Clock.Advance(300000);
    m_Core->RunFrame();
    EXPECT_EQ(m_Core->GetFrameTimer().GetSteps(), 1);
    EXPECT_EQ(m_Core->GetFrameTimer().GetLag(), 0);

    m_Calls.clear();
    // Each activation change reaches input as SetInputActive(1) or SetInputActive(0), in the order
    // received.
    m_Core->WindowProc(GxMessage{WM_ACTIVATE, WA_ACTIVE, 0});
    EXPECT_TRUE(m_Core->IsActive());
    m_Core->WindowProc(GxMessage{WM_ACTIVATE, WA_INACTIVE, 0});
    EXPECT_FALSE(m_Core->IsActive());
    EXPECT_EQ(m_Calls, (Calls{"SetInputActive(1)", "SetInputActive(0)"}));
    m_Core->Shutdown();
}

TEST_F(CoreTest, UserFullScreenSettingSwitchesAtGameStartOrFallsBack) {
    WriteConfig("SAVE_TO_MYDOCUMENTS=0\n");
    GxCore& core = MakeCore();
    // The saved setting asks for mode 1 at start-up, while switching is set to fail.
    m_Services->userScreenMode = 1;
    m_Services->switchSucceeds = false;
    ASSERT_TRUE(core.Startup());
    // The switch to mode 2 was attempted, and its failure reset the stored setting to 0.
    EXPECT_NE(IndexOf(m_Calls, "SwitchScreenMode(2)"), m_Calls.size());
    EXPECT_EQ(m_Services->userScreenMode, 0);
    core.Shutdown();
}

}  // namespace

TEST(CoreWindowFailureTest, WindowThatCannotBeCreatedFailsStartup) {
    gxtest::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    gxtest::GameFolder game;
    game.Write("system/sysconf.ini", "SAVE_TO_MYDOCUMENTS=0\n");
    // The previous driver setting is saved so it can be put back, since this test has no fixture
    // TearDown.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    std::string saved = previous ? previous : "";
    // An unknown SDL video driver makes window creation fail.
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    Calls calls;
    {
        gxtest::RecordingServices recording(&calls);
        GxCore core(recording.MakeSet());
        EXPECT_FALSE(core.Startup());
        EXPECT_FALSE(core.IsWindowCreated());
    }
    // The window comes before the graphics device, so no device creation was attempted.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "CreateGraphicsDevice"), calls.end());
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    // No TearDown runs here, so the log paths are cleared by hand for later tests.
    gx::SetLogPaths(u"", u"", u"");
}
