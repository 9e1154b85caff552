/*
 * Installs the table widget builder before any sequence is constructed. It then creates the system
 * sequence, one plain placeholder screen for each listed name, and the test sequence, all under
 * root. Only the system sequence is returned.
 */
#include "frontend/gx_front_end_sequences.h"

#include "frontend/gx_seq_system.h"
#include "frontend/gx_seq_test.h"
#include "ui/gx_ui_factory.h"

GxSeqBase* gx::CreateFrontEndSequences(GxTaskBase* root, GxSystemHost host) {
    SetWidgetBuilder(&GetTableWidgetBuilder());
    auto* system = new SeqSystem(root, std::move(host));
    const char16_t* const placeholders[] = {
        u"SeqBoot",       u"SeqTitle",  u"SeqOpening", u"SeqAvgMain",   u"SeqAvgLog",
        u"SeqConfig",     u"SeqSave",   u"SeqLoad",    u"SeqQuickLoad", u"SeqCGMode",
        u"SeqCGModeView", u"SeqRPMode", u"SeqBGMMode"};
    // Owned by the root task from here on.
    for (const char16_t* name : placeholders) {
        auto* screen = new GxSeqTransitBase(root, name);
        screen->SetAcceptUIEvents(true);
    }
    new SeqTest(root);
    return system;
}
