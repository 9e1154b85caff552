/*
 * Runs the title menu. On start it loads the background picture, registers the title image set,
 * resets the scenario, plays the title music and enables the extra button from the saved option
 * bits. On end it undoes the layer and the image set. A click first goes to GxFrontEndScreen; if
 * that does not consume it, the button's local name picks the next sequence, a scenario start or a
 * window close. Starting a new game leaves the title only when the host's jumpToMain exists and
 * reports success.
 */
#include "frontend/gx_seq_title.h"

#include "base/gx_log.h"
#include "frontend/gx_background_layer.h"
#include "nc/gx_nc_image_set_pool.h"
#include "save/gx_user_data_perman.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_base.h"

namespace {
constexpr char16_t kTitlePicture[] = u"bg_title.png";
constexpr char16_t kTitleImageSet[] = u"ui_title.gis";
constexpr GxU32 kExtraOptionBit = 1u << 10;
}  // namespace

SeqTitle::SeqTitle(GxTaskBase* root) : GxFrontEndScreen(root, u"SeqTitle") {
    BuildWidgetsFromTable();
}

void SeqTitle::OnSequenceStart() {
    GxFrontEndHost& host = Host();
    gx::LoadLayerPicture(*GetBackgroundLayer(), host.settings.uiPictureFolder + kTitlePicture);
    // Added here and removed in OnSequenceEnd under the same folder-plus-name path, so a change to
    // either the folder setting or kTitleImageSet has to keep both calls building the same string.
    GxNcImageSetPool::Instance().Add(host.settings.uiImageSetFolder + kTitleImageSet);
    if (host.resetScenario)
        host.resetScenario(false);
    gx::PlayMenuMusic(host.settings.titleMusic, host.settings.titleMusicLoop);
    // The extra button is enabled only when permanent data exists and its extra-option bits have
    // bit 10 set. Without perman it stays disabled for this visit.
    if (GxTaskUIBase* extra = Widget(u"btn_title_extra"))
        extra->SetEnabled(host.perman && (host.perman->GetExtraOption().bits & kExtraOptionBit));
}

void SeqTitle::OnSequenceEnd() {
    GxFrontEndScreen::OnSequenceEnd();
    gx::ResetLayer(*GetBackgroundLayer());
    GxNcImageSetPool::Instance().Remove(Host().settings.uiImageSetFolder + kTitleImageSet);
}

void SeqTitle::StartNewGame() {
    const GxFrontEndHost& host = Host();
    // Without its first label the game cannot start: the title stays.
    if (!host.jumpToMain || !host.jumpToMain()) {
        gx::LogError(u"スクリプトにラベル MAIN が存在しないため実行できません\n");
        return;
    }
    ChangeTo(u"SeqAvgMain");
}

GxS32 SeqTitle::OnUIEvent0(GxS32 id, const GxUIEvent& event) {
    // A nonzero result from the base means the event was consumed there, so no push sound plays
    // and no title button is matched.
    if (GxFrontEndScreen::OnUIEvent0(id, event))
        return 0;
    PlayPushSound(event);
    const GxString name = LocalNameOf(event);
    if (name == u"btn_title_start") {
        StartNewGame();
    } else if (name == u"btn_title_load") {
        ChangeTo(u"SeqLoad");
    } else if (name == u"btn_title_visual") {
        ChangeTo(u"SeqCGMode");
    } else if (name == u"btn_title_event") {
        ChangeTo(u"SeqRPMode");
    } else if (name == u"btn_title_music") {
        ChangeTo(u"SeqBGMMode");
    } else if (name == u"btn_title_config") {
        ChangeTo(u"SeqConfig");
    } else if (name == u"btn_title_extra") {
        if (Host().startScenario)
            Host().startScenario(Host().settings.extraLabel);
    } else if (name == u"btn_title_exit") {
        if (GxTaskManage* manager = GetManager(); manager && manager->GetSystemSequence())
            manager->GetSystemSequence()->OnClose();
    } else {
        // Unknown names report the event as unhandled (0). Every listed button returns 1, even
        // when its action found no manager, no startScenario or a failing jumpToMain.
        return 0;
    }
    return 1;
}
