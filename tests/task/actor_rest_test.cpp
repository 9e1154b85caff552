// How soon an actor's queued actions change it, for the main loop's rest.
#include "actor_test_support.h"

namespace {

constexpr GxS64 kMs = 1000;

TEST(ActorRest, QueuedActionsAnswerWhenTheyNextChangeTheActor) {
    struct Case {
        const char* what;
        void (*queue)(GxTaskActor&);
        GxS64 expected;
    };
    const Case cases[] = {
        {"nothing queued", [](GxTaskActor&) {}, kGxNoChangeDue},
        {"a wait", [](GxTaskActor& a) { a.AddWait(0, 40); }, 40 * kMs},
        {"a wait before a fade",
         [](GxTaskActor& a) {
             a.AddWait(0, 500);
             a.AddFadeIn(200);
         },
         500 * kMs},
        {"the sooner of two lists' waits",
         [](GxTaskActor& a) {
             a.AddWait(0, 500);
             a.AddWait(1, 300);
         },
         300 * kMs},
        {"a hide due now", [](GxTaskActor& a) { a.AddHideAtEnd(); }, kGxChangesEveryFrame},
        {"a fade", [](GxTaskActor& a) { a.AddFadeOut(100); }, kGxChangesEveryFrame},
        {"a move beside a wait",
         [](GxTaskActor& a) {
             a.AddWait(0, 500);
             a.AddMoveBy({10, 0, 0, 0});
         },
         kGxChangesEveryFrame},
    };
    for (const Case& c : cases) {
        GxTaskActor actor(nullptr);
        c.queue(actor);
        EXPECT_EQ(actor.GetActionsNextChangeDelay(), c.expected) << c.what;
    }
}

// The answer counts down with the time the actions are given, and the change comes when the
// answer said it would: the wait runs out and the fade begins.
TEST(ActorRest, TheAnswerNamesTheUpdateThatStartsTheFade) {
    GxTaskActor actor(nullptr);
    actor.SetAlpha(0);
    actor.AddWait(0, 100);
    actor.AddFadeIn(200);
    actor.UpdateActions(30);
    EXPECT_EQ(actor.GetActionsNextChangeDelay(), 70 * kMs);
    actor.UpdateActions(69);
    EXPECT_EQ(actor.GetAlpha(), 0);
    EXPECT_EQ(actor.GetActionsNextChangeDelay(), 1 * kMs);
    actor.UpdateActions(1);
    EXPECT_EQ(actor.GetActionsNextChangeDelay(), kGxChangesEveryFrame);
}

}  // namespace
