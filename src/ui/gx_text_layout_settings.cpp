#include "ui/gx_text_layout_settings.h"

GxTextLayoutSettings& gx::GetTextLayoutSettings() {
    static GxTextLayoutSettings settings;
    return settings;
}
