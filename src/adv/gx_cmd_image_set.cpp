// sp.lis: one frame of an image-set pattern on a stand, or on any layer named by its task name,
// placed by the rules of sp.lcg with the frame's size.
#include <optional>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_files.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_cmd_stand_lookup.h"
#include "adv/gx_task_layer.h"
#include "base/gx_string.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_crammed_image_set_factory.h"

namespace {

constexpr char16_t kImageSetFolder[] = u"gnc/gis/";

// GetWidth and GetHeight know only textures; an image set's size is its frame's.
void ContentSize(GxTaskLayer& layer, double& width, double& height) {
    const GxLayerContent& content = layer.GetCurrentContent();
    const bool imageSet = content.m_ContentType == LAYER_CONTENT_IMAGESET;
    width = imageSet ? content.m_Width : layer.GetWidth();
    height = imageSet ? content.m_Height : layer.GetHeight();
}

// The pattern name as the set holds it: as written (in lower case, as the layer looks it up),
// or with ".png" added, the name gisbuild gives a picture. Empty when the set has neither.
std::u16string FindPatternName(const GxNcCrammedImageSet& set, const std::u16string& written) {
    const std::u16string name = gx::ToLowerAscii(written);
    if (set.FindOriginImage(name))
        return name;
    if (set.FindOriginImage(name + u".png"))
        return name + u".png";
    return {};
}

}  // namespace

bool gx::cmd::LayerImageSet(GxCommandCall& call) {
    GxRillArgs& args = call.args;
    const std::u16string name = args.Str(0);
    if (name.empty())
        return call.Fail(u"レイヤー名がありません");
    GxTaskLayer* layer = call.context.stage ? call.context.stage->FindLayer(name) : nullptr;
    if (!layer)
        return call.Fail(u"レイヤーが見つかりません。命令が間違っているかキャラ名[%s]は未定義です",
                         name);
    const GxS32 time = CommandIntOr(args, 7, call.context.settings.standTransitionTime);
    double width = 0, height = 0;
    ContentSize(*layer, width, height);
    const double previousX = layer->GetPosition().x;
    if (!args.Present(1)) {
        layer->ClearContent(time);
    } else {
        const std::u16string path = kImageSetFolder + args.Str(1);
        std::optional<std::u16string> resolved =
            ResolveCommandFile(call.context, path, GxCommandFileKind::ImageSet);
        if (!resolved)
            return call.Fail(u"イメージセットファイルが見つかりません[%s]", path);
        // Checked before the layer switches, so that a wrong name leaves the layer as it was.
        GxNcCrammedImageSetFactory& factory = GxNcCrammedImageSetFactory::Instance();
        GxNcCrammedImageSet* set = factory.Get(*resolved, false);
        if (!set)
            return call.Fail(u"イメージセットを読み込めません[%s]", *resolved);
        const std::u16string pattern = FindPatternName(*set, args.Str(2));
        const GxS32 frame = args.Int32(3);
        const GxNcOriginImage* origin = pattern.empty() ? nullptr : set->FindOriginImage(pattern);
        const bool frameFound = origin && origin->GetPattern(frame) != nullptr;
        if (frameFound)
            layer->LoadImageSet(*resolved, pattern, frame, time);
        factory.Release(set);  // the layer holds its own reference now
        if (!origin)
            return call.Fail(u"パターンが見つかりません[%s]", args.Str(2));
        if (!frameFound)
            return call.Fail(u"パターン[%s]にフレーム%dはありません", args.Str(2), frame);
        ContentSize(*layer, width, height);
    }
    PlaceCommandStand(call, *layer, {4, 5, 6, 8, 9}, previousX, width, height, time);
    return true;
}
