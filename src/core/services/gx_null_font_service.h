/*
 * A font service that creates and releases nothing and ignores the system configuration.
 */
#pragma once

#include "core/services/gx_font_service.h"

class GxNullFontService final : public GxFontService {
public:
    void CreateFonts(const GxSystemConfig&) override {}
    void ReleaseFonts() override {}
};
