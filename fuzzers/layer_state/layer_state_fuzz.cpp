// Any bytes as the persisted form of a layer, or (when bit 1 of the first byte
// is set) as the scene-layer block of a game save read into a small scene; bit 0
// picks the text form. A layer that reads is then updated and written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "adv/gx_layer_scene_save.h"
#include "adv/gx_task_layer.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_text_reader.h"
#include "content_fuzz_support.h"
#include "task/gx_task_manage.h"

namespace {

struct CountingSink : GxOutputStream {
    std::size_t bytes = 0;
    bool Write(const void*, std::size_t size) override {
        bytes += size;
        return true;
    }
};

void RunAndWrite(GxTaskLayer& layer) {
    for (GxS64 step : {0LL, 16000LL, 1000000LL, 0LL})
        layer.Update(0, step);
    CountingSink sink;
    GxContentBinaryWriter writer(&sink);
    layer.Write(writer);
}

void ReadLayer(GxContentReaderBase& reader) {
    GxTaskLayer layer(nullptr);
    layer.SetSubLayerCount(2);
    if (layer.Read(reader))
        RunAndWrite(layer);
}

void ReadScene(GxContentReaderBase& reader) {
    GxTaskManage manager;
    auto* root = new GxTaskBase(&manager);
    for (std::u16string_view name : gx::kSceneLayerNames)
        new GxTaskLayer(root, GxString(name));
    auto* stands = new GxTaskFolder(root, GxString(gx::kStandFolderName));
    const std::vector<GxString> table = {u"a", u"*", u"b", u""};
    for (const char16_t* name : {u"a", u"b"}) {
        auto* stand = new GxTaskLayer(stands, GxString(), name, 0);
        stand->SetSubLayerCount(1);
    }
    gx::ReadSceneLayers(reader, manager, table);
    CountingSink sink;
    GxContentBinaryWriter writer(&sink);
    gx::WriteSceneLayers(writer, manager, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::QuietLog quiet;
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const auto length = static_cast<std::uint32_t>(size - 1);
    if (mode & 1) {
        GxContentTextReader reader(data + 1, length);
        (mode & 2) ? ReadScene(reader) : ReadLayer(reader);
    } else {
        GxContentBinaryReader reader(data + 1, length);
        (mode & 2) ? ReadScene(reader) : ReadLayer(reader);
    }
    return 0;
}
