#include "core/services/gx_game_front_end_service.h"

#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "core/services/gx_atlas_font_service.h"
#include "frontend/gx_front_end_sequences.h"
#include "script/gx_rill.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_ui_fonts.h"
#include "ui/gx_ui_pictures.h"

namespace {

// The widgets' view of the core: the cursor, the fonts and the UI image-set folder.
void ConnectWidgets(GxCore& core) {
    gx::SetWidgetCursorSource([&core] {
        int x = 0;
        int y = 0;
        core.GetCursorVirtualPosition(x, y);
        return GxVector2{static_cast<float>(x), static_cast<float>(y)};
    });
    const GxSystemConfig* config = core.GetSystemConfig();
    if (!config)
        return;
    gx::SetUIImageSetFolder(config->GetFolder(FOLDER_UIGIS));
    GxUIFontSource fonts;
    fonts.fontMap = [](int index) { return gx::GetSystemFontMap(index); };
    fonts.fontSize = [config](int index) { return config->GetFontSize(index); };
    fonts.edgeColor = config->GetSystemEdgeColor();
    fonts.lineBreakMark = config->GetLineBreakMark();
    gx::SetUIFontSource(std::move(fonts));
}

GxSystemHost MakeHost(GxCore& core) {
    GxSystemHost host;
    host.saveFolder = core.GetSaveFolder();
    host.isDebugMode = [&core] {
        return core.GetSystemConfig() && core.GetSystemConfig()->IsDebugMode();
    };
    host.dumpEngine = [&core](std::u16string& out) {
        if (GxRillEx* engine = core.GetServices().script->GetScriptEngine())
            engine->Dump(out, 0);
    };
    return host;
}

}  // namespace

GxGameFrontEndService::~GxGameFrontEndService() {
    gx::SetWidgetCursorSource(nullptr);
    gx::SetUIFontSource(GxUIFontSource{});
}

GxSeqBase* GxGameFrontEndService::CreateSequences(GxTaskBase* root) {
    GxCore* core = gx::GetCore();
    if (!core)
        return gx::CreateFrontEndSequences(root, GxSystemHost{});
    ConnectWidgets(*core);
    return gx::CreateFrontEndSequences(root, MakeHost(*core));
}
