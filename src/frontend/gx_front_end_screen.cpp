/*
 * Builds each front-end screen's task tree and gives subclasses lookup, change and sound helpers
 * over it. The root folder is made under the sequence first, because the UI folder and the
 * background layer are created as its children.
 */
#include "frontend/gx_front_end_screen.h"

#include "frontend/gx_background_layer.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_ui_factory.h"

namespace {
constexpr GxU32 kButtonKindFlag = 0x80;
constexpr GxF32 kBackgroundOrderZ = -10.0f;
constexpr GxS32 kPushSound = 0;
}  // namespace

GxFrontEndScreen::GxFrontEndScreen(GxTaskBase* root, const GxString& name)
    : GxSeqTransitBase(root, name) {
    m_Root = new GxTaskFolder(this, u"$ROOT:" + name);
    m_UI = new GxTaskFolder(m_Root, u"$UI:" + name);
    m_Background = gx::CreateBackgroundLayer(m_Root, u"$BGLAYER:" + name, kBackgroundOrderZ);
    SetAcceptUIEvents(true);
}

GxTaskUIBase* GxFrontEndScreen::Widget(const GxString& localName, GxS32 localIndex) const {
    // Only tasks under the UI folder are searched, by local name and index.
    return gx::AsWidget(m_UI->FindTaskLocal(localName, localIndex));
}

void GxFrontEndScreen::BuildWidgetsFromTable() {
    gx::CreateUIFromDBUILayout(*this, m_UI->GetTaskName());
}

bool GxFrontEndScreen::ChangeTo(const GxString& name) {
    GxTaskManage* manager = GetManager();
    return manager && manager->ChangeSequence(name, 0);
}

void GxFrontEndScreen::PlayPushSound(const GxUIEvent& event) {
    // Only widgets whose kind flags include kButtonKindFlag play system sound kPushSound; an event
    // without a widget plays nothing.
    if (event.m_Widget && (event.m_Widget->GetKindFlags() & kButtonKindFlag))
        gx::PlaySystemSound(kPushSound);
}

GxString GxFrontEndScreen::LocalNameOf(const GxUIEvent& event) {
    return event.m_Widget ? event.m_Widget->GetTaskLocalName() : GxString();
}
