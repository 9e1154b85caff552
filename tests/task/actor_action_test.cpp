// Timed actions of an actor: start capture, left-over time, easing, end-only
// changes, shakes and completion.
#include <cmath>

#include "actor_test_support.h"

using actortest::Action;
using actortest::ScriptedRandom;

namespace {

// The wait uses 100 of the 250 ms, and the remaining 150 ms go into the move. That puts the move
// at 150/300 = 0.5 of the way (x 150) with 150 ms left. A true result goes with an action still
// queued; false comes once both lists are empty.
TEST(ActorActions, LeftOverTimeOfAWaitFlowsIntoTheMove) {
    GxTaskActor actor(nullptr);
    actor.AddWait(0, 100);
    actor.AddMove({300, 0, 0, 0}, 300, GX_INTER_LINEAR);
    EXPECT_TRUE(actor.UpdateActions(250));
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 150.0f);
    ASSERT_EQ(actor.GetActionList(0).size(), 1u);
    EXPECT_EQ(actor.GetActionList(0).front().m_TimeLeft, 150);
    EXPECT_FALSE(actor.UpdateActions(150));
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 300.0f);
    EXPECT_TRUE(actor.IsActionIdle());
}

// Samples gx::EaseActionProgress directly. Linear returns p unchanged, ease-in at 0.5 gives
// 0.5^2.6 and ease-out the mirrored value, and the sine curve passes through 0.5 at the midpoint.
// Modes 0 and 99 are expected to fall back to returning p.
TEST(ActorActions, EasingCurvesAtSampledPoints) {
    struct Case {
        GxU32 mode;
        GxF32 p;
        GxF32 expected;
    };
    const Case cases[] = {
        {GX_INTER_LINEAR, 0.3f, 0.3f},
        {GX_INTER_EASE_OUT, 0.0f, 0.0f},
        {GX_INTER_EASE_OUT, 0.5f, 1.0f - std::pow(0.5f, 2.6f)},  // 0.835
        {GX_INTER_EASE_OUT, 1.0f, 1.0f},
        {GX_INTER_EASE_IN, 0.5f, std::pow(0.5f, 2.6f)},  // 0.165
        {GX_INTER_EASE_IN, 0.25f, std::pow(0.25f, 2.6f)},
        {GX_INTER_EASE_IN, 1.0f, 1.0f},
        {GX_INTER_SINE, 0.0f, 0.0f},
        {GX_INTER_SINE, 0.25f, 0.25f - 0.15915494f},
        {GX_INTER_SINE, 0.5f, 0.5f},
        {GX_INTER_SINE, 1.0f, 1.0f},
        {0, 0.4f, 0.4f},
        {99, 0.4f, 0.4f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(gx::EaseActionProgress(c.mode, c.p), c.expected, 1e-5f)
            << "mode " << c.mode << " p " << c.p;
    }
    // The sine curve is flat at both ends.
    EXPECT_NEAR(gx::EaseActionProgress(GX_INTER_SINE, 0.001f), 0.0f, 1e-6f);
    EXPECT_NEAR(gx::EaseActionProgress(GX_INTER_SINE, 0.999f), 1.0f, 1e-6f);
}

// A 1000 ms move sampled after 500 ms is at p 0.5. Both axes share one eased progress, which is
// why y is expected at 0.4 of x: the end y is 40 against an end x of 100.
TEST(ActorActions, MovesFollowTheirEasing) {
    const struct {
        GxU32 mode;
        GxF32 atHalf;
    } cases[] = {{GX_INTER_EASE_OUT, 100.0f * (1.0f - std::pow(0.5f, 2.6f))},
                 {GX_INTER_EASE_IN, 100.0f * std::pow(0.5f, 2.6f)},
                 {GX_INTER_SINE, 50.0f}};
    for (const auto& c : cases) {
        GxTaskActor actor(nullptr);
        actor.AddMove({100, 40, 0, 0}, 1000, c.mode);
        actor.UpdateActions(500);
        EXPECT_NEAR(actor.GetPosition().x, c.atHalf, 1e-3f) << "mode " << c.mode;
        EXPECT_NEAR(actor.GetPosition().y, c.atHalf * 0.4f, 1e-3f) << "mode " << c.mode;
    }
}

// The fade reads its start alpha when it first runs, after the 100 ms wait, so the SetAlpha(100)
// made after queueing counts. A start captured at queue time (alpha 0) would give 127 instead of
// 177.
TEST(ActorActions, StartIsCapturedWhenTheActionReachesTheFront) {
    GxTaskActor actor(nullptr);
    actor.SetAlpha(0);
    actor.AddWait(0, 100);
    actor.AddFadeIn(100);
    actor.SetAlpha(100);  // after queueing, before the fade begins
    actor.UpdateActions(100);
    EXPECT_EQ(actor.GetAlpha(), 100);
    actor.UpdateActions(50);
    EXPECT_EQ(actor.GetAlpha(), 177);  // trunc(0.5 * 100 + 0.5 * 255)
}

// AddMoveBy queues onto list 1, not list 0. Each step adds 10 to the position it finds when it
// begins, so x goes from 5 to 25 and y stays at 7.
TEST(ActorActions, RelativeMovesAddUp) {
    GxTaskActor actor(nullptr);
    actor.SetPos(5, 7);
    actor.AddMoveBy({10, 0, 0, 0});
    actor.AddMoveBy({10, 0, 0, 0});
    EXPECT_TRUE(actor.GetActionList(0).empty());
    actor.UpdateActions(1000);
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 25.0f);
    EXPECT_FLOAT_EQ(actor.GetPosition().y, 7.0f);
    EXPECT_EQ(actor.GetPosition().w, 0.0f);
}

// After 50 of 100 ms, relative scale and rotation have added half their deltas: scale 2 + 0.5 =
// 2.5 and 2 - 0.5 = 1.5, rotation 30 + 30 = 60. The w value of 5 in the deltas does not reach the
// scale.
TEST(ActorActions, RelativeScaleAndRotation) {
    GxTaskActor actor(nullptr);
    actor.SetScale(2, 2, 1);
    actor.SetRot(0, 0, 30);
    actor.AddAction(0, Action(GX_ACTION_SCALE_BY, 100, {1, -1, 0, 5}));
    actor.AddAction(1, Action(GX_ACTION_ROTATE_BY, 100, {0, 0, 60, 5}));
    actor.UpdateActions(50);
    EXPECT_FLOAT_EQ(actor.GetScale().x, 2.5f);
    EXPECT_FLOAT_EQ(actor.GetScale().y, 1.5f);
    EXPECT_FLOAT_EQ(actor.GetRotation().z, 60.0f);
    EXPECT_EQ(actor.GetScale().w, 0.0f);
}

// The wait ends exactly at the end of the 100 ms step, so the following zero-time action is not
// started. m_InitCompleted stays false and alpha keeps its default of 255 until another update,
// even one of 0 ms.
TEST(ActorActions, ExactRemainingTimeDoesNotStartTheNextAction) {
    GxTaskActor actor(nullptr);
    actor.AddWait(0, 100);
    actor.AddAction(0, Action(GX_ACTION_SET_ALPHA, 0, {40, 0, 0, 0}));
    EXPECT_TRUE(actor.UpdateActions(100));
    EXPECT_EQ(actor.GetAlpha(), 255);
    EXPECT_FALSE(actor.GetActionList(0).front().m_InitCompleted);
    EXPECT_FALSE(actor.UpdateActions(0));  // a zero-time action applies on the next update
    EXPECT_EQ(actor.GetAlpha(), 40);
}

// Each UpdateActions(0) applies only one zero-time action from a list, so two queued SET_ALPHA
// actions need two calls.
TEST(ActorActions, AZeroStepAppliesAtMostOneZeroTimeAction) {
    GxTaskActor actor(nullptr);
    actor.AddAction(0, Action(GX_ACTION_SET_ALPHA, 0, {10, 0, 0, 0}));
    actor.AddAction(0, Action(GX_ACTION_SET_ALPHA, 0, {20, 0, 0, 0}));
    EXPECT_TRUE(actor.UpdateActions(0));
    EXPECT_EQ(actor.GetAlpha(), 10);
    EXPECT_FALSE(actor.UpdateActions(0));
    EXPECT_EQ(actor.GetAlpha(), 20);
}

// Each of these types changes nothing while its time runs and applies its end value only once the
// full 100 ms have passed. The prepare function first sets up a state the change can be seen
// against, such as hiding the actor before SHOW.
TEST(ActorActions, EndOnlyChangesWaitForTheirTime) {
    struct Case {
        GxS32 type;
        GxVector4 end;
        void (*prepare)(GxTaskActor&);
        bool (*changed)(const GxTaskActor&);
    };
    // SET_ALPHA with 12.9 and SET_BLEND_MODE with 5.5 are expected to give 12 and 5, so those end
    // values are truncated to integers.
    const Case cases[] = {
        {GX_ACTION_SHOW,
         {},
         [](GxTaskActor& a) { a.Hide(); },
         [](const GxTaskActor& a) { return a.IsVisible(); }},
        {GX_ACTION_HIDE,
         {},
         [](GxTaskActor&) {},
         [](const GxTaskActor& a) { return !a.IsVisible(); }},
        {GX_ACTION_SET_ALPHA,
         {12.9f, 0, 0, 0},
         [](GxTaskActor&) {},
         [](const GxTaskActor& a) { return a.GetAlpha() == 12; }},
        {GX_ACTION_SET_COLOR0,
         {0.25f, 0.5f, 0.75f, 0},
         [](GxTaskActor&) {},
         [](const GxTaskActor& a) {
             // SET_COLOR0 takes r, g and b from the end vector and is expected to leave alpha at
             // 1.0.
             const GxFColor c = a.GetColor();
             return c.r == 0.25f && c.g == 0.5f && c.b == 0.75f && c.a == 1.0f;
         }},
        {GX_ACTION_SET_COLOR1,
         {0.25f, 0.5f, 0.75f, 0},
         [](GxTaskActor&) {},
         [](const GxTaskActor& a) {
             // The alpha of color 1 is expected at 0.0, the same as the end vector's w.
             const GxFColor& c = a.GetColor1();
             return c.r == 0.25f && c.g == 0.5f && c.b == 0.75f && c.a == 0.0f;
         }},
        {GX_ACTION_SET_BLEND_MODE,
         {5.5f, 0, 0, 0},
         [](GxTaskActor&) {},
         [](const GxTaskActor& a) { return a.GetBlendMode() == 5; }},
    };
    for (const Case& c : cases) {
        GxTaskActor actor(nullptr);
        c.prepare(actor);
        actor.AddAction(1, Action(c.type, 100, c.end));
        actor.UpdateActions(99);
        EXPECT_FALSE(c.changed(actor)) << "type " << c.type;
        actor.UpdateActions(1);
        EXPECT_TRUE(c.changed(actor)) << "type " << c.type;
    }
}

// A total time of 0 jumps straight to the end, whatever the easing mode. The fade-out queued
// behind the move in list 0 still needs its own update, because only one zero-time action runs per
// call.
TEST(ActorActions, ZeroTotalTimeAppliesTheEndAtOnce) {
    GxTaskActor actor(nullptr);
    actor.AddMove({30, 40, 0, 0}, 0, GX_INTER_EASE_IN);
    actor.AddFadeOut(0);
    EXPECT_TRUE(actor.UpdateActions(0));
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 30.0f);
    actor.UpdateActions(0);
    EXPECT_EQ(actor.GetAlpha(), 0);
}

// Both lists advance by the same elapsed time. After 100 ms the move is done and removed, while
// the 200 ms fade is halfway: 255 + 0.5 × (55 - 255) = 155.
TEST(ActorActions, TheTwoListsRunSideBySide) {
    GxTaskActor actor(nullptr);
    actor.AddMove({100, 0, 0, 0}, 100, GX_INTER_LINEAR);
    actor.AddAction(1, Action(GX_ACTION_FADE, 200, {55, 0, 0, 0}));
    actor.SetAlpha(255);
    actor.UpdateActions(100);
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 100.0f);
    EXPECT_EQ(actor.GetAlpha(), 155);
    EXPECT_TRUE(actor.GetActionList(0).empty());
    EXPECT_EQ(actor.GetActionList(1).size(), 1u);
}

// Negative elapsed time is treated as no time, so the move keeps its 50 ms left and stays at x 50.
TEST(ActorActions, NegativeElapsedTimeGivesNoTimeBack) {
    GxTaskActor actor(nullptr);
    actor.AddMove({100, 0, 0, 0}, 100, GX_INTER_LINEAR);
    actor.UpdateActions(50);
    actor.UpdateActions(-1000);
    EXPECT_EQ(actor.GetActionList(0).front().m_TimeLeft, 50);
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 50.0f);
}

// On an even frame counter an update draws four values from the random source and sets a new
// offset. Once AddFrameCounter makes the counter odd, an update draws nothing and keeps the last
// offset. When the shake's time runs out, the offset returns to zero.
TEST(ActorActions, ShakeDrawsOnEvenFramesAndEndsAtRest) {
    GxTaskActor actor(nullptr);
    // angle1 90 degrees, r1 5000; angle2 0 degrees, r2 2500
    ScriptedRandom random{90, 5000, 360, 2500};
    actor.SetRandomSource(&random);
    actor.AddAction(0, Action(GX_ACTION_SHAKE, 100, {41, 40, 0, 0}));
    actor.UpdateActions(10);                           // frame counter 0: even
    EXPECT_FLOAT_EQ(actor.GetShakeOffset().x, 20.0f);  // trunc(0.5 * 41)
    EXPECT_FLOAT_EQ(actor.GetShakeOffset().y, 10.0f);
    EXPECT_EQ(random.Drawn(), 4u);
    actor.AddFrameCounter();  // odd: no draw
    actor.UpdateActions(10);
    EXPECT_EQ(random.Drawn(), 4u);
    EXPECT_FLOAT_EQ(actor.GetShakeOffset().x, 20.0f);
    actor.AddFrameCounter();
    actor.UpdateActions(80);
    EXPECT_TRUE(actor.IsActionIdle());
    EXPECT_EQ(actor.GetShakeOffset().x, 0.0f);
    EXPECT_EQ(actor.GetShakeOffset().y, 0.0f);
}

// The first radius draw of 19999 is expected to act like the 9999 used for the second. The offset
// is truncated, so 99.99 becomes 99.
TEST(ActorActions, ShakeTurnsWithElapsedTime) {
    GxTaskActor actor(nullptr);
    // elapsed 48 ms -> 3 * 20 = 60 degrees added to both angles
    ScriptedRandom random{30, 10000 + 9999, 30, 9999};
    actor.SetRandomSource(&random);
    actor.AddAction(0, Action(GX_ACTION_SHAKE, 100, {100, 100, 0, 0}));
    actor.UpdateActions(48);
    EXPECT_FLOAT_EQ(actor.GetShakeOffset().x, 99.0f);  // sin 90 * 0.9999 * 100
    EXPECT_FLOAT_EQ(actor.GetShakeOffset().y, 0.0f);   // cos 90
}

// CompleteActions applies every queued end in order: the move to (10, 20) and then the move-by of
// (1, 1) give (11, 21). The alpha of 7 and the hide apply at once despite their long times, and
// the shake leaves a zero offset.
TEST(ActorActions, CompleteActionsAppliesEveryEndInQueueOrder) {
    GxTaskActor actor(nullptr);
    ScriptedRandom random{90, 9999, 0, 9999};
    actor.SetRandomSource(&random);
    actor.AddMove({10, 20, 0, 0}, 30000, GX_INTER_EASE_OUT);
    actor.AddAction(0, Action(GX_ACTION_SET_ALPHA, 2000000000, {7, 0, 0, 0}));
    actor.AddHideAtEnd();
    actor.AddAction(1, Action(GX_ACTION_SHAKE, 50000, {30, 30, 0, 0}));
    actor.AddMoveBy({1, 1, 0, 0});
    actor.CompleteActions();
    EXPECT_TRUE(actor.IsActionIdle());
    EXPECT_FLOAT_EQ(actor.GetPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(actor.GetPosition().y, 21.0f);
    EXPECT_EQ(actor.GetAlpha(), 7);
    EXPECT_FALSE(actor.IsVisible());
    EXPECT_EQ(actor.GetShakeOffset().x, 0.0f);
    EXPECT_EQ(actor.GetShakeOffset().y, 0.0f);
}

// ClearActions drops the queued hide and move-by without applying either, so a later update has
// nothing to run and returns false.
TEST(ActorActions, ClearActionsAppliesNothing) {
    GxTaskActor actor(nullptr);
    actor.AddHideAtEnd();
    actor.AddMoveBy({5, 0, 0, 0});
    actor.ClearActions();
    EXPECT_TRUE(actor.IsActionIdle());
    EXPECT_FALSE(actor.UpdateActions(1000));
    EXPECT_TRUE(actor.IsVisible());
    EXPECT_EQ(actor.GetPosition().x, 0.0f);
}

// Only lists 0 and 1 are accepted. AddAction also sets w of the start and end to 0, even when the
// caller filled them in.
TEST(ActorActions, AddActionRefusesAnUnknownList) {
    GxTaskActor actor(nullptr);
    EXPECT_FALSE(actor.AddAction(2, Action(GX_ACTION_WAIT, 10)));
    EXPECT_FALSE(actor.AddAction(-1, Action(GX_ACTION_WAIT, 10)));
    EXPECT_TRUE(actor.IsActionIdle());
    GxActionParam withW = Action(GX_ACTION_MOVE, 10, {1, 2, 3, 4});
    withW.m_Start.w = 9;
    ASSERT_TRUE(actor.AddAction(1, withW));
    EXPECT_EQ(actor.GetActionList(1).front().m_End.w, 0.0f);
    EXPECT_EQ(actor.GetActionList(1).front().m_Start.w, 0.0f);
}

// AddWait goes to the list it is given, and AddMoveBy goes to list 1 with a default time of 200
// ms. The other helpers go to list 0; fade-in ends at 255 and fade-out at 0.
TEST(ActorActions, HelpersBuildTheirActions) {
    GxTaskActor actor(nullptr);
    actor.AddWait(1, 30);
    actor.AddFadeIn(40);
    actor.AddFadeOut(50);
    actor.AddMove({1, 2, 3, 0}, 60, GX_INTER_SINE);
    actor.AddHideAtEnd();
    actor.AddSetColor({0.5f, 0.5f, 0.5f, 0});
    actor.AddMoveBy({4, 0, 0, 0});
    const auto& list0 = actor.GetActionList(0);
    const auto& list1 = actor.GetActionList(1);
    ASSERT_EQ(list0.size(), 5u);
    ASSERT_EQ(list1.size(), 2u);
    EXPECT_EQ(list1[0].m_ActionType, GX_ACTION_WAIT);
    EXPECT_EQ(list1[0].m_TimeTotal, 30);
    EXPECT_EQ(list0[0].m_ActionType, GX_ACTION_FADE);
    EXPECT_EQ(list0[0].m_End.x, 255.0f);
    EXPECT_EQ(list0[1].m_End.x, 0.0f);
    EXPECT_EQ(list0[2].m_InterMode, GX_INTER_SINE);
    EXPECT_EQ(list0[3].m_ActionType, GX_ACTION_HIDE);
    EXPECT_EQ(list0[4].m_ActionType, GX_ACTION_SET_COLOR0);
    EXPECT_EQ(list1[1].m_ActionType, GX_ACTION_MOVE_BY);
    EXPECT_EQ(list1[1].m_TimeTotal, 200);
    // Each queued action is fresh: not yet begun, InterParam 0 and its full time still left.
    for (const auto* list : {&list0, &list1}) {
        for (const GxActionParam& action : *list) {
            EXPECT_FALSE(action.m_InitCompleted);
            EXPECT_EQ(action.m_InterParam, 0);
            EXPECT_EQ(action.m_TimeLeft, action.m_TimeTotal);
        }
    }
}

}  // namespace
