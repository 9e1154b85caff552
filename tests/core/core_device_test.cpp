/*
 * Tests GxCore on the real platform window and graphics device, and the gx::RunEntry program entry
 * driven by recording services. The fixture sets up the platform and a game folder for each test,
 * and its teardown resets the log paths, the slight-error flag and the message queue, since these
 * are global and would carry over into the next test. The device tests check that a driver error
 * on present turns into an orderly quit and that shutdown reports device resources still alive.
 * The entry tests check the exit code, the single stderr line and the recorded service calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/gx_log.h"
#include "core/gx_core.h"
#include "core/gx_entry.h"
#include "core/services/gx_device_graphics_service.h"
#include "core/services/gx_placeholder_front_end_service.h"
#include "core/services/gx_platform_window_input_service.h"
#include "game_folder.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "platform/gx_platform.h"
#include "platform/gx_window.h"
#include "recording_services.h"
#include "support/log_capture.h"

namespace {

// The core on the real window and graphics device, every other service null.
class CoreDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // XDG_RUNTIME_DIR is set to a temporary folder before the platform starts, so the window
        // system reads its runtime path from there.
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        ASSERT_TRUE(gx::InitPlatform(true));
        m_Game.Write("system/sysconf.ini",
                     "APP_TITLE=Device\nAPP_SAVEDIR=SAVE\n"
                     "SAVE_TO_MYDOCUMENTS=0\n");
    }
    void TearDown() override {
        // Shutdown is only called on a core that finished starting up; a failed Startup leaves
        // nothing to shut down.
        if (m_Core && m_Core->IsInitialized())
            m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        gx::SetLogPaths(u"", u"", u"");
        gx::SetSkipSlightErrors(false);
        gx::ShutdownPlatform();
    }
    void Start() {
        GxCoreServiceSet services = gx::MakeNullServices();
        services.window = std::make_unique<GxPlatformWindowInputService>();
        services.graphics = std::make_unique<GxDeviceGraphicsService>();
        services.frontEnd = std::make_unique<GxPlaceholderFrontEndService>();
        m_Core = std::make_unique<GxCore>(std::move(services));
        // The placeholder screens rest; these tests count on a presented frame every pass.
        m_Core->SetRedrawOnChange(false);
        ASSERT_TRUE(m_Core->Startup());
        ASSERT_TRUE(GxGraphics::IsInitialized());
        gx::ClearMessageQueue();
    }

    gxtest::TempDir m_Runtime;
    gxtest::GameFolder m_Game;
    std::unique_ptr<GxCore> m_Core;
};

TEST_F(CoreDeviceTest, ADriverErrorOnPresentBecomesAnOrderlyQuit) {
    Start();
    EXPECT_TRUE(m_Core->RunPass());
    GxGraphics::SimulateDriverErrorOnNextPresent();
    // The pass in which the present fails still returns true; the quit shows up on the next pass.
    EXPECT_TRUE(m_Core->RunPass());  // the faulty present ends this pass's frame
    EXPECT_FALSE(m_Core->RunPass());
    EXPECT_TRUE(m_Core->IsQuit());
    EXPECT_TRUE(m_Core->HasDeviceFault());
    m_Core->Shutdown();
    // Shutting down after the fault still releases the graphics device.
    EXPECT_FALSE(GxGraphics::IsInitialized());
}

TEST_F(CoreDeviceTest, ShutdownReportsDeviceResourcesStillAlive) {
    m_Game.Write("setting.ini", "SkipSlightError=0\n");
    gxtest::LogCapture log;
    Start();
    // Deliberately never released nor deleted: what the report is for. Held in a static so
    // that the leak checker sees it as kept rather than lost.
    static GxTexture* const forgotten = new GxTexture();
    ASSERT_TRUE(forgotten->CreateRenderTarget(u"Forgotten", 64, 64));
    m_Core->RunPass();
    m_Core->Shutdown();
    const auto reports = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.find(u"Warning/未解放のまま終了したリソースがあります") == 0;
    });
    // Exactly one warning heading is expected, however many resources are listed under it.
    EXPECT_EQ(reports, 1);
    const auto named = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        // The texture created as Forgotten appears in the report in lower case, tagged with its
        // object type.
        return line.find(u"[OBJTYPE_RENDERTARGET:forgotten]\n") != std::u16string::npos;
    });
    EXPECT_NE(named, log.lines.end());
}

// The entry reports a screenshot that could not be written and exits non-zero.
TEST(CoreEntryTest, ScreenshotFailuresExitNonZeroWithOneLine) {
    gxtest::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    gxtest::GameFolder game;
    game.Write("system/sysconf.ini", "SAVE_TO_MYDOCUMENTS=0\n");
    game.Write("Quenwood_SAVE/keep", "");  // no creation message
    struct {
        std::string screenshot;
        bool writes;
        int exitCode;
        const char* message;  // the one line on stderr; null: none
        // runs tells whether any service call was recorded. A screenshot path in a missing folder
        // is refused before the core runs at all.
        bool runs;
    } const cases[] = {
        {"shot.png", true, 0, nullptr, true},
        {"shot.png", false, 1, "gxadv: the last frame could not be written to ", true},
        {"no-such-folder/shot.png", true, 1, "gxadv: cannot write the screenshot ", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        gxtest::RecordingServices recording(&calls);
        recording.screenshotSucceeds = c.writes;
        GxEntryOptions options;
        options.headless = true;
        options.frames = 2;
        options.screenshot = gx::Utf8ToUtf16(c.screenshot);
        testing::internal::CaptureStderr();
        const int exitCode = gx::RunEntry(options, recording.MakeSet());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, c.exitCode) << c.screenshot << ": " << err;
        if (c.message) {
            EXPECT_EQ(err.find(c.message), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "");
        }
        EXPECT_EQ(!calls.empty(), c.runs) << c.screenshot;
        if (c.runs) {
            EXPECT_EQ(
                recording.screenshots,
                std::vector<std::u16string>{game.U16() + u"/" + gx::Utf8ToUtf16(c.screenshot)});
        }
        // The log paths are global and are reset after every case so the next entry run starts
        // clean.
        gx::SetLogPaths(u"", u"", u"");
    }
}

TEST(CoreEntryTest, ADeviceFaultEndsTheRunEarlyWithANonZeroExit) {
    gxtest::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    gxtest::GameFolder game;
    game.Write("system/sysconf.ini", "SAVE_TO_MYDOCUMENTS=0\n");
    game.Write("Quenwood_SAVE/keep", "");
    std::vector<std::string> calls;
    gxtest::RecordingServices recording(&calls);
    recording.faultOnPresent = true;
    GxEntryOptions options;
    options.headless = true;
    options.frames = 1000;
    // Although 1000 frames are asked for, the fault ends the run after two presents and shuts the
    // graphics device down last.
    EXPECT_EQ(gx::RunEntry(options, recording.MakeSet()), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PresentFrame"), 2);
    EXPECT_EQ(calls.back(), "ShutdownGraphicsDevice");
    gx::SetLogPaths(u"", u"", u"");
}

}  // namespace
