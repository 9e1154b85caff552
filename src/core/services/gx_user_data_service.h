#pragma once

#include <string_view>

#include "base/gx_types.h"

class GxRill;
class GxRillWorker;
class GxUserConfig;
class GxUserData;
class GxUserDataPerman;

// The player's data: user configuration, game state and permanent data.
class GxUserDataService {
public:
    virtual ~GxUserDataService() = default;

    virtual void CreateUserConfig() = 0;
    virtual void CreateGameData() = 0;
    virtual void LoadPermanentData(std::u16string_view path) = 0;
    virtual void LoadUserConfig() = 0;
    // 1 when the player chose full screen.
    virtual GxS32 GetUserScreenMode() = 0;
    virtual void SetUserScreenMode(GxS32 mode) = 0;
    virtual void SaveUserConfig() = 0;
    virtual void SavePermanentData(std::u16string_view path) = 0;
    virtual void DestroySaveData() = 0;

    // The live objects (null until created, and for a service that keeps none).
    virtual GxUserConfig* GetUserConfig() { return nullptr; }
    virtual GxUserData* GetUserData() { return nullptr; }
    virtual GxUserDataPerman* GetPermanentData() { return nullptr; }
    // The script whose variables the saves and the permanent data carry (not owned).
    virtual void AttachScript(GxRill* /*engine*/, GxRillWorker* /*worker*/) {}
};
