#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "nc/gx_nc_project_types.h"

class GxNcMotionSnapShotEx;
class GxTextureBase;

// The evaluated state of one layer at one time: the current (interpolated) key
// of every track, the transforms and the quad ready to draw.
class GxNcLayerSnapShotEx {
public:
    GxNcLayerSnapShotEx();
    virtual ~GxNcLayerSnapShotEx();
    GxNcLayerSnapShotEx(GxNcLayerSnapShotEx&&) noexcept;
    GxNcLayerSnapShotEx& operator=(GxNcLayerSnapShotEx&&) noexcept;

    // Whether Draw would show something: a drawable layer type, visible, and a
    // quad with a picture or an evaluated nested motion.
    bool IsDrawable(const GxNcLayer& layer) const;

    GxNcPictureKey m_PictureKey;
    std::array<GxNcVector4Key, 4> m_Vector4;  // position, scale, rotation (degrees), centre
    GxNcVector2Key m_ScaleXY;
    GxNcAlphaKey m_Alpha;
    GxNcIntegerKey m_Visible;
    std::array<GxNcColorKey, 2> m_Colors;  // diffuse, specular
    GxNcVector2Key m_UVOffset;

    GxMatrix m_LocalMatrix;
    GxMatrix m_WorldMatrix;

    // The quad: four corners (top-left, bottom-left, bottom-right, top-right)
    // and the centre, on the screen.
    std::array<GxVector3, 5> m_Positions{};
    std::array<GxVector2, 5> m_TexCoords{};
    std::array<std::uint32_t, 5> m_DiffuseColors{};
    std::array<std::uint32_t, 5> m_SpecularColors{};
    // Multipliers of the five diffuse colours (red, green, blue, alpha each),
    // left to the snapshot's owner.
    std::array<float, 20> m_ColorMultipliers;

    // The motion a picture key plays inside this layer: made on first use and
    // kept; `m_NestedActive` says whether it was evaluated this time.
    std::unique_ptr<GxNcMotionSnapShotEx> m_Nested;
    bool m_NestedActive = false;

    bool m_HasQuad = false;                    // a pattern with pixels and a loaded texture
    const GxTextureBase* m_Texture = nullptr;  // owned by the image set
};
