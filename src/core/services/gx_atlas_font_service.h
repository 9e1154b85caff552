#pragma once

#include "core/services/gx_font_service.h"

class GxGDIFontMap;

// The six glyph atlases of the system fonts, made on the graphics device.
class GxAtlasFontService final : public GxFontService {
public:
    ~GxAtlasFontService() override;

    void CreateFonts(const GxSystemConfig& config) override;
    void ReleaseFonts() override;
};

namespace gx {
// The glyph atlas of configured font size `index` (0 to 5); null before start-up made it.
GxGDIFontMap* GetSystemFontMap(int index);
}  // namespace gx
