#pragma once

#include "content/gx_content_types.h"

class GxTextureBase;
struct GxNcOriginImage;

// What a layer's quad needs from one pattern of an image set.
struct GxNcPatternQuad {
    // The kept pixels inside the frame (transparent borders cut off).
    float left = 0, top = 0, width = 0, height = 0;
    // Their rectangle inside the crammed image, in pixels.
    float crammedLeft = 0, crammedTop = 0;
    bool hasRawUV = false;
    GxFRect rawUV;                           // left, top, right, bottom
    const GxTextureBase* texture = nullptr;  // null when not loaded
    bool drawable = false;                   // pixels kept and their texture loaded
};

namespace gx {
// The pattern `index` of `picture`; false when there is none.
bool NcFindPatternQuad(const GxNcOriginImage* picture, GxS32 index, GxNcPatternQuad& out);
}  // namespace gx
