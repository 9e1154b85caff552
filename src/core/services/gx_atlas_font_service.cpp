/*
 * Keeps six font maps in a function-local static array that outlives any service object.
 * CreateFonts fills the array from the configured sizes, ReleaseFonts and the destructor empty it,
 * and GetSystemFontMap reads it by index.
 */
#include "core/services/gx_atlas_font_service.h"

#include <array>
#include <memory>

#include "core/gx_system_config.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_graphics.h"

namespace {

// Process-wide, as the screens that draw with them look them up by index.
std::array<std::unique_ptr<GxGDIFontMap>, 6>& SystemFontMaps() {
    static std::array<std::unique_ptr<GxGDIFontMap>, 6> maps;
    return maps;
}

}  // namespace

GxGDIFontMap* gx::GetSystemFontMap(int index) {
    if (index < 0 || index >= static_cast<int>(SystemFontMaps().size()))
        return nullptr;
    return SystemFontMaps()[static_cast<size_t>(index)].get();
}

GxAtlasFontService::~GxAtlasFontService() {
    ReleaseFonts();
}

void GxAtlasFontService::CreateFonts(const GxSystemConfig& config) {
    ReleaseFonts();
    // Because the maps were released first, a call without an initialized device leaves every
    // entry null, so GetSystemFontMap returns null.
    if (!GxGraphics::IsInitialized())
        return;
    for (size_t i = 0; i < SystemFontMaps().size(); ++i) {
        auto map = std::make_unique<GxGDIFontMap>();
        // Slot i gets the configured size with index i, from 0 to 5.
        map->Setup(config.GetFontSize(static_cast<int>(i)));
        SystemFontMaps()[i] = std::move(map);
    }
}

void GxAtlasFontService::ReleaseFonts() {
    for (auto& map : SystemFontMaps())
        map.reset();
}
