#pragma once

#include <string>
#include <utility>

#include "core/services/gx_image_set_service.h"

// The UI image sets in the process-wide image-set pool, from the folder the system
// configuration names (or the given folder without one). Releasing the pool at shutdown also
// reports and releases whatever the project and image-set caches still hold, before the graphics
// factories go.
class GxPoolImageSetService final : public GxImageSetService {
public:
    explicit GxPoolImageSetService(std::u16string uiFolder = u"uigis/")
        : m_UiFolder(std::move(uiFolder)) {}
    void ClearImageSetPool() override;
    void LoadUiImageSets() override;
    void ReleaseImageSetPool() override;
    void LoadEffects() override;
    void ReleaseEffects() override;

private:
    std::u16string m_UiFolder;
};
