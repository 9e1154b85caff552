/*
 * An idle sequence screen that accepts UI events and dispatches them on each update without a
 * handler of its own. Each frame it adds one render request after the base's, and for render value
 * 0 it clears the target to kBackgroundColor.
 */
#include "frontend/gx_seq_test.h"

#include "task/gx_task_manage.h"

SeqTest::SeqTest(GxTaskBase* root) : GxSeqTransitBase(root, u"SeqTest") {
    SetAcceptUIEvents(true);
}

GxS32 SeqTest::Update(GxS32, GxS64) {
    DispatchUIEvents(nullptr);
    return 0;
}

GxS32 SeqTest::RequestRender(GxS32 step, GxS64 elapsedMicroseconds) {
    GxSeqTransitBase::RequestRender(step, elapsedMicroseconds);
    if (GetManager())
        GetManager()->AddRenderRequest(0, GX_RENDER_DEFAULT, this, 0.0f, 2);
    return 0;
}

GxS32 SeqTest::Render(GxS32 value, GxS32 layer) {
    if (value == 0) {
        if (GxTaskManage* manager = GetManager())
            manager->GetSceneRenderer().ClearTarget(kBackgroundColor, 1.0f, 0);
        return 0;
    }
    if (value == 2)
        return 0;  // an empty scene of its own
    return GxSeqTransitBase::Render(value, layer);
}
