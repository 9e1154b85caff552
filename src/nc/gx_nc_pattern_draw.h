#pragma once

#include <cstdint>

#include "nc/gx_nc_crammed_image_set.h"

// Where and how one frame is drawn. The pivot is a fraction of the whole frame (not only of
// its kept pixels), so frames cut to different sizes still turn and scale about the same point.
struct GxNcPatternDrawParams {
    float x = 0, y = 0;  // where the frame's pivot lands on the screen
    float scaleX = 1, scaleY = 1;
    float rotationX = 0, rotationY = 0, rotationZ = 0;  // radians
    float pivotX = 0, pivotY = 0;
    std::uint32_t color1 = 0xFFFFFFFFu;
    std::uint32_t color2 = 0;
    int blendMode = 2;
};

namespace gx {
// Draws one frame through the sprite drawer. False when it draws nothing (no pixels kept, or
// its texture is not loaded).
bool DrawNcPattern(const GxNcPattern& pattern, const GxNcPatternDrawParams& params);
// The common case: the frame's top-left corner at (x, y), unscaled.
bool DrawNcPattern(const GxNcPattern& pattern, float x, float y, std::uint32_t color1 = 0xFFFFFFFFu,
                   int blendMode = 2);
}  // namespace gx
