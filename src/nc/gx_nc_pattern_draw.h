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

// Draws frame `frameIndex` of `pattern` with its kept rectangle placed at its crop offset in frame
// coordinates and transformed by `world` (row vectors: x' = m11 x + m21 y + m41). Both colours
// are packed to ARGB, colour 0 with its alpha times `alphaFactor`. Nothing is drawn without a
// pattern, for an index outside its frames, or for a frame without pixels or texture.
bool DrawPatternFrame(const GxMatrix& world, const GxNcOriginImage* pattern, int frameIndex,
                      float alphaFactor, const GxFColor& color0, const GxFColor& color1,
                      int blendMode);
// The same, showing only the part of the frame that `clip` (frame coordinates) lets through:
// the quad keeps its corner at the crop offset and takes the cut size, and its texels start
// where the cut starts (level bars and balloon frames draw this way).
bool DrawPatternFrameClipped(const GxMatrix& world, const GxNcOriginImage* pattern, int frameIndex,
                             const GxFRect& clip, float alphaFactor, const GxFColor& color0,
                             const GxFColor& color1, int blendMode);
}  // namespace gx
