#include "core/gx_placeholder_sequences.h"

#include "adv/gx_seq_avg_main.h"
#include "frontend/gx_seq_test.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"

namespace gx {

GxSeqBase* CreatePlaceholderSequences(GxTaskBase* root) {
    auto* system = new GxSeqBase(root, u"SeqSystem");
    const char16_t* const names[] = {u"SeqBoot",   u"SeqTitle",      u"SeqOpening", u"SeqAvgLog",
                                     u"SeqConfig", u"SeqSave",       u"SeqLoad",    u"SeqQuickLoad",
                                     u"SeqCGMode", u"SeqCGModeView", u"SeqRPMode",  u"SeqBGMMode"};
    // Owned by the root task from here on.
    for (const char16_t* name : names)
        new GxSeqTransitBase(root, name);
    // The game builds its scenario with the script engine first; a run without one gets the
    // scenario with nothing to play.
    GxTaskManage* manager = root->GetManager();
    if (!manager || !manager->FindTask(u"SeqAvgMain"))
        new SeqAvgMain(root, GxScenarioContext{});
    new SeqTest(root);
    return system;
}

}  // namespace gx
