/*
 * Answers the scripts' game queries by forwarding each one to the task manager, the game state or
 * the permanent data held in `m_Parts`. The task manager is fetched through the `tasks` callback
 * on every call rather than stored. Each method checks the part it needs first and, when that part
 * is absent, returns an empty string, 0 or false, or does nothing.
 */
#include "adv/gx_game_host.h"

#include "base/gx_log.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "task/gx_task_manage.h"

// `previous` picks the task manager's previous sequence name over the current one.
std::u16string GxGameHost::GetSequenceName(bool previous) {
    const GxTaskManage* tasks = Tasks();
    if (!tasks)
        return {};
    return previous ? tasks->GetPreviousSequenceName() : tasks->GetCurrentSequenceName();
}

// `which` 0 reads the first parameter; any other value reads the second.
GxS32 GxGameHost::GetSequenceParam(bool previous, int which) {
    const GxTaskManage* tasks = Tasks();
    if (!tasks)
        return 0;
    if (previous)
        return which == 0 ? tasks->GetPreviousParam1() : tasks->GetPreviousParam2();
    return which == 0 ? tasks->GetCurrentParam1() : tasks->GetCurrentParam2();
}

GxS32 GxGameHost::GetLastSelect() {
    return m_Parts.userData ? m_Parts.userData->m_LastSelectNum : 0;
}

GxS32 GxGameHost::GetLastDialogResult() {
    return m_Parts.userData ? m_Parts.userData->m_LastDialogResult : 0;
}

void GxGameHost::SetGameDataTitle(std::u16string_view title) {
    if (m_Parts.userData)
        m_Parts.userData->SetGameDataTitle(title);
}

std::u16string GxGameHost::GetGameDataTitle() {
    return m_Parts.userData ? m_Parts.userData->m_GameDataTitle : std::u16string();
}

bool GxGameHost::IsReplayMode() {
    return m_Parts.userData && m_Parts.userData->IsReplayMode();
}

bool GxGameHost::IsPassedReplayLabel(std::u16string_view label) {
    return m_Parts.perman && m_Parts.perman->IsReplayPassed(label);
}

void GxGameHost::SetNameIdentifyMode(GxS32 mode) {
    if (m_Parts.userData)
        m_Parts.userData->m_NameIdentifyMode = mode;
}

// Looks the title sequence up by its task name. A missing task manager and a missing task both log
// the same error and return false; otherwise the result is whatever ChangeSequence returns.
bool GxGameHost::JumpToTitle() {
    GxTaskManage* tasks = Tasks();
    GxTaskBase* title = tasks ? tasks->FindTask(u"SeqTitle") : nullptr;
    if (!title) {
        gx::LogError(u"遷移先のシーケンスが見つかりません(%s)\n", u"SeqTitle");
        return false;
    }
    return tasks->ChangeSequence(title, 0);
}

GxU32 GxGameHost::GetExtraOption() {
    return m_Parts.perman ? m_Parts.perman->GetExtraOption().bits : 0;
}

// Without permanent data the bits are dropped; otherwise they are wrapped in a GxBit32, since the
// permanent data takes that type.
void GxGameHost::SetExtraOption(GxU32 bits) {
    if (!m_Parts.perman)
        return;
    GxBit32 option;
    option.bits = bits;
    m_Parts.perman->SetExtraOption(option);
}
