// The widget class of each UI type. The text family adds its cases here.
#include "ui/gx_ui_factory.h"

#include "base/gx_log.h"
#include "ui/gx_task_ui_bar_is.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_list_box.h"
#include "ui/gx_task_ui_menu_is.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_null.h"
#include "ui/gx_task_ui_panel_is.h"
#include "ui/gx_task_ui_slider_is.h"
#include "ui/gx_task_ui_text_log.h"
#include "ui/gx_task_ui_text_panel.h"
#include "ui/gx_ui_tip_help.h"

namespace {

// Local index -1 means `name` is the global task name: (p, "Title", -1) becomes Widget(p, "Title",
// "", 0). Any other index makes it a local name: (p, "Title", 3) becomes Widget(p, "", "Title",
// 3).
template <class Widget>
GxTaskUIBase* Make(GxTaskBase* parent, const GxString& name, GxS32 localIndex) {
    if (localIndex == -1)
        return new Widget(parent, name, GxString(), 0);
    return new Widget(parent, GxString(), name, localIndex);
}

}  // namespace

// Each UI type constant maps to one widget class, allocated with new through Make, so every type
// follows the same naming rule.
GxTaskUIBase* gx::CreateWidgetOfType(GxS32 uiType, GxTaskBase* parent, const GxString& name,
                                     GxS32 localIndex) {
    switch (uiType) {
        case GX_UI_NULL:
            return Make<GxTaskUINull>(parent, name, localIndex);
        case GX_UI_PANEL_IS:
            return Make<GxTaskUIPanelIs>(parent, name, localIndex);
        case GX_UI_ANIME_PANEL_IS:
            return Make<GxTaskUIAnimePanelIs>(parent, name, localIndex);
        case GX_UI_BUTTON_IS:
            return Make<GxTaskUIButtonIs>(parent, name, localIndex);
        case GX_UI_TOGGLE_BUTTON_IS:
            return Make<GxTaskUIToggleButtonIs>(parent, name, localIndex);
        case GX_UI_RADIO_BUTTON_IS:
            return Make<GxTaskUIRadioButtonIs>(parent, name, localIndex);
        case GX_UI_HSLIDER_IS:
            return Make<GxTaskUIHSliderIs>(parent, name, localIndex);
        case GX_UI_VSLIDER_IS:
            return Make<GxTaskUIVSliderIs>(parent, name, localIndex);
        case GX_UI_MENU_IS:
            return Make<GxTaskUIMenuIs>(parent, name, localIndex);
        case GX_UI_HBAR_IS:
            return Make<GxTaskUIHBarIs>(parent, name, localIndex);
        case GX_UI_TIP_HELP_IS:
            return Make<GxTaskUITipHelpIs>(parent, name, localIndex);
        case GX_UI_PANEL_FX:
            return Make<GxTaskUIPanelFx>(parent, name, localIndex);
        case GX_UI_MESSAGE_WINDOW_FX:
            return Make<GxTaskUIMessageWindowFx>(parent, name, localIndex);
        case GX_UI_TEXT_WINDOW_FX:
            return Make<GxTaskUITextWindowFx>(parent, name, localIndex);
        case GX_UI_TEXT_PANEL_FX:
            return Make<GxTaskUITextPanelFx>(parent, name, localIndex);
        case GX_UI_TEXT_PANEL_IS:
            return Make<GxTaskUITextPanelIs>(parent, name, localIndex);
        case GX_UI_TEXT_BUTTON_IS:
            return Make<GxTaskUITextButtonIs>(parent, name, localIndex);
        case GX_UI_LIST_BOX_FX:
            return Make<GxTaskUIListBoxFx>(parent, name, localIndex);
        case GX_UI_TEXT_LOG_FX:
            return Make<GxTaskUITextLogFx>(parent, name, localIndex);
        // An unlisted type gives null, which CreateUIFromModule and CreateUIFromLayoutRow pass on
        // without applying any row.
        default:
            return nullptr;
    }
}
