// The character stands: sp.lcg, stand, sp.color, sp.alpha, sp.blend, sp.shake, sp.shake_end.
#include <optional>
#include <vector>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_block.h"
#include "adv/gx_cmd_files.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_cmd_stand_lookup.h"
#include "adv/gx_task_layer.h"
#include "db/gx_db_tables.h"

// x comes from PlaceStandX(argument, previousX, width) and y from PlaceStandY(argument, height); z
// is kept and w set to 0. Argument indices come from placement, so each command can lay its
// arguments out differently.
void gx::PlaceCommandStand(GxCommandCall& call, GxTaskLayer& stand,
                           const GxStandPlacementArgs& placement, double previousX, double width,
                           double height, GxS32 time) {
    GxRillArgs& args = call.args;
    const GxVector4 position = stand.GetPosition();
    const GxVector4 target{static_cast<GxF32>(gx::PlaceStandX(args[placement.x], previousX, width)),
                           static_cast<GxF32>(gx::PlaceStandY(args[placement.y], height)),
                           position.z, 0};
    const GxS32 moveMode = args.Int32(placement.moveMode);
    // Animates only when both the time and the move mode are nonzero. For example, time 500 with
    // move mode 0 jumps straight to the target.
    if (time != 0 && moveMode != 0) {
        stand.SetActionPause(false);
        stand.AddMove(target, time, static_cast<GxU32>(moveMode));
    } else {
        stand.SetPos(target.x, target.y, target.z, target.w);
    }
    // The z order changes only when its argument is given. The transit mode defaults to 1.
    if (args.Present(placement.zOrder))
        stand.SetOrderZ(static_cast<GxF32>(args.Num(placement.zOrder)));
    stand.SetLocalTransitMode(gx::CommandIntOr(args, placement.transitMode, 1));
    // A background change may have hidden the stand: whatever it shows now is seen.
    stand.Show();
}

// Argument 0 is the stand name, and an empty name fails on its own. Without a stage every name
// counts as not found. message only chooses which of the two wordings the failure uses.
GxTaskLayer* gx::FindCommandStand(GxCommandCall& call, GxStandMessage message) {
    const std::u16string name = call.args.Str(0);
    if (name.empty()) {
        call.Fail(u"レイヤー名がありません");
        return nullptr;
    }
    GxTaskLayer* stand = call.context.stage ? call.context.stage->FindStandLayer(name) : nullptr;
    if (!stand) {
        call.Fail(message == GxStandMessage::Undefined
                      ? u"レイヤーが見つかりません。キャラ名[%s]は未定義です"
                      : u"レイヤーが見つかりません。命令が間違っているかキャラ名[%s]は未定義です",
                  name);
    }
    return stand;
}

// Returns the first row whose CharName equals argument 0 exactly. Without a database or a match,
// the failure is reported and null returned.
const DBAvgCharRow* gx::FindCommandCharacter(GxCommandCall& call) {
    const std::u16string name = call.args.Str(0);
    if (call.context.database) {
        for (const DBAvgCharRow& row : call.context.database->avgChar.GetRows()) {
            if (row.CharName == name)
                return &row;
        }
    }
    call.Fail(u"キャラ名[%s]は未定義です", name);
    return nullptr;
}

// Arguments: 0 name, 1 picture, 2 and 3 position, 4 move mode, 5 time, 6 z order and 7 transit
// mode. The stand is looked up before the character, so a missing layer is the error reported when
// both are missing.
bool gx::cmd::StandPicture(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::WrongCommandOrUndefined);
    if (!stand)
        return false;
    const GxS32 time = CommandIntOr(call.args, 5, call.context.settings.standTransitionTime);
    const DBAvgCharRow* character = FindCommandCharacter(call);
    if (!character)
        return false;
    // The size and x are read before any load. With a new picture the size is re-read so placement
    // uses the new picture's size. With none, the content is cleared but the old size still drives
    // placement.
    double width = stand->GetWidth();
    double height = stand->GetHeight();
    const double previousX = stand->GetPosition().x;
    if (call.args.Present(1)) {
        const std::u16string path = character->StandPath + call.args.Str(1);
        std::optional<std::u16string> resolved =
            ResolveCommandFile(call.context, path, GxCommandFileKind::Picture);
        if (!resolved)
            return call.Fail(u"画像ファイルが見つかりません[%s]", path);
        stand->LoadMultiTexture({*resolved}, time);
        width = stand->GetWidth();
        height = stand->GetHeight();
    } else {
        stand->ClearContent(time);
    }
    // The placement indices skip argument 5, which holds the time.
    PlaceCommandStand(call, *stand, {2, 3, 4, 6, 7}, previousX, width, height, time);
    return true;
}

bool gx::cmd::StandBlock(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::Undefined);
    if (!stand)
        return false;
    const GxS32 time = CommandIntOr(call.args, 4, call.context.settings.standTransitionTime);
    const DBAvgCharRow* character = FindCommandCharacter(call);
    if (!character)
        return false;
    const double previousX = stand->GetPosition().x;
    // The command's own position is saved here because reading the block moves the top element to
    // the end of the block.
    GxRillExecStackElement* element = call.worker ? call.worker->GetTopElement() : nullptr;
    const GxRillRunPos commandPos =
        element ? GxRillRunPos(element->m_Pos.m_Line, element->m_Pos.m_Pos) : GxRillRunPos();
    std::vector<std::u16string> entries;
    if (!ReadCommandBlock(call, u"endstand",
                          u"ENDSTANDに到達する前に処理できないトークンがあります[%s]", entries))
        return false;
    // An empty block clears the stand and returns without repositioning it.
    if (entries.empty()) {
        stand->ClearContent(time);
        return true;
    }
    std::vector<GxString> files;
    for (const std::u16string& entry : entries) {
        const std::u16string path = character->StandPath + entry;
        std::optional<std::u16string> resolved =
            ResolveCommandFile(call.context, path, GxCommandFileKind::Picture);
        if (!resolved) {
            // Reported at the command's line rather than at the end of its block.
            if (!element)
                return call.Fail(u"画像ファイルが見つかりません[%s]", path);
            // The position is swapped to the command's line only for the Fail call. It is then
            // restored to the block end, which is where the worker continues from.
            const GxRillRunPos blockEnd(element->m_Pos.m_Line, element->m_Pos.m_Pos);
            element->m_Pos.m_Line = commandPos.m_Line;
            element->m_Pos.m_Pos = commandPos.m_Pos;
            call.Fail(u"画像ファイルが見つかりません[%s]", path);
            element->m_Pos.m_Line = blockEnd.m_Line;
            element->m_Pos.m_Pos = blockEnd.m_Pos;
            return false;
        }
        files.push_back(*resolved);
    }
    stand->LoadMultiTexture(files, time);
    // Here argument 4 holds the time, so the placement indices skip it. Width and height are read
    // after the new textures are loaded.
    PlaceCommandStand(call, *stand, {1, 2, 3, 5, 6}, previousX, stand->GetWidth(),
                      stand->GetHeight(), time);
    return true;
}

bool gx::cmd::StandColor(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::Undefined);
    if (!stand)
        return false;
    stand->SetColor(CommandColor(call.args, 1));
    return true;
}

bool gx::cmd::StandAlpha(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::Undefined);
    if (!stand)
        return false;
    // With no argument 1 the alpha is 255.
    stand->SetAlpha(CommandIntOr(call.args, 1, 255));
    return true;
}

bool gx::cmd::StandBlend(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::Undefined);
    if (!stand)
        return false;
    // With no argument 1 the blend mode is 2.
    stand->SetBlendMode(CommandIntOr(call.args, 1, 2));
    return true;
}

bool gx::cmd::StandShake(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::WrongCommandOrUndefined);
    if (!stand)
        return false;
    // Arguments 2 and 3 are passed as floats, followed by two zeros. The duration is argument 1,
    // defaulting to the settings' stand transition time.
    stand->StartShake(static_cast<GxF32>(call.args.Int32(2)),
                      static_cast<GxF32>(call.args.Int32(3)), 0, 0,
                      CommandIntOr(call.args, 1, call.context.settings.standTransitionTime));
    return true;
}

bool gx::cmd::StandShakeEnd(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::WrongCommandOrUndefined);
    if (!stand)
        return false;
    stand->StopShake();
    return true;
}
