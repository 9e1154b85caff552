/*
 * Converts a GxTextLayout's float offsets into window-relative GxPlacedGlyph lists, one for the
 * ruby readings and one for the shown characters. Each position is offset from the layout's text
 * region and clamped to GxS32 with SaturatingAdd.
 */
#include "ui/gx_text_layout_place.h"

#include "graphics/gx_code_point.h"
#include "ui/gx_ui_markup.h"

namespace {

std::int64_t ToPixels(GxF32 value) {
    // The cast truncates toward zero, so 3.7 gives 3 and -3.7 gives -3.
    return static_cast<std::int64_t>(value);  // positions are kept within ±2^31
}

}  // namespace

std::vector<GxPlacedGlyph> gx::PlaceRubyGlyphs(const GxTextLayout& layout) {
    std::vector<GxPlacedGlyph> placed;
    const GxS32 size = layout.GetRubyFontSize();
    const GxS32 width = layout.GetTextRegionWidth();
    for (const GxRubyRecord& ruby : layout.GetRubies()) {
        // The reading starts half the width difference right of its base: a base of width 48 and a
        // reading of width 24 start 12 past the ruby's x offset.
        GxS32 a = gx::SaturatingAdd((ruby.m_RubyUnderCharWidth - ruby.m_RubyCharWidth) / 2,
                                    ToPixels(ruby.m_OffsetPos.x));
        GxS32 y = gx::SaturatingAdd(0, ToPixels(ruby.m_OffsetPos.y));
        const auto wrap = [&] {
            // Once a plus one ruby font size reaches the region width, the reading restarts at the
            // left edge, one total text height further down.
            if (static_cast<std::int64_t>(a) + size >= width) {
                a = 0;
                y = gx::SaturatingAdd(y, layout.GetTextTotalHeight());
            }
        };
        wrap();
        gx::ForEachCodePoint(ruby.m_Text, [&](char32_t code) {
            placed.push_back(
                {code,
                 gx::SaturatingAdd(layout.GetTextRegionLeft(), static_cast<std::int64_t>(a) + size),
                 gx::SaturatingAdd(layout.GetTextRegionTop(), y)});
            // Each reading character advances by half the ruby font size per width-class unit.
            a = gx::SaturatingAdd(a, layout.GetWidthClass(code) * size / 2);
            wrap();
        });
    }
    return placed;
}

std::vector<GxPlacedGlyph> gx::PlaceTextGlyphs(const GxTextLayout& layout) {
    std::vector<GxPlacedGlyph> placed;
    placed.reserve(layout.GetShownChars().size());
    // Base characters sit below the ruby margin, so their y offsets are measured from the region
    // top plus that margin.
    const std::int64_t top =
        static_cast<std::int64_t>(layout.GetTextRegionTop()) + layout.GetRubyMarginHeight();
    for (const GxShownChar& shown : layout.GetShownChars()) {
        placed.push_back(
            {shown.m_Char,
             gx::SaturatingAdd(layout.GetTextRegionLeft(), ToPixels(shown.m_OffsetPos.x)),
             gx::SaturatingAdd(0, top + ToPixels(shown.m_OffsetPos.y)), shown.m_Icon});
    }
    return placed;
}
