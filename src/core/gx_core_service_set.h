#pragma once

#include <memory>

#include "core/services/gx_dev_tools_service.h"
#include "core/services/gx_font_service.h"
#include "core/services/gx_front_end_service.h"
#include "core/services/gx_graphics_service.h"
#include "core/services/gx_image_set_service.h"
#include "core/services/gx_movie_service.h"
#include "core/services/gx_script_service.h"
#include "core/services/gx_sound_service.h"
#include "core/services/gx_table_service.h"
#include "core/services/gx_user_data_service.h"
#include "core/services/gx_window_input_service.h"

// The subsystems of other libraries that the core drives at start-up, every frame
// and at shutdown, one service each. A caller builds the set with one of the
// factories below and may replace any member before handing it to the core.
struct GxCoreServiceSet {
    std::unique_ptr<GxWindowInputService> window;
    std::unique_ptr<GxGraphicsService> graphics;
    std::unique_ptr<GxFontService> fonts;
    std::unique_ptr<GxSoundService> sound;
    std::unique_ptr<GxMovieService> movies;
    std::unique_ptr<GxTableService> tables;
    std::unique_ptr<GxScriptService> script;
    std::unique_ptr<GxUserDataService> userData;
    std::unique_ptr<GxDevToolsService> devTools;
    std::unique_ptr<GxImageSetService> imageSets;
    std::unique_ptr<GxFrontEndService> frontEnd;

    // Gives every empty member its null service.
    void FillEmptyWithNull();
    bool IsComplete() const;
};

namespace gx {

// What a game runs with: the window, the graphics device, fonts, sound, tables,
// scripts, the script compiler, the placeholder screens and the image-set pool. Movies and
// saves are null until their libraries exist.
GxCoreServiceSet MakeProductionServices();
// Every service does nothing: no window, no device, no sound, no sequences.
GxCoreServiceSet MakeNullServices();

}  // namespace gx
