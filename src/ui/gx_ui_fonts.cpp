/*
 * Keeps the single installed font source in a file-level variable; each getter reads it and falls
 * back to a null map or a default size when the callback is empty.
 */
#include "ui/gx_ui_fonts.h"

namespace {
GxUIFontSource g_Source;
constexpr GxS32 kDefaultSizes[6] = {11, 15, 23, 24, 22, 38};
}  // namespace

namespace gx {

void SetUIFontSource(GxUIFontSource source) {
    g_Source = std::move(source);
}

GxGDIFontMap* GetUIFontMap(int index) {
    return g_Source.fontMap ? g_Source.fontMap(index) : nullptr;
}

GxS32 GetUIFontSize(int index) {
    if (g_Source.fontSize)
        return g_Source.fontSize(index);
    // Without a source, an index outside 0..5 gets the size of index 1, which is 15.
    return index >= 0 && index < 6 ? kDefaultSizes[index] : kDefaultSizes[1];
}

GxU32 GetUISystemEdgeColor() {
    return g_Source.edgeColor;
}

GxU32 GetUISystemTextColor() {
    return g_Source.textColor;
}

char16_t GetUILineBreakMark() {
    return g_Source.lineBreakMark;
}

int CharacterWidthClass(char16_t c) {
    // Half-width means Latin-1 and below, or the halfwidth katakana forms U+FF61 to U+FF9F.
    const bool halfWidth = c < 0x0100 || (c >= 0xFF61 && c <= 0xFF9F);
    return halfWidth ? 1 : 2;
}

}  // namespace gx
