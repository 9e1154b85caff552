#pragma once

// Where layout learns how wide a character is. The engine asks the font
// renderer; tests give a fixed table so positions do not depend on installed fonts.
class GxGlyphMetrics {
public:
    virtual ~GxGlyphMetrics() = default;
    // 1 for a half-width character, 2 for a full-width one.
    virtual int GetWidthClass(char32_t code) const = 0;
};

namespace gx {
// The font renderer's width classes.
const GxGlyphMetrics& GetFontGlyphMetrics();
}  // namespace gx
