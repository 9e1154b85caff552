#pragma once

#include <string>

#include "core/services/gx_image_set_service.h"

// The process's image-set pool with the UI sets of the UI image-set folder. Effects are not
// loaded yet.
class GxPoolImageSetService final : public GxImageSetService {
public:
    explicit GxPoolImageSetService(std::u16string uiFolder = u"uigis/")
        : m_UiFolder(std::move(uiFolder)) {}
    void ClearImageSetPool() override;
    void LoadUiImageSets() override;
    void ReleaseImageSetPool() override;
    void LoadEffects() override {}
    void ReleaseEffects() override {}

private:
    std::u16string m_UiFolder;
};
