#pragma once

#include <functional>

#include "base/gx_types.h"

class GxGDIFontMap;

// The system fonts the widgets draw text with, by font index (0..5). The game start installs
// the configured ones; without them text is measured with the default sizes and not drawn.
struct GxUIFontSource {
    std::function<GxGDIFontMap*(int index)> fontMap;
    std::function<GxS32(int index)> fontSize;
    GxU32 edgeColor = 0xFF000000u;  // the system edge colour
    GxU32 textColor = 0xFFFFFFFFu;  // the system text colour
    char16_t lineBreakMark = u'|';
};

namespace gx {
void SetUIFontSource(GxUIFontSource source);
GxGDIFontMap* GetUIFontMap(int index);
// The configured size of font `index`; the defaults 11, 15, 23, 24, 22, 38 without a source.
GxS32 GetUIFontSize(int index);
GxU32 GetUISystemEdgeColor();
GxU32 GetUISystemTextColor();
char16_t GetUILineBreakMark();
// Width class of a character: 1 for half-width characters, 2 for full-width ones.
int CharacterWidthClass(char16_t c);
}  // namespace gx
