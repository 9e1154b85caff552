// Resetting the scene, the rule transition, captures, the quick save and the scene's part of
// a saved game.
#include "adv/gx_seq_avg_main.h"

#include "adv/gx_layer_scene_save.h"
#include "adv/gx_rule_transition.h"
#include "adv/gx_seq_avg_main_files.h"
#include "adv/gx_task_layer.h"
#include "base/gx_log.h"
#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image_file.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "script/gx_rill_worker.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_text_panel.h"

namespace {

// Side of the square pixel block that is averaged into one thumbnail pixel, so a 1280x720 capture
// gives a 160x90 thumbnail.
constexpr GxS32 kThumbnailBlock = 8;

// A scene block read aside: the scene as it was read, kept in the binary form until it is shown.
class SceneBlockBytes final : public GxSceneBlockState {
public:
    // The bytes are taken by value and moved into the member, so the vector that ReadSceneBlock
    // moves in is held without a second copy.
    explicit SceneBlockBytes(std::vector<std::uint8_t> bytes) : m_Bytes(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// Drops queued actions and assigns a default-built visual parameter set; it is used on the visual
// root, the fixed layers and each stand, so no motion or visual change from the previous scene
// carries over.
void ResetActorVisual(GxTaskActor& actor) {
    actor.ClearActions();
    actor.GetVisualParam() = GxActorVisualParam{};
}

}  // namespace

// ---- resets

void SeqAvgMain::ResetScene() {
    // Movies are stopped through the sound context only when one is set, but the movie layer's own
    // player is stopped in either case.
    if (m_Context.sound)
        m_Context.sound->StopMovies();
    m_MovieLayer->StopMovie();
    m_Visual->StopShake();
    ResetActorVisual(*m_Visual);
    // Each fixed layer is reset to its own z value and visibility: the background at -100 and
    // shown, the layer that MakeSaveThumbnail shows only during a capture at -10 and hidden, and
    // the movie layer at -20 and shown.
    struct Fixed {
        GxTaskLayer* layer;
        GxF32 z;
        bool shown;
    };
    for (const Fixed& fixed : {Fixed{m_BgLayer, -100, true}, Fixed{m_BgwLayer, -10, false},
                               Fixed{m_MovieLayer, -20, true}}) {
        // The blend mode is read before the two resets and written back after them, so each fixed
        // layer keeps the mode it had before the reset.
        const GxS32 blend = fixed.layer->GetBlendMode();
        ResetActorVisual(*fixed.layer);
        fixed.layer->ResetLayer();
        fixed.layer->SetBlendMode(blend);
        fixed.layer->SetOrderZ(fixed.z);
        fixed.shown ? fixed.layer->Show() : fixed.layer->Hide();
    }
    // Flash and fade stay shown but fully transparent at z 10000 and 10001, with the fade one step
    // above the flash, so later effects only need to change their alpha.
    m_Flash->ClearActions();
    m_Flash->SetOrderZ(10000);
    m_Flash->SetAlpha(0);
    m_Flash->Show();
    m_Fade->ClearActions();
    m_Fade->SetOrderZ(10001);
    m_Fade->SetAlpha(0);
    m_Fade->Show();
    // Ends any rule transition: its parameters are cleared, the rule renderer is stopped and the
    // transition layer is hidden.
    EndBGTransition();
    // Stands are reset content first and visual second, which is the reverse of the fixed layers,
    // and every stand is given blend mode 2 whatever mode it had.
    for (GxTaskLayer* stand : m_StandLayers) {
        stand->ResetLayer();
        ResetActorVisual(*stand);
        stand->SetBlendMode(2);
    }
    // Auto and skip modes end together with the scene, so a freshly reset scene does not advance
    // on its own.
    StopAutoMode();
    StopSkipMode();
    m_MessageWindow->ClearMessage();
}

// Covers everything ResetScene does and then the text side: window actions, the window tables, the
// name plate and every choice button.
void SeqAvgMain::ResetPresentation() {
    ResetScene();
    m_MessageWindow->ClearMessage();
    m_MessageWindow->ClearActions();
    m_NameWindow->ClearActions();
    ApplyWindowTables();
    m_NameImage->ClearActions();
    // The name image is kept one z step above the name window, so a name window at z 500 puts the
    // image at 501.
    m_NameImage->SetOrderZ(m_NameWindow->GetOrderZ() + 1);
    ClearName();
    // Every choice button is hidden at z 16000, which is above the flash (10000) and the fade
    // (10001).
    for (GxTaskUITextButtonIs* button : m_ChoiceButtons) {
        button->ClearActions();
        button->SetOrderZ(16000);
        button->Hide();
    }
}

// The steps run in this order: sound is stopped, the user data is cleared, the presentation is
// reset, the script restarts and the screen goes dark. With stopMusic false, the current music and
// its record survive, while the ambient channel and its record are always cleared.
void SeqAvgMain::ResetScenario(bool stopMusic) {
    constexpr int kAmbientChannel = 2;
    GxUserData* data = m_Context.userData;
    if (GxScenarioSound* sound = m_Context.sound) {
        if (stopMusic)
            sound->StopMusic();
        sound->StopChannel(kAmbientChannel);
        // Channels 4 to 11 are stopped one by one. Channel 2 is stopped just above, and no other
        // channel is stopped here except through StopMusic.
        for (int channel = 4; channel < 12; ++channel)
            sound->StopChannel(channel);
        sound->SetMusicRestraint(100);
        sound->StopMovies();
    }
    if (data) {
        if (stopMusic)
            data->m_MusicRecord = GxSoundRecord{};
        data->m_AmbientRecord = GxSoundRecord{};
        data->Reset();
    }
    ResetPresentation();
    // The script restarts only after the presentation reset, so whatever it draws first lands on a
    // cleared scene.
    if (m_Context.worker)
        m_Context.worker->NewGame();
    // This is set after data->Reset and the script restart, and ShowMessage sets it back to false
    // when the next message appears.
    if (data)
        data->m_HideWindowByCommandFlag = true;
    // A fade-out of 0 ms darkens the screen at once; PrepareScenario later fades it back in over
    // 1000 ms.
    ScreenFadeOut(0);
}

bool SeqAvgMain::PrepareScenario(const GxString& label) {
    // Without its label the scenario would stand on a black screen with nothing to run: the
    // screen that asked stays.
    if (m_Context.worker && !m_Context.worker->Jump(label)) {
        gx::LogError(u"スクリプトにラベル %s が存在しないため実行できません\n", label);
        return false;
    }
    // The default background is resolved to a file. When nothing is found, the unresolved name is
    // passed on as it stands, and LoadPicture then shows the layer error picture if that name does
    // not exist either.
    const GxString background =
        gx::ResolveScenarioPicture(m_Context.settings.defaultBackground, m_Context.fileExists);
    m_BgLayer->LoadPicture(background.empty() ? m_Context.settings.defaultBackground : background,
                           0);
    ScreenFadeIn(1000);
    return true;
}

bool SeqAvgMain::StartScenario(const GxString& label) {
    // Because of &&, the sequence changes only when the label jump succeeded.
    return PrepareScenario(label) && ChangeSequenceOrLog(u"SeqAvgMain");
}

// ---- rule transition

void SeqAvgMain::UpdateRuleTransition(GxS32 elapsedMs) {
    // Counts the rule transition down by the elapsed time and ends it once less than 1 ms is left.
    // A 1000 ms transition updated every 16 ms has 8 ms left after 62 updates and ends on the 63rd
    // update, at -8.
    if (!m_RuleTransit.m_Transit)
        return;
    m_RuleTransit.m_TransitTimeLeft -= elapsedMs;
    if (m_RuleTransit.m_TransitTimeLeft < 1)
        EndBGTransition();
}

bool SeqAvgMain::IsBGTransiting() const {
    return m_RuleTransit.m_Transit;
}

bool SeqAvgMain::EndBGTransition() {
    // Reports whether a transition was running before everything was cleared, so callers can tell
    // whether there was anything to end.
    const bool running = m_RuleTransit.m_Transit;
    m_RuleTransit = GxTransitParam{};
    m_RuleRenderer->Stop();
    m_BgTransit->Hide();
    return running;
}

void SeqAvgMain::StartBGTransition(const GxString& backgroundFile, const GxString& ruleImage,
                                   GxS32 time, bool hideStands) {
    // An empty or unreadable rule image leaves rule as an empty image, and the transition still
    // goes ahead with it.
    GxImage rule;
    if (!ruleImage.empty()) {
        const GxString path = gx::ResolveScenarioPicture(ruleImage, m_Context.fileExists);
        if (path.empty() || !gx::LoadImageFromFile(path, 0, rule)) {
            gx::LogError(u"Error/SeqAvgMain/StartBGTransition: rule picture [%s] cannot be read\n",
                         ruleImage);
            rule = GxImage{};
        }
    }
    // The renderer is given the latest screen capture and the rule. When EnsureRuleTarget fails,
    // the renderer is not started, but the timing and the new background are still set.
    if (EnsureRuleTarget())
        m_RuleRenderer->Start(m_Capture, rule);
    // A time of 0 or less marks no transition; the times are stored anyway, the transition layer
    // stays hidden and the new background takes over at once.
    m_RuleTransit.m_Transit = time > 0;
    m_RuleTransit.m_TransitTimeLeft = time;
    m_RuleTransit.m_TransitTimeTotal = time;
    if (hideStands) {
        for (GxTaskLayer* stand : m_StandLayers)
            stand->Hide();
    }
    if (m_RuleTransit.m_Transit)
        m_BgTransit->Show();
    // The background is loaded with no cross-fade of its own, because the rule transition is what
    // shows the change.
    m_BgLayer->LoadPicture(backgroundFile, 0);
}

// ---- captures

void SeqAvgMain::CaptureScreen() {
    GxTaskManage* manager = GetManager();
    if (!manager || !GxGraphics::IsInitialized())
        return;
    // The frame as it stands now, drawn again into the back buffer and read back; the frame
    // of this pass is drawn over it before anything is presented.
    const int bank = manager->GetRenderBank();
    // This bank's lists are cleared before and after the capture pass, so the pass includes no
    // queued requests and leaves none of its own behind.
    manager->ClearRenderLists(bank);
    if (GxTaskBase* current = manager->GetCurrentSequence())
        manager->RenderRequestPass(current, 0, 0);
    if (GxTaskBase* system = manager->GetSystemSequence())
        manager->RenderRequestPass(system, 0, 0);
    manager->RenderLists(bank);
    manager->ClearRenderLists(bank);
    std::vector<std::uint32_t> pixels;
    // When the read fails, m_Capture keeps the previous capture unchanged.
    if (!GxGraphics::ReadBackBuffer(pixels))
        return;
    m_Capture.width = static_cast<int>(GxGraphics::GetBackBufferWidth());
    m_Capture.height = static_cast<int>(GxGraphics::GetBackBufferHeight());
    m_Capture.pixels = std::move(pixels);
}

bool SeqAvgMain::MakeSaveThumbnail() {
    // The thumbnail layer is shown only for the capture, so it appears in the saved thumbnail but
    // not on screen. If CaptureScreen returns early, the previous capture is what gets shrunk.
    m_BgwLayer->Show();
    CaptureScreen();
    m_BgwLayer->Hide();
    m_Thumbnail = gx::MakeThumbnail(m_Capture);
    return m_Thumbnail.width > 0;
}

GxImage gx::MakeThumbnail(const GxImage& capture) {
    GxImage thumbnail;
    // Leftover columns and rows are dropped: a capture 1283 wide gives 160 thumbnail columns, and
    // its last 3 columns are ignored.
    thumbnail.width = capture.width / kThumbnailBlock;
    thumbnail.height = capture.height / kThumbnailBlock;
    // Returns an empty image when the capture is smaller than one block or its pixel buffer holds
    // fewer than width times height entries.
    if (thumbnail.width <= 0 || thumbnail.height <= 0 ||
        capture.pixels.size() < static_cast<size_t>(capture.width) * capture.height)
        return GxImage{};
    thumbnail.pixels.resize(static_cast<size_t>(thumbnail.width) * thumbnail.height);
    for (int ty = 0; ty < thumbnail.height; ++ty) {
        for (int tx = 0; tx < thumbnail.width; ++tx) {
            // One sum per byte of the 32-bit pixel, whatever the channel order; the largest sum is
            // 64 x 255 = 16320.
            std::uint32_t sums[4] = {0, 0, 0, 0};
            for (int y = 0; y < kThumbnailBlock; ++y) {
                const std::uint32_t* row = &capture.pixels[static_cast<size_t>(
                    (ty * kThumbnailBlock + y) * capture.width + tx * kThumbnailBlock)];
                for (int x = 0; x < kThumbnailBlock; ++x) {
                    for (int c = 0; c < 4; ++c)
                        sums[c] += (row[x] >> (c * 8)) & 0xFF;
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c)
                pixel |= (sums[c] / (kThumbnailBlock * kThumbnailBlock)) << (c * 8);
            thumbnail.pixels[static_cast<size_t>(ty * thumbnail.width + tx)] = pixel;
        }
    }
    return thumbnail;
}

bool SeqAvgMain::QuickSave() {
    if (!m_Context.userData || m_Context.settings.saveFolder.empty())
        return false;
    // The folder and the name are joined with no separator inserted between them.
    return m_Context.userData->Save(
        m_Context.settings.saveFolder + m_Context.settings.quickSaveName,
        m_Context.settings.binarySaves);
}

// ---- the scene in a saved game

std::vector<GxString> SeqAvgMain::StandNames() const {
    std::vector<GxString> names;
    // Stays empty when no stand provider is set; the names let the layer reader and writer match
    // stand layers.
    if (m_Context.stands) {
        for (const GxScenarioStand& stand : m_Context.stands())
            names.push_back(stand.name);
    }
    return names;
}

bool SeqAvgMain::WriteWindowsBlock(GxContentWriterBase& writer) const {
    m_MessageWindow->Write(writer);
    m_NameWindow->Write(writer);
    m_NameImage->Write(writer);
    // The error count covers all three writes, so a failure in any one of them makes this false.
    return writer.GetErrorCount() == 0;
}

bool SeqAvgMain::ReadWindowsBlock(GxContentReaderBase& reader) {
    const bool ok =
        m_MessageWindow->Read(reader) && m_NameWindow->Read(reader) && m_NameImage->Read(reader);
    // The letter margin is reapplied from the settings even when a read failed.
    m_MessageWindow->SetLetterMarginWidth(m_Context.settings.letterMarginWidth);
    return ok && reader.GetErrorCount() == 0;
}

bool SeqAvgMain::WriteChoiceButtonsBlock(GxContentWriterBase& writer) const {
    // The list header carries the button count; ReadChoiceButtonsBlock rejects a list whose count
    // differs from the current number of buttons.
    writer.WriteListBegin("SelectButtons", "GxTaskUITextButtonIs",
                          static_cast<GxU32>(m_ChoiceButtons.size()));
    for (const GxTaskUITextButtonIs* button : m_ChoiceButtons) {
        writer.WriteListItemBegin();
        button->Write(writer);
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    return writer.GetErrorCount() == 0;
}

bool SeqAvgMain::ReadChoiceButtonsBlock(GxContentReaderBase& reader) {
    GxU32 count = 0;
    if (!reader.ReadListBegin("SelectButtons", &count) ||
        count != static_cast<GxU32>(m_ChoiceButtons.size()))
        return false;
    const GxUserData* data = m_Context.userData;
    // Buttons are numbered from 1, and button i pairs with m_SelectMenuItemList entry i; entry 0
    // is never read here.
    for (GxS32 i = 1; i <= GetChoiceButtonCount(); ++i) {
        reader.ReadListItemBegin();
        if (!GetChoiceButton(i)->Read(reader))
            return false;
        reader.ReadListItemEnd();
        // When a choice was open at save time, each visible choice gets its text colour reapplied
        // from the config and the permanent record.
        if (data && data->m_IsSelecting &&
            i < static_cast<GxS32>(data->m_SelectMenuItemList.size()) &&
            data->m_SelectMenuItemList[static_cast<size_t>(i)].m_Visible)
            SetChoiceTextColor(i);
    }
    reader.ReadListEnd();
    return reader.GetErrorCount() == 0;
}

bool SeqAvgMain::WriteSceneBlock(GxContentWriterBase& writer) {
    GxTaskManage* manager = GetManager();
    if (!manager)
        return false;
    const bool layers = gx::WriteSceneLayers(writer, *manager, StandNames());
    // The block order is layers, windows, then choice buttons; ReadSceneBlockLive reads them back
    // in the same order.
    return layers && WriteWindowsBlock(writer) && WriteChoiceButtonsBlock(writer);
}

bool SeqAvgMain::ReadSceneBlockLive(GxContentReaderBase& reader) {
    GxTaskManage* manager = GetManager();
    if (!manager)
        return false;
    return gx::ReadSceneLayers(reader, *manager, StandNames()) && ReadWindowsBlock(reader) &&
           ReadChoiceButtonsBlock(reader);
}

std::vector<std::uint8_t> SeqAvgMain::SnapshotScene() {
    // Writes the live scene into memory through the same block writer that saves use.
    GxMemoryOutputStream stream;
    GxContentBinaryWriter writer(&stream);
    WriteSceneBlock(writer);
    return stream.TakeBytes();
}

void SeqAvgMain::RestoreSnapshot(const std::vector<std::uint8_t>& bytes) {
    GxContentBinaryReader reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ReadSceneBlockLive(reader);
}

// The save's block is read into the live scene and copied, and the scene as it was is put back:
// the block is shown only when the whole save proved sound.
std::unique_ptr<GxSceneBlockState> SeqAvgMain::ReadSceneBlock(GxContentReaderBase& reader) {
    // The live scene is captured first, so it can be put back whatever happens during the read.
    const std::vector<std::uint8_t> before = SnapshotScene();
    const bool ok = ReadSceneBlockLive(reader);
    // On success, the scene that was read is serialised again, so the held state is always in
    // binary form whichever reader the save came through.
    std::vector<std::uint8_t> read = ok ? SnapshotScene() : std::vector<std::uint8_t>{};
    // The previous scene is restored in both cases, so a failed read leaves the screen as it was.
    RestoreSnapshot(before);
    if (!ok)
        return nullptr;
    return std::make_unique<SceneBlockBytes>(std::move(read));
}

void SeqAvgMain::RestoreSceneBlock(std::unique_ptr<GxSceneBlockState> state) {
    // Only states made by ReadSceneBlock are applied; any other state, or null, is ignored.
    const auto* bytes = dynamic_cast<const SceneBlockBytes*>(state.get());
    if (!bytes)
        return;
    // A running rule transition is ended before the stored scene replaces the live one.
    EndBGTransition();
    RestoreSnapshot(bytes->Bytes());
}
