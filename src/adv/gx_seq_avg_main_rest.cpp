// When the scenario next changes by itself, for the main loop's rest (docs/redraw.md).
#include <algorithm>

#include "adv/gx_seq_avg_main.h"
#include "adv/gx_task_layer.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "script/gx_rill_worker.h"
#include "ui/gx_task_ui_message_window.h"

namespace {

// Milliseconds left on a timer that ends once an update's elapsed time reaches them.
GxS64 TimerDelay(GxS32 leftMs) {
    return leftMs > 0 ? static_cast<GxS64>(leftMs) * 1000 : kGxChangesEveryFrame;
}

}  // namespace

GxS64 SeqAvgMain::GetNextChangeDelay() const {
    if (IsTransitioning() || m_RuleTransit.m_Transit)
        return kGxChangesEveryFrame;
    const GxScenarioModes& modes = gx::GetScenarioModes();
    if (modes.skip || (m_Context.isCtrlHeld && m_Context.isCtrlHeld()))
        return kGxChangesEveryFrame;
    const bool clickWaiting = m_MessageWindow->IsClickWaiting();
    if (const GxTaskUIBase* icon = FindMessageWindowWidget(u"icon_wait")) {
        if (icon->IsVisible() != clickWaiting)
            return kGxChangesEveryFrame;
    }
    // The queries below only read the scene; they are not const for their other callers.
    auto& self = const_cast<SeqAvgMain&>(*this);
    const GxRillWorker* worker = m_Context.worker;
    const GxUserData* data = m_Context.userData;
    if (worker && worker->IsRunning() && self.CanRunScript())
        return kGxChangesEveryFrame;
    if (worker && !worker->IsRunning() && data && data->IsReplayMode())
        return kGxChangesEveryFrame;

    GxS64 delay = kGxNoChangeDue;
    if (modes.autoMode && !modes.hideWindow && clickWaiting)
        delay = std::min(delay, TimerDelay(modes.autoCountdown));
    if (!data)
        return delay;
    if (data->m_Hold_WaitTime != 0)
        delay = std::min(delay, TimerDelay(data->m_Hold_WaitTime_TimeLeft));
    // Sounds end without telling the loop: their holds are polled every frame.
    if (data->m_Hold_EndOfBGM != 0 || data->m_Hold_EndOfBGV != 0 || data->m_Hold_EndOfSE != 0 ||
        data->m_Hold_EndOfVoice != 0)
        return kGxChangesEveryFrame;
    // Holds on layers and the movie end in the update after their layers come to rest.
    if (data->m_Hold_EndOfMovie != 0 && !m_MovieLayer->IsMoviePlaying())
        return kGxChangesEveryFrame;
    if (data->m_Hold_EndOfLayerActionAll != 0 && LayerActionsIdle(*m_Visual))
        return kGxChangesEveryFrame;
    if (data->m_Hold_EndOfLayerActionSeparate != 0) {
        const GxTaskLayer* layer = FindLayer(data->m_Hold_EndOfLayerActionSeparate_LayerName);
        if (!layer || (layer->IsActionIdle() && !layer->IsTransiting()))
            return kGxChangesEveryFrame;
    }
    return delay;
}
