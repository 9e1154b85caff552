#pragma once

#include <array>
#include <memory>

#include "frontend/gx_front_end_screen.h"
#include "save/gx_user_data.h"

class GxTexture;
class SeqSystem;

// What the save and load screens share: ten pages of eight slots, each with its picture and the
// time and title of its save, the page buttons "b01" to "b10", the plates "btn_fileplate" 0 to 7,
// "tip_new" on the slot written last, and "btn_back".
class GxSeqSaveLoadBase : public GxFrontEndScreen {
public:
    static constexpr GxS32 kSlotsPerPage = 8;
    static constexpr GxS32 kPageCount = 10;

    ~GxSeqSaveLoadBase() override;

    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 Render(GxS32 value, GxS32 layer) override;

    void RefreshSlots();
    // The page shown: the user configuration's, kept within the ten pages.
    GxS32 GetPage() const;
    // The top-left corner of slot `index` (0 to 7) of a page.
    static GxVector2 SlotOrigin(GxS32 index);
    const GxSaveInfo& GetSlotInfo(GxS32 index) const { return m_Infos[static_cast<size_t>(index)]; }
    bool HasThumbnail(GxS32 index) const {
        return m_Thumbnails[static_cast<size_t>(index)] != nullptr;
    }
    GxS32 GetAwaitingSlot() const { return m_AwaitingSlot; }

protected:
    GxSeqSaveLoadBase(GxTaskBase* root, const GxString& name, const GxString& background,
                      bool loadScreen);
    // Page buttons, plates (with the question `question` in dialog `mode`) and "btn_back";
    // 1 when the event was one of them.
    GxS32 HandleScreenEvent(const GxUIEvent& event, const GxString& mode, const GxString& question);
    SeqSystem* GetSystem() const;
    std::u16string SlotPath(const char16_t* format, GxS32 slot) const;

private:
    void LoadSlot(GxS32 index, GxS32 slot);
    void PlaceNewMark();
    void DrawSlot(GxS32 index);
    void ReleaseThumbnails();

    GxString m_BackgroundPicture;
    bool m_LoadScreen;
    std::array<std::unique_ptr<GxTexture>, kSlotsPerPage> m_Thumbnails;
    std::array<GxSaveInfo, kSlotsPerPage> m_Infos;

protected:
    GxS32 m_AwaitingSlot = -1;
};

// Writes the game into the chosen slot after the player's confirmation.
class SeqSave : public GxSeqSaveLoadBase {
public:
    explicit SeqSave(GxTaskBase* root);

    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;
    // False when the game or its picture could not be written (reported to the player).
    bool SaveGame(GxS32 slot);
};

// Loads the chosen slot after the player's confirmation; only slots holding a readable game
// can be chosen.
class SeqLoad : public GxSeqSaveLoadBase {
public:
    explicit SeqLoad(GxTaskBase* root);

    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;
    bool LoadGame(GxS32 slot);
};

// Loads the quick save after a short pause and returns to the sequence it was saved in.
class SeqQuickLoad : public GxFrontEndScreen {
public:
    static constexpr GxS32 kWaitUpdates = 30;

    explicit SeqQuickLoad(GxTaskBase* root) : GxFrontEndScreen(root, u"SeqQuickLoad") {}

    void OnSequenceStart() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame until it has loaded: it counts updates.
    GxS64 GetNextChangeDelay() const override {
        return m_Done ? TransitionNextChangeDelay() : kGxChangesEveryFrame;
    }
    GxS32 GetLoadCount() const { return m_LoadCount; }

private:
    GxS32 m_FrameCount = 0;
    bool m_Done = false;
    GxS32 m_LoadCount = 0;
};

namespace gx {
// The messages of the save screen.
inline constexpr char16_t kSaveFailedText[] = u"セーブできませんでした";
}  // namespace gx
