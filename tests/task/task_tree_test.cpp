/*
 * Tests of the task tree that World sets up: killing, pausing and resuming tasks, local names held
 * by the nearest folder task, the manager's global name and ID registries, persistence through
 * Write and Read, and the UI event queue of folder tasks. Tasks are made with new under w.root or
 * under another task, and the manager deletes them, not the test. After Kill, the tests call Sweep
 * twice before looking at any registry. Results are read from the Probe journal, from messages
 * caught by LogCapture, and from lookups on the folder or the manager.
 */
#include <gtest/gtest.h>

#include "fake_content.h"
#include "task_test_support.h"

using namespace tasktest;

// Kill returns GX_TASK_RUNNING for a running task and fires OnKill from the bottom up: a1x before
// its parent a1, then a1's sibling a2, and a itself last. A second Kill returns GX_TASK_KILLED and
// journals nothing, so each task's hook fires once.
TEST(TaskTree, KillRunsChildrenFirstDeepestFirstAndOnKillOnce) {
    World w;
    auto* a = new Probe(w.root, &w.journal, "a");
    auto* a1 = new Probe(a, &w.journal, "a1");
    new Probe(a1, &w.journal, "a1x");
    new Probe(a, &w.journal, "a2");
    // Clearing drops anything journaled while the tasks were built, so the comparison sees only
    // what Kill wrote.
    w.journal.clear();

    EXPECT_EQ(a->Kill(), GX_TASK_RUNNING);
    EXPECT_EQ(w.journal, (Journal{"a1x:kill", "a1:kill", "a2:kill", "a:kill"}));
    w.journal.clear();
    EXPECT_EQ(a->Kill(), GX_TASK_KILLED);
    EXPECT_TRUE(w.journal.empty());
}

TEST(TaskTree, PauseResumeAndStateHooks) {
    World w;
    auto* a = new Probe(w.root, &w.journal, "a");
    a->Resume();  // not paused: nothing
    EXPECT_TRUE(a->IsRunning());
    a->Pause();
    EXPECT_TRUE(a->IsPaused());
    a->Kill();
    a->Resume();  // a killed task stays killed
    EXPECT_TRUE(a->IsKilled());
}

// Two tasks under one sequence ask for the same (btn, 2). The second is refused with a log line
// naming the folder's title, and the first keeps the entry.
TEST(TaskTree, LocalNamesRegisterInNearestFolderAndRefuseDuplicates) {
    World w;
    LogCapture log;
    auto* seq = new GxSeqBase(w.root, u"SeqTitle");
    auto* first = new GxTaskBase(seq, u"", u"btn", 2);
    auto* second = new GxTaskBase(seq, u"", u"btn", 2);
    EXPECT_TRUE(
        log.Contains(u"GxTaskFolder::RegisterTaskLocalName/TaskLocalNameまたはIndex重複を検出 "
                     u"SeqTitle (btn,2)\n"));
    EXPECT_EQ(seq->FindTaskLocal("btn", 2), first);

    // The refused task dies: the owner's entry stays.
    second->Kill();
    // Deleting the refused task must not remove the entry, because that entry belongs to first
    // under the same key.
    w.manager.Sweep(w.root);
    w.manager.Sweep(w.root);
    EXPECT_EQ(seq->FindTaskLocal(u"btn", 2), first);

    // Unlike FindTaskLocal, GetTaskLocal logs a miss, giving the folder title and name[index].
    EXPECT_EQ(seq->GetTaskLocal("missing", 1), nullptr);
    EXPECT_TRUE(log.Contains(
        u"GxTaskFolder::GetTaskLocal/ローカルタスクが存在しません SeqTitle:missing[1]\n"));

    // Renaming moves the entry; the owner's death removes it.
    EXPECT_TRUE(first->SetTaskLocalName(u"btn", 3));
    EXPECT_EQ(seq->FindTaskLocal(u"btn", 2), nullptr);
    EXPECT_EQ(seq->FindTaskLocal(u"btn", 3), first);
    first->Kill();
    w.manager.Sweep(w.root);
    w.manager.Sweep(w.root);
    EXPECT_EQ(seq->FindTaskLocal(u"btn", 3), nullptr);
    // The swept owner already took its entry with it, so an explicit unregister finds nothing and
    // returns false.
    EXPECT_FALSE(seq->UnregisterTaskLocalName(u"btn", 3));
}

// Under the root there is no folder to hold the name. SetTaskLocalName logs that, yet the task
// still stores its name and index.
TEST(TaskTree, LocalNameWithoutFolderIsKeptUnregistered) {
    World w;
    LogCapture log;
    auto* plain = new GxTaskBase(w.root, u"", u"lonely", 4);
    EXPECT_TRUE(
        log.Contains(u"GxTaskBase::SetTaskLocalName/フォルダタスク下にありません (lonely,4)\n"));
    EXPECT_EQ(plain->GetTaskLocalName(), u"lonely");
    EXPECT_EQ(plain->GetTaskLocalIndex(), 4);
}

// At construction, a folder's local name goes to the nearest folder above it (seq). A later
// SetTaskLocalName on the folder registers the name in the folder itself and removes the entry
// from seq.
TEST(TaskTree, FinishedFolderRegistersItsOwnLaterLocalName) {
    World w;
    auto* seq = new GxSeqBase(w.root, u"SeqA");
    auto* folder = new GxTaskFolder(seq, u"", u"panel", 0);  // at construction: goes to seq
    EXPECT_EQ(seq->FindTaskLocal(u"panel", 0), folder);
    EXPECT_TRUE(folder->SetTaskLocalName(u"self", 1));  // later: the folder itself
    EXPECT_EQ(folder->FindTaskLocal(u"self", 1), folder);
    EXPECT_EQ(seq->FindTaskLocal(u"panel", 0), nullptr);
    folder->Kill();
    w.manager.Sweep(w.root);
    w.manager.Sweep(w.root);  // deleting a folder that holds its own name is clean
    EXPECT_EQ(w.manager.GetTaskCount(), 3);
}

// The path joins the sequence title, a slash, and the local name with its index in brackets; the
// trailing ":0" is asserted as it stands.
TEST(TaskTree, TaskPath) {
    World w;
    auto* seq = new GxSeqBase(w.root, u"SeqTitle");
    seq->SetTaskLocalName(u"btn_title_start", 2);
    EXPECT_EQ(seq->GetTaskPath(), u"SeqTitle/btn_title_start[2]:0");
}

// A task built with the manager itself as parent only logs the RootTask message here. An ID is set
// once: a second SetTaskID returns false and logs both IDs, and 7 stays in place and registered.
TEST(TaskTree, TaskIDCannotChangeOnceSet) {
    World w;
    LogCapture log;
    auto* task = new GxTaskBase(&w.manager);
    EXPECT_TRUE(log.Contains(u"RootTask二重登録エラー\n"));
    delete task;  // outside the tree: its creator owns it
    auto* a = new GxTaskBase(w.root, u"a");
    EXPECT_TRUE(a->SetTaskID(7));
    EXPECT_FALSE(a->SetTaskID(8));
    EXPECT_TRUE(log.Contains(u"GxTaskBase::SetTaskID/TaskIDは後から変更できませんTaskID=7->8\n"));
    EXPECT_EQ(a->GetTaskID(), 7u);
    EXPECT_EQ(w.manager.FindTaskByID(7), a);
}

namespace {

// Listener whose twenty OnUIEventN handlers, made by REC, each record (N, id), note how many
// events the folder held at that moment, and push the same event back. The noted count shows
// whether dispatch removes an event before calling its handler. The re-post shows whether an event
// pushed during dispatch waits for the next dispatch. Returning 1 makes the dispatch sum count the
// handled events.
struct UIRecorder : GxUIListenerBase {
    std::vector<std::pair<int, GxS32>> calls;  // notification, id
    // Must point at the dispatching folder before any event is handled, because every handler
    // dereferences it.
    GxTaskFolder* folder = nullptr;
    size_t queuedAtCall = 0;
#define REC(n)                                                      \
    GxS32 OnUIEvent##n(GxS32 id, const GxUIEvent& event) override { \
        calls.emplace_back(n, id);                                  \
        queuedAtCall = folder->GetUIEventCount();                   \
        folder->PushUIEvent(event); /* re-post: must wait */        \
        return 1;                                                   \
    }
    // clang-format off
    REC(0) REC(1) REC(2) REC(3) REC(4) REC(5) REC(6) REC(7) REC(8) REC(9)
    REC(10) REC(11) REC(12) REC(13) REC(14) REC(15) REC(16) REC(17) REC(18) REC(19)
    // clang-format on
#undef REC
};

}  // namespace

// Each case maps an event kind to the handler index it must reach; for example, kind 10 with id
// 110 must call OnUIEvent9 with 110. Kinds 0, 11, 14, 17, 21, 25 and -3 reach no handler, add 0 to
// the sum, and are still taken off the queue.
TEST(TaskFolder, DispatchMapsKindsAndHandlesOnlyQueuedEvents) {
    World w;
    auto* seq = new GxSeqBase(w.root, u"SeqA");
    UIRecorder recorder;
    recorder.folder = seq;

    GxUIEvent event;
    // Pushing returns false until SetAcceptUIEvents(true) is called.
    EXPECT_FALSE(seq->PushUIEvent(event));  // not accepting yet
    seq->SetAcceptUIEvents(true);

    struct Case {
        GxS32 kind;
        int notification;  // -1: dropped
    };
    const Case cases[] = {{0, -1},  {1, 0},   {2, 1},   {10, 9},  {11, -1}, {12, 10}, {13, 11},
                          {14, -1}, {15, 12}, {16, 13}, {17, -1}, {18, 14}, {19, 15}, {20, 16},
                          {21, -1}, {22, 17}, {23, 18}, {24, 19}, {25, -1}, {-3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        recorder.calls.clear();
        // Clearing each round drops the copy that the previous handler re-posted.
        seq->ClearUIEvents();
        event.m_Kind = c.kind;
        event.m_Id = 100 + c.kind;
        ASSERT_TRUE(seq->PushUIEvent(event));
        const GxS32 sum = seq->DispatchUIEvents(&recorder);
        if (c.notification < 0) {
            EXPECT_TRUE(recorder.calls.empty());
            EXPECT_EQ(sum, 0);
            EXPECT_EQ(seq->GetUIEventCount(), 0u);
        } else {
            ASSERT_EQ(recorder.calls.size(), 1u);
            EXPECT_EQ(recorder.calls[0], std::make_pair(c.notification, 100 + c.kind));
            EXPECT_EQ(recorder.queuedAtCall, 0u);   // removed before the handler ran
            EXPECT_EQ(seq->GetUIEventCount(), 1u);  // the re-posted copy waits
            EXPECT_EQ(sum, 1);
        }
    }
}

TEST(TaskFolder, SequenceEndClearsQueue) {
    World w;
    auto* seq = new GxSeqBase(w.root, u"SeqA");
    seq->SetAcceptUIEvents(true);
    seq->PushUIEvent(GxUIEvent{});
    seq->OnSequenceEnd();
    EXPECT_EQ(seq->GetUIEventCount(), 0u);
}

// The global registries keep their first owner. A second task named dup is logged but keeps its
// name, and SetTaskID(42) on it returns false and logs, yet still stores 42. Deleting or renaming
// such a task leaves the owner's entries; only the owner's death removes them.
TEST(TaskRegistry, DyingDuplicateLeavesOwnersEntries) {
    World w;
    LogCapture log;
    auto* owner = new GxTaskBase(w.root, u"dup");
    owner->SetTaskID(42);
    auto* copy = new GxTaskBase(w.root, u"dup");
    EXPECT_TRUE(log.Contains(u"GxTaskManage::RegisterTaskName/TaskName重複を検出 (dup)\n"));
    EXPECT_FALSE(copy->SetTaskID(42));
    EXPECT_TRUE(log.Contains(u"GxTaskManage::RegisterTaskID/TaskID重複を検出 (42,dup)\n"));
    EXPECT_EQ(copy->GetTaskName(), u"dup");  // the refused task keeps its name and ID
    EXPECT_EQ(copy->GetTaskID(), 42u);

    copy->Kill();
    w.manager.Sweep(w.root);
    w.manager.Sweep(w.root);
    EXPECT_EQ(w.manager.FindTask(u"dup"), owner);
    EXPECT_EQ(w.manager.FindTaskByID(42), owner);

    // Renaming a refused duplicate does not take the owner's entry away either.
    auto* other = new GxTaskBase(w.root, u"dup");
    other->SetTaskName(u"fresh");
    EXPECT_EQ(w.manager.FindTask("dup"), owner);
    EXPECT_EQ(w.manager.FindTask("fresh"), other);

    owner->Kill();
    w.manager.Sweep(w.root);
    w.manager.Sweep(w.root);
    EXPECT_EQ(w.manager.FindTask(u"dup"), nullptr);
    EXPECT_EQ(w.manager.FindTaskByID(42), nullptr);
}

// The manager refuses ID 0 outright and reports an unregister of an ID it never held; both calls
// return false and log.
TEST(TaskRegistry, RefusedIDsAreLogged) {
    World w;
    LogCapture log;
    auto* a = new GxTaskBase(w.root, u"named");
    EXPECT_FALSE(w.manager.RegisterTaskID(a, 0));
    EXPECT_TRUE(log.Contains(u"GxTaskManage::RegisterTaskID/TaskID=0は指定できません(named)\n"));
    EXPECT_FALSE(w.manager.UnregisterTaskID(99));
    EXPECT_TRUE(log.Contains(u"GxTaskManage::UnregisterTaskID/TaskID発見できず (99)\n"));
}

// Write emits the global state as GxU32 (2 for this paused task), then the ID as GxS64. Read on
// another task restores the paused state and moves that task's ID from 9 to 5, unregistering 9.
// The source is killed and swept first so that 5 is free.
TEST(TaskPersist, WriteReadRoundTrip) {
    World w;
    auto* source = new GxTaskBase(w.root, u"src");
    source->SetTaskID(5);
    source->Pause();
    FakeWriter writer;
    ASSERT_TRUE(source->Write(writer));
    ASSERT_EQ(writer.stream.size(), 2u);
    EXPECT_EQ(writer.stream[0], (std::pair<std::string, FakeValue>{"m_GlobalState", GxU32{2}}));
    EXPECT_EQ(writer.stream[1], (std::pair<std::string, FakeValue>{"m_TaskID", GxS64{5}}));

    // Move the ID over: the source gives it up first, as a load does.
    source->Kill();
    w.manager.Sweep(w.root);
    w.manager.Sweep(w.root);

    auto* target = new GxTaskBase(w.root, u"dst");
    target->SetTaskID(9);
    FakeReader reader(writer.stream);
    ASSERT_TRUE(target->Read(reader));
    EXPECT_TRUE(target->IsPaused());
    EXPECT_EQ(target->GetTaskID(), 5u);
    EXPECT_EQ(w.manager.FindTaskByID(5), target);
    EXPECT_EQ(w.manager.FindTaskByID(9), nullptr);
}

// Streams with state 0, 4 or 0xFFFFFFFF, a stream cut off after the state, and a state of the
// wrong type all make Read return false. The checks after each one show that a failed Read leaves
// the state, ID 3 and its registration as they were, and never registers 8.
TEST(TaskPersist, ReadRefusesBadStateAndBrokenStreams) {
    World w;
    LogCapture log;
    auto* task = new GxTaskBase(w.root, u"t");
    task->SetTaskID(3);
    const FakeStream bad[] = {
        {{"m_GlobalState", GxU32{0}}, {"m_TaskID", GxS64{8}}},
        {{"m_GlobalState", GxU32{4}}, {"m_TaskID", GxS64{8}}},
        {{"m_GlobalState", GxU32{0xFFFFFFFF}}, {"m_TaskID", GxS64{8}}},
        {{"m_GlobalState", GxU32{1}}},                          // truncated
        {{"m_GlobalState", GxS32{1}}, {"m_TaskID", GxS64{8}}},  // wrong type
    };
    for (const FakeStream& stream : bad) {
        FakeReader reader(stream);
        EXPECT_FALSE(task->Read(reader));
        EXPECT_TRUE(task->IsRunning());
        EXPECT_EQ(task->GetTaskID(), 3u);
        EXPECT_EQ(w.manager.FindTaskByID(3), task);
        EXPECT_EQ(w.manager.FindTaskByID(8), nullptr);
    }
}

// UpdatePass on a folder dispatches its queue with the folder itself as listener. Kind 1 reaches
// its OnUIEvent0 override with id 77, and the queue is empty afterwards.
TEST(TaskFolder, UpdateDispatchesToTheFolderItself) {
    struct Clicked : GxTaskFolder {
        using GxTaskFolder::GxTaskFolder;
        GxS32 OnUIEvent0(GxS32 id, const GxUIEvent&) override {
            ids.push_back(id);
            return 1;
        }
        std::vector<GxS32> ids;
    };
    World w;
    auto* folder = new Clicked(w.root);
    folder->SetAcceptUIEvents(true);
    GxUIEvent click;
    click.m_Kind = 1;
    click.m_Id = 77;
    folder->PushUIEvent(click);
    w.manager.UpdatePass(folder, 0, 0);
    EXPECT_EQ(folder->ids, (std::vector<GxS32>{77}));
    EXPECT_EQ(folder->GetUIEventCount(), 0u);
}
