/*
 * Writes and reads the layer block of a game save: the fixed scene layers in the order of
 * kSceneLayerNames, then a "StandLayers" list of strata, each holding a layer name followed by
 * that stand layer's own data. Fixed layers are found by task name in the task manager, and stand
 * layers by local name in the stand folder. A missing fixed layer is written and read as a blank
 * scratch layer, so the fixed sequence keeps its length, while a stand stratum is matched by the
 * name stored in it, not by its position. Both directions count success as the stream's error
 * count not rising during the call.
 */
#include "adv/gx_layer_scene_save.h"

#include "adv/gx_task_layer.h"
#include "base/gx_log.h"
#include "task/gx_task_folder.h"
#include "task/gx_task_manage.h"

namespace {

GxTaskLayer* FindSceneLayer(const GxTaskManage& manager, std::u16string_view name) {
    return dynamic_cast<GxTaskLayer*>(manager.FindTask(GxString(name)));
}

GxTaskFolder* FindStandFolder(const GxTaskManage& manager) {
    GxTaskBase* task = manager.FindTask(GxString(gx::kStandFolderName));
    // Checks IsFolder before the static_cast; any other task of that name yields null, and a null
    // folder makes every stand lookup null.
    return task && task->IsFolder() ? static_cast<GxTaskFolder*>(task) : nullptr;
}

GxTaskLayer* FindStandLayer(const GxTaskFolder* folder, const GxString& name) {
    return folder ? dynamic_cast<GxTaskLayer*>(folder->FindTaskLocal(name, 0)) : nullptr;
}

bool IsUsableCharacterName(const GxString& name) {
    // Empty names and "*" never get stand layers, matching the stand layers the scene builds.
    return !name.empty() && name != u"*";
}

// Skips values up to and including the end of the stratum the reader is in;
// true when anything was skipped.
bool SkipToStratumEnd(GxContentReaderBase& reader, int errorsBefore) {
    bool skipped = false;
    int depth = 0;
    // Stops as soon as the reader reports a new error, so a broken stream is not walked further.
    // Example: inside a stratum holding A, Begin, B, End, End, A is skipped, Begin raises depth to
    // 1, B is skipped, and the first End drops depth back to 0 without returning. The second End,
    // read at depth 0, is the stratum's own end and returns true.
    while (reader.GetErrorCount() == errorsBefore) {
        if (reader.IsEnd()) {
            reader.ReadTreeStratumEnd();  // reports the missing end
            break;
        }
        const int type = reader.PeekValueType();
        if (type == VALTYPE_TreeStratumEnd) {
            reader.ReadTreeStratumEnd();
            if (depth-- == 0)
                return skipped;
        } else if (type == VALTYPE_TreeStratumBegin) {
            reader.ReadTreeStratumBegin();
            ++depth;
        } else if (!reader.SkipValue()) {
            // A value that cannot be skipped ends the walk; skipped then tells only what was
            // consumed before it.
            break;
        }
        skipped = true;
    }
    return skipped;
}

}  // namespace

bool gx::WriteSceneLayers(GxContentWriterBase& writer, const GxTaskManage& manager,
                          const std::vector<GxString>& characterNames) {
    const int errorsBefore = writer.GetErrorCount();
    bool complete = true;
    for (std::u16string_view name : kSceneLayerNames) {
        if (GxTaskLayer* layer = FindSceneLayer(manager, name)) {
            layer->Write(writer);
            continue;
        }
        // A blank layer keeps the block readable.
        gx::LogError(u"Error/WriteSceneLayers/レイヤーがありません %s\n", GxString(name));
        // Built with no parent only to write a layer's default data in the missing layer's place.
        GxTaskLayer blank(nullptr);
        blank.Write(writer);
        complete = false;
    }
    writer.WriteListBegin("StandLayers", "GxTaskLayer", 0);
    const GxTaskFolder* stands = FindStandFolder(manager);
    for (const GxString& name : characterNames) {
        if (!IsUsableCharacterName(name))
            continue;
        const GxTaskLayer* layer = FindStandLayer(stands, name);
        if (!layer)
            continue;
        writer.WriteTreeStratumBegin();
        writer.WriteValue("LayerName", layer->GetTaskLocalName().c_str());
        layer->Write(writer);
        writer.WriteTreeStratumEnd();
    }
    writer.WriteListEnd();
    // False both when a fixed layer was missing and when the writer reported an error.
    return complete && writer.GetErrorCount() == errorsBefore;
}

bool gx::ReadSceneLayers(GxContentReaderBase& reader, const GxTaskManage& manager,
                         const std::vector<GxString>& characterNames) {
    const int errorsBefore = reader.GetErrorCount();
    for (std::u16string_view name : kSceneLayerNames) {
        GxTaskLayer* layer = FindSceneLayer(manager, name);
        if (!layer) {
            gx::LogError(u"Error/ReadSceneLayers/レイヤーがありません %s\n", GxString(name));
            GxTaskLayer scratch(nullptr);
            // The scratch layer consumes the missing layer's data, so the next fixed layer starts
            // at the right place.
            scratch.Read(reader);
        } else {
            layer->Read(reader);
        }
        if (reader.GetErrorCount() != errorsBefore)
            return false;
    }
    reader.ReadListBegin("StandLayers", nullptr);
    const GxTaskFolder* stands = FindStandFolder(manager);
    const auto readStratum = [&]() {
        reader.ReadTreeStratumBegin();
        const GxString layerName = reader.ReadWString("LayerName");
        // On an error the stratum is left unfinished; the callers see the raised count and return
        // false.
        if (reader.GetErrorCount() != errorsBefore)
            return;
        GxTaskLayer* layer = FindStandLayer(stands, layerName);
        if (!layer) {
            gx::LogSlightError(
                u"Warning/ReadSceneLayers/立ち絵レイヤーが見つかりません、読み飛ばします %s\n",
                layerName);
            SkipToStratumEnd(reader, errorsBefore);
            return;
        }
        layer->Read(reader);
        // Values left after the layer's own read are skipped up to the stratum end and warned
        // about, so the next stratum starts aligned.
        if (reader.GetErrorCount() == errorsBefore && SkipToStratumEnd(reader, errorsBefore)) {
            gx::LogSlightError(
                u"Warning/ReadSceneLayers/立ち絵レイヤーの余分な値を読み飛ばしました %s\n",
                layerName);
        }
    };
    // Reads at most one stratum per usable table name, and the loop below takes any strata left
    // over. Since each stratum carries its own name, the table only bounds this first pass.
    for (const GxString& name : characterNames) {
        if (reader.GetErrorCount() != errorsBefore)
            return false;
        // Peeking first means a list shorter than the table stops taking strata at the list end.
        if (IsUsableCharacterName(name) && reader.PeekValueType() == VALTYPE_TreeStratumBegin)
            readStratum();
    }
    // Strata of characters the table no longer has.
    while (reader.GetErrorCount() == errorsBefore &&
           reader.PeekValueType() == VALTYPE_TreeStratumBegin) {
        readStratum();
    }
    reader.ReadListEnd();
    return reader.GetErrorCount() == errorsBefore;
}
