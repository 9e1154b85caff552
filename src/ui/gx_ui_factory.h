#pragma once

#include "task/gx_seq_base.h"
#include "ui/gx_task_ui_base.h"

struct DBUIModuleRow;
struct DBUILayoutRow;

namespace gx {

// A new widget of the module table's `uiType` under `parent`, named as the creation operations
// name it (local index -1: `name` is the global task name and the local index 0; otherwise the
// local name with that index). Null for a type without a widget class (and for the text-family
// types, which this build does not have yet: logged once per creation).
GxTaskUIBase* CreateWidgetOfType(GxS32 uiType, GxTaskBase* parent, const GxString& name,
                                 GxS32 localIndex);

// The creation operations of the sequences: the widget of the module's type with the module
// applied (and the layout row before it); null without a module or for an unknown type.
GxTaskUIBase* CreateUIFromModule(GxTaskBase* parent, const DBUIModuleRow* module,
                                 const GxString& name, GxS32 localIndex);
GxTaskUIBase* CreateUIFromLayoutRow(GxTaskBase* parent, const DBUILayoutRow* row,
                                    const GxString& name, GxS32 localIndex);
// Every layout row, in row order, with Create not 0 and ParentName equal to `parentName`,
// created under the task of that global name. Returns how many widgets were made.
int CreateUIFromDBUILayout(GxSeqBase& sequence, const GxString& parentName);

// The builder the sequences create their widgets with; install it with gx::SetWidgetBuilder.
GxWidgetBuilder& GetTableWidgetBuilder();

}  // namespace gx
