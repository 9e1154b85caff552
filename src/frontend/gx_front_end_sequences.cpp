#include "frontend/gx_front_end_sequences.h"

#include "frontend/gx_seq_avg_log.h"
#include "frontend/gx_seq_boot.h"
#include "frontend/gx_seq_opening.h"
#include "frontend/gx_seq_save_load.h"
#include "frontend/gx_seq_system.h"
#include "frontend/gx_seq_test.h"
#include "frontend/gx_seq_title.h"
#include "task/gx_task_manage.h"
#include "ui/gx_ui_factory.h"

namespace {

// Owned by the root task from here on.
void AddPlaceholder(GxTaskBase* root, const char16_t* name) {
    auto* screen = new GxSeqTransitBase(root, name);
    screen->SetAcceptUIEvents(true);
}

}  // namespace

void gx::CreateFrontEndScreens(GxTaskBase* root) {
    new SeqBoot(root);
    new SeqTitle(root);
    new SeqOpening(root);
    // A scenario the game built already keeps its own.
    if (!root->GetManager() || !root->GetManager()->FindTask(u"SeqAvgMain"))
        AddPlaceholder(root, u"SeqAvgMain");
    new SeqAvgLog(root);
    AddPlaceholder(root, u"SeqConfig");
    new SeqSave(root);
    new SeqLoad(root);
    new SeqQuickLoad(root);
    for (const char16_t* name : {u"SeqCGMode", u"SeqCGModeView", u"SeqRPMode", u"SeqBGMMode"})
        AddPlaceholder(root, name);
    new SeqTest(root);
}

GxSeqBase* gx::CreateFrontEndSequences(GxTaskBase* root, GxSystemHost host) {
    SetWidgetBuilder(&GetTableWidgetBuilder());
    auto* system = new SeqSystem(root, std::move(host));
    CreateFrontEndScreens(root);
    return system;
}
