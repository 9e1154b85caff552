#pragma once

#include <array>
#include <string>

#include "base/gx_types.h"

// What text layout takes from the game's configuration and from the player's
// settings. The defaults are the engine's built-in ones; the application fills
// the shared instance at start-up and whenever the player changes a setting.
struct GxTextLayoutSettings {
    static constexpr int kFontCount = 6;

    std::array<GxS32, kFontCount> fontSizes{11, 15, 23, 24, 22, 38};
    // A line must not begin with these characters, nor end with the second set.
    std::u16string noLineStartChars =
        u"!),.:;?]}°’”‰′″℃、。々〉》」』】〕゛゜ゝゞ・ヽヾ！），．：；？］｝｡｣､･ﾞﾟ";
    std::u16string noLineEndChars = u"‘“〈《「『【〔（［｛｢";
    char16_t rubyOpenMark = u'\u226A';
    char16_t rubyCloseMark = u'\u226B';
    char16_t rubySeparatorMark = u'\uFF0F';
    char16_t lineBreakMark = u'|';

    GxU32 meswinTextColor0 = 0xFFFFFFFF;
    GxU32 meswinTextColor1 = 0xFFAAEEFF;
    GxU32 meswinShadowColor = 0x80000000;
    GxU32 meswinEdgeColor = 0x80000000;  // 0: no edge
    GxS32 meswinLetterMarginWidth = 4;
    std::u16string meswinBuiltinFontName;  // empty: the glyph atlases
    GxU32 systemTextColor0 = 0xFFFFFFFF;
    GxU32 systemShadowColor = 0x80000000;
    GxU32 systemEdgeColor = 0x80000000;

    // The player's settings.
    GxS32 textWaitTime = 60;       // ms per shown character
    GxS32 textLongWaitTime = 480;  // ms of a wait mark without a number
    bool fastShowReadedText = true;
    bool changeColorReadedText = true;

    // Pixel size of font index 0..5; the size of index 0 for an index outside.
    GxS32 GetFontSize(int index) const {
        return IsValidFontIndex(index) ? fontSizes[static_cast<size_t>(index)] : fontSizes[0];
    }
    static bool IsValidFontIndex(int index) { return index >= 0 && index < kFontCount; }
};

namespace gx {
// The settings the engine's widgets lay text out with.
GxTextLayoutSettings& GetTextLayoutSettings();
}  // namespace gx
