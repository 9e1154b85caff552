// sp.sub: a picture over part of a stand (an expression, a prop in a hand), drawn at an offset
// from the stand with the stand's colour, alpha and cross-fades. It belongs to the picture the
// stand shows now: the next stand picture starts without it.
#include <optional>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_files.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stand_lookup.h"
#include "adv/gx_task_layer.h"
#include "db/gx_db_tables.h"
#include "graphics/gx_image_file.h"

bool gx::cmd::StandSubLayer(GxCommandCall& call) {
    GxTaskLayer* stand = FindCommandStand(call, GxStandMessage::WrongCommandOrUndefined);
    if (!stand)
        return false;
    const DBAvgCharRow* character = FindCommandCharacter(call);
    if (!character)
        return false;
    GxRillArgs& args = call.args;
    const GxS32 index = args.Int32(1);
    const std::u16string path = args.Present(2) ? character->StandPath + args.Str(2) : u"";
    GxLayerContent& content = stand->GetCurrentContent();
    // Checked here rather than by the layer, so that the message is reported once, at the
    // script line.
    if (index < 0 || index >= content.GetSubLayerCount())
        return call.Fail(
            u"GxTaskLayer:サブレイヤーに読み込めません。インデックスを超えている可能性があります:%"
            u"s index:%d",
            path, index);
    if (path.empty()) {
        stand->LoadSubLayer(path, index);  // an empty name only clears the sub-layer
        return true;
    }
    std::optional<std::u16string> resolved =
        ResolveCommandFile(call.context, path, GxCommandFileKind::Picture);
    if (!resolved)
        return call.Fail(u"画像ファイルが見つかりません[%s]", path);
    // A picture that cannot be read leaves the sub-layer showing what it showed.
    int width = 0, height = 0, depth = 0;
    if (!gx::GetInfoFromFile(*resolved, width, height, depth) ||
        !stand->LoadSubLayer(*resolved, index))
        return call.Fail(u"画像ファイルを読み込めません[%s]", *resolved);
    GxSubLayerContent& sub = content.m_pSubLayerList[static_cast<size_t>(index)];
    sub.m_OffsetPos = {static_cast<GxF32>(args.Num(3)), static_cast<GxF32>(args.Num(4))};
    return true;
}
