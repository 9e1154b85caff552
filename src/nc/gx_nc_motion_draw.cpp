/*
 * Draws an evaluated motion layer by layer. Each layer either hands off to its nested snapshot or
 * sends its five-point quad with the layer's filter, alpha-test, depth and blend settings. The
 * filter in force before Draw is restored at the end.
 */
#include "graphics/gx_draw.h"
#include "graphics/gx_draw_state.h"
#include "nc/gx_nc_motion_snapshot.h"

namespace {
// Alpha test keeps the pixels that are not fully transparent.
constexpr std::uint32_t kAlphaTestReference = 1;
}  // namespace

void GxNcMotionSnapShotEx::Draw() const {
    if (!m_Motion)
        return;
    const std::uint32_t filter = gx::GetTextureFilter();
    // The shorter list bounds the loop so neither is indexed past its end.
    const size_t count = std::min(m_Layers.size(), m_Motion->m_LayerList.size());
    for (size_t i = 0; i < count; ++i)
        DrawLayer(m_Motion->m_LayerList[i], m_Layers[i]);
    gx::SetTextureFilter(filter);
}

void GxNcMotionSnapShotEx::DrawLayer(const GxNcLayer& layer,
                                     const GxNcLayerSnapShotEx& snapshot) const {
    if (!snapshot.IsDrawable(layer))
        return;
    if (snapshot.m_NestedActive) {
        snapshot.m_Nested->Draw();
        return;
    }
    GxVector2 points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = {snapshot.m_Positions[i].x, snapshot.m_Positions[i].y};
    gx::SetTextureFilter(layer.m_FilterMode);
    gx::SetAlphaTest(layer.m_AlphaTestEnable != 0, kAlphaTestReference);
    gx::SetZEnable(layer.m_ZTestEnable != 0);
    gx::SetZWriteEnable(layer.m_ZWriteEnable != 0);
    gx::DrawQuad5(snapshot.m_Texture, points, snapshot.m_TexCoords.data(),
                  snapshot.m_DiffuseColors.data(), snapshot.m_SpecularColors.data(), 0, 0,
                  static_cast<int>(layer.m_BlendMode));
    // Alpha test and depth state are switched off after each quad; the filter is instead restored
    // once by Draw.
    gx::SetAlphaTest(false, 0);
    gx::SetZEnable(false);
    gx::SetZWriteEnable(false);
}
