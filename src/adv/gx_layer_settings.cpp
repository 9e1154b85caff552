/*
 * Keeps the error picture path and the label font as process-wide settings for the code that shows
 * a missing picture.
 */
#include "adv/gx_layer_settings.h"

#include "graphics/gx_draw.h"

namespace {
// A function-local static, so the default path exists before its first use.
GxString& ErrorPicture() {
    static GxString path = u"cg/error.png";
    return path;
}
GxLayerLabelFont* g_LabelFont = nullptr;
}  // namespace

void GxFontMapLabelFont::DrawLabel(std::u16string_view text, float x, float y) {
    if (m_FontMap)
        gx::DrawFontMapText(m_FontMap, text, x, y, 1, 1, 0xFFFFFFFFu, 0, 2);
}

void gx::SetLayerErrorPicture(const GxString& path) {
    ErrorPicture() = path;
}
const GxString& gx::GetLayerErrorPicture() {
    return ErrorPicture();
}
void gx::SetLayerLabelFont(GxLayerLabelFont* font) {
    g_LabelFont = font;
}
GxLayerLabelFont* gx::GetLayerLabelFont() {
    return g_LabelFont;
}
