/*
 * Builds the service set for a normal run by giving each slot its concrete implementation. The
 * slots left unset are then passed to FillEmptyWithNull.
 */
#include "core/gx_core_service_set.h"
#include "core/services/gx_atlas_font_service.h"
#include "core/services/gx_compiler_dev_tools_service.h"
#include "core/services/gx_database_table_service.h"
#include "core/services/gx_device_graphics_service.h"
#include "core/services/gx_game_front_end_service.h"
#include "core/services/gx_mixer_sound_service.h"
#include "core/services/gx_platform_window_input_service.h"
#include "core/services/gx_pool_image_set_service.h"
#include "core/services/gx_rill_script_service.h"

namespace gx {

GxCoreServiceSet MakeProductionServices() {
    GxCoreServiceSet services;
    services.window = std::make_unique<GxPlatformWindowInputService>();
    services.graphics = std::make_unique<GxDeviceGraphicsService>();
    services.fonts = std::make_unique<GxAtlasFontService>();
    services.sound = std::make_unique<GxMixerSoundService>();
    services.tables = std::make_unique<GxDatabaseTableService>();
    services.script = std::make_unique<GxRillScriptService>();
    services.devTools = std::make_unique<GxCompilerDevToolsService>();
    services.frontEnd = std::make_unique<GxGameFrontEndService>();
    services.imageSets = std::make_unique<GxPoolImageSetService>();
    // Movies and saves have no library yet.
    services.FillEmptyWithNull();
    return services;
}

}  // namespace gx
