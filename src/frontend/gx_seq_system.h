#pragma once

#include "frontend/gx_system_host.h"
#include "task/gx_seq_base.h"

struct DBUIModuleRow;
class GxTaskUIBase;
class GxTaskUIFocus;
class GxTaskUITextPanelFx;

// The system sequence: runs beside every screen, owns the quit dialog ("dlg_shutdown"), the
// question dialog ("dlg_user") and the help balloon ("tip_help"), counts the open dialogs,
// lowers the music under a voice, and handles the quit and debug keys.
class SeqSystem : public GxSeqBase, public GxSystemDialogHandler {
public:
    static constexpr GxS32 kUserDialogPriority = 0xFFFFFF;
    // Sounds of the dialogs.
    static constexpr GxS32 kOpenSound = 2;
    static constexpr GxS32 kCloseSound = 3;

    SeqSystem(GxTaskBase* root, GxSystemHost host);

    void OpenShutdownDialog();
    void CloseShutdownDialog(bool withSound);
    bool IsShutdownDialogOpen() const;
    // Type 2: OK and Cancel; 3: Yes and No; any other: one centred OK.
    void OpenUserDialog(const GxString& mode, const GxString& text, GxS32 type);
    void CloseUserDialog(bool withSound);
    bool IsUserDialogOpen() const;
    const GxString& GetUserDialogMode() const { return m_UserDialogMode; }
    void ShowTipHelp(const GxString& text, const GxVector4& cursor);
    // The answer of the last user dialog opened as "USERDIALOG": 1 yes or OK, 0 no or cancel.
    GxS32 GetLastDialogResult() const { return m_LastDialogResult; }

    GxS32 HandleSystemDialogEvent(const GxUIEvent& event) override;

    GxS32 Prepare(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame while a voice plays or the music restraint has not returned to 100 (a sound
    // ends without telling the loop); its dialogs and tips answer for themselves.
    GxS64 GetNextChangeDelay() const override;
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 Render(GxS32 value, GxS32 layer) override;
    GxS32 OnClose() override;
    GxS32 OnKeyDown(GxU32 virtualKey, GxU32 keyData) override;

    // Writes the worker's (F1) or the engine's (F2) variables; false when nothing was written.
    bool WriteVariableDump(bool engine);

    GxTaskUIBase* GetShutdownDialog() const { return m_Shutdown; }
    GxTaskUIBase* GetUserDialog() const { return m_User; }
    // The text panels that show the dialogs' questions; null where the dialog's own module is
    // a text panel and draws the question itself.
    GxTaskUITextPanelFx* GetShutdownQuestion() const { return m_ShutdownQuestion; }
    GxTaskUITextPanelFx* GetUserQuestion() const { return m_UserQuestion; }
    GxTaskUIFocus* GetKeyboardFocus() const { return m_Focus; }

private:
    GxTaskUIBase* CreateWidget(GxTaskBase* parent, const char16_t* module, const GxString& name,
                               GxS32 localIndex);
    GxTaskUIBase* CreateWidgetFrom(GxTaskBase* parent, const DBUIModuleRow* module,
                                   const GxString& name, GxS32 localIndex);
    // A text panel over the dialog's plate, above its buttons (whose top is `buttonsTop`).
    GxTaskUITextPanelFx* AddQuestion(GxTaskUIBase* dialog, const DBUIModuleRow* module,
                                     const GxString& name, GxF32 buttonsTop);
    // The dialog's text, and its question panel's, centred in the band above the buttons.
    void SetQuestion(GxTaskUIBase* dialog, GxTaskUITextPanelFx* question, const GxString& text);
    void BuildShutdownDialog();
    void BuildUserDialog();
    void ResetHoverFrom(GxTaskBase* dialog);
    void CloseDialog(GxTaskUIBase* dialog, bool withSound);
    void PlaySound(GxS32 sound);
    bool IsHideWindowMode() const;
    GxTaskUIBase* Button(GxTaskUIBase* dialog, const char16_t* name, GxS32 index) const;

    GxSystemHost m_Host;
    GxTaskUIBase* m_Shutdown = nullptr;
    GxTaskUIBase* m_User = nullptr;
    GxTaskUIBase* m_Tip = nullptr;
    GxTaskUITextPanelFx* m_ShutdownQuestion = nullptr;
    GxTaskUITextPanelFx* m_UserQuestion = nullptr;
    GxTaskUIFocus* m_Focus = nullptr;
    GxString m_UserDialogMode;
    GxS32 m_LastDialogResult = 0;
};

namespace gx {
// The music restraint ratio, process-wide: 100 unrestrained, 0 fully lowered.
GxS32 GetMusicRestraintRatio();
void SetMusicRestraintRatio(GxS32 ratio);
}  // namespace gx
