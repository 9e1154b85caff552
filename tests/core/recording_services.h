/*
 * Test double for the core's subsystem interfaces: RecordingServices holds a shared call log and a
 * few settable answers, and MakeSet builds a GxCoreServiceSet whose members are the recording
 * classes below, each keeping a reference back to it. Most methods only append their own name,
 * some with an argument, to the one log, so a test can check the order of calls across all
 * services. The window wraps the platform's real window service, so creation, the native handle
 * and the cursor are real while input-device calls are only logged. Graphics answers from the
 * fields here and calls the stored fatal-error handler on a faulty present; the front end returns
 * either the placeholder sequences or a bare sequence.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/gx_core_service_set.h"
#include "core/services/gx_placeholder_front_end_service.h"
#include "core/services/gx_platform_window_input_service.h"
#include "task/gx_seq_base.h"

namespace gxtest {

// Records every subsystem call of the core by name, in one list across all services; a
// few answers can be set. The window is real (the platform's), so messages and the
// window's title behave as in the game; its client size can be overridden.
class RecordingServices {
public:
    // Not owned; when null, Note records nothing and the answers below still apply.
    std::vector<std::string>* calls;
    // What CreateGraphicsDevice returns.
    bool deviceCreates = true;
    // Read by GetScreenMode; SwitchScreenMode changes it only when switchSucceeds is true.
    GxS32 screenMode = 0;
    // Read and written through the user-data service without a log entry on read.
    GxS32 userScreenMode = 0;
    bool switchSucceeds = true;
    // Returned by SaveScreenshot; the path is recorded either way.
    bool screenshotSucceeds = true;
    // What Graphics::GetWindowClientSize answers; the window's own GetClientSize uses the reported
    // size instead.
    int clientWidth = 1024;  // the window to create
    int clientHeight = 768;
    // When not 0, the client area reports this size (a full-screen display, say).
    int reportedClientWidth = 0;
    // Only the width is tested against 0, so a set width brings this height with it even when it
    // is 0.
    int reportedClientHeight = 0;
    // When true, CreateSequences hands back a bare sequence named SeqSystem instead of the
    // placeholder ones.
    bool withoutBoot = false;
    bool faultOnPresent = false;  // every present reports a device fault
    // Stored by SetFatalErrorHandler and called from PresentFrame when faultOnPresent is set; an
    // empty function is never called.
    std::function<void()> fatalErrorHandler;
    // Every path given to SaveScreenshot, in call order, including ones whose save was made to
    // fail.
    std::vector<std::u16string> screenshots;

    explicit RecordingServices(std::vector<std::string>* log) : calls(log) {}

    // A set whose every member records here; this object must outlive the core.
    GxCoreServiceSet MakeSet();

    // Every recording class reports through here, so all services share one ordered log.
    void Note(const std::string& name) {
        if (calls)
            calls->push_back(name);
    }
};

namespace recording {

class Window final : public GxWindowInputService {
public:
    explicit Window(RecordingServices& r) : m_R(r) {}
    // Creation and destruction go to the real window and are not logged.
    bool CreateMainWindow(const GxWindowDesc& desc) override {
        return m_Real.CreateMainWindow(desc);
    }
    void DestroyMainWindow() override { m_Real.DestroyMainWindow(); }
    void* GetNativeWindow() override { return m_Real.GetNativeWindow(); }
    void GetClientSize(int& width, int& height) override {
        // The real size is read first and then replaced as a whole when a reported width is set.
        m_Real.GetClientSize(width, height);
        if (m_R.reportedClientWidth != 0) {
            width = m_R.reportedClientWidth;
            height = m_R.reportedClientHeight;
        }
    }
    void GetCursorClientPosition(int& x, int& y) override { m_Real.GetCursorClientPosition(x, y); }
    // Input devices are only logged; the real service's input calls are never made.
    void StartInputDevices() override { m_R.Note("StartInputDevices"); }
    void SetInputActive(bool active) override {
        m_R.Note(active ? "SetInputActive(1)" : "SetInputActive(0)");
    }
    void ShutdownInputDevices() override { m_R.Note("ShutdownInputDevices"); }

private:
    RecordingServices& m_R;
    GxPlatformWindowInputService m_Real;
};

class Graphics final : public GxGraphicsService {
public:
    explicit Graphics(RecordingServices& r) : m_R(r) {}
    void ResetGraphicsSettings() override { m_R.Note("ResetGraphicsSettings"); }
    void GetWindowClientSize(int& width, int& height) override {
        width = m_R.clientWidth;
        height = m_R.clientHeight;
    }
    bool CreateGraphicsDevice(void* window) override {
        // A null window gets its own entry, so a test can see the device was asked for without
        // one.
        m_R.Note(window ? "CreateGraphicsDevice" : "CreateGraphicsDevice(no window)");
        return m_R.deviceCreates;
    }
    void SetFatalErrorHandler(std::function<void()> handler) override {
        m_R.fatalErrorHandler = std::move(handler);
    }
    void ClearBackBuffer(GxU32 color, float, GxU32) override {
        // Only the colour is looked at: 0 is logged as black and any other value as red; the other
        // two arguments are ignored.
        m_R.Note(color ? "ClearBackBuffer(red)" : "ClearBackBuffer(black)");
    }
    GxS32 GetScreenMode() override { return m_R.screenMode; }
    bool SwitchScreenMode(GxS32 mode) override {
        // The attempt is logged with its mode whether or not it succeeds.
        m_R.Note("SwitchScreenMode(" + std::to_string(mode) + ")");
        if (m_R.switchSucceeds)
            m_R.screenMode = mode;
        return m_R.switchSucceeds;
    }
    void CreateGlobalRenderTextures() override { m_R.Note("CreateGlobalRenderTextures"); }
    void ReleaseGlobalRenderTextures() override { m_R.Note("ReleaseGlobalRenderTextures"); }
    void PresentFrame() override {
        m_R.Note("PresentFrame");
        // The fault is raised from inside the present, so the core sees it at the same point a
        // real device would report it.
        if (m_R.faultOnPresent && m_R.fatalErrorHandler)
            m_R.fatalErrorHandler();
    }
    // No renderer exists in this double, so callers get null.
    GxSceneRenderer* GetSceneRenderer() override { return nullptr; }
    bool SaveScreenshot(const std::u16string& path) override {
        m_R.Note("SaveScreenshot");
        m_R.screenshots.push_back(path);
        return m_R.screenshotSucceeds;
    }
    void ShutdownResourceRegistries() override { m_R.Note("ShutdownResourceRegistries"); }
    void ShutdownGraphicsDevice() override { m_R.Note("ShutdownGraphicsDevice"); }

private:
    RecordingServices& m_R;
};

class Fonts final : public GxFontService {
public:
    explicit Fonts(RecordingServices& r) : m_R(r) {}
    void CreateFonts(const GxSystemConfig&) override { m_R.Note("CreateFonts"); }
    void ReleaseFonts() override { m_R.Note("ReleaseFonts"); }

private:
    RecordingServices& m_R;
};

class Sound final : public GxSoundService {
public:
    explicit Sound(RecordingServices& r) : m_R(r) {}
    void StartSound() override { m_R.Note("StartSound"); }
    void ServiceSound() override { m_R.Note("ServiceSound"); }
    void ShutdownSound() override { m_R.Note("ShutdownSound"); }

private:
    RecordingServices& m_R;
};

class Movies final : public GxMovieService {
public:
    explicit Movies(RecordingServices& r) : m_R(r) {}
    void StartMovie() override { m_R.Note("StartMovie"); }
    void ServiceMovies() override { m_R.Note("ServiceMovies"); }
    void ShutdownMovie() override { m_R.Note("ShutdownMovie"); }

private:
    RecordingServices& m_R;
};

class Tables final : public GxTableService {
public:
    explicit Tables(RecordingServices& r) : m_R(r) {}
    void LoadTables() override { m_R.Note("LoadTables"); }
    void BuildCgIndex() override { m_R.Note("BuildCgIndex"); }

private:
    RecordingServices& m_R;
};

class Script final : public GxScriptService {
public:
    explicit Script(RecordingServices& r) : m_R(r) {}
    void StartScriptEngine() override { m_R.Note("StartScriptEngine"); }
    void ReleaseScriptEngine() override { m_R.Note("ReleaseScriptEngine"); }
    // No script engine exists in this double, so callers get null.
    GxRillEx* GetScriptEngine() override { return nullptr; }
    void SeedScriptRandom(GxU32) override { m_R.Note("SeedScriptRandom"); }

private:
    RecordingServices& m_R;
};

class UserData final : public GxUserDataService {
public:
    explicit UserData(RecordingServices& r) : m_R(r) {}
    void CreateUserConfig() override { m_R.Note("CreateUserConfig"); }
    void CreateGameData() override { m_R.Note("CreateGameData"); }
    // The folder argument is ignored; only the call is logged.
    void LoadPermanentData(std::u16string_view) override { m_R.Note("LoadPermanentData"); }
    void LoadUserConfig() override { m_R.Note("LoadUserConfig"); }
    GxS32 GetUserScreenMode() override { return m_R.userScreenMode; }
    void SetUserScreenMode(GxS32 mode) override {
        // Logged with the mode and stored, so GetUserScreenMode answers it afterwards.
        m_R.Note("SetUserScreenMode(" + std::to_string(mode) + ")");
        m_R.userScreenMode = mode;
    }
    void SaveUserConfig() override { m_R.Note("SaveUserConfig"); }
    void SavePermanentData(std::u16string_view) override { m_R.Note("SavePermanentData"); }
    void DestroySaveData() override { m_R.Note("DestroySaveData"); }

private:
    RecordingServices& m_R;
};

class DevTools final : public GxDevToolsService {
public:
    explicit DevTools(RecordingServices& r) : m_R(r) {}
    void StartDebugConsole() override { m_R.Note("StartDebugConsole"); }
    void CompileScripts() override { m_R.Note("CompileScripts"); }

private:
    RecordingServices& m_R;
};

class ImageSets final : public GxImageSetService {
public:
    explicit ImageSets(RecordingServices& r) : m_R(r) {}
    void ClearImageSetPool() override { m_R.Note("ClearImageSetPool"); }
    void LoadUiImageSets() override { m_R.Note("LoadUiImageSets"); }
    void ReleaseImageSetPool() override { m_R.Note("ReleaseImageSetPool"); }
    void LoadEffects() override { m_R.Note("LoadEffects"); }
    void ReleaseEffects() override { m_R.Note("ReleaseEffects"); }

private:
    RecordingServices& m_R;
};

class FrontEnd final : public GxFrontEndService {
public:
    explicit FrontEnd(RecordingServices& r) : m_R(r) {}
    // The sequence is made with new and returned as a raw pointer; this class keeps no hold on it.
    GxSeqBase* CreateSequences(GxTaskBase* root) override {
        m_R.Note("CreateSequences");
        return m_R.withoutBoot ? new GxSeqBase(root, u"SeqSystem")
                               : m_Placeholders.CreateSequences(root);
    }

private:
    RecordingServices& m_R;
    // Used only when withoutBoot is false.
    GxPlaceholderFrontEndService m_Placeholders;
};

}  // namespace recording

// Each call makes a new set of objects, including a new real window service, all logging into this
// one recorder.
inline GxCoreServiceSet RecordingServices::MakeSet() {
    GxCoreServiceSet set;
    set.window = std::make_unique<recording::Window>(*this);
    set.graphics = std::make_unique<recording::Graphics>(*this);
    set.fonts = std::make_unique<recording::Fonts>(*this);
    set.sound = std::make_unique<recording::Sound>(*this);
    set.movies = std::make_unique<recording::Movies>(*this);
    set.tables = std::make_unique<recording::Tables>(*this);
    set.script = std::make_unique<recording::Script>(*this);
    set.userData = std::make_unique<recording::UserData>(*this);
    set.devTools = std::make_unique<recording::DevTools>(*this);
    set.imageSets = std::make_unique<recording::ImageSets>(*this);
    set.frontEnd = std::make_unique<recording::FrontEnd>(*this);
    return set;
}

}  // namespace gxtest
