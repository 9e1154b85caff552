// The persisted form of an actor through both content forms: round trips,
// the documented layout, and damaged or hostile saves.
#include <functional>
#include <memory>
#include <string>

#include "actor_test_support.h"
#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_text_reader.h"
#include "content/gx_content_text_writer.h"
#include "support/log_capture.h"

using actortest::Action;

namespace {

// Runs write against a text or binary writer over a memory stream and returns the bytes. The
// writer exists only inside its branch, so it has already been destroyed when the bytes are copied
// out.
std::string WriteForm(bool text, const std::function<void(GxContentWriterBase&)>& write) {
    GxMemoryOutputStream stream;
    if (text) {
        GxContentTextWriter writer(&stream);
        write(writer);
    } else {
        GxContentBinaryWriter writer(&stream);
        write(writer);
    }
    return std::string(stream.GetBytes().begin(), stream.GetBytes().end());
}

// The reader gets a pointer to the string's bytes and their size. In LoadActor the string stays in
// scope while Read runs.
std::unique_ptr<GxContentReaderBase> ReaderFor(bool text, const std::string& bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (text)
        return std::make_unique<GxContentTextReader>(bytes.data(), size);
    return std::make_unique<GxContentBinaryReader>(bytes.data(), size);
}

// Fails the calling test if the actor's writer reports failure, but still returns whatever bytes
// were written.
std::string SaveActor(bool text, const GxTaskActor& actor) {
    return WriteForm(text, [&](GxContentWriterBase& writer) { EXPECT_TRUE(actor.Write(writer)); });
}

bool LoadActor(bool text, const std::string& bytes, GxTaskActor& actor) {
    auto reader = ReaderFor(text, bytes);
    return actor.Read(*reader);
}

// The layout written out field by field, independent of the actor's own writer.
void WriteActorByHand(GxContentWriterBase& writer, const std::vector<GxActionParam>& list0,
                      GxS32 alpha) {
    // Fields come in the order the actor's reader expects. Only x, y and z of each action's start
    // and end are written, the second action list is always empty, and alpha is the one visual
    // value the caller picks.
    writer.WriteValue("m_GlobalState", GxU32{1});
    writer.WriteValue("m_TaskID", GxS64{0});
    writer.WriteValue("m_Visible", true);
    writer.WriteValue("m_OrderZ", 1000.0f);
    writer.WriteValue("m_Alpha", alpha);
    writer.WriteValue("m_Color0", GxFColor{1, 1, 1, 1});
    writer.WriteValue("m_Color1", GxFColor{0, 0, 0, 0});
    writer.WriteValue("m_Pos", GxVector3{});
    writer.WriteValue("m_Scale", GxVector3{1, 1, 1});
    writer.WriteValue("m_Rot", GxVector3{});
    writer.WriteValue("m_CenterPos", GxVector3{});
    writer.WriteValue("m_UVOffset", GxVector2{});
    writer.WriteValue("m_ShakeOffsetPos", GxVector3{});
    writer.WriteValue("m_BlendMode", GxS32{2});
    writer.WriteListBegin("m_ActionList", "GxActionParam", static_cast<GxU32>(list0.size()));
    for (const GxActionParam& a : list0) {
        writer.WriteValue("m_ActionType", a.m_ActionType);
        writer.WriteValue("m_TimeLeft", a.m_TimeLeft);
        writer.WriteValue("m_TimeTotal", a.m_TimeTotal);
        writer.WriteValue("m_Start", GxVector3{a.m_Start.x, a.m_Start.y, a.m_Start.z});
        writer.WriteValue("m_End", GxVector3{a.m_End.x, a.m_End.y, a.m_End.z});
        writer.WriteValue("m_InterMode", a.m_InterMode);
        writer.WriteValue("m_InterParam", a.m_InterParam);
        writer.WriteValue("m_InitCompleted", a.m_InitCompleted);
    }
    writer.WriteListEnd();
    writer.WriteListBegin("m_ActionList", "GxActionParam", 0);
    writer.WriteListEnd();
    writer.WriteValue("m_ActionPause", false);
}

// Each test runs once per form: GetParam is false for binary and true for text.
class ActorState : public ::testing::TestWithParam<bool> {
protected:
    bool Text() const { return GetParam(); }
};

// The save is taken a third of the way into an eased move and partway into a 400 ms fade. An x
// above 100 shows the loaded actor did not restart from 20, and the next four 50 ms steps must
// match the original exactly. The pause flag is only carried through the save here, since
// UpdateActions still advances with it set.
TEST_P(ActorState, ASaveTakenMidMoveContinuesWithoutAJump) {
    GxTaskActor original(nullptr);
    original.SetPos(20, 10);
    original.AddMove({320, 10, 0, 0}, 300, GX_INTER_EASE_OUT);
    original.AddAction(1, Action(GX_ACTION_FADE, 400, {0, 0, 0, 0}));
    original.SetActionPause(true);
    original.UpdateActions(100);
    const std::string bytes = SaveActor(Text(), original);

    GxTaskActor loaded(nullptr);
    ASSERT_TRUE(LoadActor(Text(), bytes, loaded));
    EXPECT_GT(loaded.GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(loaded.GetPosition().x, original.GetPosition().x);
    EXPECT_EQ(loaded.GetAlpha(), original.GetAlpha());
    EXPECT_TRUE(loaded.GetActionPause());
    for (int list = 0; list < 2; ++list) {
        ASSERT_EQ(loaded.GetActionList(list).size(), 1u);
        const GxActionParam& a = loaded.GetActionList(list).front();
        const GxActionParam& b = original.GetActionList(list).front();
        EXPECT_EQ(a.m_TimeLeft, b.m_TimeLeft);
        EXPECT_EQ(a.m_InterMode, b.m_InterMode);
        EXPECT_TRUE(a.m_InitCompleted);
        EXPECT_EQ(a.m_Start.x, b.m_Start.x);
        EXPECT_EQ(a.m_End.x, b.m_End.x);
    }
    for (int step = 0; step < 4; ++step) {
        original.UpdateActions(50);
        loaded.UpdateActions(50);
        EXPECT_FLOAT_EQ(loaded.GetPosition().x, original.GetPosition().x);
        EXPECT_EQ(loaded.GetAlpha(), original.GetAlpha());
    }
}

// Alpha -3 is expected back unchanged rather than clamped. SetColorARGB(0x80FF4000) is expected to
// give alpha 128/255, red 1.0 and green 64/255.
TEST_P(ActorState, VisualParametersRoundTrip) {
    GxTaskActor original(nullptr);
    original.Hide();
    original.SetOrderZ(12.5f);
    original.SetAlpha(-3);
    original.SetColorARGB(0x80FF4000);
    original.SetColor1({0.1f, 0.2f, 0.3f, 0.4f});
    original.SetPos(1, 2, 3);
    original.SetScale(4, 5, 6);
    original.SetRot(7, 8, 9);
    original.SetCenterPos(10, 11, 12);
    original.SetUVOffset(0.5f, 0.25f);
    original.SetShakeOffset(-4, 4);
    original.SetBlendMode(7);
    GxTaskActor loaded(nullptr);
    ASSERT_TRUE(LoadActor(Text(), SaveActor(Text(), original), loaded));
    const GxActorVisualParam& a = loaded.GetVisualParam();
    EXPECT_FALSE(a.m_Visible);
    EXPECT_EQ(a.m_OrderZ, 12.5f);
    EXPECT_EQ(a.m_Alpha, -3);
    EXPECT_EQ(a.m_Color0.r, 1.0f);
    EXPECT_NEAR(a.m_Color0.g, 64 / 255.0f, 1e-6f);
    EXPECT_NEAR(a.m_Color0.a, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(a.m_Color1.a, 0.4f, 1e-6f);
    EXPECT_EQ(a.m_Pos.z, 3.0f);
    EXPECT_EQ(a.m_Scale.y, 5.0f);
    EXPECT_EQ(a.m_Rot.x, 7.0f);
    EXPECT_EQ(a.m_CenterPos.z, 12.0f);
    EXPECT_EQ(a.m_UVOffset.y, 0.25f);
    EXPECT_EQ(a.m_ShakeOffsetPos.x, -4.0f);
    EXPECT_EQ(a.m_BlendMode, 7);
}

// The hand-written move has start 50, end 100, 200 ms in total and 100 ms left. After 50 more ms,
// 150 of 200 ms have passed, so p = 0.75 and x = 50 + 0.75 × 50 = 87.5. Writing the loaded actor
// back must give identical bytes.
TEST_P(ActorState, ReadsTheDocumentedLayout) {
    GxActionParam running = Action(GX_ACTION_MOVE, 200, {100, 0, 0, 0});
    running.m_TimeLeft = 100;
    running.m_Start = {50, 0, 0, 0};
    running.m_InitCompleted = true;
    running.m_InterParam = 77;
    const std::string bytes =
        WriteForm(Text(), [&](GxContentWriterBase& w) { WriteActorByHand(w, {running}, 9); });
    GxTaskActor actor(nullptr);
    ASSERT_TRUE(LoadActor(Text(), bytes, actor));
    EXPECT_EQ(actor.GetAlpha(), 9);
    ASSERT_EQ(actor.GetActionList(0).size(), 1u);
    EXPECT_EQ(actor.GetActionList(0).front().m_InterParam, 77);
    // Our writer lays the same state out the same way.
    EXPECT_EQ(SaveActor(Text(), actor), bytes);
    // Continues from the stored start, not from the current position (0).
    actor.UpdateActions(50);
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 87.5f);
}

// Type 57 loads with a log line and then acts as a 100 ms wait. The queued fade-out gets only the
// last 50 of the 150 ms, so alpha is 255 × 0.5 truncated to 127. The 999 end values touch neither
// position, scale nor visibility.
TEST_P(ActorState, AnUnknownActionTypeFromASaveIsAWait) {
    gxtest::LogCapture log;
    GxActionParam unknown = Action(57, 100, {999, 999, 999, 0});
    const std::string bytes =
        WriteForm(Text(), [&](GxContentWriterBase& w) { WriteActorByHand(w, {unknown}, 255); });
    GxTaskActor actor(nullptr);
    ASSERT_TRUE(LoadActor(Text(), bytes, actor));
    EXPECT_FALSE(log.lines.empty());
    actor.AddFadeOut(100);
    actor.UpdateActions(150);
    EXPECT_EQ(actor.GetPosition().x, 0.0f);
    EXPECT_EQ(actor.GetScale().x, 1.0f);
    EXPECT_TRUE(actor.IsVisible());
    EXPECT_EQ(actor.GetAlpha(), 127);  // the fade ran 50 of 100 ms after the 100 ms wait
}

// A wait saved with -100000 ms left ends at once without handing any negative time on. The 300 ms
// move behind it gets all 100 ms and reaches x 100.
TEST_P(ActorState, ANegativeTimeLeftFromASaveGivesNoTimeBack) {
    GxActionParam broken = Action(GX_ACTION_WAIT, 100);
    broken.m_TimeLeft = -100000;
    GxActionParam move = Action(GX_ACTION_MOVE, 300, {300, 0, 0, 0});
    const std::string bytes = WriteForm(Text(), [&](GxContentWriterBase& w) {
        WriteActorByHand(w, {broken, move}, 255);
    });
    GxTaskActor actor(nullptr);
    ASSERT_TRUE(LoadActor(Text(), bytes, actor));
    actor.UpdateActions(100);
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 100.0f);
}

// Every prefix of a valid save is loaded into an actor that has alpha 42 and a 5 ms wait. A
// refused load must leave both exactly as they were.
TEST_P(ActorState, EveryTruncatedSaveIsRefusedAndChangesNothing) {
    GxTaskActor original(nullptr);
    original.SetPos(7, 8);
    original.AddMove({1, 2, 3, 0}, 300, GX_INTER_SINE);
    original.AddMoveBy({1, 0, 0, 0});
    original.UpdateActions(10);
    const std::string bytes = SaveActor(Text(), original);
    gxtest::LogCapture log;
    for (size_t length = 0; length < bytes.size(); ++length) {
        GxTaskActor actor(nullptr);
        actor.SetAlpha(42);
        actor.AddWait(0, 5);
        if (LoadActor(Text(), bytes.substr(0, length), actor))
            continue;  // the text form may end early at a line that still reads whole
        EXPECT_EQ(actor.GetAlpha(), 42) << length;
        EXPECT_EQ(actor.GetPosition().x, 0.0f) << length;
        ASSERT_EQ(actor.GetActionList(0).size(), 1u) << length;
        EXPECT_EQ(actor.GetActionList(0).front().m_TimeLeft, 5) << length;
    }
}

// Names the two instances Binary and Text in the test output.
INSTANTIATE_TEST_SUITE_P(Forms, ActorState, ::testing::Values(false, true),
                         [](const auto& form) { return form.param ? "Text" : "Binary"; });

// A load with an oversized list count must fail and leave no actions queued.
TEST(ActorStateBinary, AHostileListCountFailsWithoutReservingIt) {
    std::string bytes =
        WriteForm(false, [&](GxContentWriterBase& w) { WriteActorByHand(w, {}, 255); });
    // Patch the first list's count (after its type byte) to 0xFFFFFFFF.
    const std::string empty = WriteForm(false, [](GxContentWriterBase& w) {
        w.WriteListBegin("m_ActionList", "GxActionParam", 0);
    });
    // find returns the earliest match, and WriteActorByHand writes two identical empty lists, so
    // the first list is the one patched.
    const size_t at = bytes.find(empty);
    ASSERT_NE(at, std::string::npos);
    for (size_t i = 1; i < empty.size(); ++i)
        bytes[at + i] = static_cast<char>(0xFF);
    gxtest::LogCapture log;
    GxTaskActor actor(nullptr);
    EXPECT_FALSE(LoadActor(false, bytes, actor));
    EXPECT_TRUE(actor.IsActionIdle());
}

// The GxTaskFolder between the actors adds nothing. Both the outer actor's position and its shake
// offset count, so x is 100 + 1 + 5 and y is 10 + 2 + 6, while z 7 comes only from the inner
// actor. The inner actor's local position stays unchanged, and it reports both the actor kind flag
// and IsFolder.
TEST(ActorTree, WorldPositionAddsUpAlongTheChain) {
    GxTaskActor outer(nullptr);
    outer.SetPos(100, 10);
    outer.SetShakeOffset(1, 2);
    GxTaskFolder plain(&outer);
    GxTaskActor inner(&plain);
    inner.SetPos(5, 6, 7);
    const GxVector4 world = inner.GetWorldPosition();
    EXPECT_EQ(world.x, 106.0f);
    EXPECT_EQ(world.y, 18.0f);
    EXPECT_EQ(world.z, 7.0f);
    EXPECT_EQ(world.w, 0.0f);
    EXPECT_EQ(inner.GetPosition().x, 5.0f);
    EXPECT_NE(inner.GetKindFlags() & GX_KIND_ACTOR, 0u);
    EXPECT_TRUE(inner.IsFolder());
}

}  // namespace
