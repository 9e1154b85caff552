// Messages, names and choices of the scenario.
#include "adv/gx_seq_avg_main.h"

#include "adv/gx_seq_avg_main_files.h"
#include "adv/gx_task_layer.h"
#include "base/gx_log.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "script/gx_rill.h"
#include "script/gx_rill_worker.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_text_panel.h"

namespace {
// Vertical gap between choice rows, so buttons 40 high sit 50 apart.
constexpr GxS32 kChoiceRowGap = 10;
// Buttons start this far left of centre and slide right by the same amount while they fade in,
// ending centred.
constexpr GxS32 kChoiceSlide = 32;
// Each visible choice starts 50 ms after the one above it, so the third one waits 100 ms.
constexpr GxS32 kChoiceStaggerMs = 50;
constexpr GxS32 kChoiceFadeMs = 200;
// The chosen button stays for 400 ms before it fades, while the others start fading at once.
constexpr GxS32 kChosenLingerMs = 400;
}  // namespace

void SeqAvgMain::ShowMessage(const GxString& text, bool readed, bool ignoreKinsoku,
                             bool disableAutoNewline) {
    // Clears the flag that ResetScenario sets whenever a message is shown.
    if (m_Context.userData)
        m_Context.userData->m_HideWindowByCommandFlag = false;
    m_MessageWindow->SetMessage(text, true, readed, ignoreKinsoku, disableAutoNewline);
    // The observer gets the name now shown, which SetName and ClearName keep in m_ShownName.
    if (m_Observer)
        m_Observer->OnMessageShown(m_ShownName, text);
}

void SeqAvgMain::ClearMessageAndName() {
    m_MessageWindow->ClearMessage();
    ClearName();
}

void SeqAvgMain::ClearName() {
    m_NameWindow->SetText(GxString());
    m_NameWindow->Hide();
    m_NameImage->ResetLayer();
    m_NameImage->Hide();
    m_ShownName.clear();
}

// An empty name clears the plate in any mode. Mode 1 shows text only; mode 2 shows a picture only
// and clears the plate when none exists; mode 3 shows the picture and falls back to text. Any
// other mode leaves the current name untouched.
void SeqAvgMain::SetName(const GxString& name, GxS32 mode) {
    if (name.empty()) {
        ClearName();
        return;
    }
    if (mode < 1 || mode > 3)
        return;
    const GxString picture = mode == 1
                                 ? GxString()
                                 : gx::ResolveScenarioPicture(m_Context.settings.nameFolder + name,
                                                              m_Context.fileExists);
    if (!picture.empty()) {
        // With a picture, the name window is shown empty behind the image.
        m_NameWindow->SetText(GxString());
        m_NameWindow->Show();
        m_NameImage->LoadTexture(picture, 0);
        m_NameImage->Show();
        m_ShownName = name;
        return;
    }
    if (mode == 2) {
        ClearName();
        return;
    }
    m_NameWindow->SetText(name);
    m_NameWindow->Show();
    m_NameImage->ResetLayer();
    m_NameImage->Hide();
    m_ShownName = name;
}

bool SeqAvgMain::NamePictureExists(const GxString& name) const {
    return !gx::ResolveScenarioPicture(m_Context.settings.nameFolder + name, m_Context.fileExists)
                .empty();
}

void SeqAvgMain::SetChoiceTextColor(GxS32 index) {
    GxTaskUITextButtonIs* button = GetChoiceButton(index);
    if (!button)
        return;
    bool before = false;
    // Colour 1 is used only when the config asks for marking and the permanent record has this
    // index under the current select hash; in every other case, including a missing config, record
    // or user data, colour 0 is used.
    if (m_Context.config && m_Context.config->m_ChangeColorSelectedMenu && m_Context.perman &&
        m_Context.userData) {
        before = m_Context.perman->IsMenuSelected(m_Context.userData->m_SelectHash, index);
    }
    button->SetTextColor(before ? m_Context.settings.selectTextColor1
                                : m_Context.settings.selectTextColor0);
}

void SeqAvgMain::ShowSelect() {
    GxUserData* data = m_Context.userData;
    if (!data)
        return;
    // The last choice is the list size minus one, capped by the button count: 5 entries (0 to 4)
    // with 6 buttons gives 4.
    const GxS32 last = std::min<GxS32>(static_cast<GxS32>(data->m_SelectMenuItemList.size()) - 1,
                                       GetChoiceButtonCount());
    GxS32 count = 0;
    for (GxS32 i = 1; i <= last; ++i)
        count += data->m_SelectMenuItemList[static_cast<size_t>(i)].m_Visible ? 1 : 0;
    // With no visible choice, no button is changed and m_IsSelecting is not set.
    if (count == 0) {
        data->m_LastSelectNum = 0;
        return;
    }
    const GxS32 rowHeight = GetChoiceButton(1)->GetHeight() + kChoiceRowGap;
    const GxF32 windowY = m_MessageWindow->GetPosition().y;
    // The block is centred in the space above the message window and truncated: a window at y 500
    // with 3 rows of 50 starts at (500 - 150) / 2 = 175.
    GxF32 y = static_cast<GxF32>(
        static_cast<GxS32>((windowY - static_cast<GxF32>(count * rowHeight)) * 0.5f));
    GxS32 delay = 0;
    std::vector<std::u16string> texts;
    std::vector<GxS32> indexes;
    for (GxS32 i = 1; i <= GetChoiceButtonCount(); ++i) {
        GxTaskUITextButtonIs* button = GetChoiceButton(i);
        const bool visible =
            i <= last && data->m_SelectMenuItemList[static_cast<size_t>(i)].m_Visible;
        if (!visible) {
            button->Hide();
            continue;
        }
        const GxSelectMenuItem& item = data->m_SelectMenuItemList[static_cast<size_t>(i)];
        button->SetText(item.m_Text);
        button->SetEnabled(item.m_Enable);
        button->Show();
        const GxS32 x = (GxTaskLayer::kVirtualScreenWidth - button->GetWidth()) / 2 - kChoiceSlide;
        button->ClearActions();
        button->SetPos(static_cast<GxF32>(x), y);
        button->SetAlpha(0);
        button->AddWait(0, delay);
        button->AddWait(1, delay);
        button->AddFadeIn(kChoiceFadeMs);
        button->AddMoveBy(GxVector4{static_cast<GxF32>(kChoiceSlide), 0, 0, 0});
        delay += kChoiceStaggerMs;
        SetChoiceTextColor(i);
        y += static_cast<GxF32>(rowHeight);
        texts.push_back(item.m_Text);
        indexes.push_back(i);
    }
    // The previous choice number is cleared so that it cannot be read as the answer to this menu.
    data->m_LastSelectNum = 0;
    data->m_IsSelecting = true;
    if (m_Observer)
        m_Observer->OnChoicesShown(texts, indexes);
}

void SeqAvgMain::Select(GxS32 index) {
    GxUserData* data = m_Context.userData;
    if (!data)
        return;
    // Each mode ends on a choice unless its own config flag keeps it, and a missing config ends
    // both.
    if (!(m_Context.config && m_Context.config->m_KeepAutoModeAfterSelect))
        StopAutoMode();
    if (!(m_Context.config && m_Context.config->m_KeepSkipModeAfterSelect))
        StopSkipMode();
    // Visible buttons animate out and hide when their actions end; hidden ones are skipped.
    for (GxS32 i = 1; i <= GetChoiceButtonCount(); ++i) {
        GxTaskUITextButtonIs* button = GetChoiceButton(i);
        if (!button->IsVisible())
            continue;
        if (i == index) {
            button->AddWait(0, kChosenLingerMs);
            button->AddFadeOut(kChoiceFadeMs);
        } else {
            button->AddFadeOut(kChoiceFadeMs);
            button->AddMoveBy(GxVector4{static_cast<GxF32>(kChoiceSlide), 0, 0, 0});
        }
        button->AddHideAtEnd();
    }
    data->m_LastSelectNum = index;
    data->m_IsSelecting = false;
    if (m_Context.perman)
        m_Context.perman->SetMenuSelected(data->m_SelectHash, index);
    GxSelectMenuItem item;
    // An index outside the list leaves item default-built, so no label is taken and the script
    // does not move.
    if (index >= 0 && index < static_cast<GxS32>(data->m_SelectMenuItemList.size()))
        item = data->m_SelectMenuItemList[static_cast<size_t>(index)];
    if (!item.m_Label.empty() && m_Context.worker) {
        // m_UseGosub decides between a call and a plain jump; when the label is missing, an error
        // is logged and the engine is told to stop on error.
        const bool ok = item.m_UseGosub ? m_Context.worker->Call(item.m_Label)
                                        : m_Context.worker->Jump(item.m_Label);
        if (!ok) {
            gx::LogError(u"選択肢[%d]番のラベル [%s] が見つかりません\n", index, item.m_Label);
            if (GxRill* engine = m_Context.worker->GetEngine())
                engine->SetErrorStop(true);
        }
    }
    // The label was copied into item before this reset, so clearing the choices cannot affect the
    // jump already made.
    data->ResetChoices();
    if (m_Observer)
        m_Observer->OnChoiceTaken(index);
}

bool SeqAvgMain::Choose(GxS32 index) {
    GxUserData* data = m_Context.userData;
    GxTaskUITextButtonIs* button = GetChoiceButton(index);
    // Only a visible, enabled button of an open choice is accepted; Select itself does no such
    // check.
    if (!data || !data->m_IsSelecting || !button || !button->IsVisible() || !button->IsEnabled())
        return false;
    Select(index);
    return true;
}
