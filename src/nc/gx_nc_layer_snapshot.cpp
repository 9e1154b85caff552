/*
 * Constructs layer snapshots with colour multipliers at 1 and tests whether one has anything to
 * draw.
 */
#include "nc/gx_nc_layer_snapshot.h"

#include "nc/gx_nc_motion_snapshot.h"

GxNcLayerSnapShotEx::GxNcLayerSnapShotEx() {
    m_ColorMultipliers.fill(1.0f);
}

GxNcLayerSnapShotEx::~GxNcLayerSnapShotEx() = default;
GxNcLayerSnapShotEx::GxNcLayerSnapShotEx(GxNcLayerSnapShotEx&&) noexcept = default;
GxNcLayerSnapShotEx& GxNcLayerSnapShotEx::operator=(GxNcLayerSnapShotEx&&) noexcept = default;

bool GxNcLayerSnapShotEx::IsDrawable(const GxNcLayer& layer) const {
    // Types 1 and 2 and a zero visible value never draw; otherwise an evaluated nested motion or a
    // built quad suffices.
    if (layer.m_LayerType == 1 || layer.m_LayerType == 2 || m_Visible.m_Value == 0)
        return false;
    return m_NestedActive || m_HasQuad;
}
