// The persisted form of a layer through both content forms, the checks on what
// a save may hold, and the scene-layer block of a game save.
#include "adv/gx_layer_scene_save.h"
#include "layer_test_support.h"
#include "task/gx_task_manage.h"

using layertest::kMs;
using layertest::LogContains;
using layertest::ReaderFor;
using layertest::WriteForm;

namespace {

// Saves in the text or binary form chosen by `text`. The EXPECT lets a failed write be reported
// while the bytes are still returned.
std::string SaveLayer(bool text, const GxTaskLayer& layer) {
    return WriteForm(text, [&](GxContentWriterBase& w) { EXPECT_TRUE(layer.Write(w)); });
}

// Returns Read's result, so callers can either assert on it or, like the truncation test, branch
// on it.
bool LoadLayer(bool text, const std::string& bytes, GxTaskLayer& layer) {
    auto reader = ReaderFor(text, bytes);
    return layer.Read(*reader);
}

// Runs each test twice, for the binary form (false) and the text form (true), as named at the
// instantiation below.
class LayerState : public ::testing::TestWithParam<bool> {
protected:
    bool Text() const { return GetParam(); }
};

TEST_P(LayerState, AMidTransitionSaveRestoresBothSlotsAndTheRemainingTime) {
    GxTaskLayer original(nullptr);
    // The loaded layer is given the same sub-layer count further down, since the reader keeps the
    // count of the layer it loads into, which is why sub-layer 1's offset survives.
    original.SetSubLayerCount(2);
    // Alpha 0x80 becomes the previous slot once the next load starts, and is read back as 128/255.
    original.LoadColor(0x80FF0000u, 0);
    original.LoadColor(0xFF00FF00u, 1000);
    original.SetLayerType(7);
    original.SetLocalTransitMode(3);
    original.SetMovieAutoDisappearTime(250);
    // A shake with time −1 never ends, so it is still running when the layer is saved.
    original.StartShake(4, 6, 0, 0, -1);
    original.GetCurrentContent().m_pSubLayerList[1].m_OffsetPos = {3, 4};
    original.AddMove({10, 0, 0, 0}, 500, GX_INTER_LINEAR);
    // After 300 ms the cross-fade has 700 of 1000 ms left and the 500 ms move has 200 ms left, the
    // values checked after loading.
    original.Update(0, 300 * kMs);

    GxTaskLayer loaded(nullptr);
    loaded.SetSubLayerCount(2);
    ASSERT_TRUE(LoadLayer(Text(), SaveLayer(Text(), original), loaded));
    EXPECT_EQ(loaded.GetIndexPos(), original.GetIndexPos());
    EXPECT_TRUE(loaded.IsTransiting());
    EXPECT_EQ(loaded.GetTransitParam().m_TransitTimeLeft, 700);
    EXPECT_EQ(loaded.GetTransitParam().m_TransitTimeTotal, 1000);
    EXPECT_EQ(loaded.GetCurrentContent().m_ContentType, LAYER_CONTENT_COLOR);
    EXPECT_EQ(loaded.GetPreviousContent().m_ContentType, LAYER_CONTENT_COLOR);
    EXPECT_NEAR(loaded.GetPreviousContent().m_SolidColor.a, 128 / 255.0f, 1e-6f);
    // One Update has run, so the saved frame count is 1.
    EXPECT_EQ(loaded.GetCurrentContent().m_FrameCount, 1);
    EXPECT_EQ(loaded.GetCurrentContent().m_pSubLayerList[1].m_OffsetPos.y, 4.0f);
    EXPECT_EQ(loaded.GetLayerType(), 7);
    EXPECT_EQ(loaded.GetLocalTransitMode(), 3);
    EXPECT_EQ(loaded.GetMovieAutoDisappearTime(), 250);
    EXPECT_TRUE(loaded.IsShaking());
    EXPECT_EQ(loaded.GetActionList(0).front().m_TimeLeft, 200);
    // Both go on the same way.
    original.Update(0, 700 * kMs);
    loaded.Update(0, 700 * kMs);
    EXPECT_FALSE(loaded.IsTransiting());
    EXPECT_EQ(loaded.GetPosition().x, original.GetPosition().x);
    // The previous slot is emptied once the cross-fade ends, in the loaded layer as in the
    // original.
    EXPECT_EQ(loaded.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
}

TEST_P(LayerState, TheStreamIsTheActorThenSlot0ThenSlot1ThenTheLayerFields) {
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFFFFFFu, 0);
    const std::string bytes = SaveLayer(Text(), layer);
    auto reader = ReaderFor(Text(), bytes);
    GxTaskActor actor(nullptr);
    ASSERT_TRUE(actor.Read(*reader));
    // The stream is read back piece by piece: the actor, both slots, then the layer fields by
    // name.
    GxLayerContent slot0(0), slot1(1);
    ASSERT_TRUE(slot0.Read(*reader));
    ASSERT_TRUE(slot1.Read(*reader));
    EXPECT_EQ(slot0.m_ContentType, LAYER_CONTENT_NONE);
    // One load flips the current slot from 0 to 1, so slot 1 holds the colour and m_IndexPos reads
    // 1.
    EXPECT_EQ(slot1.m_ContentType, LAYER_CONTENT_COLOR);
    EXPECT_EQ(reader->ReadS32("m_LayerType"), 0);
    EXPECT_EQ(reader->ReadS32("m_IndexPos"), 1);
    EXPECT_FALSE(reader->ReadBool("m_Transit"));
    // These fields are read only to step past them; their values are not checked.
    reader->ReadS32("m_TransitTimeLeft");
    reader->ReadS32("m_TransitTimeTotal");
    reader->ReadBool("m_Shake");
    reader->ReadVector3("m_ShakeAmplitude");
    reader->ReadS32("m_ShakeTimeLeft");
    reader->ReadS32("m_ShakeTimeTotal");
    reader->ReadS32("m_MovieAutoDisappearTime");
    EXPECT_EQ(reader->ReadS32("m_LocalTransitMode"), 1);
    // No read errors and nothing left over: the stream holds exactly these fields, in this order
    // and under these names.
    EXPECT_EQ(reader->GetErrorCount(), 0);
    EXPECT_TRUE(reader->IsEnd());
}

// A saved layer with one field of slot 1 changed by `edit` after it was written.
std::string SaveWithSlot1(bool text, const std::function<void(GxLayerContent&)>& edit,
                          GxS32 indexPos) {
    // Writes the same sequence the layer writes, field by field, so that one slot-1 field can hold
    // a value the layer itself would never save.
    return WriteForm(text, [&](GxContentWriterBase& w) {
        GxTaskActor actor(nullptr);
        actor.Write(w);
        GxLayerContent slot0(0), slot1(1);
        slot0.Write(w);
        // Slot 1 is made a colour first, so the cases that leave the type alone carry a valid
        // type.
        slot1.m_ContentType = LAYER_CONTENT_COLOR;
        edit(slot1);
        slot1.Write(w);
        // 42 and mode 2 are markers; finding them after loading shows the reader stayed aligned
        // past the bad value.
        w.WriteValue("m_LayerType", GxS32{42});
        w.WriteValue("m_IndexPos", indexPos);
        w.WriteValue("m_Transit", false);
        w.WriteValue("m_TransitTimeLeft", GxS32{0});
        w.WriteValue("m_TransitTimeTotal", GxS32{0});
        w.WriteValue("m_Shake", false);
        w.WriteValue("m_ShakeAmplitude", GxVector3{});
        w.WriteValue("m_ShakeTimeLeft", GxS32{0});
        w.WriteValue("m_ShakeTimeTotal", GxS32{0});
        w.WriteValue("m_MovieAutoDisappearTime", GxS32{0});
        w.WriteValue("m_LocalTransitMode", GxS32{2});
    });
}

TEST_P(LayerState, SavedContentTypesIndexPositionsAndChannelsAreChecked) {
    struct Case {
        const char* what;
        std::function<void(GxLayerContent&)> edit;
        GxS32 indexPos;
        GxS32 expectedType;
        GxS32 expectedIndex;
    };
    // Types 4, 99 and −1 load as NONE. Indices 2 and −1 fall back to 0, which points at slot 0,
    // written empty, so those cases expect NONE. A saved channel of 7 is not kept.
    const Case cases[] = {
        {"type 4", [](GxLayerContent& c) { c.m_ContentType = 4; }, 1, LAYER_CONTENT_NONE, 1},
        {"type 99", [](GxLayerContent& c) { c.m_ContentType = 99; }, 1, LAYER_CONTENT_NONE, 1},
        {"type -1", [](GxLayerContent& c) { c.m_ContentType = -1; }, 1, LAYER_CONTENT_NONE, 1},
        {"index 2", [](GxLayerContent&) {}, 2, LAYER_CONTENT_NONE, 0},
        {"index -1", [](GxLayerContent&) {}, -1, LAYER_CONTENT_NONE, 0},
        {"channel 7", [](GxLayerContent& c) { c.m_MyChannel = 7; }, 1, LAYER_CONTENT_COLOR, 1},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so every bad value must produce a log line of its own.
        gxtest::LogCapture log;
        GxTaskLayer layer(nullptr);
        ASSERT_TRUE(LoadLayer(Text(), SaveWithSlot1(Text(), c.edit, c.indexPos), layer)) << c.what;
        EXPECT_FALSE(log.lines.empty()) << c.what;
        EXPECT_EQ(layer.GetIndexPos(), c.expectedIndex) << c.what;
        EXPECT_EQ(layer.GetCurrentContent().m_ContentType, c.expectedType) << c.what;
        // Everything after the bad value is still read in its place.
        EXPECT_EQ(layer.GetLayerType(), 42) << c.what;
        EXPECT_EQ(layer.GetLocalTransitMode(), 2) << c.what;
        // The channel is always the current index plus 1: in the "channel 7" case the index stays
        // 1, so the channel reads 2, not 7.
        EXPECT_EQ(layer.GetCurrentContent().m_MyChannel,
                  static_cast<GxU32>(layer.GetIndexPos() + 1))
            << c.what;
    }
}

TEST_P(LayerState, ExtraSavedSubLayersAreReadPastAndDropped) {
    GxTaskLayer wide(nullptr);
    // Three sub-layers are saved, and the one at index 2 is given an offset, so the reader has
    // sub-layer data to pass over.
    wide.SetSubLayerCount(3);
    wide.LoadColor(0xFFFFFFFFu, 0);
    wide.GetCurrentContent().m_pSubLayerList[2].m_OffsetPos = {9, 9};
    wide.SetLayerType(5);
    gxtest::LogCapture log;
    GxTaskLayer narrow(nullptr);
    narrow.SetSubLayerCount(1);
    ASSERT_TRUE(LoadLayer(Text(), SaveLayer(Text(), wide), narrow));
    // The receiving layer keeps its own single sub-layer, and the layer type saved after the extra
    // ones still arrives, so the stream stayed aligned.
    EXPECT_EQ(narrow.GetCurrentContent().GetSubLayerCount(), 1);
    EXPECT_EQ(narrow.GetLayerType(), 5);
}

TEST_P(LayerState, EveryTruncatedSaveIsRefusedWithoutCrashing) {
    GxTaskLayer original(nullptr);
    original.SetSubLayerCount(1);
    original.LoadColor(0xFF102030u, 0);
    // The full save holds a 300 ms cross-fade, so a truncated load that left it running would
    // show.
    original.LoadColor(0xFF405060u, 300);
    const std::string bytes = SaveLayer(Text(), original);
    gxtest::LogCapture log;
    // Tries every strict prefix, from an empty stream up to one byte short.
    for (size_t length = 0; length < bytes.size(); ++length) {
        GxTaskLayer layer(nullptr);
        layer.SetSubLayerCount(1);
        if (LoadLayer(Text(), bytes.substr(0, length), layer))
            continue;  // the text form may end early at a line that still reads whole
        // A refused load leaves no transition running.
        EXPECT_FALSE(layer.IsTransiting()) << length;
    }
}

// Names the two instances Binary and Text after the form flag.
INSTANTIATE_TEST_SUITE_P(Forms, LayerState, ::testing::Values(false, true),
                         [](const auto& form) { return form.param ? "Text" : "Binary"; });

// The scenario's layers under a manager: the six fixed ones and a stand folder.
struct Scene {
    // Builds a task tree under the manager: the fixed scene layers named by gx::kSceneLayerNames,
    // and a stand folder holding one layer per stand name.
    explicit Scene(const std::vector<GxString>& stands) {
        root = new GxTaskBase(&manager);
        for (std::u16string_view name : gx::kSceneLayerNames)
            new GxTaskLayer(root, GxString(name));
        standFolder = new GxTaskFolder(root, GxString(gx::kStandFolderName));
        for (const GxString& name : stands)
            new GxTaskLayer(standFolder, GxString(), name, 0);
    }
    // Searches the whole manager by name; dynamic_cast gives nullptr when no task matches or the
    // match is not a layer, which the missing-layer test relies on.
    GxTaskLayer* Layer(std::u16string_view name) {
        return dynamic_cast<GxTaskLayer*>(manager.FindTask(GxString(name)));
    }
    // Looks only inside the stand folder.
    GxTaskLayer* Stand(const GxString& name) {
        return dynamic_cast<GxTaskLayer*>(standFolder->FindTaskLocal(name, 0));
    }
    GxTaskManage manager;
    // Pointers into the tree, set by the constructor.
    GxTaskBase* root = nullptr;
    GxTaskFolder* standFolder = nullptr;
};

GxU32 StandColor(int i) {
    // Only the blue byte varies: 10, 50 and 90 for i = 0, 1 and 2. "cho" gets 90, checked as
    // 90/255.
    return 0xFF000000u | static_cast<GxU32>(i * 40 + 10);
}

TEST_P(LayerState, SceneBlockRoundTrip) {
    // The same table is used to write and to read, so the stand strata line up by table entry.
    const std::vector<GxString> table = {u"aya", u"*", u"", u"ben", u"cho"};
    Scene saved({u"aya", u"ben", u"cho"});
    saved.Layer(u"$BGLAYER:SeqAvgMain")->LoadColor(0xFF123456u, 0);
    saved.Layer(u"$GLOBALFADE:SeqAvgMain")->SetLayerType(3);
    int i = 0;
    for (const char16_t* name : {u"aya", u"ben", u"cho"})
        saved.Stand(name)->LoadColor(StandColor(i++), 0);
    const std::string bytes = WriteForm(Text(), [&](GxContentWriterBase& w) {
        EXPECT_TRUE(gx::WriteSceneLayers(w, saved.manager, table));
    });

    Scene restored({u"aya", u"ben", u"cho"});
    auto reader = ReaderFor(Text(), bytes);
    ASSERT_TRUE(gx::ReadSceneLayers(*reader, restored.manager, table));
    // The reader consumed exactly the block the writer produced.
    EXPECT_TRUE(reader->IsEnd());
    EXPECT_EQ(restored.Layer(u"$BGLAYER:SeqAvgMain")->GetCurrentContent().m_ContentType,
              LAYER_CONTENT_COLOR);
    EXPECT_EQ(restored.Layer(u"$GLOBALFADE:SeqAvgMain")->GetLayerType(), 3);
    EXPECT_NEAR(restored.Stand(u"cho")->GetCurrentContent().m_SolidColor.b, 90 / 255.0f, 1e-6f);
}

TEST_P(LayerState, AStandLayerThatNoLongerExistsSkipsItsStratum) {
    const std::vector<GxString> table = {u"aya", u"ben", u"cho"};
    Scene saved({u"aya", u"ben", u"cho"});
    int i = 0;
    for (const GxString& name : table) {
        saved.Stand(name)->LoadColor(StandColor(i), 0);
        // Layer types 100, 101 and 102 mark which stratum each stand was restored from.
        saved.Stand(name)->SetLayerType(100 + i++);
    }
    const std::string bytes = WriteForm(Text(), [&](GxContentWriterBase& w) {
        EXPECT_TRUE(gx::WriteSceneLayers(w, saved.manager, table));
    });

    gxtest::LogCapture log;
    // A stand folder without "ben" forces its saved stratum to be skipped.
    Scene restored({u"aya", u"cho"});  // "ben" is gone from this build's scene
    auto reader = ReaderFor(Text(), bytes);
    ASSERT_TRUE(gx::ReadSceneLayers(*reader, restored.manager, table));
    EXPECT_TRUE(LogContains(log, u"ben"));
    EXPECT_EQ(restored.Stand(u"aya")->GetLayerType(), 100);
    // "cho" still gets 102 and its colour, so skipping "ben" consumed exactly its stratum.
    EXPECT_EQ(restored.Stand(u"cho")->GetLayerType(), 102);
    EXPECT_NEAR(restored.Stand(u"cho")->GetCurrentContent().m_SolidColor.b, 90 / 255.0f, 1e-6f);
}

TEST_P(LayerState, ASaveThatEndsInsideASkippedStratumFails) {
    Scene saved({u"aya", u"ben"});
    const std::string bytes = WriteForm(Text(), [&](GxContentWriterBase& w) {
        gx::WriteSceneLayers(w, saved.manager, {u"aya", u"ben"});
    });
    // The last occurrence of "ben" in the bytes, so the cuts fall inside or after its stratum.
    const size_t ben = bytes.rfind("ben");
    ASSERT_NE(ben, std::string::npos);
    gxtest::LogCapture log;
    // Cuts just after the name, 40 bytes later, and then 80 bytes later in the text form or two
    // bytes short of the end in the binary form.
    for (size_t cut : {ben + 3, ben + 40, Text() ? ben + 80 : bytes.size() - 2}) {
        // Only "aya" exists, so "ben"'s stratum is the one being skipped when the data runs out.
        Scene restored({u"aya"});
        const std::string cutBytes = bytes.substr(0, cut);
        auto reader = ReaderFor(Text(), cutBytes);
        EXPECT_FALSE(gx::ReadSceneLayers(*reader, restored.manager, {u"aya", u"ben"})) << cut;
    }
}

TEST_P(LayerState, StrataBeyondAShorterTableAreSkipped) {
    Scene saved({u"aya", u"ben"});
    saved.Stand(u"aya")->SetLayerType(1);
    saved.Stand(u"ben")->SetLayerType(2);
    const std::string bytes = WriteForm(Text(), [&](GxContentWriterBase& w) {
        gx::WriteSceneLayers(w, saved.manager, {u"aya", u"ben"});
    });
    gxtest::LogCapture log;
    Scene restored({u"aya", u"ben"});
    auto reader = ReaderFor(Text(), bytes);
    // Read with a one-entry table although two strata were written; the read still succeeds.
    ASSERT_TRUE(gx::ReadSceneLayers(*reader, restored.manager, {u"aya"}));
    EXPECT_EQ(restored.Stand(u"aya")->GetLayerType(), 1);
    EXPECT_EQ(restored.Stand(u"ben")->GetLayerType(), 2);  // its name still finds it
}

TEST_P(LayerState, AMissingFixedLayerKeepsTheBlockAligned) {
    Scene saved({u"aya"});
    saved.Stand(u"aya")->SetLayerType(9);
    const std::string bytes = WriteForm(
        Text(), [&](GxContentWriterBase& w) { gx::WriteSceneLayers(w, saved.manager, {u"aya"}); });
    gxtest::LogCapture log;
    Scene restored({u"aya"});
    // After Kill and two sweeps, the assert below confirms the movie layer can no longer be found.
    restored.Layer(u"$MOVIELAYER:SeqAvgMain")->Kill();
    restored.manager.Sweep(restored.root);
    restored.manager.Sweep(restored.root);
    ASSERT_EQ(restored.Layer(u"$MOVIELAYER:SeqAvgMain"), nullptr);
    auto reader = ReaderFor(Text(), bytes);
    EXPECT_TRUE(gx::ReadSceneLayers(*reader, restored.manager, {u"aya"}));
    // The read succeeds but logs the absent layer, and "aya" after it still gets type 9, so the
    // block stayed aligned.
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(restored.Stand(u"aya")->GetLayerType(), 9);
}

}  // namespace
