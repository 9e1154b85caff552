/*
 * Copies text-layout values into GxTextLayoutSettings from two sources. The game configuration
 * supplies font sizes, line-break sets, ruby and line-break marks, and message-window and system
 * colours. The player's configuration supplies wait times and the read-text options.
 */
#include "core/gx_text_settings.h"

#include "core/gx_system_config.h"
#include "save/gx_user_config.h"
#include "ui/gx_text_layout_settings.h"

void gx::ApplySystemTextSettings(const GxSystemConfig& config, GxTextLayoutSettings& layout) {
    // The layout's font index is passed straight to GetFontSize, which returns 0 past the
    // configuration's own count, so any extra fonts in the layout get size 0.
    for (int i = 0; i < GxTextLayoutSettings::kFontCount; ++i)
        layout.fontSizes[static_cast<size_t>(i)] = config.GetFontSize(i);
    layout.noLineStartChars = config.GetNoLineStartChars();
    layout.noLineEndChars = config.GetNoLineEndChars();
    layout.rubyOpenMark = config.GetRubyOpenMark();
    layout.rubyCloseMark = config.GetRubyCloseMark();
    layout.rubySeparatorMark = config.GetRubySeparatorMark();
    layout.lineBreakMark = config.GetLineBreakMark();
    layout.meswinTextColor0 = config.GetMeswinTextColor0();
    layout.meswinTextColor1 = config.GetMeswinTextColor1();
    layout.meswinShadowColor = config.GetMeswinShadowColor();
    layout.meswinEdgeColor = config.GetMeswinEdgeColor();
    layout.meswinLetterMarginWidth = config.GetMeswinLetterMarginWidth();
    layout.meswinBuiltinFontName = config.GetMeswinTextBuiltinFontName();
    layout.systemTextColor0 = config.GetSystemTextColor0();
    layout.systemShadowColor = config.GetSystemShadowColor();
    layout.systemEdgeColor = config.GetSystemEdgeColor();
}

bool gx::ApplyUserTextSettings(const GxUserConfig& user, GxTextLayoutSettings& layout) {
    // The comparison is made before assigning, so the result says whether any of the four values
    // differs from the last call. A caller can then react only to a real change, even though it
    // calls every step.
    const bool changed = layout.textWaitTime != user.m_TextWaitTime ||
                         layout.textLongWaitTime != user.m_TextLongWaitTime ||
                         layout.fastShowReadedText != user.m_FastShowReadedText ||
                         layout.changeColorReadedText != user.m_ChangeColorReadedText;
    layout.textWaitTime = user.m_TextWaitTime;
    layout.textLongWaitTime = user.m_TextLongWaitTime;
    layout.fastShowReadedText = user.m_FastShowReadedText;
    layout.changeColorReadedText = user.m_ChangeColorReadedText;
    return changed;
}
