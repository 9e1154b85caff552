/*
 * Function-local statics give one shared fonts object and one shared layout settings object, each
 * built on first use.
 */
#include "ui/gx_text_layout_settings.h"

#include "ui/gx_text_layout_fonts.h"

GxTextFonts& gx::GetTextFonts() {
    static GxTextFonts fonts;
    return fonts;
}

GxTextLayoutSettings& gx::GetTextLayoutSettings() {
    static GxTextLayoutSettings settings;
    return settings;
}
