#pragma once

#include <functional>
#include <string>

#include "script/gx_rill_game_host.h"

class GxTaskManage;
class GxUserData;
class GxUserDataPerman;

// The game queries of the scripts answered by the running game: the save folder, the
// sequences of the task manager, the game state and the permanent data. Nothing is owned; a
// missing part answers empty or 0.
class GxGameHost final : public GxRillGameHost {
public:
    struct Parts {
        std::u16string saveFolder;
        std::function<GxTaskManage*()> tasks;
        GxUserData* userData = nullptr;
        GxUserDataPerman* perman = nullptr;
    };
    explicit GxGameHost(Parts parts) : m_Parts(std::move(parts)) {}

    std::u16string GetSaveDir() override { return m_Parts.saveFolder; }
    std::u16string GetSequenceName(bool previous) override;
    GxS32 GetSequenceParam(bool previous, int which) override;
    GxS32 GetLastSelect() override;
    GxS32 GetLastDialogResult() override;
    void SetGameDataTitle(std::u16string_view title) override;
    std::u16string GetGameDataTitle() override;
    bool IsReplayMode() override;
    bool IsPassedReplayLabel(std::u16string_view label) override;
    void SetNameIdentifyMode(GxS32 mode) override;
    bool JumpToTitle() override;
    GxU32 GetExtraOption() override;
    void SetExtraOption(GxU32 bits) override;

private:
    GxTaskManage* Tasks() const { return m_Parts.tasks ? m_Parts.tasks() : nullptr; }

    Parts m_Parts;
};
