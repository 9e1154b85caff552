#pragma once

// The pool of packed image sets and the effect pool.
class GxImageSetService {
public:
    virtual ~GxImageSetService() = default;

    virtual void ClearImageSetPool() = 0;
    virtual void LoadUiImageSets() = 0;
    virtual void ReleaseImageSetPool() = 0;
    virtual void LoadEffects() = 0;
    virtual void ReleaseEffects() = 0;
};
