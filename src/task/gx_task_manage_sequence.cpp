/*
 * Switches the manager between sequence tasks in two steps: ChangeSequence only records the target
 * in m_Next and raises m_ChangePending, and ApplySequenceChange later runs the end walk on the
 * current sequence and the start walk on the new one. Until the switch is applied,
 * m_SequenceActive is false, so StartMain refuses to start the main phase. EndSequence drops the
 * current sequence without naming a next one, and CloseSystemWidget lets the core install its own
 * way of closing widgets.
 */
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"

// Only records the request; a second call before ApplySequenceChange overwrites the first target
// and parameter.
bool GxTaskManage::ChangeSequence(GxTaskBase* task, GxS32 parameter) {
    if (!task)
        return false;
    if (!(task->GetKindFlags() & GX_KIND_SEQUENCE)) {
        gx::LogError(u"指定されたタスクはシーケンスタスクではありません(%s)\n",
                     task->GetTaskName());
        return false;
    }
    // The compare runs only while a sequence is current, so the first change is never refused by
    // name.
    if (m_Current.sequence && task->GetTaskName() == m_Current.name) {
        gx::LogError(u"Can not change the same sequence(%s)\n", task->GetTaskName());
        return false;
    }
    m_Next.sequence = static_cast<GxSeqBase*>(task);
    m_Next.name = task->GetTaskName();
    m_Next.param1 = parameter;
    m_Next.param2 = 0;
    m_SequenceActive = false;
    m_MainStarted = false;
    m_ChangePending = true;
    return true;
}

bool GxTaskManage::ChangeSequence(const GxString& name, GxS32 parameter) {
    if (name.empty()) {
        gx::LogError(u"名前のないタスクは遷移先のシーケンスに指定できません\n");
        return false;
    }
    GxTaskBase* task = FindTask(name);
    if (!task) {
        gx::LogError(u"遷移先のシーケンスが見つかりません(%s)\n", name);
        return false;
    }
    return ChangeSequence(task, parameter);
}

bool GxTaskManage::ChangeSequence(const char* name, GxS32 parameter) {
    return ChangeSequence(gx::Utf8ToUtf16(name ? name : ""), parameter);
}

// m_ChangePending is cleared before the start walk, so a change requested from OnSequenceStart
// stays pending and is taken by the next call.
void GxTaskManage::ApplySequenceChange() {
    if (!m_ChangePending)
        return;
    m_Previous = m_Current;
    // A change requested by an OnSequenceEnd below replaces the target taken next.
    if (m_Current.sequence)
        SequenceEndWalk(m_Current.sequence);
    m_Current = std::move(m_Next);
    m_Next = SequenceSlot();
    m_SequenceActive = true;
    m_ChangePending = false;
    if (m_Current.sequence)
        SequenceStartWalk(m_Current.sequence);
}

void GxTaskManage::StartMain() {
    if (!m_SequenceActive) {
        gx::LogError(u"GxTaskManage::StartMain/シーケンスの準備ができていません\n");
        return;
    }
    m_MainStarted = true;
}

// The end walk runs only for a sequence that was applied, not for one still waiting in a pending
// change.
void GxTaskManage::EndSequence() {
    if (m_Current.sequence && m_SequenceActive)
        SequenceEndWalk(m_Current.sequence);
    m_Current = SequenceSlot();
    m_ChangePending = false;
    m_SequenceActive = false;
    m_MainStarted = false;
}

void GxTaskManage::SetSystemWidgetCloser(std::function<void(GxTaskBase&)> closer) {
    m_SystemWidgetCloser = std::move(closer);
}

// Without an installed closer, a running widget is paused rather than killed.
void GxTaskManage::CloseSystemWidget(GxTaskBase& widget) const {
    if (m_SystemWidgetCloser) {
        m_SystemWidgetCloser(widget);
    } else if (widget.IsRunning()) {
        widget.Pause();
    }
}
