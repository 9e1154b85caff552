#pragma once

#include "ui/gx_task_ui_base.h"

// The empty widget: draws and loads nothing; a group node or an event source without picture.
class GxTaskUINull : public GxTaskUIBase {
public:
    GxTaskUINull(GxTaskBase* parent, const GxString& name = GxString(),
                 const GxString& localName = GxString(), GxS32 localIndex = 0)
        : GxTaskUIBase(parent, name, localName, localIndex) {
        SetTag(GX_UI_NULL);
    }
};
