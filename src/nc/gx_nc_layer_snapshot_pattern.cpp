/*
 * Copies one pattern's trimmed rectangle, crammed position, optional raw UVs, texture and drawable
 * flag into a flat quad description.
 */
#include "nc/gx_nc_layer_snapshot_pattern.h"

#include "graphics/gx_texture.h"
#include "nc/gx_nc_crammed_image_set.h"

namespace gx {

bool NcFindPatternQuad(const GxNcOriginImage* picture, GxS32 index, GxNcPatternQuad& out) {
    // Reset first, so a false return leaves every field at its default: texture null, drawable
    // false.
    out = GxNcPatternQuad{};
    const GxNcPattern* pattern = picture ? picture->GetPattern(index) : nullptr;
    if (!pattern)
        return false;
    out.left = static_cast<float>(pattern->m_CrammedOffsetLeft);
    out.top = static_cast<float>(pattern->m_CrammedOffsetTop);
    out.width = static_cast<float>(pattern->m_CrammedWidth);
    out.height = static_cast<float>(pattern->m_CrammedHeight);
    out.crammedLeft = static_cast<float>(pattern->m_CrammedLeft);
    out.crammedTop = static_cast<float>(pattern->m_CrammedTop);
    out.hasRawUV = pattern->m_HasCrammedRawUV;
    out.rawUV = pattern->m_CrammedRawUV;
    out.texture = pattern->GetTexture();
    out.drawable = pattern->IsDrawable();
    return true;
}

}  // namespace gx
