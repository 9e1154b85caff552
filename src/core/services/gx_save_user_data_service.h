#pragma once

#include <memory>
#include <string>

#include "core/services/gx_user_data_service.h"

// The player's data as live objects of the game: the user configuration ("userconf.dat"), the
// game state with its saves, and the permanent data ("permanent.dat"), all in the save folder.
class GxSaveUserDataService final : public GxUserDataService {
public:
    GxSaveUserDataService();
    ~GxSaveUserDataService() override;

    void CreateUserConfig() override;
    // The game state with the system configuration's choice count and backlog capacity.
    void CreateGameData() override;
    void LoadPermanentData(std::u16string_view path) override;
    void LoadUserConfig() override;
    GxS32 GetUserScreenMode() override;
    void SetUserScreenMode(GxS32 mode) override;
    void SaveUserConfig() override;
    void SavePermanentData(std::u16string_view path) override;
    void DestroySaveData() override;

    GxUserConfig* GetUserConfig() override { return m_Config.get(); }
    GxUserData* GetUserData() override { return m_UserData.get(); }
    GxUserDataPerman* GetPermanentData() override { return m_Perman.get(); }
    void AttachScript(GxRill* engine, GxRillWorker* worker) override;

private:
    std::u16string SaveFolder() const;

    std::unique_ptr<GxUserConfig> m_Config;
    std::unique_ptr<GxUserData> m_UserData;
    std::unique_ptr<GxUserDataPerman> m_Perman;
};
