// Content switches, cross-fade timing, shakes and the operations that need no
// graphics device.
#include <cmath>

#include "layer_test_support.h"
#include "task/gx_task_manage.h"

using layertest::kMs;
using layertest::LogContains;

namespace {

// Rounds each float channel times 255 back into 0xAARRGGBB, so loaded colours compare exactly with
// the values given to LoadColor, e.g. 128/255 becomes 0x80.
GxU32 ColorOf(const GxLayerContent& content) {
    const GxFColor& c = content.m_SolidColor;
    return static_cast<GxU32>(std::lround(c.a * 255)) << 24 |
           static_cast<GxU32>(std::lround(c.r * 255)) << 16 |
           static_cast<GxU32>(std::lround(c.g * 255)) << 8 |
           static_cast<GxU32>(std::lround(c.b * 255));
}

TEST(LayerSwitch, ANewLayerIsEmpty) {
    GxTaskLayer layer(nullptr);
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(layer.GetIndexPos(), 0);
    EXPECT_FALSE(layer.IsTransiting());
    // Defaults: slot index 0 and transit mode 1. The channels follow slot index plus 1: current
    // slot 0 has channel 1, previous slot 1 has channel 2.
    EXPECT_EQ(layer.GetLocalTransitMode(), 1);
    EXPECT_NE(layer.GetKindFlags() & GX_KIND_ACTOR, 0u);
    EXPECT_NE(layer.GetKindFlags() & GX_KIND_LAYER, 0u);
    EXPECT_EQ(layer.GetTag(), 1);
    EXPECT_EQ(layer.GetCurrentContent().m_MyChannel, 1u);
    EXPECT_EQ(layer.GetPreviousContent().m_MyChannel, 2u);
}

TEST(LayerSwitch, TransitTimeZeroReleasesTheOldContentAtOnce) {
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFF0000u, 0);
    // Two zero-time loads flip the index 0 → 1 → 0 and empty the previous slot at once.
    layer.LoadColor(0xFF00FF00u, 0);
    EXPECT_FALSE(layer.IsTransiting());
    EXPECT_EQ(layer.GetIndexPos(), 0);
    EXPECT_EQ(ColorOf(layer.GetCurrentContent()), 0xFF00FF00u);
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
    // Colour content takes the 1024×768 screen size.
    EXPECT_EQ(layer.GetCurrentContent().m_Width, 1024);
    EXPECT_EQ(layer.GetCurrentContent().m_Height, 768);
}

TEST(LayerSwitch, CrossFadeRunsItsTimeThenDropsThePreviousSlot) {
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFF0000u, 0);
    layer.LoadColor(0xFF00FF00u, 1000);
    EXPECT_TRUE(layer.IsTransiting());
    EXPECT_EQ(ColorOf(layer.GetPreviousContent()), 0xFFFF0000u);
    layer.Update(0, 500 * kMs);
    EXPECT_EQ(layer.GetTransitParam().m_TransitTimeLeft, 500);
    EXPECT_FLOAT_EQ(layer.GetTransitParam().GetProgress(), 0.5f);
    // Zero elapsed time leaves the remaining time untouched.
    layer.Update(0, 0);  // a catch-up step moves nothing
    EXPECT_EQ(layer.GetTransitParam().m_TransitTimeLeft, 500);
    layer.Update(0, 500 * kMs);
    EXPECT_FALSE(layer.IsTransiting());
    // The previous slot is emptied once the time runs out.
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(ColorOf(layer.GetCurrentContent()), 0xFF00FF00u);
}

TEST(LayerSwitch, ALoadDuringACrossFadeFadesFromTheIncomingContent) {
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFF0000u, 0);
    layer.LoadColor(0xFF00FF00u, 1000);
    layer.Update(0, 300 * kMs);
    layer.LoadColor(0xFF0000FFu, 400);
    // The new load restarts the timer at its own 400 ms rather than keeping the 700 ms left.
    EXPECT_EQ(layer.GetTransitParam().m_TransitTimeLeft, 400);
    // The green content that was fading in becomes the previous slot, so red is dropped without
    // finishing its fade.
    EXPECT_EQ(ColorOf(layer.GetPreviousContent()), 0xFF00FF00u);
    EXPECT_EQ(ColorOf(layer.GetCurrentContent()), 0xFF0000FFu);
    layer.Update(0, 400 * kMs);
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(ColorOf(layer.GetCurrentContent()), 0xFF0000FFu);
}

TEST(LayerSwitch, ASwitchCompletesPendingActionsFirst) {
    GxTaskLayer layer(nullptr);
    layer.AddMove({100, 50, 0, 0}, 1000, GX_INTER_LINEAR);
    layer.AddFadeOut(500);
    layer.ClearContent(0);
    // Switching content finishes pending actions at once: the move ends at x 100, and the fade-out
    // leaves alpha 0.
    EXPECT_TRUE(layer.IsActionIdle());
    EXPECT_EQ(layer.GetPosition().x, 100.0f);
    EXPECT_EQ(layer.GetAlpha(), 0);
}

TEST(LayerSwitch, SkipTransitionEndsItAtOnce) {
    GxTaskLayer layer(nullptr);
    // Returns false when no transition is running.
    EXPECT_FALSE(layer.SkipTransition());
    layer.LoadColor(0xFFFF0000u, 0);
    layer.LoadColor(0xFF00FF00u, 1000);
    EXPECT_TRUE(layer.SkipTransition());
    EXPECT_FALSE(layer.IsTransiting());
    EXPECT_EQ(layer.GetTransitParam().m_TransitTimeLeft, 0);
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
}

TEST(LayerSwitch, TransitFactorsOfEachMode) {
    struct Case {
        GxS32 mode;
        GxF32 t, expectedNew, expectedOld;
    };
    // The default mode adds this bump to 0.5 at t = 0.5.
    const double bump = 1.0 / 3.14159265358979323846;  // sin(pi/2) / pi
    const Case cases[] = {
        {1, 0.0f, 0.0f, 1.0f},
        {1, 1.0f, 1.0f, 0.0f},
        {1, 0.5f, static_cast<GxF32>(0.5 + bump), static_cast<GxF32>(0.5 + bump)},  // 0.818
        {2, 0.5f, static_cast<GxF32>(0.75 * (0.5 + bump) + 0.125),
         static_cast<GxF32>(0.75 * (0.5 + bump) + 0.125)},
        {3, 0.25f, 0.0f, 0.5f},
        {3, 0.49f, 0.0f, 0.02f},
        {3, 0.75f, 0.5f, 0.0f},
        {0, 0.3f, 0.3f, 0.7f},
        {9, 0.3f, 0.3f, 0.7f},
    };
    for (const Case& c : cases) {
        // Seeded with −1, so a factor the call leaves unwritten fails the check.
        GxF32 newFactor = -1, oldFactor = -1;
        gx::GetLayerTransitFactors(c.mode, c.t, newFactor, oldFactor);
        EXPECT_NEAR(newFactor, c.expectedNew, 1e-5f) << "mode " << c.mode << " t " << c.t;
        EXPECT_NEAR(oldFactor, c.expectedOld, 1e-5f) << "mode " << c.mode << " t " << c.t;
    }
    GxF32 newFactor = 0, oldFactor = 0;
    gx::GetLayerTransitFactors(1, 0.5f, newFactor, oldFactor);
    // A plain-number check of the same value as the mode-1 midpoint case.
    EXPECT_NEAR(newFactor, 0.818f, 0.001f);
}

TEST(LayerShake, RandomOffsetsFavourSmallValuesAndEndWithTheirTime) {
    GxTaskLayer layer(nullptr);
    // The scripted values are returned in order; the comments below give the d and e each update
    // derives from them.
    layertest::ScriptedRandom random{32767, 0, 24575, 8191};
    layer.SetRandomSource(&random);
    // 100 ms shake: still running after 60 ms, and finished after 100 ms with the offset back to
    // zero.
    layer.StartShake(10, 20, 0, 0, 100);
    layer.Update(0, 50 * kMs);
    EXPECT_EQ(layer.GetShakeOffset().x, 10.0f);   // d = 1
    EXPECT_EQ(layer.GetShakeOffset().y, -20.0f);  // e = -1
    layer.Update(0, 10 * kMs);
    EXPECT_EQ(layer.GetShakeOffset().x, 2.0f);   // d = 0.5: 10 * 0.25
    EXPECT_EQ(layer.GetShakeOffset().y, -5.0f);  // e = -0.5: -0.25 * 20
    EXPECT_TRUE(layer.IsShaking());
    layer.Update(0, 40 * kMs);
    EXPECT_FALSE(layer.IsShaking());
    EXPECT_EQ(layer.GetShakeOffset().x, 0.0f);
    EXPECT_EQ(layer.GetShakeOffset().y, 0.0f);
}

TEST(LayerShake, ZeroTimeStopsOnTheFirstUpdateNegativeTimeNever) {
    GxTaskLayer once(nullptr);
    // A zero shake time ends on the first Update, even with no elapsed time.
    once.StartShake(10, 10, 0, 0, 0);
    once.Update(0, 0);
    EXPECT_FALSE(once.IsShaking());

    GxTaskLayer endless(nullptr);
    // A time of −1 still shakes after 100 updates of one second each, until StopShake ends it and
    // zeroes the offset.
    endless.StartShake(10, 10, 0, 0, -1);
    for (int i = 0; i < 100; ++i)
        endless.Update(0, 1000 * kMs);
    EXPECT_TRUE(endless.IsShaking());
    endless.StopShake();
    EXPECT_FALSE(endless.IsShaking());
    EXPECT_EQ(endless.GetShakeOffset().x, 0.0f);
}

TEST(LayerSubLayers, AnIndexOutsideTheSlotIsRefusedWithItsMessage) {
    // With two sub-layers only 0 and 1 are valid. −2147483647 − 1 spells INT_MIN, since the
    // literal 2147483648 would not fit an int. Each index must appear in the message, formatted
    // with %d.
    for (GxS32 index : {-1, -2147483647 - 1, 2, 100}) {
        gxtest::LogCapture log;
        GxTaskLayer layer(nullptr);
        layer.SetSubLayerCount(2);
        EXPECT_FALSE(layer.LoadSubLayer(u"face.png", index)) << index;
        EXPECT_TRUE(LogContains(log,
                                u"GxTaskLayer:サブレイヤーに読み込めません。インデックスを超えて"
                                u"いる可能性があります:face.png index:" +
                                    gx::Format(u"%d", index)))
            << index;
    }
}

TEST(LayerSubLayers, AnEmptyNameClearsTheSubLayerAndFails) {
    GxTaskLayer layer(nullptr);
    layer.SetSubLayerCount(1);
    layer.GetCurrentContent().m_pSubLayerList[0].m_ContentFileName = u"old.png";
    // An empty name clears the existing sub-layer name and still returns false.
    EXPECT_FALSE(layer.LoadSubLayer(u"", 0));
    EXPECT_TRUE(layer.GetCurrentContent().m_pSubLayerList[0].m_ContentFileName.empty());
}

TEST(LayerLoads, AnEmptyFileListFailsBeforeTheTransition) {
    gxtest::LogCapture log;
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFF0000u, 0);
    EXPECT_FALSE(layer.LoadMultiTexture({}, 500));
    EXPECT_TRUE(LogContains(log, u"GxTaskLayer:読み込むファイルが指定されていません"));
    // The load fails before any transition starts, but the slots have already been switched: the
    // new current slot is empty.
    EXPECT_FALSE(layer.IsTransiting());
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    // The old content stays loaded but undrawn until the next switch.
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_COLOR);
    // The next switch drops the stranded previous content.
    layer.ClearContent(0);
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
}

TEST(LayerLoads, AMissingImageSetLeavesTheNewSlotEmptyWithoutTransition) {
    gxtest::LogCapture log;
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFF0000u, 0);
    EXPECT_FALSE(layer.LoadImageSet(u"no/such/set.gis", u"Face", 0, 500));
    // As with an empty list: no transition, an empty current slot, and the red colour left in the
    // previous slot.
    EXPECT_FALSE(layer.IsTransiting());
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_COLOR);
}

TEST(LayerLoads, AProjectLoadsNothingAndSaysSo) {
    gxtest::LogCapture log;
    GxTaskLayer layer(nullptr);
    GxString group;
    // Returns false, logs, and leaves the layer without content or a transition.
    EXPECT_FALSE(layer.LoadProject(u"nc/stand.gnc", u"stand", group, u"idle", 0, 300));
    EXPECT_FALSE(log.lines.empty());
    EXPECT_FALSE(layer.IsTransiting());
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
}

// Without a device no movie texture can be made.
TEST(LayerLoads, AMovieKeepsItsDescriptionButPlaysNothing) {
    gxtest::LogCapture log;
    GxTaskLayer layer(nullptr);
    layer.SetMovieAutoDisappearTime(0);
    // The load returns false, yet the current slot is typed as a movie and keeps the loop
    // settings. A loop count of 3 is stored as 2, and the channel is 2 because the load moved the
    // layer to slot 1.
    EXPECT_FALSE(layer.LoadMovie(u"mov/op.mpg", 640, 480, 3, 1.5, 0, false, 0));
    const GxLayerContent& content = layer.GetCurrentContent();
    EXPECT_EQ(content.m_ContentType, LAYER_CONTENT_MOVIE);
    EXPECT_EQ(content.m_LoopCount, 2);
    EXPECT_EQ(content.m_LoopStartPos, 1.5);
    EXPECT_EQ(content.m_MyChannel, 2u);
    EXPECT_FALSE(layer.IsMoviePlaying());
    EXPECT_FALSE(layer.PlayMovie(0));
    layer.Update(0, 16 * kMs);  // without autoPlay it stays
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_MOVIE);

    // The same movie with autoPlay set; one update later the slot has cleared itself.
    layer.LoadMovie(u"mov/op.mpg", 640, 480, 1, 0, 0, true, 0);
    layer.Update(0, 16 * kMs);  // with autoPlay it has ended and clears itself
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
}

TEST(LayerLoads, ResetLayerClearsBothSlotsAndRestoresDefaults) {
    GxTaskLayer layer(nullptr);
    layer.LoadColor(0xFFFF0000u, 0);
    layer.LoadColor(0xFF00FF00u, 1000);
    layer.StartShake(5, 5, 0, 0, -1);
    layer.Update(0, 16 * kMs);
    layer.SetActionPause(true);
    layer.SetLocalTransitMode(3);
    layer.SetMovieAutoDisappearTime(700);
    // Resets the shake, the action pause, the transit mode, the auto-disappear time and both
    // slots.
    layer.ResetLayer();
    EXPECT_FALSE(layer.IsShaking());
    EXPECT_FALSE(layer.GetActionPause());
    EXPECT_EQ(layer.GetLocalTransitMode(), 1);
    EXPECT_EQ(layer.GetMovieAutoDisappearTime(), 0);
    EXPECT_EQ(layer.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(layer.GetPreviousContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_TRUE(layer.IsTransiting());  // the transition state is left as it is
}

TEST(LayerLoads, UpdateCountsFramesAndRunsActions) {
    GxTaskLayer layer(nullptr);
    layer.AddMove({100, 0, 0, 0}, 100, GX_INTER_LINEAR);
    // The extra 999 units add nothing to the move: 50 of 100 ms puts x at exactly 50.
    layer.Update(0, 50 * kMs + 999);
    EXPECT_FLOAT_EQ(layer.GetPosition().x, 50.0f);
    EXPECT_EQ(layer.GetFrameCounter(), 1);
    EXPECT_EQ(layer.GetCurrentContent().m_FrameCount, 1);
    EXPECT_EQ(layer.GetPreviousContent().m_FrameCount, 1);
    // The world matrix still holds the position from before this update's actions, so it lags by
    // one update; the next Update, even with zero time, picks up x 50.
    EXPECT_FLOAT_EQ(layer.GetCurrentContent().m_MatWorld.m[12], 0.0f);  // before the move
    layer.Update(0, 0);
    EXPECT_FLOAT_EQ(layer.GetCurrentContent().m_MatWorld.m[12], 50.0f);
}

TEST(LayerMatrix, CentreScaleRotationAndPosition) {
    // Centre (10, 0), scale 2, rotation 90 degrees about z, at (100, 200):
    // the centre lands on (110, 200); the point (11, 0) one unit right of it
    // is scaled to two units and turned to point down.
    const GxMatrix m =
        gx::BuildLayerWorldMatrix({10, 0, 0, 0}, {2, 2, 1, 0}, {0, 0, 90, 0}, {100, 200, 0, 0});
    // Applies the matrix to a point with the translation in m[12] and m[13], i.e. row-vector
    // layout.
    const auto apply = [&](float x, float y) {
        return GxVector2{m.m[0] * x + m.m[4] * y + m.m[12], m.m[1] * x + m.m[5] * y + m.m[13]};
    };
    EXPECT_NEAR(apply(10, 0).x, 110.0f, 1e-4f);
    EXPECT_NEAR(apply(10, 0).y, 200.0f, 1e-4f);
    // (11, 0) is one unit right of the centre. Scaled to two units and turned 90° it lies two
    // units below (110, 200), at (110, 202).
    EXPECT_NEAR(apply(11, 0).x, 110.0f, 1e-4f);
    EXPECT_NEAR(apply(11, 0).y, 202.0f, 1e-4f);
}

}  // namespace

namespace {

TEST(LayerRender, ALayerEntersRenderList5ByItsOrderZ) {
    GxTaskManage manager;
    auto* root = new GxTaskBase(&manager);
    auto* back = new GxTaskLayer(root);
    auto* front = new GxTaskLayer(root);
    back->SetOrderZ(10);
    front->SetOrderZ(5);
    // The back layer is requested first, so the list order below comes from the depth sort, not
    // from the order of requests.
    back->RequestRender(0, 0);
    front->RequestRender(0, 0);
    const auto& entries =
        manager.GetRenderList(manager.GetRenderBank(), GxTaskLayer::kRenderListIndex).GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The smaller order-Z comes first, and the entry's depth is the layer's order-Z value.
    EXPECT_EQ(entries[0].task, front);
    EXPECT_EQ(entries[1].task, back);
    EXPECT_EQ(entries[1].depth, 10.0f);
}

}  // namespace
