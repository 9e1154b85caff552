/*
 * Implements the save and load screens on a shared base, and the quick load step. The base shows
 * one page of kSlotsPerPage slots, chosen by the config's page. RefreshSlots reads each slot's
 * thumbnail and save header into m_Thumbnails and m_Infos, and Render draws them through an extra
 * render request. Clicking a slot plate opens a yes/no dialog in the system sequence and remembers
 * the slot in m_AwaitingSlot. The answer arrives as a UI event to SeqSave or SeqLoad, which then
 * write or read that slot. Slots are numbered from 1 across pages as index + kSlotsPerPage * page
 * + 1.
 */
#include "frontend/gx_seq_save_load.h"

#include <functional>

#include "base/gx_format.h"
#include "base/gx_log.h"
#include "frontend/gx_background_layer.h"
#include "frontend/gx_seq_system.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_image_file.h"
#include "graphics/gx_texture.h"
#include "nc/gx_nc_image_set_pool.h"
#include "save/gx_save_file.h"
#include "save/gx_user_config.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_ui_fonts.h"

namespace {

constexpr char16_t kImageSet[] = u"ui_saveload.gis";
constexpr char16_t kThumbnailFormat[] = u"thumb%03d.png";
constexpr char16_t kGameDataFormat[] = u"gamedata%03d.gd";
constexpr GxS32 kRenderList = 5;
constexpr GxF32 kRenderDepth = 13000.0f;
constexpr GxS32 kSlotDrawValue = 2;
constexpr GxS32 kColumnWidth = 484;
constexpr GxS32 kRowHeight = 131;
constexpr GxS32 kSlotsPerColumn = 4;
constexpr GxS32 kNewMarkX = 446;
constexpr GxS32 kNewMarkY = 151;
constexpr GxS32 kDialogYesNo = 3;
constexpr GxS32 kDialogOk = 1;
constexpr GxS32 kCloseSound = SeqSystem::kCloseSound;

GxUserConfig* Config() {
    return gx::GetFrontEndHost().config;
}

// Draws each line, split at '\n', twice: first in the shadow colour offset by 2 pixels, then in
// colour 0xFFFFFFFF at the point itself. Each line is one font size below the last, so "A\nB"
// draws "A" at y and "B" at y plus that height.
void DrawShadowedText(const std::u16string& text, float x, float y, GxU32 shadow) {
    GxGDIFontMap* font = gx::GetUIFontMap(gx::GetFrontEndHost().settings.slotFontIndex);
    if (!font)
        return;
    const float lineHeight =
        static_cast<float>(gx::GetUIFontSize(gx::GetFrontEndHost().settings.slotFontIndex));
    size_t start = 0;
    for (float lineY = y;; lineY += lineHeight) {
        const size_t end = text.find(u'\n', start);
        const std::u16string_view line = std::u16string_view(text).substr(
            start, end == std::u16string::npos ? end : end - start);
        gx::DrawFontMapText(font, line, x + 2, lineY + 2, 1, 1, shadow, 0, 2);
        gx::DrawFontMapText(font, line, x, lineY, 1, 1, 0xFFFFFFFFu, 0, 2);
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
}

}  // namespace

GxSeqSaveLoadBase::GxSeqSaveLoadBase(GxTaskBase* root, const GxString& name,
                                     const GxString& background, bool loadScreen)
    : GxFrontEndScreen(root, name), m_BackgroundPicture(background), m_LoadScreen(loadScreen) {
    BuildWidgetsFromTable();
}

GxSeqSaveLoadBase::~GxSeqSaveLoadBase() = default;

void GxSeqSaveLoadBase::OnSequenceStart() {
    const GxFrontEndSettings& settings = Host().settings;
    gx::LoadLayerPicture(*GetBackgroundLayer(), settings.uiPictureFolder + m_BackgroundPicture);
    // The image set is added here and removed in OnSequenceEnd under the same path, so it is held
    // only while the screen runs.
    GxNcImageSetPool::Instance().Add(settings.uiImageSetFolder + kImageSet);
    // A slot chosen on an earlier visit is forgotten.
    m_AwaitingSlot = -1;
    RefreshSlots();
}

void GxSeqSaveLoadBase::OnSequenceEnd() {
    GxFrontEndScreen::OnSequenceEnd();
    gx::ResetLayer(*GetBackgroundLayer());
    GxNcImageSetPool::Instance().Remove(Host().settings.uiImageSetFolder + kImageSet);
    ReleaseThumbnails();
}

GxS32 GxSeqSaveLoadBase::GetPage() const {
    const GxUserConfig* config = Config();
    const GxS32 page = config ? config->m_GameDataPage : 0;
    // Clamps the stored page to 0 to kPageCount - 1; for example, -3 gives 0.
    return page < 0 ? 0 : page >= kPageCount ? kPageCount - 1 : page;
}

GxVector2 GxSeqSaveLoadBase::SlotOrigin(GxS32 index) {
    // Four slots per column: index 5 is column 1, row 1, at (536, 281).
    return GxVector2{static_cast<float>(index / kSlotsPerColumn * kColumnWidth + 52),
                     static_cast<float>(index % kSlotsPerColumn * kRowHeight + 150)};
}

std::u16string GxSeqSaveLoadBase::SlotPath(const char16_t* format, GxS32 slot) const {
    return Host().settings.saveFolder + gx::Format(format, slot);
}

void GxSeqSaveLoadBase::ReleaseThumbnails() {
    for (auto& thumbnail : m_Thumbnails)
        thumbnail.reset();
}

void GxSeqSaveLoadBase::RefreshSlots() {
    const GxS32 page = GetPage();
    // Page buttons are named b01, b02 and so on; only the current page's button is checked.
    for (GxS32 k = 0; k < kPageCount; ++k) {
        if (GxTaskUIBase* button = Widget(gx::Format(u"b%02d", k + 1)))
            button->SetChecked(k == page);
    }
    // Every slot is reset first, and on the load screen every plate is disabled, so LoadSlot only
    // has to enable the plates of readable saves. With no save folder the page stays all empty.
    ReleaseThumbnails();
    for (GxS32 i = 0; i < kSlotsPerPage; ++i) {
        m_Infos[static_cast<size_t>(i)] = GxSaveInfo{};
        if (m_LoadScreen) {
            if (GxTaskUIBase* plate = Widget(u"btn_fileplate", i))
                plate->SetEnabled(false);
        }
    }
    if (!Host().settings.saveFolder.empty()) {
        for (GxS32 i = 0; i < kSlotsPerPage; ++i)
            LoadSlot(i, i + kSlotsPerPage * page + 1);
    }
    PlaceNewMark();
}

void GxSeqSaveLoadBase::LoadSlot(GxS32 index, GxS32 slot) {
    const std::u16string thumbnailPath = SlotPath(kThumbnailFormat, slot);
    GxImage image;
    // A thumbnail that is missing, unreadable or cannot become a texture leaves the slot's entry
    // empty, and DrawSlot then draws no picture.
    if (gx::SaveFolderFileExists(thumbnailPath) && gx::LoadImageFromFile(thumbnailPath, 0, image)) {
        auto texture = std::make_unique<GxTexture>();
        if (texture->CreateFromImage(thumbnailPath, image))
            m_Thumbnails[static_cast<size_t>(index)] = std::move(texture);
    }
    const std::u16string gamePath = SlotPath(kGameDataFormat, slot);
    GxUserConfig* config = Config();
    if (gx::SaveFolderFileExists(gamePath)) {
        GxSaveInfo& info = m_Infos[static_cast<size_t>(index)];
        info = GxUserData::ReadSaveInfo(gamePath);
        // A game whose header cannot be read cannot be loaded either: its plate stays off.
        if (m_LoadScreen && info.valid) {
            if (GxTaskUIBase* plate = Widget(u"btn_fileplate", index))
                plate->SetEnabled(true);
        }
    } else if (m_LoadScreen && config && config->m_LastGameDataFileNum == slot) {
        config->m_LastGameDataFileNum = -1;
    }
}

void GxSeqSaveLoadBase::PlaceNewMark() {
    GxTaskUIBase* mark = Widget(u"tip_new");
    if (!mark)
        return;
    const GxUserConfig* config = Config();
    const GxS32 last = config ? config->m_LastGameDataFileNum : -1;
    if (last < 1) {
        mark->Hide();
        return;
    }
    // The last saved slot maps back to an index and a page: slot 7 is index (7 - 1) %
    // kSlotsPerPage on page (7 - 1) / kSlotsPerPage. The mark shows only on that page and only
    // over a readable save.
    const GxS32 k = (last - 1) % kSlotsPerPage;
    if ((last - 1) / kSlotsPerPage != GetPage() || !m_Infos[static_cast<size_t>(k)].valid) {
        mark->Hide();
        return;
    }
    // Placed like SlotOrigin but with other offsets, so index 0 puts the mark at (446, 151).
    mark->SetPos(static_cast<float>(k / kSlotsPerColumn * kColumnWidth + kNewMarkX),
                 static_cast<float>(k % kSlotsPerColumn * kRowHeight + kNewMarkY));
    mark->Show();
}

GxS32 GxSeqSaveLoadBase::RequestRender(GxS32 step, GxS64 elapsedMicroseconds) {
    GxFrontEndScreen::RequestRender(step, elapsedMicroseconds);
    // The second request comes back to Render with kSlotDrawValue, which draws the slots; every
    // other value goes to the base.
    if (GxTaskManage* manager = GetManager())
        manager->AddRenderRequest(kRenderList, GX_RENDER_ASCENDING, this, kRenderDepth,
                                  kSlotDrawValue);
    return 0;
}

GxS32 GxSeqSaveLoadBase::Render(GxS32 value, GxS32 layer) {
    if (value != kSlotDrawValue)
        return GxFrontEndScreen::Render(value, layer);
    for (GxS32 i = 0; i < kSlotsPerPage; ++i)
        DrawSlot(i);
    return 0;
}

void GxSeqSaveLoadBase::DrawSlot(GxS32 index) {
    const GxVector2 origin = SlotOrigin(index);
    if (const GxTexture* thumbnail = m_Thumbnails[static_cast<size_t>(index)].get()) {
        const GxScreenSettings& screen = GxGraphics::GetSettings();
        // Draws the part of the thumbnail that is one eighth of the back buffer in each direction,
        // for example 128 by 96 for a 1024 by 768 buffer.
        const GxFRect source{0, 0, static_cast<float>(screen.backBufferWidth / 8),
                             static_cast<float>(screen.backBufferHeight / 8)};
        gx::DrawSprite(thumbnail, origin.x, origin.y, source);
    }
    const GxSaveInfo& info = m_Infos[static_cast<size_t>(index)];
    // The first line joins the save time, or a fixed text for an empty slot, with the three-digit
    // slot number; the title follows 30 pixels lower, and only for a readable save.
    const GxS32 slot = index + kSlotsPerPage * GetPage() + 1;
    const std::u16string line1 = info.valid ? gx::Format(u"%s    No.%03d", info.m_SaveTime, slot)
                                            : gx::Format(u"データがありません    No.%03d", slot);
    const GxU32 shadow = Host().settings.systemShadowColor;
    DrawShadowedText(line1, origin.x + 152, origin.y + 4, shadow);
    if (info.valid)
        DrawShadowedText(info.m_GameDataTitle, origin.x + 152, origin.y + 34, shadow);
}

SeqSystem* GxSeqSaveLoadBase::GetSystem() const {
    GxTaskManage* manager = GetManager();
    // Null without a manager, or when the system sequence is not a SeqSystem.
    return manager ? dynamic_cast<SeqSystem*>(manager->GetSystemSequence()) : nullptr;
}

GxS32 GxSeqSaveLoadBase::HandleScreenEvent(const GxUIEvent& event, const GxString& mode,
                                           const GxString& question) {
    const GxString name = LocalNameOf(event);
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (name.size() == 3 && name[0] == u'b' && isDigit(name[1]) && isDigit(name[2])) {
        // Page buttons carry two-digit numbers starting at 1, so "b03" gives page 2; "b00" or a
        // number past kPageCount is left unhandled.
        const GxS32 page = (name[1] - u'0') * 10 + (name[2] - u'0') - 1;
        if (page < 0 || page >= kPageCount)
            return 0;
        if (GxUserConfig* config = Config())
            config->m_GameDataPage = page;
        RefreshSlots();
        return 1;
    }
    if (name == u"btn_fileplate") {
        SeqSystem* system = GetSystem();
        // A plate click while a dialog is already open is swallowed, so m_AwaitingSlot is not
        // replaced under an open question.
        if (!system || system->IsUserDialogOpen())
            return 1;
        system->OpenUserDialog(mode, question, kDialogYesNo);
        // The slot is remembered after the dialog opens, because the answer comes back as a later
        // UI event.
        m_AwaitingSlot = event.m_Widget->GetTaskLocalIndex() + kSlotsPerPage * GetPage() + 1;
        return 1;
    }
    if (name == u"btn_back") {
        GxTaskManage* manager = GetManager();
        if (manager && manager->GetPreviousSequence())
            manager->ChangeSequence(manager->GetPreviousSequence(), 0);
        return 1;
    }
    return 0;
}

SeqSave::SeqSave(GxTaskBase* root) : GxSeqSaveLoadBase(root, u"SeqSave", u"bg_save.png", false) {}

GxS32 SeqSave::OnUIEvent0(GxS32 id, const GxUIEvent& event) {
    if (GxSeqSaveLoadBase::OnUIEvent0(id, event))
        return 0;
    PlayPushSound(event);
    const GxString name = LocalNameOf(event);
    SeqSystem* system = GetSystem();
    if (system && system->IsUserDialogOpen()) {
        // The yes, no and ok buttons are acted on only while the dialog of the matching mode is
        // open; any other event falls through to the screen's own handling.
        if (system->GetUserDialogMode() == u"SAVECONFIRM") {
            if (name == u"btn_dlguser_yes") {
                system->CloseUserDialog(true);
                SaveGame(m_AwaitingSlot);
                return 1;
            }
            if (name == u"btn_dlguser_no") {
                system->CloseUserDialog(true);
                return 1;
            }
        } else if (system->GetUserDialogMode() == u"SAVEERROR" && name == u"btn_dlguser_ok") {
            system->CloseUserDialog(true);
            return 1;
        }
    }
    return HandleScreenEvent(event, u"SAVECONFIRM", u"セーブしますか？");
}

bool SeqSave::SaveGame(GxS32 slot) {
    const GxFrontEndHost& host = Host();
    // Slots run from 1 to kPageCount * kSlotsPerPage, and without a save folder nothing is
    // written.
    if (slot < 1 || slot > kPageCount * kSlotsPerPage || host.settings.saveFolder.empty())
        return false;
    bool saved = host.userData &&
                 host.userData->Save(SlotPath(kGameDataFormat, slot), host.settings.binarySaves);
    if (saved) {
        const GxImage* thumbnail = host.saveThumbnail ? host.saveThumbnail() : nullptr;
        // The game data is written first. A thumbnail is written only after that succeeds and only
        // when the scenario took one, and a failed thumbnail counts as a failed save.
        if (thumbnail && thumbnail->width > 0 && thumbnail->height > 0) {
            saved = gx::SaveImageAsPng(
                SlotPath(kThumbnailFormat, slot), thumbnail->width, thumbnail->height,
                reinterpret_cast<const std::uint8_t*>(thumbnail->pixels.data()));
        }
    }
    if (saved) {
        if (GxUserConfig* config = Config())
            config->m_LastGameDataFileNum = slot;
    } else {
        gx::LogError(u"Error/SeqSave: slot %d could not be saved\n", slot);
        if (SeqSystem* system = GetSystem(); system && !system->IsUserDialogOpen())
            system->OpenUserDialog(u"SAVEERROR", gx::kSaveFailedText, kDialogOk);
    }
    // After either outcome the slots are reread and the user files written, so the config's last
    // slot reaches disk.
    RefreshSlots();
    gx::SaveUserFiles();
    return saved;
}

SeqLoad::SeqLoad(GxTaskBase* root) : GxSeqSaveLoadBase(root, u"SeqLoad", u"bg_load.png", true) {}

GxS32 SeqLoad::OnUIEvent0(GxS32 id, const GxUIEvent& event) {
    if (GxSeqSaveLoadBase::OnUIEvent0(id, event))
        return 0;
    const GxString name = LocalNameOf(event);
    SeqSystem* system = GetSystem();
    if (system && system->IsUserDialogOpen() && system->GetUserDialogMode() == u"LOADCONFIRM") {
        if (name == u"btn_dlguser_yes") {
            system->CloseUserDialog(false);
            // A save that cannot be loaded keeps the player on this screen.
            if (LoadGame(m_AwaitingSlot) && Host().userData)
                ChangeTo(Host().userData->GetRestoreSequence());
            // The close sound plays whether or not the load succeeded.
            gx::PlaySystemSound(kCloseSound);
            return 1;
        }
        if (name == u"btn_dlguser_no") {
            system->CloseUserDialog(true);
            return 1;
        }
    }
    // Dialog answers handled above play no push sound; every other event plays it before the
    // screen's handling.
    PlayPushSound(event);
    return HandleScreenEvent(event, u"LOADCONFIRM", u"ロードしますか？");
}

namespace {

// The scenario is reset only once the save is known to be whole: a damaged save leaves the game
// as it was.
std::function<void()> ResetBeforeLoad(const GxFrontEndHost& host) {
    // The returned callback refers to the host by reference; that host is the function-local
    // static behind GetFrontEndHost, so it outlives the load.
    return [&host] {
        if (host.resetScenario)
            host.resetScenario(true);
    };
}

}  // namespace

bool SeqLoad::LoadGame(GxS32 slot) {
    const GxFrontEndHost& host = Host();
    if (slot < 1 || slot > kPageCount * kSlotsPerPage || !host.userData ||
        host.settings.saveFolder.empty())
        return false;
    // Returns false before reading anything for a slot out of range, missing user data or no save
    // folder; otherwise returns the result of the load.
    return host.userData->Load(SlotPath(kGameDataFormat, slot), true, ResetBeforeLoad(host));
}

void SeqQuickLoad::OnSequenceStart() {
    // Each visit waits kWaitUpdates updates again and may load once more.
    m_FrameCount = 0;
    m_Done = false;
}

GxS32 SeqQuickLoad::Update(GxS32 step, GxS64 elapsedMicroseconds) {
    GxFrontEndScreen::Update(step, elapsedMicroseconds);
    // Catch-up steps of one frame all run before the change applies: load only once.
    if (m_FrameCount > kWaitUpdates && !m_Done) {
        m_Done = true;
        const GxFrontEndHost& host = Host();
        const std::u16string path = host.settings.saveFolder + host.settings.quickSaveName;
        if (!host.settings.saveFolder.empty() && host.userData && gx::SaveFolderFileExists(path)) {
            host.userData->Load(path, true, ResetBeforeLoad(host));
            ++m_LoadCount;
        }
        // The restore sequence is requested whenever there is user data, whether or not a quick
        // save was found and loaded.
        if (host.userData)
            ChangeTo(host.userData->GetRestoreSequence());
    }
    ++m_FrameCount;
    return 0;
}
