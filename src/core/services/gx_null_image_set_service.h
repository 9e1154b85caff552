/*
 * An image-set service that keeps no pool and loads or releases no image sets or effects.
 */
#pragma once

#include "core/services/gx_image_set_service.h"

class GxNullImageSetService final : public GxImageSetService {
public:
    void ClearImageSetPool() override {}
    void LoadUiImageSets() override {}
    void ReleaseImageSetPool() override {}
    void LoadEffects() override {}
    void ReleaseEffects() override {}
};
