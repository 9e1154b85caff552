#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/gx_output_stream.h"
#include "content/gx_content_text_writer.h"
#include "content_fuzz_support.h"
#include "save/gx_save_scene_block.h"
#include "save/gx_save_sound_host.h"
#include "script/gx_rill_worker.h"

namespace gxfuzz {

// Log files with no paths: errors are then neither written nor kept for a log file still to
// come, so each run frees all it allocates and the fuzzer's leak check stays cheap.
inline void NoLogFiles() {
    static const bool once = (gx::SetLogPaths({}, {}, {}), true);
    (void)once;
}

// A script engine with a variable of every saved class and one script with static variables.
struct SaveFuzzScript {
    GxRill engine;
    GxRillWorker worker{&engine};

    SaveFuzzScript() {
        const GxS32 scopes[] = {RILLSCOPE_GLOBAL_PERMAN, RILLSCOPE_GLOBAL_INGAME,
                                RILLSCOPE_GLOBAL_NOSAVE, RILLSCOPE_EXTERN_PERMAN,
                                RILLSCOPE_EXTERN_INGAME, RILLSCOPE_EXTERN_NOSAVE};
        for (GxS32 scope : scopes) {
            GxRillVariableDefinition definition;
            definition.m_Name = u"v" + std::u16string(1, static_cast<char16_t>(u'0' + scope));
            definition.m_Scope = scope;
            definition.m_ArraySize = scope == RILLSCOPE_GLOBAL_INGAME ? 2 : -1;
            engine.AddVariableDefinition(definition);
        }
        auto script = std::make_unique<GxRillScript>(&engine);
        script->m_ScriptName = u"main.txt";
        for (GxS32 scope : {RILLSCOPE_STATIC_PERMAN, RILLSCOPE_STATIC_INGAME}) {
            GxRillVariableDefinition definition;
            definition.m_Name = u"s" + std::u16string(1, static_cast<char16_t>(u'0' + scope));
            definition.m_Scope = scope;
            script->m_VariableDefine.push_back(definition);
        }
        engine.AddScript(std::move(script));
        engine.InitializeExtern();
        worker.Initialize();
    }
};

// A scene block of named positions, as the scenario's would be: a bounded list.
class FuzzScene final : public GxSaveSceneBlock {
public:
    struct Read final : GxSceneBlockState {
        std::vector<std::pair<std::u16string, GxS32>> layers;
    };
    bool WriteSceneBlock(GxContentWriterBase& writer) override {
        writer.WriteListBegin("m_Layers", "", static_cast<GxU32>(layers.size()));
        for (const auto& [name, x] : layers) {
            writer.WriteValue("m_Name", name);
            writer.WriteValue("m_X", x);
        }
        return writer.WriteListEnd();
    }
    std::unique_ptr<GxSceneBlockState> ReadSceneBlock(GxContentReaderBase& reader) override {
        auto read = std::make_unique<Read>();
        GxU32 count = 0;
        if (!reader.ReadListBegin("m_Layers", &count) || count > 64)
            return nullptr;
        for (GxU32 i = 0; i < count && reader.GetErrorCount() == 0; ++i) {
            std::u16string name = reader.ReadWString("m_Name");
            read->layers.emplace_back(std::move(name), reader.ReadS32("m_X"));
        }
        if (!reader.ReadListEnd() || reader.GetErrorCount() != 0)
            return nullptr;
        return read;
    }
    void RestoreSceneBlock(std::unique_ptr<GxSceneBlockState> state) override {
        layers = static_cast<Read&>(*state).layers;
    }
    std::vector<std::pair<std::u16string, GxS32>> layers;
};

class FuzzSound final : public GxSaveSoundHost {
public:
    bool IsStreamPlaying(int) override { return true; }
    void StopAllForLoad() override { ++calls; }
    void PlayMusic(const GxSoundRecord&, GxS32) override { ++calls; }
    void PlayAmbient(const GxSoundRecord&, GxS32) override { ++calls; }
    void PlaySoundEffect(int, const GxSoundRecord&, GxS32) override { ++calls; }
    int calls = 0;
};

// The text form of whatever `write` writes.
template <class Write>
std::string AsText(Write&& write) {
    GxMemoryOutputStream bytes;
    GxContentTextWriter writer(&bytes);
    write(writer);
    return std::string(bytes.GetBytes().begin(), bytes.GetBytes().end());
}

}  // namespace gxfuzz
