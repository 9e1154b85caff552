#pragma once

#include "core/services/gx_user_data_service.h"

// Nothing is loaded or saved; the player's screen mode stays windowed.
class GxNullUserDataService final : public GxUserDataService {
public:
    void CreateUserConfig() override {}
    void CreateGameData() override {}
    void LoadPermanentData(std::u16string_view) override {}
    void LoadUserConfig() override {}
    GxS32 GetUserScreenMode() override { return 0; }
    void SetUserScreenMode(GxS32) override {}
    void SaveUserConfig() override {}
    void SavePermanentData(std::u16string_view) override {}
    void DestroySaveData() override {}
};
