/*
 * Implements the task manager's ownership of the tree, its ID and name registries, the per-step
 * walks, the sweep and event delivery. Tasks report their birth and death through OnTaskCreated
 * and OnTaskDestroyed, which keep the task count and clear every pointer the manager holds to a
 * dying task. The update, prepare and render-request passes share WalkPass, which visits a
 * running, unskipped task before its children and stops a sibling chain at a boundary flag. Event
 * delivery uses DeliverChain instead, which reaches children before their parent and stops at the
 * first non-zero result.
 */
#include "task/gx_task_manage.h"

#include <algorithm>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "task/gx_seq_base.h"

// A shared do-nothing renderer, built on first call, so m_Renderer always has something to call.
GxSceneRenderer& gx::GxNullSceneRenderer() {
    static GxSceneRenderer renderer;
    return renderer;
}

GxTaskManage::GxTaskManage() : m_Renderer(&gx::GxNullSceneRenderer()) {}

GxTaskManage::~GxTaskManage() {
    // Each deleted task's destructor reports through OnTaskDestroyed, which also clears
    // m_RootTask.
    if (m_RootTask)
        DeleteSubtree(m_RootTask);
    m_TaskIDs.clear();
    m_TaskNames.clear();
}

// Always takes the first child again rather than walking siblings, so the loop advances only
// because deleting a child unlinks it from this task.
void GxTaskManage::DeleteSubtree(GxTaskBase* task) {
    while (GxTaskBase* child = task->GetFirstChild())
        DeleteSubtree(child);
    delete task;
}

// Only one root is accepted; a second call logs, returns false and keeps the first root.
bool GxTaskManage::AttachRoot(GxTaskBase* root) {
    if (m_RootTask) {
        gx::LogError(u"RootTask二重登録エラー\n");
        return false;
    }
    m_RootTask = root;
    return true;
}

// Removes every non-owning pointer to the dying task: from both render banks across all ten
// layers, the root, the three sequence slots and the system sequence. Later passes and deliveries
// would otherwise reach freed memory.
void GxTaskManage::OnTaskDestroyed(GxTaskBase* task) {
    --m_TaskCount;
    for (auto& bank : m_RenderLists) {
        for (auto& list : bank)
            list.Forget(task);
    }
    if (m_RootTask == task)
        m_RootTask = nullptr;
    for (SequenceSlot* slot : {&m_Current, &m_Next, &m_Previous}) {
        if (slot->sequence == task)
            slot->sequence = nullptr;
    }
    if (m_SystemSequence == task)
        m_SystemSequence = nullptr;
}

// ---- registries

bool GxTaskManage::RegisterTaskID(GxTaskBase* task, GxU64 id) {
    // A null task is accepted; its name is used only in the log messages.
    const GxString name = task ? task->GetTaskName() : GxString();
    // ID 0 is reserved and always refused.
    if (id == 0) {
        gx::LogError(u"GxTaskManage::RegisterTaskID/TaskID=0は指定できません(%s)\n", name);
        return false;
    }
    // emplace never overwrites, so a duplicate ID keeps its first task and the newcomer gets
    // false.
    if (!m_TaskIDs.emplace(id, task).second) {
        gx::LogError(u"GxTaskManage::RegisterTaskID/TaskID重複を検出 (%I64u,%s)\n", id, name);
        return false;
    }
    return true;
}

bool GxTaskManage::UnregisterTaskID(GxU64 id) {
    if (m_TaskIDs.erase(id) == 0) {
        gx::LogError(u"GxTaskManage::UnregisterTaskID/TaskID発見できず (%I64u)\n", id);
        return false;
    }
    return true;
}

// When the ID is absent, the call falls through to UnregisterTaskID only so that the miss is
// logged; the result is false either way.
bool GxTaskManage::UnregisterTaskIDOf(GxU64 id, const GxTaskBase* task) {
    auto entry = m_TaskIDs.find(id);
    if (entry == m_TaskIDs.end())
        return UnregisterTaskID(id);
    if (entry->second != task)
        return false;  // a refused duplicate: the owner keeps it
    m_TaskIDs.erase(entry);
    return true;
}

bool GxTaskManage::RegisterTaskName(const GxString& name, GxTaskBase* task) {
    if (!m_TaskNames.emplace(name, task).second) {
        gx::LogError(u"GxTaskManage::RegisterTaskName/TaskName重複を検出 (%s)\n", name);
        return false;
    }
    return true;
}

// Returns the number of erased entries, 0 or 1, without logging a miss.
GxS32 GxTaskManage::UnregisterTaskName(const GxString& name) {
    return static_cast<GxS32>(m_TaskNames.erase(name));
}

bool GxTaskManage::UnregisterTaskNameOf(const GxString& name, const GxTaskBase* task) {
    auto entry = m_TaskNames.find(name);
    if (entry == m_TaskNames.end() || entry->second != task)
        return false;
    m_TaskNames.erase(entry);
    return true;
}

GxTaskBase* GxTaskManage::FindTask(const GxString& name) const {
    auto entry = m_TaskNames.find(name);
    return entry == m_TaskNames.end() ? nullptr : entry->second;
}

GxTaskBase* GxTaskManage::FindTask(const char* name) const {
    // A null name is looked up as the empty string.
    return FindTask(gx::Utf8ToUtf16(name ? name : ""));
}

GxTaskBase* GxTaskManage::FindTaskByID(GxU64 id) const {
    auto entry = m_TaskIDs.find(id);
    return entry == m_TaskIDs.end() ? nullptr : entry->second;
}

// ---- passes

template <class Visit>
void GxTaskManage::WalkPass(GxTaskBase* start, GxU32 skipBit, GxU32 skipChildrenBit,
                            bool stopSiblings, const Visit& visit) {
    for (GxTaskBase* task = start; task; task = task->GetNextSibling()) {
        const GxU32 flags = task->GetUpdateFlags();
        // A task that is not running or has skipBit set is not visited and its children are
        // skipped with it, but the walk goes on to its later siblings.
        if (task->IsRunning() && !(flags & skipBit)) {
            visit(*task);
            // Flags are read again after the visit because the task's own handler may have changed
            // them.
            if (!(task->GetUpdateFlags() & skipChildrenBit)) {
                WalkPass(task->GetFirstChild(), skipBit, skipChildrenBit, stopSiblings, visit);
            }
            // Only visited tasks can stop their later siblings, and the return leaves only this
            // sibling level; the parent's chain continues.
            if (stopSiblings && (task->GetUpdateFlags() & GX_UPDATE_STOP_SIBLINGS))
                return;
        }
        // Checked for visited and skipped tasks alike, so a boundary always closes the chain at
        // this level.
        if (task->GetUpdateFlags() & GX_UPDATE_BOUNDARY)
            return;
    }
}

void GxTaskManage::UpdatePass(GxTaskBase* start, GxS32 step, GxS64 elapsedMicroseconds) {
    WalkPass(start, GX_UPDATE_SKIP_UPDATE, GX_UPDATE_SKIP_UPDATE_CHILDREN, true,
             [&](GxTaskBase& task) {
                 // Until StartMain, preparation members get no Update; PreparePass calls their
                 // Prepare instead.
                 if (m_MainStarted || !(task.GetUpdateFlags() & GX_UPDATE_PREPARATION_MEMBER)) {
                     task.Update(step, elapsedMicroseconds);
                 }
             });
}

void GxTaskManage::PreparePass(GxTaskBase* start, GxS32 step, GxS64 elapsedMicroseconds) {
    WalkPass(start, GX_UPDATE_SKIP_PREPARE, GX_UPDATE_SKIP_PREPARE_CHILDREN, true,
             [&](GxTaskBase& task) {
                 // Prepare goes only to preparation members, whether or not the main phase has
                 // started.
                 if (task.GetUpdateFlags() & GX_UPDATE_PREPARATION_MEMBER) {
                     task.Prepare(step, elapsedMicroseconds);
                 }
             });
}

void GxTaskManage::RenderRequestPass(GxTaskBase* start, GxS32 step, GxS64 elapsedMicroseconds) {
    // Render requests ignore GX_UPDATE_STOP_SIBLINGS, so a task that stops its siblings' updates
    // does not hide them from drawing.
    WalkPass(start, GX_UPDATE_SKIP_RENDER_REQUEST, GX_UPDATE_SKIP_RENDER_REQUEST_CHILDREN, false,
             [&](GxTaskBase& task) { task.RequestRender(step, elapsedMicroseconds); });
}

GxS64 GxTaskManage::NextChangeDelay(GxTaskBase* start) {
    // Before the main phase or while a change waits, nothing is allowed to rest.
    if (m_ChangePending || !m_MainStarted)
        return kGxChangesEveryFrame;
    GxS64 soonest = kGxNoChangeDue;
    // Uses the update pass's bits and sibling stopping so that it reaches exactly the tasks whose
    // Update could change something.
    WalkPass(
        start, GX_UPDATE_SKIP_UPDATE, GX_UPDATE_SKIP_UPDATE_CHILDREN, true, [&](GxTaskBase& task) {
            // A folder hands its queued UI events to its handlers in its next update.
            const bool eventsQueued =
                task.IsFolder() && static_cast<GxTaskFolder&>(task).GetUIEventCount() > 0;
            // For example, tasks reporting 5000 and 2000 give 2000, but one folder with a queued
            // event forces kGxChangesEveryFrame.
            soonest =
                std::min(soonest, eventsQueued ? kGxChangesEveryFrame : task.GetNextChangeDelay());
        });
    return soonest;
}

namespace {

// Unlike WalkPass, this ignores the running state and skip bits; only killed tasks are left out,
// with their whole subtree, and a boundary still ends the chain.
template <class Hook>
void WalkSequenceHooks(GxTaskBase* start, const Hook& hook) {
    for (GxTaskBase* task = start; task; task = task->GetNextSibling()) {
        if (!task->IsKilled()) {
            hook(*task);
            WalkSequenceHooks(task->GetFirstChild(), hook);
        }
        if (task->GetUpdateFlags() & GX_UPDATE_BOUNDARY)
            return;
    }
}

}  // namespace

void GxTaskManage::SequenceStartWalk(GxTaskBase* start) {
    WalkSequenceHooks(start, [](GxTaskBase& task) { task.OnSequenceStart(); });
}

void GxTaskManage::SequenceEndWalk(GxTaskBase* start) {
    WalkSequenceHooks(start, [](GxTaskBase& task) { task.OnSequenceEnd(); });
}

GxS32 GxTaskManage::Sweep(GxTaskBase* start) {
    GxTaskBase* task = start;
    while (task) {
        // Clears the per-step bits so that a stop-siblings request lasts only for the step that
        // set it.
        task->ClearUpdateFlags(GX_UPDATE_STOP_SIBLINGS | GX_UPDATE_SWEEP_CLEARED);
        // Taken before anything below can delete `task`.
        GxTaskBase* next = task->GetNextSibling();
        // Children are swept first so that the child count checked below reflects the deletions
        // made in this call.
        if (task->GetFirstChild())
            Sweep(task->GetFirstChild());
        if (task->IsKilled() && task->GetChildCount() == 0) {
            // A delay below 1 deletes now; otherwise each sweep counts the delay down once and the
            // task stays in the tree until a later sweep.
            if (task->GetDeleteDelay() < 1) {
                delete task;
            } else {
                task->CountDownDeleteDelay();
            }
        }
        task = next;
    }
    // The count has already been lowered through OnTaskDestroyed for each task deleted above.
    return m_TaskCount;
}

// ---- events

namespace {

struct EventBits {
    GxU32 skip;
    GxU32 skipChildren;
};

// Net, and any value outside the listed cases, gets the net bits.
EventBits BitsFor(GxTaskEventKind kind) {
    switch (kind) {
        case GxTaskEventKind::Thread:
            return {GX_INPUT_SKIP_THREAD, GX_INPUT_SKIP_THREAD_CHILDREN};
        case GxTaskEventKind::Window:
            return {GX_INPUT_SKIP_WINDOW, GX_INPUT_SKIP_WINDOW_CHILDREN};
        case GxTaskEventKind::Mouse:
            return {GX_INPUT_SKIP_MOUSE, GX_INPUT_SKIP_MOUSE_CHILDREN};
        case GxTaskEventKind::Key:
            return {GX_INPUT_SKIP_KEY, GX_INPUT_SKIP_KEY_CHILDREN};
        case GxTaskEventKind::Net:
            break;
    }
    return {GX_INPUT_SKIP_NET, GX_INPUT_SKIP_NET_CHILDREN};
}

GxS32 DeliverChain(GxTaskBase* start, EventBits bits,
                   const std::function<GxS32(GxTaskBase&)>& call) {
    for (GxTaskBase* task = start; task; task = task->GetNextSibling()) {
        // A task with the skip bit receives nothing and neither do its children; the children bit
        // alone hides only the children.
        if (task->IsRunning() && !(task->GetInputFlags() & bits.skip)) {
            if (!(task->GetInputFlags() & bits.skipChildren)) {
                // A non-zero result from any descendant returns at once through every level of the
                // recursion, so no parent or later sibling sees the event.
                if (GxS32 result = DeliverChain(task->GetFirstChild(), bits, call))
                    return result;
            }
            if (GxS32 result = call(*task))
                return result;
        }
        // Input skips use the input flags, but the boundary comes from the update flags, the same
        // bit that ends the passes.
        if (task->GetUpdateFlags() & GX_UPDATE_BOUNDARY)
            return 0;
    }
    return 0;
}

}  // namespace

GxS32 GxTaskManage::DeliverEvent(GxTaskBase* start, GxTaskEventKind kind,
                                 const std::function<GxS32(GxTaskBase&)>& call) {
    return DeliverChain(start, BitsFor(kind), call);
}

GxS32 GxTaskManage::DeliverToSequences(GxTaskEventKind kind,
                                       const std::function<GxS32(GxTaskBase&)>& call) {
    // For example, a system-sequence handler returning 1 keeps the event from the current
    // sequence.
    if (GxS32 result = DeliverEvent(m_SystemSequence, kind, call))
        return result;
    if (m_SequenceActive)
        return DeliverEvent(m_Current.sequence, kind, call);
    return 0;
}

// Button presses come in here; the listener overrides below return 0 without delivering, so a
// press through the listener interface is dropped.
GxS32 GxTaskManage::DeliverLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) {
    return DeliverToSequences(GxTaskEventKind::Mouse, [&](GxTaskBase& t) {
        return t.OnLButtonDown(point, keys, isDouble);
    });
}

GxS32 GxTaskManage::DeliverRButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) {
    return DeliverToSequences(GxTaskEventKind::Mouse, [&](GxTaskBase& t) {
        return t.OnRButtonDown(point, keys, isDouble);
    });
}

GxS32 GxTaskManage::DeliverMButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) {
    return DeliverToSequences(GxTaskEventKind::Mouse, [&](GxTaskBase& t) {
        return t.OnMButtonDown(point, keys, isDouble);
    });
}

// Wraps a listener call in DeliverToSequences with the matching event kind; undefined at the end
// of the file.
#define GX_DELIVER(kind, call) \
    DeliverToSequences(GxTaskEventKind::kind, [&](GxTaskBase& t) { return t.call; })

GxS32 GxTaskManage::OnThreadEvent1(void* data, GxS32 a, GxS32 b, GxS32 c) {
    return GX_DELIVER(Thread, OnThreadEvent1(data, a, b, c));
}
GxS32 GxTaskManage::OnThreadEvent2(void* data, GxS32 a, GxS32 b, GxS32 c) {
    return GX_DELIVER(Thread, OnThreadEvent2(data, a, b, c));
}
GxS32 GxTaskManage::OnActivate() {
    return GX_DELIVER(Window, OnActivate());
}
GxS32 GxTaskManage::OnDeactivate() {
    return GX_DELIVER(Window, OnDeactivate());
}
GxS32 GxTaskManage::OnClose() {
    return GX_DELIVER(Window, OnClose());
}
GxS32 GxTaskManage::OnScreenModeChanged(GxS32 oldMode, GxS32 newMode) {
    return GX_DELIVER(Window, OnScreenModeChanged(oldMode, newMode));
}
GxS32 GxTaskManage::OnMouseMove(const GxVector2& point, GxU32 keys) {
    return GX_DELIVER(Mouse, OnMouseMove(point, keys));
}
GxS32 GxTaskManage::OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32 keys) {
    return GX_DELIVER(Mouse, OnMouseWheel(point, delta, keys));
}
GxS32 GxTaskManage::OnLButtonDown(const GxVector2&, GxU32, bool) {
    return 0;
}
GxS32 GxTaskManage::OnLButtonUp(const GxVector2& point, GxU32 keys) {
    return GX_DELIVER(Mouse, OnLButtonUp(point, keys));
}
GxS32 GxTaskManage::OnRButtonDown(const GxVector2&, GxU32, bool) {
    return 0;
}
GxS32 GxTaskManage::OnRButtonUp(const GxVector2& point, GxU32 keys) {
    return GX_DELIVER(Mouse, OnRButtonUp(point, keys));
}
GxS32 GxTaskManage::OnMButtonDown(const GxVector2&, GxU32, bool) {
    return 0;
}
GxS32 GxTaskManage::OnMButtonUp(const GxVector2& point, GxU32 keys) {
    return GX_DELIVER(Mouse, OnMButtonUp(point, keys));
}
GxS32 GxTaskManage::OnKeyDown(GxU32 virtualKey, GxU32 keyData) {
    return GX_DELIVER(Key, OnKeyDown(virtualKey, keyData));
}
GxS32 GxTaskManage::OnKeyUp(GxU32 virtualKey, GxU32 keyData) {
    return GX_DELIVER(Key, OnKeyUp(virtualKey, keyData));
}
GxS32 GxTaskManage::OnKeyChar(GxU32 code, GxU32 keyData) {
    return GX_DELIVER(Key, OnKeyChar(code, keyData));
}
GxS32 GxTaskManage::OnKeyComposition(GxU32 a, GxU32 b, GxU32 c) {
    return GX_DELIVER(Key, OnKeyComposition(a, b, c));
}
GxS32 GxTaskManage::OnNetEvent0(GxS32 a) {
    return GX_DELIVER(Net, OnNetEvent0(a));
}
GxS32 GxTaskManage::OnNetEvent1(GxS32 a) {
    return GX_DELIVER(Net, OnNetEvent1(a));
}
GxS32 GxTaskManage::OnNetEvent2(GxS32 a, GxS32 b) {
    return GX_DELIVER(Net, OnNetEvent2(a, b));
}
GxS32 GxTaskManage::OnNetEvent3(GxS32 a, GxS32 b) {
    return GX_DELIVER(Net, OnNetEvent3(a, b));
}
GxS32 GxTaskManage::OnNetEvent4(GxS32 a, GxS32 b) {
    return GX_DELIVER(Net, OnNetEvent4(a, b));
}

#undef GX_DELIVER
