// bg, ev, bg.color / ev.color, bg.act_move / ev.act_move.
#include <optional>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_files.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_task_layer.h"
#include "base/gx_string.h"
#include "db/gx_db_tables.h"
#include "save/gx_user_data_perman.h"

namespace {

// The steps that bg and ev share once the picture path is known.
struct PictureChange {
    std::u16string path;
    // Only EventPicture sets this. It decides whether the failure for a missing transition rule
    // image includes the rule path in its message.
    bool missingRuleNamesPath = false;
};

// Shared tail of bg and ev. Argument 1 is the time, taking the settings' default when null.
// Argument 2 names a rule image under "cg/tr/". Arguments 3 and 4 give the position, 5 onward the
// colour, and 6 keeps the stands. A missing rule fails the command before any layer is touched.
bool ShowBackground(GxCommandCall& call, const PictureChange& change) {
    GxRillArgs& args = call.args;
    GxCommandStage* stage = call.context.stage;
    GxTaskLayer* background = stage ? stage->GetBackgroundLayer() : nullptr;
    const GxS32 time =
        args[1].IsNull() ? call.context.settings.pictureTransitionTime : args.Int32(1);
    std::u16string rule;
    if (args.Present(2)) {
        const std::u16string rulePath = u"cg/tr/" + args.Str(2);
        std::optional<std::u16string> resolved =
            gx::ResolveCommandFile(call.context, rulePath, GxCommandFileKind::Picture);
        if (!resolved) {
            if (change.missingRuleNamesPath)
                return call.Fail(u"トランジション画像ファイルが見つかりません[%s]", rulePath);
            return call.Fail(u"トランジション画像ファイルが見つかりません");
        }
        rule = *resolved;
    }
    // The capture happens only when time > 0, the same case in which StartBGTransition runs below.
    // It comes before the position, picture or colour of the background change.
    if (time > 0 && stage)
        stage->CaptureScreen();
    // Moves to x and y from arguments 3 and 4, keeping the layer's current z and setting w to 0.
    if (background)
        background->SetPos(static_cast<GxF32>(args.Num(3)), static_cast<GxF32>(args.Num(4)),
                           background->GetPosition().z, 0);
    // The stands are hidden unless argument 6 is present and nonzero. For example, "1" keeps them
    // and "0" or no argument hides them.
    const bool hideStands = !args.Present(6) || args.Int(6) == 0;
    // A time of 0 or below, such as -1, switches at once: stands are hidden here and the picture
    // is loaded directly. Otherwise the stage gets hideStands and does both as part of its
    // transition.
    if (time < 1) {
        if (hideStands && stage) {
            for (GxTaskLayer* stand : stage->GetStandLayers())
                stand->Hide();
        }
        if (background)
            background->LoadPicture(change.path, 0);
    } else if (stage) {
        stage->StartBGTransition(change.path, rule, time, hideStands);
    }
    // The colour is read from arguments starting at 5 and is set after the load or transition has
    // been started.
    if (background)
        background->SetColor(gx::CommandColor(args, 5));
    return true;
}

// Called first by both bg and ev, so any actions queued on the background (such as a move from
// BackgroundMove) are completed before the new picture is applied.
void CompleteBackgroundActions(GxCommandStage* stage) {
    if (GxTaskLayer* background = stage ? stage->GetBackgroundLayer() : nullptr)
        background->CompleteActions();
}

// Lower-cases the ASCII letters of the path's base name and compares it with every non-empty
// FileName cell of each CG-mode row. The first match marks that cell, in its own spelling, as
// shown and stops the search. For example, a cell "Ev01A" matches a base "ev01a", and SetCGShowed
// receives "Ev01A". Without a database or perman nothing is recorded.
void RecordGalleryPicture(GxCommandCall& call, const std::u16string& path) {
    if (!call.context.database || !call.context.perman)
        return;
    const std::u16string base = gx::ToLowerAscii(gx::GetCommandBaseName(path));
    for (const DBCGModeRow& row : call.context.database->cgMode.GetRows()) {
        for (const std::u16string& cell : row.FileName) {
            if (!cell.empty() && gx::ToLowerAscii(cell) == base) {
                call.context.perman->SetCGShowed(cell);
                return;
            }
        }
    }
}

}  // namespace

// bg has no thumbnail, so the thumbnail layer is reset before anything else, even when the command
// then fails for a missing argument 0.
bool gx::cmd::Background(GxCommandCall& call) {
    GxCommandStage* stage = call.context.stage;
    if (GxTaskLayer* thumbnail = stage ? stage->GetBackgroundThumbnailLayer() : nullptr)
        thumbnail->ResetLayer();
    CompleteBackgroundActions(stage);
    if (!call.args.Present(0))
        return call.Fail(u"画像ファイルを指定してください");
    PictureChange change;
    change.path = u"cg/bg/" + call.args.Str(0);
    if (std::optional<std::u16string> resolved =
            ResolveCommandFile(call.context, change.path, GxCommandFileKind::Picture)) {
        change.path = *resolved;
    } else if (call.context.settings.errorStopNotFoundBG) {
        return call.Fail(u"画像ファイルが見つかりません");
    }
    return ShowBackground(call, change);
}

bool gx::cmd::EventPicture(GxCommandCall& call) {
    GxCommandStage* stage = call.context.stage;
    CompleteBackgroundActions(stage);
    if (!call.args.Present(0))
        return call.Fail(u"画像ファイルを指定してください");
    PictureChange change;
    // ev reports the rule path when the transition image is missing, where bg does not.
    change.missingRuleNamesPath = true;
    change.path = u"cg/ev/" + call.args.Str(0);
    if (std::optional<std::u16string> resolved =
            ResolveCommandFile(call.context, change.path, GxCommandFileKind::Picture)) {
        change.path = *resolved;
    } else if (call.context.settings.errorStopNotFoundEV) {
        return call.Fail(u"画像ファイルが見つかりません[%s]", change.path);
    }
    // Uses the resolved path, or the unresolved "cg/ev/<name>" when the file was missing and
    // errorStopNotFoundEV is off.
    RecordGalleryPicture(call, change.path);
    // Argument 7's base name names the thumbnail; otherwise argument 0's base name gets "_w"
    // appended. For example, "ev01" gives "cg/ev/ev01_w".
    const std::u16string thumbnailName =
        call.args.Present(7) ? u"cg/ev/" + GetCommandBaseName(call.args.Str(7))
                             : u"cg/ev/" + GetCommandBaseName(call.args.Str(0)) + u"_w";
    if (GxTaskLayer* thumbnail = stage ? stage->GetBackgroundThumbnailLayer() : nullptr) {
        if (std::optional<std::u16string> resolved =
                ResolveCommandFile(call.context, thumbnailName, GxCommandFileKind::Picture)) {
            thumbnail->LoadPicture(*resolved, 0);
        } else {
            // When no thumbnail file resolves, the layer is reset rather than left with whatever
            // it showed before.
            thumbnail->ResetLayer();
        }
    }
    return ShowBackground(call, change);
}

bool gx::cmd::BackgroundColor(GxCommandCall& call) {
    if (GxTaskLayer* background =
            call.context.stage ? call.context.stage->GetBackgroundLayer() : nullptr)
        background->SetColor(CommandColor(call.args, 0));
    return true;
}

// Queues a move to x and y from arguments 0 and 1, keeping z and w. Argument 2 is the duration
// (default 0) and the mode is 1. Actions are unpaused first so the move can run. A later bg or ev
// completes it at once.
bool gx::cmd::BackgroundMove(GxCommandCall& call) {
    GxTaskLayer* background =
        call.context.stage ? call.context.stage->GetBackgroundLayer() : nullptr;
    if (!background)
        return true;
    const GxVector4 position = background->GetPosition();
    const GxVector4 target{static_cast<GxF32>(call.args.Num(0)),
                           static_cast<GxF32>(call.args.Num(1)), position.z, position.w};
    background->SetActionPause(false);
    background->AddMove(target, CommandIntOr(call.args, 2, 0), 1);
    return true;
}
