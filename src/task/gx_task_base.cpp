/*
 * Implements the task tree node. Each task appends itself as the last child of its parent in a
 * doubly linked sibling list, takes the parent's manager, registers its ID and name with that
 * manager, and registers its local name with the nearest folder at or above it. The destructor
 * undoes these registrations, unlinks the task from its siblings and detaches any children still
 * present. Resume, Pause and Kill move the state between running, paused and killed, and call the
 * On hooks only on a real change; Kill reaches the whole subtree first. Write and Read persist the
 * state and the task ID.
 */
#include "task/gx_task_base.h"

#include <typeinfo>

#include "base/gx_log.h"
#include "task/gx_task_folder.h"
#include "task/gx_task_manage.h"

GxTaskBase::GxTaskBase(GxTaskBase* parent, const GxString& name, const GxString& localName,
                       GxS32 localIndex)
    : m_Parent(parent) {
    if (parent) {
        m_Manager = parent->m_Manager;
        // Appending at the tail keeps children in creation order, which is the order the child
        // loops visit.
        m_PrevSibling = parent->m_LastChild;
        if (parent->m_LastChild) {
            parent->m_LastChild->m_NextSibling = this;
        } else {
            parent->m_FirstChild = this;
        }
        parent->m_LastChild = this;
        ++parent->m_ChildCount;
    }
    if (m_Manager)
        m_Manager->OnTaskCreated();
    if (!name.empty())
        SetTaskName(name);
    // While this base constructor runs, a derived folder has not set its kind flag yet, so
    // FindFolderFromHere skips the new task and a folder's own local name goes to an ancestor
    // folder.
    if (!localName.empty())
        SetTaskLocalName(localName, localIndex);
}

// The root has no parent or siblings; with a null manager the task stays unattached and
// unregistered.
GxTaskBase::GxTaskBase(GxTaskManage* manager) : m_Manager(manager) {
    if (!m_Manager)
        return;
    m_Manager->OnTaskCreated();
    m_Manager->AttachRoot(this);
}

GxTaskBase::~GxTaskBase() {
    if (m_Manager) {
        if (m_TaskID != 0)
            m_Manager->UnregisterTaskIDOf(m_TaskID, this);
        if (!m_Name.empty())
            m_Manager->UnregisterTaskNameOf(m_Name, this);
    }
    // Runs before the unlink; m_LocalFolder is this task or an ancestor, and it is still alive at
    // this point.
    ReleaseLocalName();
    if (m_Parent) {
        // At either end of the sibling list, the parent's first or last pointer is patched instead
        // of a neighbour's.
        if (m_PrevSibling) {
            m_PrevSibling->m_NextSibling = m_NextSibling;
        } else {
            m_Parent->m_FirstChild = m_NextSibling;
        }
        if (m_NextSibling) {
            m_NextSibling->m_PrevSibling = m_PrevSibling;
        } else {
            m_Parent->m_LastChild = m_PrevSibling;
        }
        --m_Parent->m_ChildCount;
    }
    // Children that outlive their parent (only possible when a task is deleted
    // outside the sweep) become detached rather than pointing at freed memory.
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling) {
        child->m_Parent = nullptr;
    }
    if (m_Manager)
        m_Manager->OnTaskDestroyed(this);
}

GxS32 GxTaskBase::Update(GxS32, GxS64) {
    return 0;
}
GxS32 GxTaskBase::Prepare(GxS32, GxS64) {
    return 0;
}
GxS32 GxTaskBase::RequestRender(GxS32, GxS64) {
    return 0;
}
GxS32 GxTaskBase::Render(GxS32, GxS32) {
    return 0;
}

// By default, preparing draws exactly as Render does, and the result of Render is discarded.
GxS32 GxTaskBase::RenderPreparing(GxS32 value, GxS32 layer) {
    Render(value, layer);
    return 0;
}

// The ID is stored even when there is no manager, in which case the call returns false. A later
// call fails only while the current ID is nonzero, so setting 0 leaves it settable.
bool GxTaskBase::SetTaskID(GxU64 id) {
    if (m_TaskID != 0) {
        gx::LogError(u"GxTaskBase::SetTaskID/TaskIDは後から変更できませんTaskID=%I64u->%I64u\n",
                     m_TaskID, id);
        return false;
    }
    m_TaskID = id;
    return m_Manager && m_Manager->RegisterTaskID(this, id);
}

// The old name is unregistered first. An empty name, or a missing manager, stores the new name but
// returns false.
bool GxTaskBase::SetTaskName(const GxString& name) {
    if (m_Manager && !m_Name.empty())
        m_Manager->UnregisterTaskNameOf(m_Name, this);
    m_Name = name;
    if (!m_Manager || m_Name.empty())
        return false;
    return m_Manager->RegisterTaskName(m_Name, this);
}

GxTaskFolder* GxTaskBase::FindFolderFromHere() {
    for (GxTaskBase* task = this; task; task = task->m_Parent) {
        if (task->IsFolder())
            return static_cast<GxTaskFolder*>(task);
    }
    return nullptr;
}

// The old registration is released even if the new one fails. With no folder, the name and index
// are kept but m_LocalFolder stays null, so nothing is unregistered later. A refused duplicate
// leaves m_LocalFolder set, which is harmless because the folder's Of form removes an entry only
// if it maps to this task.
bool GxTaskBase::SetTaskLocalName(const GxString& localName, GxS32 localIndex) {
    GxTaskFolder* folder = FindFolderFromHere();
    ReleaseLocalName();
    if (!folder) {
        gx::LogError(u"GxTaskBase::SetTaskLocalName/フォルダタスク下にありません (%s,%d)\n",
                     localName, localIndex);
        m_LocalName = localName;
        m_LocalIndex = localIndex;
        return false;
    }
    m_LocalName = localName;
    m_LocalIndex = localIndex;
    if (m_LocalName.empty())
        return false;
    m_LocalFolder = folder;
    return folder->RegisterTaskLocalName(m_LocalName, m_LocalIndex, this);
}

void GxTaskBase::ReleaseLocalName() {
    if (m_LocalFolder && !m_LocalName.empty()) {
        m_LocalFolder->UnregisterTaskLocalNameOf(m_LocalName, m_LocalIndex, this);
    }
    m_LocalFolder = nullptr;
}

GxString GxTaskBase::GetTaskPath() const {
    // A task named "hero" with local name "face", index 2 and tag 0 gives "hero/face[2]:0".
    return gx::Format(u"%s/%s[%d]:%d", m_Name, m_LocalName, m_LocalIndex, m_Tag);
}

void GxTaskBase::Resume() {
    if (m_GlobalState != GX_TASK_PAUSED)
        return;
    m_GlobalState = GX_TASK_RUNNING;
    OnResume();
}

void GxTaskBase::Pause() {
    if (m_GlobalState != GX_TASK_RUNNING)
        return;
    m_GlobalState = GX_TASK_PAUSED;
    OnPause();
}

// Children are killed even when this task was already killed. A paused task returns 2 and an
// already killed one returns 3, without OnKill being called a second time.
GxS32 GxTaskBase::Kill() {
    KillChildren();
    const GxS32 before = m_GlobalState;
    if (before == GX_TASK_KILLED)
        return before;
    m_GlobalState = GX_TASK_KILLED;
    OnKill();
    return before;
}

void GxTaskBase::ResumeChildren() {
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling)
        child->Resume();
}

void GxTaskBase::PauseChildren() {
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling)
        child->Pause();
}

void GxTaskBase::KillChildren() {
    for (GxTaskBase* child = m_FirstChild; child; child = child->m_NextSibling)
        child->Kill();
}

// Never decrements below 0. With the default delay of 1, the first call returns 0, and a negative
// delay stays as it is.
GxS32 GxTaskBase::CountDownDeleteDelay() {
    if (m_DeleteDelay > 0)
        --m_DeleteDelay;
    return m_DeleteDelay;
}

bool GxTaskBase::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    writer.WriteValue("m_GlobalState", static_cast<GxU32>(m_GlobalState));
    writer.WriteValue("m_TaskID", static_cast<GxS64>(m_TaskID));
    return writer.GetErrorCount() == errorsBefore;
}

bool GxTaskBase::Read(GxContentReaderBase& reader) {
    const int errorsBefore = reader.GetErrorCount();
    const GxU32 state = reader.ReadU32("m_GlobalState");
    // The ID travels as GxS64, and both casts keep the bit pattern, so IDs above 2^63 round-trip
    // unchanged.
    const GxU64 id = static_cast<GxU64>(reader.ReadS64("m_TaskID"));
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    // Both checks come before any member changes, so a refused stream leaves the state and ID as
    // they were.
    if (state < GX_TASK_RUNNING || state > GX_TASK_KILLED) {
        gx::LogError(u"GxTaskBase::Read/タスク状態が不正です (%s,%u)\n", m_Name, state);
        return false;
    }
    // Unlike SetTaskID, Read may replace an existing ID; a stored ID of 0 leaves the task
    // unregistered.
    if (m_Manager && m_TaskID != 0)
        m_Manager->UnregisterTaskIDOf(m_TaskID, this);
    m_GlobalState = static_cast<GxS32>(state);
    m_TaskID = id;
    if (m_Manager && m_TaskID != 0)
        m_Manager->RegisterTaskID(this, m_TaskID);
    return true;
}

GxS64 GxTaskBase::GetNextChangeDelay() const {
    // typeid on *this yields the dynamic type, so every subclass reports every frame until it
    // overrides this, even one with no per-frame behaviour.
    const std::type_info& type = typeid(*this);
    return type == typeid(GxTaskBase) || type == typeid(GxTaskFolder) ? kGxNoChangeDue
                                                                      : kGxChangesEveryFrame;
}
