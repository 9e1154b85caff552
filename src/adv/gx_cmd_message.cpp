// Messages and dialogs: msg, msgn, msg.show, msg.hide, msg.clear, text, dlg.
#include <vector>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_block.h"
#include "adv/gx_cmd_game_sound.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"

namespace {

bool IgnoreKinsoku(const GxCommandCall& call) {
    // False when there is no user data.
    return call.context.userData && call.context.userData->m_IgnoreKinsoku;
}

// Shows a message read at the statement's line and records it: the read flag, the backlog.
// `verbatim`: line-breaking rules off and no automatic line breaks.
void ShowRecordedMessage(GxCommandCall& call, GxS32 line, const std::u16string& name,
                         const std::u16string& message, bool verbatim, bool clearNameOnly) {
    // The read flag is keyed by script name and line, so the same text on another line counts as
    // unread.
    const std::u16string scriptName = call.ScriptName();
    GxUserDataPerman* perman = call.context.perman;
    // The read state is taken before this showing marks it, so a message's first showing is
    // displayed as unread.
    const bool readed = perman && perman->IsMessageReaded(scriptName, line);
    const bool ignoreKinsoku = verbatim || IgnoreKinsoku(call);
    if (GxCommandStage* stage = call.context.stage) {
        // msg clears the name field; msgn and text set it.
        if (clearNameOnly)
            stage->ClearName();
        else
            stage->SetName(name, 3);
        stage->ShowMessage(message, readed, ignoreKinsoku, verbatim);
    }
    // The read flag and the backlog entry are recorded even when there is no stage.
    if (perman)
        perman->SetMessageReaded(scriptName, line);
    if (call.context.userData)
        call.context.userData->AddMessageLog(name, message, ignoreKinsoku, verbatim);
}

}  // namespace

bool gx::cmd::Message(GxCommandCall& call) {
    // msg has no speaker, so the backlog receives an empty name.
    ShowRecordedMessage(call, call.LineNumber(), std::u16string(), call.args.Str(0), false, true);
    return true;
}

bool gx::cmd::NamedMessage(GxCommandCall& call) {
    ShowRecordedMessage(call, call.LineNumber(), call.args.Str(0), call.args.Str(1), false, false);
    return true;
}

bool gx::cmd::ShowWindows(GxCommandCall& call) {
    // This only sets a flag in the user data; nothing is redrawn here.
    if (call.context.userData)
        call.context.userData->m_HideWindowByCommandFlag = false;
    return true;
}

bool gx::cmd::HideWindows(GxCommandCall& call) {
    if (call.context.userData)
        call.context.userData->m_HideWindowByCommandFlag = true;
    return true;
}

bool gx::cmd::ClearMessage(GxCommandCall& call) {
    if (call.context.stage)
        call.context.stage->ClearMessageAndName();
    return true;
}

bool gx::cmd::TextBlock(GxCommandCall& call) {
    const std::u16string name = call.args.Str(0);
    if (call.args.Present(1)) {
        std::u16string voice = call.args.Str(1);
        const GxS32 character = FindVoiceFile(call.context, voice);
        // Character 0 means the voice was not found. The voice plays in slot 0 only when user data
        // exists, because GxGameSound writes its records into it.
        if (character != 0) {
            if (call.context.userData)
                GxGameSound(call.context, *call.context.userData).PlayVoice(voice, 0, character);
        } else if (call.context.settings.errorStopNotFoundVO) {
            return call.Fail(u"ボイスファイルが見つかりません[%s]", voice);
        }
    }
    // The line is taken before the block moves the position past it.
    const GxS32 line = call.LineNumber();
    std::vector<std::u16string> lines;
    // ReadCommandBlock collects the lines up to endtext. If it fails, the command returns false.
    if (!ReadCommandBlock(call, u"endtext",
                          u"ENDTEXTに到達する前に処理できないトークンがあります[%s]", lines))
        return false;
    std::u16string message;
    // Lines are joined with %r, so {"a","b"} gives "a%rb".
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            message += u"%r";
        message += lines[i];
    }
    // The message is verbatim, so line-breaking rules are off and no automatic breaks are added;
    // only the block's own %r breaks apply.
    ShowRecordedMessage(call, line, name, message, true, false);
    return true;
}

bool gx::cmd::Dialog(GxCommandCall& call) {
    if (call.context.userData)
        call.context.userData->m_LastDialogResult = 0;
    GxCommandDialogs* dialogs = call.context.dialogs;
    if (!dialogs)
        return true;
    // Opening a second user dialog while one is already shown fails.
    if (dialogs->IsUserDialogShown())
        return call.Fail(u"ダイアログは二重に開けません");
    // Argument 1 defaults to 1.
    dialogs->OpenUserDialog(call.args.Str(0), static_cast<GxS32>(CommandLongOr(call.args, 1, 1)));
    return true;
}
