/*
 * Builds and runs the system sequence. The constructor creates the quit dialog, the question
 * dialog, the help tip and the keyboard focus, and registers a closer that the manager calls with
 * one of those widgets. Each dialog stays paused until it is opened. Opening a dialog resets
 * hover, adds one to the process-wide open-dialog count, sets the modal priority, resumes the
 * dialog and plays a sound; closing it pauses it and takes one from the count. Host callbacks are
 * optional and checked before each call, except requestWindowClose, which the constructor fills in
 * when it is empty.
 */
#include "frontend/gx_seq_system.h"

#include "base/gx_format.h"
#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "platform/gx_window.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_focus.h"
#include "ui/gx_task_ui_null.h"
#include "ui/gx_task_ui_text_panel.h"
#include "ui/gx_ui_factory.h"
#include "ui/gx_ui_tip_help.h"

namespace {

// Shared by every SeqSystem through the gx accessors below; it starts unrestrained.
GxS32 g_MusicRestraintRatio = 100;

// The ratio changes by this much on each step-0 update, so going from 100 to 0 under a voice takes
// 25 updates.
constexpr GxS32 kRestraintStep = 4;
constexpr GxS32 kButtonGap = 32;
constexpr GxS32 kButtonBottom = 40;

}  // namespace

namespace gx {
GxS32 GetMusicRestraintRatio() {
    return g_MusicRestraintRatio;
}
void SetMusicRestraintRatio(GxS32 ratio) {
    // Clamps to 0..100; for example 100 + 4 stays 100, and 2 - 4 becomes 0.
    g_MusicRestraintRatio = ratio < 0 ? 0 : ratio > 100 ? 100 : ratio;
}
}  // namespace gx

SeqSystem::SeqSystem(GxTaskBase* root, GxSystemHost host)
    : GxSeqBase(root, u"SeqSystem"), m_Host(std::move(host)) {
    // With this default, HandleSystemDialogEvent can call requestWindowClose without a null check.
    if (!m_Host.requestWindowClose)
        m_Host.requestWindowClose = [] { gx::PostMessage(WM_CLOSE); };
    BuildShutdownDialog();
    BuildUserDialog();
    m_Tip = CreateWidget(this, u"tip_help", u"tip_help", -1);
    m_Tip->LoadImages();
    // The tip sits below the question dialog (18000), which sits below the quit dialog (19000).
    m_Tip->SetOrderZ(17000);
    m_Tip->Pause();
    m_Focus = new GxTaskUIFocus(this);
    if (GxTaskManage* manager = GetManager()) {
        // The closer closes a dialog only while it runs, and without sound, so the open-dialog
        // count never drops twice for one opening.
        manager->SetSystemWidgetCloser([this](GxTaskBase& widget) {
            if (&widget == m_Shutdown) {
                if (IsShutdownDialogOpen())
                    CloseShutdownDialog(false);
            } else if (&widget == m_User) {
                if (IsUserDialogOpen())
                    CloseUserDialog(false);
            } else if (&widget == m_Tip) {
                m_Tip->Hide();
            }
        });
    }
}

GxTaskUIBase* SeqSystem::CreateWidget(GxTaskBase* parent, const char16_t* module,
                                      const GxString& name, GxS32 localIndex) {
    return CreateWidgetFrom(parent, gx::FindUIModule(module), name, localIndex);
}

GxTaskUIBase* SeqSystem::CreateWidgetFrom(GxTaskBase* parent, const DBUIModuleRow* module,
                                          const GxString& name, GxS32 localIndex) {
    // A null result is replaced by an empty GxTaskUINull, so callers can dereference the pointer.
    GxTaskUIBase* widget = gx::AsWidget(CreateUIFromModule(parent, module, name, localIndex));
    if (widget)
        return widget;
    // Without its module row the widget still exists, empty, so that every later step has
    // something to work on; the look-up has named the missing row.
    if (localIndex == -1)
        return new GxTaskUINull(parent, name);
    return new GxTaskUINull(parent, GxString(), name, localIndex);
}

namespace {

struct ButtonPlaces {
    GxF32 leftX, rightX, centreX, y;
};

// Integer arithmetic. For a dialog 400 wide and a button 120 wide: left = (400 - 240 - 32) / 2 =
// 64, right = 64 + 120 + 32 = 216, centre = (400 - 120) / 2 = 140, and y lies 40 above the
// dialog's bottom edge minus the button height.
ButtonPlaces PlacesIn(const GxTaskUIBase& dialog, const GxTaskUIBase& button) {
    const GxS32 dialogWidth = dialog.GetWidth();
    const GxS32 dialogHeight = dialog.GetHeight();
    const GxS32 width = button.GetWidth();
    const GxS32 height = button.GetHeight();
    const GxS32 left = (dialogWidth - 2 * width - kButtonGap) / 2;
    return {static_cast<GxF32>(left), static_cast<GxF32>(left + width + kButtonGap),
            static_cast<GxF32>((dialogWidth - width) / 2),
            static_cast<GxF32>(dialogHeight - height - kButtonBottom)};
}

}  // namespace

void SeqSystem::BuildShutdownDialog() {
    const DBUIModuleRow* module = gx::FindUIModule(u"dlg_shutdown");
    // The module row is looked up once and reused by AddQuestion for the question's font.
    m_Shutdown = CreateWidgetFrom(this, module, u"dlg_shutdown", -1);
    m_Shutdown->LoadImages();
    m_Shutdown->SetModalFlag(true);
    m_Shutdown->CenterX(0);
    m_Shutdown->CenterY(-120);
    m_Shutdown->SetOrderZ(19000);
    m_Shutdown->SetTopMost(true);
    GxTaskUIBase* yes = CreateWidget(m_Shutdown, u"btn_yes", u"btn_dlgshutdown_yes", 0);
    GxTaskUIBase* no = CreateWidget(m_Shutdown, u"btn_no", u"btn_dlgshutdown_no", 0);
    // Each button is drawn one step above its dialog.
    for (GxTaskUIBase* button : {yes, no}) {
        button->LoadImages();
        button->SetOrderZ(19001);
    }
    const ButtonPlaces yesPlaces = PlacesIn(*m_Shutdown, *yes);
    yes->SetPos(yesPlaces.leftX, yesPlaces.y);
    const ButtonPlaces noPlaces = PlacesIn(*m_Shutdown, *no);
    no->SetPos(noPlaces.rightX, noPlaces.y);
    // The question panel is as tall as the buttons' top y, so the text is centred in the band
    // above them.
    m_ShutdownQuestion = AddQuestion(m_Shutdown, module, u"txt_dlgshutdown", yesPlaces.y);
    SetQuestion(m_Shutdown, m_ShutdownQuestion, u"ゲームを終了しますか？");
    // The dialog is paused here and stays hidden until OpenShutdownDialog resumes it.
    m_Shutdown->Pause();
}

void SeqSystem::BuildUserDialog() {
    const DBUIModuleRow* module = gx::FindUIModule(u"dlg_user");
    m_User = CreateWidgetFrom(this, module, u"dlg_user", -1);
    m_User->LoadImages();
    m_User->SetModalFlag(true);
    m_User->CenterX(0);
    m_User->CenterY(-120);
    m_User->SetOrderZ(18000);
    struct Made {
        const char16_t* module;
        const char16_t* name;
        GxS32 index;
    };
    // The second "btn_dlguser_ok" has local index 1; it is the single centred OK, and Button()
    // tells it apart from the paired OK by that index.
    const Made made[] = {{u"btn_yes", u"btn_dlguser_yes", 0},
                         {u"btn_no", u"btn_dlguser_no", 0},
                         {u"btn_ok", u"btn_dlguser_ok", 0},
                         {u"btn_cancel", u"btn_dlguser_cancel", 0},
                         {u"btn_ok", u"btn_dlguser_ok", 1}};
    GxTaskUIBase* buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
        buttons[i] = CreateWidget(m_User, made[i].module, made[i].name, made[i].index);
        buttons[i]->LoadImages();
        buttons[i]->SetOrderZ(18001);
        // Every button starts hidden; OpenUserDialog shows the set for the dialog's type.
        buttons[i]->Hide();
    }
    const ButtonPlaces yes = PlacesIn(*m_User, *buttons[0]);
    const ButtonPlaces no = PlacesIn(*m_User, *buttons[1]);
    buttons[0]->SetPos(yes.leftX, yes.y);
    buttons[1]->SetPos(no.rightX, no.y);
    // OK and Cancel reuse the Yes and No places, because only one pair is shown at a time.
    buttons[2]->SetPos(yes.leftX, yes.y);
    buttons[3]->SetPos(no.rightX, no.y);
    const ButtonPlaces single = PlacesIn(*m_User, *buttons[4]);
    // The centre x comes from this button's own width, but the y is taken from Yes, so all rows
    // line up.
    buttons[4]->SetPos(single.centreX, yes.y);
    m_UserQuestion = AddQuestion(m_User, module, u"txt_dlguser", yes.y);
    SetQuestion(m_User, m_UserQuestion, u"ユーザーダイアログ");
    m_User->Pause();
}

GxTaskUIBase* SeqSystem::Button(GxTaskUIBase* dialog, const char16_t* name, GxS32 index) const {
    // Finds the child by local name and index; a null dialog gives null.
    return dialog ? gx::AsWidget(dialog->FindTaskLocal(GxString(name), index)) : nullptr;
}

void SeqSystem::PlaySound(GxS32 sound) {
    if (m_Host.playSystemSound)
        m_Host.playSystemSound(sound);
}

bool SeqSystem::IsHideWindowMode() const {
    return m_Host.isHideWindowMode && m_Host.isHideWindowMode();
}

void SeqSystem::ResetHoverFrom(GxTaskBase* dialog) {
    // The lambda receives itself as `self` so that it can recurse. It resets hover on every widget
    // in the subtree.
    auto resetSubtree = [](GxTaskBase* top, auto& self) -> void {
        if (GxTaskUIBase* widget = gx::AsWidget(top))
            widget->ResetHover();
        for (GxTaskBase* child = top->GetFirstChild(); child; child = child->GetNextSibling())
            self(child, self);
    };
    // The walk covers the dialog and every sibling after it, each with its whole subtree.
    for (GxTaskBase* task = dialog; task; task = task->GetNextSibling())
        resetSubtree(task, resetSubtree);
}

void SeqSystem::OpenShutdownDialog() {
    // When the host can leave hide-window mode, that happens before the dialog is shown.
    if (IsHideWindowMode() && m_Host.leaveHideWindowMode)
        m_Host.leaveHideWindowMode();
    ResetHoverFrom(m_Shutdown);
    gx::AddOpenDialog();
    // The priority is the count after this opening, so a dialog opened later ranks above earlier
    // ones; the user dialog uses the fixed kUserDialogPriority instead.
    m_Shutdown->SetModalPriority(gx::GetOpenDialogCount());
    m_Shutdown->Resume();
    PlaySound(kOpenSound);
}

void SeqSystem::CloseDialog(GxTaskUIBase* dialog, bool withSound) {
    dialog->Pause();
    if (withSound)
        PlaySound(kCloseSound);
    // Each close removes one from the count whether or not the dialog was open; callers check
    // IsRunning first.
    gx::RemoveOpenDialog();
}

void SeqSystem::CloseShutdownDialog(bool withSound) {
    CloseDialog(m_Shutdown, withSound);
}

bool SeqSystem::IsShutdownDialogOpen() const {
    return m_Shutdown->IsRunning();
}

void SeqSystem::OpenUserDialog(const GxString& mode, const GxString& text, GxS32 type) {
    // Clicks on the dialog are answered by HandleSystemDialogEvent only while this mode is
    // "USERDIALOG".
    m_UserDialogMode = mode;
    ResetHoverFrom(m_User);
    gx::AddOpenDialog();
    m_User->SetModalPriority(kUserDialogPriority);
    SetQuestion(m_User, m_UserQuestion, text);
    m_User->Resume();
    // Every widget child except the question panel is hidden, so buttons left visible by an
    // earlier type disappear.
    for (GxTaskBase* child = m_User->GetFirstChild(); child; child = child->GetNextSibling()) {
        GxTaskUIBase* button = gx::AsWidget(child);
        if (button && button != m_UserQuestion)
            button->Hide();
    }
    auto show = [this](const char16_t* name, GxS32 index) {
        if (GxTaskUIBase* button = Button(m_User, name, index))
            button->Show();
    };
    if (type == 2) {
        show(u"btn_dlguser_ok", 0);
        show(u"btn_dlguser_cancel", 0);
    } else if (type == 3) {
        show(u"btn_dlguser_yes", 0);
        show(u"btn_dlguser_no", 0);
    } else {
        show(u"btn_dlguser_ok", 1);
    }
    PlaySound(kOpenSound);
}

void SeqSystem::CloseUserDialog(bool withSound) {
    CloseDialog(m_User, withSound);
}

bool SeqSystem::IsUserDialogOpen() const {
    return m_User->IsRunning();
}

void SeqSystem::ShowTipHelp(const GxString& text, const GxVector4& cursor) {
    gx::ShowTipHelp(GetManager(), text, cursor);
}

GxS32 SeqSystem::HandleSystemDialogEvent(const GxUIEvent& event) {
    GxTaskBase* sender = event.m_Widget;
    // Events without a sender, or with a sender that has no parent, are not handled and return 0.
    GxTaskBase* parent = sender ? sender->GetParent() : nullptr;
    if (!parent)
        return 0;
    const GxString& name = sender->GetTaskLocalName();
    if (parent->GetTaskName() == u"dlg_shutdown") {
        if (name == u"btn_dlgshutdown_yes") {
            // Yes only asks the host to close the window; the dialog itself stays open.
            m_Host.requestWindowClose();
            return 1;
        }
        if (name == u"btn_dlgshutdown_no") {
            CloseShutdownDialog(true);
            return 1;
        }
        return 0;
    }
    if (parent->GetTaskName() == u"dlg_user" && m_UserDialogMode == u"USERDIALOG") {
        if (name == u"btn_dlguser_yes" || name == u"btn_dlguser_ok") {
            // m_LastDialogResult changes only here, so a dialog closed by the closer keeps the
            // previous answer.
            m_LastDialogResult = 1;
        } else if (name == u"btn_dlguser_no" || name == u"btn_dlguser_cancel") {
            m_LastDialogResult = 0;
        } else {
            // Clicks on anything other than the four answer buttons are left to other handlers.
            return 0;
        }
        CloseUserDialog(true);
        return 1;
    }
    return 0;
}

GxS32 SeqSystem::Prepare(GxS32, GxS64) {
    return 0;
}

GxS32 SeqSystem::Update(GxS32 step, GxS64) {
    // Only step 0 adjusts the ratio, so it changes once per update round.
    if (step != 0)
        return 0;
    const bool voice = m_Host.isVoicePlaying && m_Host.isVoicePlaying();
    // Under a voice the ratio goes 100, 96, 92, and so on; after the voice ends it climbs back by
    // 4 and is clamped at 100.
    gx::SetMusicRestraintRatio(gx::GetMusicRestraintRatio() +
                               (voice ? -kRestraintStep : kRestraintStep));
    if (m_Host.applySoundVolumes)
        m_Host.applySoundVolumes(gx::GetMusicRestraintRatio(), voice);
    return 0;
}

GxS64 SeqSystem::GetNextChangeDelay() const {
    const bool voice = m_Host.isVoicePlaying && m_Host.isVoicePlaying();
    // Updates keep coming until the ratio is back at 100, even after the voice has stopped.
    return voice || gx::GetMusicRestraintRatio() < 100 ? kGxChangesEveryFrame : kGxNoChangeDue;
}

GxS32 SeqSystem::RequestRender(GxS32, GxS64) {
    // A render request at layer 9 is added each round; Render below draws nothing.
    if (GetManager())
        GetManager()->AddRenderRequest(9, GX_RENDER_DEFAULT, this, 0.0f, -1);
    return 0;
}

GxS32 SeqSystem::Render(GxS32, GxS32) {
    // The system sequence never clears the screen; the debug overlay is drawn elsewhere.
    return 0;
}

GxS32 SeqSystem::OnClose() {
    // The first close request opens the quit dialog and returns 1; a request that arrives while it
    // is already open returns 0.
    if (IsShutdownDialogOpen())
        return 0;
    OpenShutdownDialog();
    return 1;
}

GxS32 SeqSystem::OnKeyDown(GxU32 virtualKey, GxU32) {
    const bool debug = m_Host.isDebugMode && m_Host.isDebugMode();
    switch (virtualKey) {
        case VK_ESCAPE:
            // Escape is not handled in hide-window mode. Otherwise it toggles the quit dialog.
            if (IsHideWindowMode())
                return 0;
            if (IsShutdownDialogOpen()) {
                CloseShutdownDialog(true);
            } else {
                OpenShutdownDialog();
            }
            return 1;
        case VK_F1:
        case VK_F2:
            // F1 dumps the worker's variables and F2 the engine's; debug keys always return 0.
            if (debug)
                WriteVariableDump(virtualKey == VK_F2);
            return 0;
        case VK_F8:
            if (debug && m_Host.toggleDebugConsole)
                m_Host.toggleDebugConsole();
            return 0;
        case VK_F11:
            if (debug && m_Host.openScriptInEditor)
                m_Host.openScriptInEditor();
            return 0;
        default:
            return 0;
    }
}
