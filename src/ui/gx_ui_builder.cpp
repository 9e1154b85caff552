/*
 * Creates widgets from the UI database tables. The table builder forwards a sequence's creation
 * calls to CreateUIFromModule and CreateUIFromLayoutRow. Both build a widget of the module's UI
 * type through CreateWidgetOfType and then apply the row data to it. CreateUIFromDBUILayout scans
 * the layout table and creates each child of one parent task through the sequence, so whichever
 * builder that sequence has installed does the work.
 */
#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "task/gx_task_manage.h"
#include "ui/gx_ui_factory.h"

namespace {

class GxTableWidgetBuilder final : public GxWidgetBuilder {
public:
    GxTaskBase* CreateFromModule(GxSeqBase&, GxTaskBase* parent, const DBUIModuleRow* module,
                                 const GxString& name, GxS32 localIndex) override {
        return gx::CreateUIFromModule(parent, module, name, localIndex);
    }
    GxTaskBase* CreateFromLayoutRow(GxSeqBase&, GxTaskBase* parent, const DBUILayoutRow* row,
                                    const GxString& name, GxS32 localIndex) override {
        return gx::CreateUIFromLayoutRow(parent, row, name, localIndex);
    }
};

}  // namespace

namespace gx {

GxTaskUIBase* CreateUIFromModule(GxTaskBase* parent, const DBUIModuleRow* module,
                                 const GxString& name, GxS32 localIndex) {
    if (!module)
        return nullptr;
    GxTaskUIBase* widget = CreateWidgetOfType(module->UIType, parent, name, localIndex);
    // An unknown UI type yields null, and the module is then not applied.
    if (widget)
        widget->ApplyModule(*module);
    return widget;
}

GxTaskUIBase* CreateUIFromLayoutRow(GxTaskBase* parent, const DBUILayoutRow* row,
                                    const GxString& name, GxS32 localIndex) {
    if (!row)
        return nullptr;
    // The layout row names its module; if no module is found, nothing is created.
    const DBUIModuleRow* module = FindUIModule(row->ModuleName);
    if (!module)
        return nullptr;
    GxTaskUIBase* widget = CreateWidgetOfType(module->UIType, parent, name, localIndex);
    if (!widget)
        return nullptr;
    widget->ApplyLayout(*row);
    widget->ApplyModule(*module);
    return widget;
}

int CreateUIFromDBUILayout(GxSeqBase& sequence, const GxString& parentName) {
    GxTaskManage* manager = sequence.GetManager();
    GxTaskBase* parent = manager ? manager->FindTask(parentName) : nullptr;
    // A sequence without a manager is treated like a parent name that is not found: an error is
    // logged and zero widgets are created.
    if (!parent) {
        LogError(u"GxTaskControl::CreateUIFromDBUILayout タスクフォルダが見つかりません[%s]\n",
                 parentName);
        return 0;
    }
    int created = 0;
    const DBUILayout& layout = GetDatabase().uiLayout;
    // Every id below the table's capacity is visited in order; ids without a row are skipped.
    for (int id = 0; id < layout.GetCapacity(); ++id) {
        const DBUILayoutRow* row = layout.GetRow(id);
        if (!row || row->Create == 0 || row->ParentName != parentName)
            continue;
        // Only creations that return a widget are counted, so rows with unknown types or modules
        // are left out of the total.
        if (sequence.CreateUIFromLayoutRow(parent, row, row->TaskName, row->TaskIndex))
            ++created;
    }
    return created;
}

GxWidgetBuilder& GetTableWidgetBuilder() {
    // One builder instance is shared by every caller.
    static GxTableWidgetBuilder builder;
    return builder;
}

}  // namespace gx
