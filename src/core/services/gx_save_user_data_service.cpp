/*
 * Owns the user configuration, the game state and the permanent data, each created by a Create
 * call and all dropped together by DestroySaveData. Every load, save and accessor first checks its
 * object, so a call made before creation or after destruction does nothing or gives 0. The
 * configuration reads and writes in the core's save folder. The permanent data uses the caller's
 * path but is saved only when a save folder exists.
 */
#include "core/services/gx_save_user_data_service.h"

#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"

GxSaveUserDataService::GxSaveUserDataService() = default;
GxSaveUserDataService::~GxSaveUserDataService() = default;

std::u16string GxSaveUserDataService::SaveFolder() const {
    const GxCore* core = gx::GetCore();
    // Empty when there is no core, which the load and save calls treat as having nowhere to read
    // or write.
    return core ? core->GetSaveFolder() : std::u16string();
}

void GxSaveUserDataService::CreateUserConfig() {
    m_Config = std::make_unique<GxUserConfig>();
}

void GxSaveUserDataService::CreateGameData() {
    const GxCore* core = gx::GetCore();
    const GxSystemConfig* config = core ? core->GetSystemConfig() : nullptr;
    // Without a core or system configuration, the GxUserData default choice count and log capacity
    // apply.
    m_UserData = std::make_unique<GxUserData>(
        config ? config->GetCountSettingA() : GxUserData::kDefaultChoiceCount,
        config ? config->GetBacklogCapacity() : GxUserData::kDefaultLogCapacity);
    m_Perman = std::make_unique<GxUserDataPerman>();
}

// Only the objects already created receive the script; one that is absent is skipped.
void GxSaveUserDataService::AttachScript(GxRill* engine, GxRillWorker* worker) {
    if (m_UserData)
        m_UserData->SetScript(engine, worker);
    if (m_Perman)
        m_Perman->SetScript(engine, worker);
}

void GxSaveUserDataService::LoadPermanentData(std::u16string_view path) {
    // A missing file is a first start; damage is reported by the reader and kept aside.
    if (m_Perman)
        m_Perman->Load(path);
}

void GxSaveUserDataService::LoadUserConfig() {
    const std::u16string folder = SaveFolder();
    if (m_Config && !folder.empty())
        m_Config->Load(folder);
}

GxS32 GxSaveUserDataService::GetUserScreenMode() {
    // Without a configuration, this reports 0.
    return m_Config ? m_Config->m_ScreenMode : 0;
}

void GxSaveUserDataService::SetUserScreenMode(GxS32 mode) {
    if (m_Config)
        m_Config->m_ScreenMode = mode;
}

void GxSaveUserDataService::SaveUserConfig() {
    const std::u16string folder = SaveFolder();
    if (m_Config && !folder.empty())
        m_Config->Save(folder);
}

void GxSaveUserDataService::SavePermanentData(std::u16string_view path) {
    // The folder check only gates the save; the data is still written to the given path, not into
    // the folder.
    if (m_Perman && !SaveFolder().empty())
        m_Perman->Save(path, true);
}

void GxSaveUserDataService::DestroySaveData() {
    // The game state's scene is cleared before the object itself is destroyed.
    if (m_UserData)
        m_UserData->SetScene(nullptr);
    m_UserData.reset();
    m_Perman.reset();
    m_Config.reset();
}
