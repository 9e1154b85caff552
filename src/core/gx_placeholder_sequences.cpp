#include "core/gx_placeholder_sequences.h"

#include "adv/gx_seq_avg_main.h"
#include "frontend/gx_front_end_sequences.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"

namespace gx {

GxSeqBase* CreatePlaceholderSequences(GxTaskBase* root) {
    auto* system = new GxSeqBase(root, u"SeqSystem");
    // The game builds its scenario with the script engine first; a run without one gets the
    // scenario with nothing to play.
    GxTaskManage* manager = root->GetManager();
    if (!manager || !manager->FindTask(u"SeqAvgMain"))
        new SeqAvgMain(root, GxScenarioContext{});
    CreateFrontEndScreens(root);
    return system;
}

}  // namespace gx
