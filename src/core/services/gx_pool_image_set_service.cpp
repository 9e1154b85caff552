#include "core/services/gx_pool_image_set_service.h"

#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_effect_pool.h"
#include "nc/gx_nc_image_set_pool.h"
#include "nc/gx_nc_project_factory.h"

void GxPoolImageSetService::ClearImageSetPool() {
    GxNcImageSetPool::Instance().Clear();
}

void GxPoolImageSetService::LoadUiImageSets() {
    const GxCore* core = gx::GetCore();
    const GxSystemConfig* config = core ? core->GetSystemConfig() : nullptr;
    // A set that cannot be loaded is logged by the pool; the game starts without it.
    gx::LoadUiImageSets(GxNcImageSetPool::Instance(),
                        config ? config->GetFolder(FOLDER_UIGIS) : m_UiFolder);
}

void GxPoolImageSetService::ReleaseImageSetPool() {
    GxNcImageSetPool::Instance().Clear();
}

void GxPoolImageSetService::LoadEffects() {
    // Effects that fail to load are logged by the pool; the game starts without them.
    gx::LoadGameEffects();
}

// Shutdown calls this last of the image-set steps: with the pool and the effects given back,
// whatever the caches still hold was never released by its owner.
void GxPoolImageSetService::ReleaseEffects() {
    gx::ReleaseGameEffects();
    // Projects go first, since they give their image sets back as they go.
    GxNcProjectFactory& projects = GxNcProjectFactory::Instance();
    projects.ReportUnreleased();
    projects.ReleaseAll();
    GxNcCrammedImageSetFactory& imageSets = GxNcCrammedImageSetFactory::Instance();
    imageSets.ReportUnreleased();
    imageSets.ReleaseAll();
}
