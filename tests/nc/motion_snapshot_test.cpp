/*
 * Evaluates motions into GxNcMotionSnapShotEx without drawing and checks key callbacks, layer
 * matrices, nested motions and error reporting. Projects are built in memory with the
 * project_builders helpers; Evaluate takes a project, a motion, a time, a root matrix, a colour
 * and an optional listener, and fills m_Layers in the order of the motion's layer list.
 * RecordingListener records each sound and event callback, so a test can check track, time and
 * user value. LogCapture and CountLines check that a problem is logged once rather than on every
 * evaluation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gx_string.h"
#include "content/gx_matrix.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "project_builders.h"
#include "support/log_capture.h"

namespace {

using gxtest::MakeKey;

// One recorded callback: sound is true for OnSoundKey and false for OnEventKey.
struct Fired {
    bool sound;
    int track;
    GxS32 time;
    std::uint64_t user;
};

class RecordingListener : public GxNcMotionListenerBase {
public:
    void OnSoundKey(GxNcMotionSnapShotEx*, std::uint64_t user, int track,
                    const GxNcSoundKey& key) override {
        fired.push_back({true, track, key.m_Time, user});
    }
    void OnEventKey(GxNcMotionSnapShotEx*, std::uint64_t user, int track,
                    const GxNcEventKey& key) override {
        fired.push_back({false, track, key.m_Time, user});
    }
    std::vector<Fired> fired;
};

// Counts captured lines that contain part; each line counts at most once.
int CountLines(const gxtest::LogCapture& log, std::u16string_view part) {
    int count = 0;
    for (const auto& line : log.lines)
        count += line.find(part) != std::u16string::npos;
    return count;
}

TEST(NcMotionKeys, ASoundKeyFiresOnlyWhenEvaluatedAtItsTime) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 60);
    GxNcSoundKey sound;
    sound.m_Time = 12;
    sound.m_SoundName = u"se01";
    motion.m_SoundKeys.push_back(sound);

    GxNcMotionSnapShotEx snapshot;
    // The user value set on the snapshot is handed to every callback.
    snapshot.SetUserValue(77);
    RecordingListener listener;
    // Times around 12 but never 12: a key fires only on its exact time, not when evaluations step
    // over it.
    for (GxS32 time : {10, 11, 13, 14})
        snapshot.Evaluate(&project, &motion, time, GxMatrix{}, GxFColor{}, &listener);
    EXPECT_TRUE(listener.fired.empty());
    snapshot.Evaluate(&project, &motion, 12, GxMatrix{}, GxFColor{}, &listener);
    ASSERT_EQ(listener.fired.size(), 1u);
    EXPECT_TRUE(listener.fired[0].sound);
    // Sound keys are reported on track 0.
    EXPECT_EQ(listener.fired[0].track, 0);
    EXPECT_EQ(listener.fired[0].user, 77u);
    // Without a listener nothing is reported (and nothing breaks).
    EXPECT_TRUE(snapshot.Evaluate(&project, &motion, 12, GxMatrix{}, GxFColor{}, nullptr));
}

TEST(NcMotionKeys, EventKeysNameTheirTrack) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 60);
    // Event keys go on tracks 1 and 3 at the same time; tracks 0 and 2 stay empty.
    for (int track : {1, 3}) {
        GxNcEventKey event;
        event.m_Time = 5;
        event.m_EventID = track * 10;
        motion.m_EventKeys[static_cast<size_t>(track)].push_back(event);
    }
    GxNcMotionSnapShotEx snapshot;
    RecordingListener listener;
    snapshot.Evaluate(&project, &motion, 5, GxMatrix{}, GxFColor{}, &listener);
    // Both keys fire, in ascending track order.
    ASSERT_EQ(listener.fired.size(), 2u);
    EXPECT_EQ(listener.fired[0].track, 1);
    EXPECT_EQ(listener.fired[1].track, 3);
    EXPECT_FALSE(listener.fired[0].sound);
}

// Layer positions/centres/rotations of a three-level chain A > B > C.
GxNcProject& ThreeLevelProject(GxNcProject& project) {
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 60);
    GxNcLayer a = gxtest::VisibleLayer(u"A");
    a.m_Vector4Keys[kNcTrackScale][0].m_Value = {2, 2, 1, 1};
    a.m_Vector4Keys[kNcTrackPosition].push_back(
        MakeKey<GxNcVector4Key>(0, GxVector4{100, 50, 0, 0}));
    GxNcLayer b = gxtest::VisibleLayer(u"B");
    b.m_Vector4Keys[kNcTrackPosition].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{10, 0, 0, 0}));
    b.m_Vector4Keys[kNcTrackRotation].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{0, 0, 90, 0}));
    b.m_Vector4Keys[kNcTrackCenter].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{5, 5, 0, 0}));
    GxNcLayer c = gxtest::VisibleLayer(u"C");
    c.m_Vector4Keys[kNcTrackPosition].push_back(MakeKey<GxNcVector4Key>(0, GxVector4{0, 20, 0, 0}));
    // List order C, A, B: the tree, not the list, decides the parents.
    motion.m_LayerList = {std::move(c), std::move(a), std::move(b)};
    auto* nodeA = new GxNcLayerNode;
    nodeA->m_LayerName = u"A";
    // Each node's m_LayerIndex points into the list: A is 1, B is 2 and C is 0.
    nodeA->m_LayerIndex = 1;
    auto* nodeB = new GxNcLayerNode;
    nodeB->m_LayerName = u"B";
    nodeB->m_LayerIndex = 2;
    auto* nodeC = new GxNcLayerNode;
    nodeC->m_LayerName = u"C";
    nodeC->m_LayerIndex = 0;
    motion.m_LayerTree.InsertTop(nodeA, GxSimpleTree::kDropOld);
    motion.m_LayerTree.InsertChild(nodeA, nodeB, GxSimpleTree::kDropOld);
    motion.m_LayerTree.InsertChild(nodeB, nodeC, GxSimpleTree::kDropOld);
    return project;
}

TEST(NcMotionTransform, AThreeLevelTreeCombinesParentsAndRotatesAboutTheCentre) {
    GxNcProject project;
    ThreeLevelProject(project);
    const GxNcMotion* motion = project.FindMotion(u"g", u"m");
    GxNcMotionSnapShotEx snapshot;
    ASSERT_TRUE(snapshot.Evaluate(&project, motion, 0, GxMatrix{}, GxFColor{}, nullptr));
    // m_Layers follows list order, so index 0 is C.
    const GxMatrix& world = snapshot.m_Layers[0].m_WorldMatrix;  // layer C
    // C's (0, 0) is B's (0, 20); turned 90° about B's centre (5, 5) and moved by
    // (10, 0) it is B's parent point (0, 0); A doubles it and moves it to (100, 50).
    struct Corner {
        float x, y, expectedX, expectedY;
    } corners[] = {{0, 0, 100, 50}, {10, 0, 100, 70}, {0, 10, 80, 50}, {10, 10, 80, 70}};
    // Example for (10, 0): B's (10, 20), relative to the centre (5, 15), turned to (-15, 5), back
    // to (-10, 10), moved to (0, 10), then A gives 2 × (0, 10) + (100, 50) = (100, 70).
    for (const Corner& corner : corners) {
        const GxVector3 p = gx::TransformPoint(world, corner.x, corner.y, 0);
        EXPECT_NEAR(p.x, corner.expectedX, 1e-3) << corner.x << "," << corner.y;
        EXPECT_NEAR(p.y, corner.expectedY, 1e-3) << corner.x << "," << corner.y;
    }
    // The motion's own matrix is the root of the tree.
    snapshot.Evaluate(&project, motion, 0, gx::TranslationMatrix(1000, 0, 0), GxFColor{}, nullptr);
    // (0, 0) lands at x 100 under the identity root, so a root translation of 1000 gives 1100.
    EXPECT_NEAR(gx::TransformPoint(snapshot.m_Layers[0].m_WorldMatrix, 0, 0, 0).x, 1100, 1e-3);
}

TEST(NcMotionTransform, ATreeNodeWithoutALayerIsReportedOnceAndSkipped) {
    // Indexes that are negative, equal to the list size of 2, or far past it all name no layer.
    for (GxS32 badIndex : {-1, 2, 1000, 2147483647}) {
        SCOPED_TRACE(badIndex);
        GxNcProject project;
        GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 60);
        motion.m_LayerList = {gxtest::VisibleLayer(u"A"), gxtest::VisibleLayer(u"B")};
        motion.m_LayerList[1].m_Vector4Keys[kNcTrackPosition].push_back(
            MakeKey<GxNcVector4Key>(0, GxVector4{7, 0, 0, 0}));
        gxtest::FlatTree(motion);
        auto* stray = new GxNcLayerNode;
        stray->m_LayerName = u"ghost";
        stray->m_LayerIndex = badIndex;
        // The stray node goes under the tree's top node.
        motion.m_LayerTree.InsertChild(motion.m_LayerTree.GetTop(), stray, GxSimpleTree::kDropOld);
        auto* orphan = new GxNcLayerNode;  // under the broken node: not reached
        orphan->m_LayerIndex = 0;
        motion.m_LayerTree.InsertChild(stray, orphan, GxSimpleTree::kDropOld);

        gxtest::LogCapture log;
        GxNcMotionSnapShotEx snapshot;
        // Three evaluations must still produce only one message.
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(
                snapshot.Evaluate(&project, &motion, frame, GxMatrix{}, GxFColor{}, nullptr));
        EXPECT_EQ(CountLines(log,
                             u"GxNcMotionSnapShotEx::CreateCombinedParam_Sub/Layer:ghost Tree is "
                             u"not prepared\n"),
                  1);
        // Layer B is still evaluated: element 12 of its world matrix holds its x position of 7.
        EXPECT_NEAR(snapshot.m_Layers[1].m_WorldMatrix.m[12], 7, 1e-5);
    }
}

TEST(NcMotionNesting, AMotionThatShowsItselfStopsAtTheDepth) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"loop", 60);
    motion.m_LayerList = {gxtest::VisibleLayer(u"self")};
    GxNcPictureKey key;
    key.m_MotionGroupName = u"g";
    key.m_MotionName = u"loop";
    key.m_Motion = &motion;
    motion.m_LayerList[0].m_PictureKeys.push_back(key);
    gxtest::FlatTree(motion);

    // Depth 0 allows no nesting, and each greater depth allows exactly that many levels before the
    // self-reference stops.
    for (int depth : {0, 1, 3, kNcDefaultNestDepth}) {
        GxNcMotionSnapShotEx snapshot;
        ASSERT_TRUE(
            snapshot.Evaluate(&project, &motion, 10, GxMatrix{}, GxFColor{}, nullptr, depth));
        int levels = 0;
        // Walks down the nested snapshots through layer 0 while it is marked active, counting one
        // level per step.
        for (const GxNcMotionSnapShotEx* s = &snapshot; s->m_Layers[0].m_NestedActive;
             s = s->m_Layers[0].m_Nested.get()) {
            ++levels;
        }
        EXPECT_EQ(levels, depth);
    }
}

TEST(NcMotionNesting, MotionsThatShowEachOtherManyTimesOverStayWithinTheBudget) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"fan", 60);
    GxNcPictureKey key;
    key.m_Motion = &motion;
    // Fifty layers, each showing this same motion.
    for (int i = 0; i < 50; ++i) {
        motion.m_LayerList.push_back(gxtest::VisibleLayer(u"l" + gx::ToU16(i)));
        motion.m_LayerList.back().m_PictureKeys.push_back(key);
    }
    gxtest::FlatTree(motion);
    gxtest::LogCapture log;
    GxNcMotionSnapShotEx snapshot;
    // 50 to the eighth power layers if nothing stopped it.
    EXPECT_TRUE(snapshot.Evaluate(&project, &motion, 0, GxMatrix{}, GxFColor{}, nullptr));
    // The budget stops the expansion with a single warning, not one warning per branch that is cut
    // off.
    EXPECT_EQ(CountLines(log, u"Warning/GxNcMotionSnapShotEx Nested motions need more than"), 1);
}

TEST(NcMotionNesting, NestedTimeFollowsOffsetAndLoop) {
    GxNcProject project;
    GxNcMotion& inner = gxtest::AddMotion(project, u"g", u"inner", 10);
    inner.m_EndTime = 10;
    GxNcMotion& outer = gxtest::AddMotion(project, u"g", u"outer", 100);
    outer.m_LayerList = {gxtest::VisibleLayer(u"holder")};
    GxNcPictureKey key;
    // The key starts at outer time 5 and adds offset 2, so inner time is outer time - 5 + 2 before
    // any looping.
    key.m_Time = 5;
    key.m_OffsetFrame = 2;
    key.m_Motion = &inner;
    outer.m_LayerList[0].m_PictureKeys.push_back(key);
    gxtest::FlatTree(outer);

    struct Case {
        GxU32 keyLoop;
        GxU32 layerLoop;
        GxS32 lastTime;
        GxS32 time;
        GxS32 expected;
    } cases[] = {
        {0, 0, 0, 5, 2},  {0, 0, 0, 20, 17},
        {1, 0, 0, 20, 7}, {0, 2, 8, 13, 2},  // layer time 13 mod 8 = 5
        {0, 2, 0, 50, 0},  // a last time below 1 counts as 1: layer time 0, nested at least 0
    };
    // Worked cases: time 20 gives 17; with the key looping over the inner end time of 10, 17
    // becomes 7; with layer loop mode 2 and last time 8, layer time 13 becomes 5 and then 2; with
    // last time 0, 50 mod 1 = 0, and 0 - 5 + 2 = -3 is raised to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        outer.m_LayerList[0].m_PictureKeys[0].m_LoopMode = c.keyLoop;
        outer.m_LayerList[0].m_LoopMode = c.layerLoop;
        outer.m_LayerList[0].m_LastTime = c.lastTime;
        GxNcMotionSnapShotEx snapshot;
        snapshot.Evaluate(&project, &outer, c.time, GxMatrix{}, GxFColor{}, nullptr);
        ASSERT_TRUE(snapshot.m_Layers[0].m_NestedActive);
        EXPECT_EQ(snapshot.m_Layers[0].m_Nested->m_Time, c.expected);
    }
}

TEST(NcMotionNesting, AZeroFrameMotionEvaluatesToDefaultsAndNestsSafely) {
    GxNcProject project;
    GxNcMotion& empty = gxtest::AddMotion(project, u"g", u"empty", 0);
    empty.m_EndTime = 0;
    empty.m_LayerList = {gxtest::VisibleLayer(u"still")};
    GxNcPictureKey key;
    key.m_Motion = &empty;
    key.m_LoopMode = 1;  // loops over an end time of 0
    empty.m_LayerList[0].m_PictureKeys.push_back(key);
    gxtest::FlatTree(empty);
    GxNcMotion& outer = gxtest::AddMotion(project, u"g", u"outer", 30);
    outer.m_LayerList = {gxtest::VisibleLayer(u"holder")};
    outer.m_LayerList[0].m_PictureKeys.push_back(key);
    gxtest::FlatTree(outer);

    GxNcMotionSnapShotEx snapshot;
    // Evaluated directly, the zero-frame motion gives default track values, visibility 0 and no
    // nested motion, even though its own key refers to itself.
    EXPECT_TRUE(snapshot.Evaluate(&project, &empty, 5, GxMatrix{}, GxFColor{}, nullptr));
    EXPECT_EQ(snapshot.m_Layers[0].m_Visible.m_Value, 0u);
    EXPECT_FALSE(snapshot.m_Layers[0].m_NestedActive);  // the picture track has its default too
    // Nested with its key looping over end time 0, the inner time comes out 0 and the evaluation
    // still succeeds.
    EXPECT_TRUE(snapshot.Evaluate(&project, &outer, 17, GxMatrix{}, GxFColor{}, nullptr));
    ASSERT_TRUE(snapshot.m_Layers[0].m_NestedActive);
    EXPECT_EQ(snapshot.m_Layers[0].m_Nested->m_Time, 0);
}

TEST(NcMotionKeys, KeysStoredOutOfTimeOrderAreReadInOrder) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 100);
    GxNcLayer layer = gxtest::VisibleLayer(u"L");
    // Keys are listed at times 50, 0 and 100; after a write and read, alpha at times 25 and 75
    // falls between the neighbouring keys at 0.25 and 0.75.
    layer.m_AlphaKeys = {MakeKey<GxNcAlphaKey>(50, 0.5f), MakeKey<GxNcAlphaKey>(0, 0.0f),
                         MakeKey<GxNcAlphaKey>(100, 1.0f)};
    motion.m_LayerList = {std::move(layer)};
    gxtest::FlatTree(motion);
    GxBinBuffer buffer;
    // Round trip through the binary project form.
    gxtest::ToBuffer(gxtest::WriteProject(project, gxtest::Form::Binary), buffer);
    GxNcProject read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer));
    const GxNcMotion* readMotion = read.FindMotion(u"g", u"m");
    GxNcMotionSnapShotEx snapshot;
    for (GxS32 time : {25, 75}) {
        snapshot.Evaluate(&read, readMotion, time, GxMatrix{}, GxFColor{}, nullptr);
        EXPECT_NEAR(snapshot.m_Layers[0].m_Alpha.m_Value, time / 100.0f, 1e-5) << time;
    }
}

TEST(NcMotionSnapshot, NoMotionEvaluatesToNothing) {
    GxNcMotionSnapShotEx snapshot;
    // With a null project and motion, Evaluate returns false and leaves no layers, and Draw on
    // that empty snapshot must still return.
    EXPECT_FALSE(snapshot.Evaluate(nullptr, nullptr, 0, GxMatrix{}, GxFColor{}, nullptr));
    EXPECT_TRUE(snapshot.m_Layers.empty());
    snapshot.Draw();
}

}  // namespace
