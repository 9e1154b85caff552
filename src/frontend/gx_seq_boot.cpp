/*
 * In its first update, requests the opening screen when an opening movie is configured and Ctrl is
 * not held, and the title screen otherwise.
 */
#include "frontend/gx_seq_boot.h"

#include "frontend/gx_front_end_host.h"
#include "task/gx_task_manage.h"

GxS32 SeqBoot::Update(GxS32, GxS64) {
    const GxFrontEndHost& host = gx::GetFrontEndHost();
    const bool ctrl = host.isCtrlHeld && host.isCtrlHeld();
    const GxString target =
        !host.settings.openingMovie.empty() && !ctrl ? u"SeqOpening" : u"SeqTitle";
    if (GxTaskManage* manager = GetManager())
        manager->ChangeSequence(target, 0);
    ++m_UpdateCount;
    return 0;
}
