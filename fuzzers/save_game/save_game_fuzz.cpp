// Any bytes as a saved game, in either form: the load never crashes, leaks or allocates beyond
// the data, and a refused load leaves every part of the running game exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "save/gx_user_data.h"
#include "save_fuzz_support.h"

namespace {
std::string Snapshot(GxUserData& data, gxfuzz::SaveFuzzScript& script, gxfuzz::FuzzScene& scene,
                     const gxfuzz::FuzzSound& sound) {
    return gxfuzz::AsText([&](GxContentWriterBase& writer) {
               gx::WriteGameStateValues(writer, data);
               gx::WriteSoundRecords(writer, data);
               script.engine.WriteExtern(writer, RILLCLASS_ALL);
               script.worker.WriteVariables(writer, RILLCLASS_ALL);
               script.worker.WriteState(writer);
               scene.WriteSceneBlock(writer);
           }) +
           std::to_string(sound.calls);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::NoLogFiles();
    gxfuzz::QuietLog quiet;
    GxBinBuffer buffer(static_cast<std::uint32_t>(size));
    if (size > 0)
        std::memcpy(buffer.GetData(), data, size);

    gxfuzz::SaveFuzzScript script;
    gxfuzz::FuzzScene scene;
    gxfuzz::FuzzSound sound;
    GxUserData game;
    game.SetScript(&script.engine, &script.worker);
    game.SetScene(&scene);
    game.SetSound(&sound);
    game.AddMessageLog(u"name", u"running", false, false);
    scene.layers.emplace_back(u"$BGLAYER:SeqAvgMain", 1);

    const std::string before = Snapshot(game, script, scene, sound);
    if (!game.LoadFromBuffer(buffer, true, u"fuzz")) {
        if (Snapshot(game, script, scene, sound) != before)
            __builtin_trap();  // a refused load changed the running game
    } else {
        // A game that loaded saves again.
        gxfuzz::AsText([&](GxContentWriterBase& writer) { game.Write(writer); });
    }
    GxUserData::ReadSaveInfoFromBuffer(buffer);
    return 0;
}
