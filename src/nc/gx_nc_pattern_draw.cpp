#include "nc/gx_nc_pattern_draw.h"

#include "graphics/gx_draw.h"
#include "graphics/gx_texture.h"

namespace gx {

bool DrawNcPattern(const GxNcPattern& pattern, const GxNcPatternDrawParams& params) {
    if (!pattern.IsDrawable())
        return false;
    // The sprite drawer pivots on a fraction of the rectangle it draws: express the frame's
    // pivot point in the kept rectangle, which starts at the crop offset inside the frame.
    const float keptWidth = static_cast<float>(pattern.m_CrammedWidth);
    const float keptHeight = static_cast<float>(pattern.m_CrammedHeight);
    const float pivotX =
        (params.pivotX * static_cast<float>(pattern.m_Width) - pattern.m_CrammedOffsetLeft) /
        keptWidth;
    const float pivotY =
        (params.pivotY * static_cast<float>(pattern.m_Height) - pattern.m_CrammedOffsetTop) /
        keptHeight;
    gx::DrawSprite(pattern.GetTexture(), params.x, params.y, pattern.GetCrammedRect(),
                   params.scaleX, params.scaleY, params.rotationX, params.rotationY,
                   params.rotationZ, pivotX, pivotY, 0, 0, params.color1, params.color2,
                   params.blendMode);
    return true;
}

bool DrawNcPattern(const GxNcPattern& pattern, float x, float y, std::uint32_t color1,
                   int blendMode) {
    GxNcPatternDrawParams params;
    params.x = x;
    params.y = y;
    params.color1 = color1;
    params.blendMode = blendMode;
    return DrawNcPattern(pattern, params);
}

}  // namespace gx
