// Choices: sel.go, sel.gosub, sel.visible, sel.enable, sel.cancel, sel.hash, sel.
#include <algorithm>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "save/gx_user_data.h"
#include "script/gx_rill_script.h"

namespace {

// The items that arguments 0, 1, ... address (items 1 to N), as many as both have.
size_t AddressedItems(GxCommandCall& call, const GxUserData& state) {
    // Entry 0 of the list is not addressed, so a list of 4 entries holds 3 items. An empty list
    // gives 0 instead of wrapping the size_t subtraction. With 5 arguments and 4 entries, min(5,
    // 3) = 3 items are addressed.
    const size_t items =
        state.m_SelectMenuItemList.empty() ? 0 : state.m_SelectMenuItemList.size() - 1;
    return std::min(call.args.Size(), items);
}

// Argument i addresses item i + 1. An absent argument clears the item's label and gosub mode. A
// present argument stores the label and mode, then looks the label up in the current script. A
// missing label is reported but the loop continues, so every addressed item is set and each bad
// label is reported. The result is false if any label failed.
bool SetLabels(GxCommandCall& call, bool gosub) {
    GxUserData* state = call.context.userData;
    if (!state)
        return true;
    const GxRillScript* script = call.entity ? call.entity->GetScript() : nullptr;
    GxRill* engine = call.worker ? call.worker->GetEngine() : nullptr;
    bool resolved = true;
    const size_t count = AddressedItems(call, *state);
    for (size_t i = 0; i < count; ++i) {
        GxSelectMenuItem& item = state->m_SelectMenuItemList[i + 1];
        const int index = static_cast<int>(i);
        if (!call.args.Present(index)) {
            item.m_Label.clear();
            item.m_UseGosub = false;
            continue;
        }
        item.m_Label = call.args.Str(index);
        item.m_UseGosub = gosub;
        // The label is stored even when it cannot be found. With no engine attached, every present
        // label counts as missing.
        if (!engine || !engine->FindLabel(item.m_Label, script)) {
            call.Fail(u"選択肢[%d]のラベル[%s]は存在しません", index + 1, item.m_Label);
            resolved = false;
        }
    }
    return resolved;
}

// Takes a pointer to the bool member to set, so one loop serves both m_Visible and m_Enable.
// Absent arguments leave their item's flag untouched, and any nonzero value sets it to true.
void SetFlags(GxCommandCall& call, bool GxSelectMenuItem::*flag) {
    GxUserData* state = call.context.userData;
    if (!state)
        return;
    const size_t count = AddressedItems(call, *state);
    for (size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        if (call.args.Present(index))
            state->m_SelectMenuItemList[i + 1].*flag = call.args.Int(index) != 0;
    }
}

}  // namespace

bool gx::cmd::SelectGo(GxCommandCall& call) {
    return SetLabels(call, false);
}

bool gx::cmd::SelectGosub(GxCommandCall& call) {
    return SetLabels(call, true);
}

bool gx::cmd::SelectVisible(GxCommandCall& call) {
    SetFlags(call, &GxSelectMenuItem::m_Visible);
    return true;
}

bool gx::cmd::SelectEnable(GxCommandCall& call) {
    SetFlags(call, &GxSelectMenuItem::m_Enable);
    return true;
}

bool gx::cmd::SelectCancel(GxCommandCall& call) {
    if (call.context.userData)
        call.context.userData->m_CancelSelectNum =
            static_cast<GxS32>(CommandLongOr(call.args, 0, 0));
    return true;
}

bool gx::cmd::SelectHash(GxCommandCall& call) {
    if (call.context.userData)
        call.context.userData->m_SelectHash = call.args.Present(0) ? call.args.Str(0) : u"";
    return true;
}

// Unlike SetLabels and SetFlags, this walks the whole list, however many arguments there are.
bool gx::cmd::Select(GxCommandCall& call) {
    GxUserData* state = call.context.userData;
    if (!state)
        return true;
    // Every item is addressed: an argument that is not there hides its choice.
    for (size_t i = 1; i < state->m_SelectMenuItemList.size(); ++i) {
        GxSelectMenuItem& item = state->m_SelectMenuItemList[i];
        const int index = static_cast<int>(i - 1);
        if (call.args.Present(index)) {
            item.m_Text = call.args.Str(index);
        } else {
            item.m_Text.clear();
            item.m_Enable = false;
            item.m_Visible = false;
            item.m_UseGosub = false;
        }
    }
    // Only an empty hash is filled in, so a hash set by sel.hash beforehand wins. The default has
    // the form "<script name>:<line>", for example "main:120".
    if (state->m_SelectHash.empty())
        state->m_SelectHash = Format(u"%s:%d", call.ScriptName(), call.LineNumber());
    // The flag is cleared before the stage is asked to show the choices.
    state->m_HideWindowByCommandFlag = false;
    if (call.context.stage)
        call.context.stage->ShowSelect();
    return true;
}
