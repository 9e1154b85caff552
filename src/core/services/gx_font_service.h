#pragma once

class GxSystemConfig;

// The glyph atlases of the six configured font sizes (the bitmap fonts come with
// the screens that draw with them).
class GxFontService {
public:
    virtual ~GxFontService() = default;

    // Releases and recreates the atlases at the configuration's font sizes.
    virtual void CreateFonts(const GxSystemConfig& config) = 0;
    virtual void ReleaseFonts() = 0;
};
