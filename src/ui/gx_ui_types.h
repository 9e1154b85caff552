#pragma once

#include "base/gx_types.h"

// The module table's UIType codes; every widget class sets its task tag to its code.
enum GxUIType : GxS32 {
    GX_UI_NULL = 1,
    GX_UI_PANEL_FX = 8,
    GX_UI_MESSAGE_WINDOW_FX = 9,
    GX_UI_TEXT_WINDOW_FX = 10,
    GX_UI_TEXT_PANEL_FX = 11,
    GX_UI_PANEL_IS = 15,
    GX_UI_ANIME_PANEL_IS = 16,
    GX_UI_TEXT_PANEL_IS = 17,
    GX_UI_BUTTON_IS = 18,
    GX_UI_TOGGLE_BUTTON_IS = 19,
    GX_UI_RADIO_BUTTON_IS = 20,
    GX_UI_TEXT_BUTTON_IS = 21,
    GX_UI_HSLIDER_IS = 30,
    GX_UI_VSLIDER_IS = 31,
    GX_UI_MENU_IS = 40,
    GX_UI_HBAR_IS = 41,
    GX_UI_TIP_HELP_IS = 45,
    GX_UI_LIST_BOX_FX = 50,
    GX_UI_TEXT_LOG_FX = 51,
};

// Event types a widget produces.
enum GxUIEventType : GxS32 {
    GX_UI_EVENT_CLICK = 1,
    GX_UI_EVENT_RIGHT_CLICK = 2,
    GX_UI_EVENT_MOUSE_ENTER = 7,
    GX_UI_EVENT_MOUSE_LEAVE = 8,
    GX_UI_EVENT_ITEM_CHOSEN = 18,
    GX_UI_EVENT_VALUE_CHANGED = 19,
};

// Kind flags of widgets in the task's kind flags.
enum : GxU32 {
    GX_KIND_WIDGET = 0x8,
    GX_KIND_BUTTON = 0x80,  // the screens play the push sound for its clicks
};
