#pragma once

#include <string_view>

#include "base/gx_string.h"

class GxGDIFontMap;

// Draws the name of a missing picture over the error picture.
class GxLayerLabelFont {
public:
    virtual ~GxLayerLabelFont() = default;
    virtual void DrawLabel(std::u16string_view text, float x, float y) = 0;
};

// The label font over a glyph atlas (the engine's built-in system font).
class GxFontMapLabelFont : public GxLayerLabelFont {
public:
    explicit GxFontMapLabelFont(GxGDIFontMap* fontMap) : m_FontMap(fontMap) {}
    void DrawLabel(std::u16string_view text, float x, float y) override;

private:
    GxGDIFontMap* m_FontMap;  // not owned
};

namespace gx {
// The picture shown for a missing one (the system configuration's FILE_CG_ERROR);
// "cg/error.png" until set.
void SetLayerErrorPicture(const GxString& path);
const GxString& GetLayerErrorPicture();
// Not owned; null draws no label.
void SetLayerLabelFont(GxLayerLabelFont* font);
GxLayerLabelFont* GetLayerLabelFont();
}  // namespace gx
