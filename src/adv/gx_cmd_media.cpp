// Animation projects on stands (sp.lnc) and the movie layer (mv, mv.autostop).
#include <optional>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_files.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_cmd_stand_lookup.h"
#include "adv/gx_task_layer.h"
#include "db/gx_db_tables.h"
#include "file/gx_file.h"
#include "save/gx_user_config.h"

namespace {
constexpr char16_t kProjectFolder[] = u"gnc/";
constexpr char16_t kProjectImageSetFolder[] = u"gnc/gis/";
constexpr char16_t kMovieFolder[] = u"movies/";
}  // namespace

bool gx::cmd::StandProject(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::WrongCommandOrUndefined);
    // A missing stand or character ends the command with false before any argument is read.
    if (!stand)
        return false;
    GxRillArgs& args = call.args;
    // Argument 6 is the transition time. It applies to the clear, the project load and the move
    // alike.
    const GxS32 time = CommandIntOr(args, 6, call.context.settings.standTransitionTime);
    const DBAvgCharRow* character = FindCommandCharacter(call);
    if (!character)
        return false;
    // Without argument 2 the stand is cleared, but it is still placed and shown below.
    if (!args.Present(2)) {
        stand->ClearContent(time);
    } else {
        // The project file comes from the character's row, not from the arguments: gnc/ plus
        // NCProjFileName, then tried with .gnc added.
        const std::u16string path = kProjectFolder + character->NCProjFileName;
        std::optional<std::u16string> resolved =
            ResolveCommandFile(call.context, path, GxCommandFileKind::Project);
        if (!resolved)
            return call.Fail(u"NCProjファイルが見つかりません[%s]", path);
        // An absent argument 1 gives an empty group name.
        GxString group = args.Present(1) ? args.Str(1) : GxString();
        if (!stand->LoadProject(*resolved, kProjectImageSetFolder, group, args.Str(2), 0, time))
            return call.Fail(u"モーショングループが存在しないか読み込みミスです");
    }
    // The stand keeps its place unless x or y is given; no placement rules here.
    GxVector4 target = stand->GetPosition();
    target.w = 0;
    if (args.Present(3))
        target.x = static_cast<GxF32>(args.Num(3));
    if (args.Present(4))
        target.y = static_cast<GxF32>(args.Num(4));
    const GxS32 moveMode = args.Int32(7);
    // A move is animated only when both the time and the move mode (argument 7) are non-zero.
    // Otherwise the stand jumps: mode 0 with time 800 still sets the place at once.
    if (time != 0 && moveMode != 0) {
        stand->SetActionPause(false);
        stand->AddMove(target, time, static_cast<GxU32>(moveMode));
    } else {
        stand->SetPos(target.x, target.y, target.z, target.w);
    }
    if (args.Present(5))
        stand->SetOrderZ(static_cast<GxF32>(args.Num(5)));
    // Argument 8 is the transit mode, defaulting to 1.
    stand->SetLocalTransitMode(CommandIntOr(args, 8, 1));
    // A background change may have hidden the stand: whatever it shows now is seen.
    stand->Show();
    return true;
}

bool gx::cmd::Movie(GxCommandCall& call) {
    GxTaskLayer* layer = call.context.stage ? call.context.stage->GetMovieLayer() : nullptr;
    GxRillArgs& args = call.args;
    const GxS32 time = CommandIntOr(args, 1, call.context.settings.pictureTransitionTime);
    // With no file argument the movie layer is cleared using the transition time. The command
    // succeeds even without a stage.
    if (!args.Present(0)) {
        if (layer)
            layer->ClearContent(time);
        return true;
    }
    const std::u16string path = kMovieFolder + args.Str(0);
    std::optional<std::u16string> resolved =
        ResolveCommandFile(call.context, path, GxCommandFileKind::Movie);
    // A missing file fails even when there is no movie layer, because the layer is checked only
    // afterwards.
    if (!resolved)
        return call.Fail(u"動画ファイルが見つかりません[%s]", path);
    if (!layer)
        return true;
    // An empty file stands for no movie.
    if (gx::GetFileSizeByName(*resolved) == 0) {
        layer->ClearContent(time);
        return true;
    }
    // Argument 5 is given in milliseconds, so 2500 gives a loop start of 2.5.
    const double loopStart =
        static_cast<double>(CommandLongOr(args, 5, 0)) / 1000.0;  // milliseconds given
    // Without a configuration the movie volume is 0.
    const GxS32 volume = call.context.config ? call.context.config->GetMovieVolume() : 0;
    // Width and height default to 1024 and 768, and argument 4 defaults to 0.
    layer->LoadMovie(*resolved, CommandIntOr(args, 2, 1024), CommandIntOr(args, 3, 768),
                     CommandIntOr(args, 4, 0), loopStart, volume, true, time);
    return true;
}

bool gx::cmd::MovieAutoStop(GxCommandCall& call) {
    if (GxTaskLayer* layer = call.context.stage ? call.context.stage->GetMovieLayer() : nullptr)
        layer->SetMovieAutoDisappearTime(
            CommandIntOr(call.args, 0, call.context.settings.standTransitionTime));
    return true;
}
