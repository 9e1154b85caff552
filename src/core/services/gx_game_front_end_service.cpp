/*
 * Builds the front-end sequences after wiring the process-wide hooks that widgets and the front
 * end read. These hooks are a cursor source, UI fonts, the image-set folder, a front-end host with
 * settings and callbacks, and a system host for the sequences. All of them depend on the core, so
 * CreateSequences wires them only when a core exists; otherwise it builds the sequences with an
 * empty host. The destructor resets the hooks whose lambdas hold the core or its configuration.
 */
#include "core/services/gx_game_front_end_service.h"

#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "core/services/gx_atlas_font_service.h"
#include "file/gx_file.h"
#include "frontend/gx_front_end_host.h"
#include "frontend/gx_front_end_sequences.h"
#include "platform/gx_window.h"
#include "platform/gx_window_messages.h"
#include "script/gx_rill.h"
#include "sound/gx_sound_manager.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_ui_fonts.h"
#include "ui/gx_ui_pictures.h"

namespace {

// The widgets' view of the core: the cursor, the fonts and the UI image-set folder.
void ConnectWidgets(GxCore& core) {
    // The lambda captures the core by reference, so the core must outlive this hook; the
    // destructor clears it. Integer virtual coordinates become floats.
    gx::SetWidgetCursorSource([&core] {
        int x = 0;
        int y = 0;
        core.GetCursorVirtualPosition(x, y);
        return GxVector2{static_cast<float>(x), static_cast<float>(y)};
    });
    const GxSystemConfig* config = core.GetSystemConfig();
    // Without a configuration the cursor stays connected, but the fonts and the image-set folder
    // are left as they were.
    if (!config)
        return;
    gx::SetUIImageSetFolder(config->GetFolder(FOLDER_UIGIS));
    GxUIFontSource fonts;
    // The map is looked up on every call, so maps the font service creates later are found; before
    // that the call yields null.
    fonts.fontMap = [](int index) { return gx::GetSystemFontMap(index); };
    // This holds the configuration pointer, so that object has to stay alive while the font source
    // is installed.
    fonts.fontSize = [config](int index) { return config->GetFontSize(index); };
    fonts.edgeColor = config->GetSystemEdgeColor();
    fonts.textColor = config->GetSystemTextColor0();
    fonts.lineBreakMark = config->GetLineBreakMark();
    gx::SetUIFontSource(std::move(fonts));
}

GxFrontEndSettings MakeFrontEndSettings(GxCore& core) {
    GxFrontEndSettings settings;
    // The save folder is set even without a configuration; every other field keeps its default.
    settings.saveFolder = core.GetSaveFolder();
    const GxSystemConfig* config = core.GetSystemConfig();
    if (!config)
        return settings;
    settings.uiPictureFolder = config->GetFolder(FOLDER_CG_UI);
    settings.uiImageSetFolder = config->GetFolder(FOLDER_UIGIS);
    settings.musicFolder = config->GetFolder(FOLDER_BGMS);
    settings.movieFolder = config->GetFolder(FOLDER_MOVIES);
    settings.openingMovie = config->GetOpeningMovieName();
    settings.titleMusic = config->GetBgmName(BGM_TITLE);
    // The loop value is stored as signed in the configuration and converted here.
    settings.titleMusicLoop = static_cast<GxU32>(config->GetBgmLoop(BGM_TITLE));
    settings.extraLabel = config->GetExtraLabelName();
    settings.quickSaveName = config->GetQuickSaveFileName();
    settings.systemShadowColor = config->GetSystemShadowColor();
    settings.backlogStep = config->GetBacklogStep();
    for (int i = 0; i < GxFrontEndSettings::kSystemSoundCount; ++i)
        settings.systemSounds[static_cast<size_t>(i)] = config->GetSystemSound(i);
    return settings;
}

// The front end's view of the core. The user configuration, game state and permanent data are
// attached by the user-data service once it holds live objects.
void ConnectFrontEnd(GxCore& core) {
    // A function-local static, so the address stored in the host stays valid across every connect.
    static GxManagerFrontEndSound sound;
    // Starts from the current host, so fields that other services attach survive; only the fields
    // assigned below are replaced.
    GxFrontEndHost host = std::move(gx::GetFrontEndHost());
    host.settings = MakeFrontEndSettings(core);
    host.sound = &sound;
    host.isCtrlHeld = [] { return gx::IsVirtualKeyDown(VK_CONTROL); };
    // Any nonzero result from FileExists counts as present here, whereas the developer-settings
    // check needs exactly 1.
    host.fileExists = [](const std::u16string& path) { return gx::FileExists(path) != 0; };
    host.resetFrameTimer = [&core] { core.GetFrameTimer().Reset(); };
    gx::SetFrontEndHost(std::move(host));
}

bool IsVoicePlaying() {
    // Streams 8 through 11 are polled, and any one of them playing counts as voice playing.
    for (GxU32 channel = 8; channel < 12; ++channel) {
        if (gx::IsStreamPlaying(channel))
            return true;
    }
    return false;
}

GxSystemHost MakeHost(GxCore& core) {
    GxSystemHost host;
    host.saveFolder = core.GetSaveFolder();
    host.isDebugMode = [&core] {
        // The configuration is checked on every call, so one loaded after this host was built is
        // still seen.
        return core.GetSystemConfig() && core.GetSystemConfig()->IsDebugMode();
    };
    host.playSystemSound = [](GxS32 sound) { gx::PlaySystemSound(sound); };
    host.isVoicePlaying = IsVoicePlaying;
    host.applySoundVolumes = [](GxS32 ratio, bool voice) { gx::ApplyUserVolumes(ratio, voice); };
    host.dumpEngine = [&core](std::u16string& out) {
        // Dumps nothing when the script service has no engine.
        if (GxRillEx* engine = core.GetServices().script->GetScriptEngine())
            engine->Dump(out, 0);
    };
    return host;
}

}  // namespace

// Resets the three hooks whose lambdas capture the core or its configuration, so none of them is
// left holding a stale reference.
GxGameFrontEndService::~GxGameFrontEndService() {
    gx::SetWidgetCursorSource(nullptr);
    gx::SetUIFontSource(GxUIFontSource{});
    gx::SetFrontEndHost(GxFrontEndHost{});
}

GxSeqBase* GxGameFrontEndService::CreateSequences(GxTaskBase* root) {
    GxCore* core = gx::GetCore();
    if (!core)
        return gx::CreateFrontEndSequences(root, GxSystemHost{});
    // Widgets and the front-end host are wired before the sequences are created, so they are
    // already in place when the sequences are built.
    ConnectWidgets(*core);
    ConnectFrontEnd(*core);
    return gx::CreateFrontEndSequences(root, MakeHost(*core));
}
