#include "core/services/gx_pool_image_set_service.h"

#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "nc/gx_nc_image_set_pool.h"

void GxPoolImageSetService::ClearImageSetPool() {
    GxNcImageSetPool::Instance().Clear();
}

void GxPoolImageSetService::LoadUiImageSets() {
    GxCore* core = gx::GetCore();
    const GxSystemConfig* config = core ? core->GetSystemConfig() : nullptr;
    gx::LoadUiImageSets(GxNcImageSetPool::Instance(),
                        config ? config->GetFolder(FOLDER_UIGIS) : m_UiFolder);
}

void GxPoolImageSetService::ReleaseImageSetPool() {
    GxNcImageSetPool::Instance().Clear();
}
