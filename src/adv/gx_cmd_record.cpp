// Records for the extras screens: rp.* and cg.*.
#include "adv/gx_cmd_handlers.h"
#include "db/gx_db_tables.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"

namespace {

// Exact, case-sensitive match against each row's Label. Without a database this returns false, so
// ReplaySet then fails for any label.
bool IsReplayLabel(const GxDatabase* database, const std::u16string& label) {
    if (!database)
        return false;
    for (const DBRPModeRow& row : database->rpMode.GetRows()) {
        if (row.Label == label)
            return true;
    }
    return false;
}

}  // namespace

bool gx::cmd::ReplaySet(GxCommandCall& call) {
    if (!call.args.Present(0))
        return call.Fail(u"ラベル名を指定してください");
    const std::u16string label = call.args.Str(0);
    // Only rp.set checks the label against the replay table; rp.unset below accepts any name.
    if (!IsReplayLabel(call.context.database, label))
        return call.Fail(u"ラベル名[%s]はリプレイモード定義と一致しません", label);
    if (call.context.perman)
        call.context.perman->SetReplayPassed(label);
    return true;
}

// No check against the replay-mode table, unlike ReplaySet.
bool gx::cmd::ReplayUnset(GxCommandCall& call) {
    if (!call.args.Present(0))
        return call.Fail(u"ラベル名を指定してください");
    if (call.context.perman)
        call.context.perman->UnsetReplayPassed(call.args.Str(0));
    return true;
}

bool gx::cmd::ReplaySetAll(GxCommandCall& call) {
    if (call.context.perman && call.context.database)
        call.context.perman->SetAllReplayPassed(call.context.database->rpMode.GetRows());
    return true;
}

bool gx::cmd::ReplayUnsetAll(GxCommandCall& call) {
    if (call.context.perman)
        call.context.perman->UnsetAllReplayPassed();
    return true;
}

// Outside replay mode this does nothing. In replay mode it clears the worker, provided one is
// attached.
bool gx::cmd::ReplayEnd(GxCommandCall& call) {
    if (call.context.userData && call.context.userData->IsReplayMode() && call.worker)
        call.worker->Clear();
    return true;
}

// Marks the name as shown without looking it up in the CG-mode table, unlike GallerySetGroup.
bool gx::cmd::GallerySet(GxCommandCall& call) {
    if (!call.args.Present(0))
        return call.Fail(u"イベント画像名を指定してください");
    if (call.context.perman)
        call.context.perman->SetCGShowed(call.args.Str(0));
    return true;
}

bool gx::cmd::GallerySetGroup(GxCommandCall& call) {
    if (!call.args.Present(0))
        return call.Fail(u"イベント画像名を指定してください");
    // A missing perman or database fails with the same "undefined image name" message as a name
    // that SetCGGroupShowed rejects by returning false.
    if (!call.context.perman || !call.context.database ||
        !call.context.perman->SetCGGroupShowed(call.args.Str(0),
                                               call.context.database->cgMode.GetRows()))
        return call.Fail(u"定義されていない画像名です");
    return true;
}

// Without perman or database the command quietly succeeds and marks nothing.
bool gx::cmd::GallerySetAll(GxCommandCall& call) {
    if (call.context.perman && call.context.database)
        call.context.perman->SetAllCGShowed(call.context.database->cgMode.GetRows());
    return true;
}

bool gx::cmd::GalleryUnsetAll(GxCommandCall& call) {
    if (call.context.perman)
        call.context.perman->UnsetAllCGShowed();
    return true;
}
