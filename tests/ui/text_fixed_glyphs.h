#pragma once

#include "ui/gx_text_layout_glyphs.h"

namespace gxtest {

// Width classes that do not depend on the installed fonts: ASCII and the
// half-width katakana are half-width, everything else full-width.
class FixedGlyphMetrics : public GxGlyphMetrics {
public:
    int GetWidthClass(char32_t code) const override {
        return code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F) ? 1 : 2;
    }
};

}  // namespace gxtest
