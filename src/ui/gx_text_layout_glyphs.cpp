/*
 * Supplies the engine's width classes through one function-local static adapter that forwards each
 * query to gx::GetCharWidthClass.
 */
#include "ui/gx_text_layout_glyphs.h"

#include "graphics/gx_font_renderer.h"

namespace {

class GxFontRendererMetrics : public GxGlyphMetrics {
public:
    int GetWidthClass(char32_t code) const override { return gx::GetCharWidthClass(code); }
};

}  // namespace

const GxGlyphMetrics& gx::GetFontGlyphMetrics() {
    static const GxFontRendererMetrics metrics;
    return metrics;
}
