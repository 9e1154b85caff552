#pragma once

#include "content/gx_content_types.h"

// Matrix helpers for the layer transforms: row vectors, v' = v · M, translation
// in the fourth row, so A · B applies A first.
namespace gx {

GxMatrix NcMultiply(const GxMatrix& a, const GxMatrix& b);
GxMatrix NcTranslation(float x, float y, float z);
GxMatrix NcScaling(float x, float y, float z);
// Rotations by an angle in radians about one axis.
GxMatrix NcRotationX(float radians);
GxMatrix NcRotationY(float radians);
GxMatrix NcRotationZ(float radians);
// The point (x, y, z, 1) through the matrix (no perspective divide).
GxVector3 NcTransformPoint(const GxMatrix& m, float x, float y, float z);

// A layer's own transform: translate by -centre, scale, rotate about X, Y and Z
// in that order (degrees; an axis with angle 0 is skipped), translate back by
// the centre and then by the position.
GxMatrix NcLayerLocalMatrix(const GxVector4& position, const GxVector3& scale,
                            const GxVector4& rotationDegrees, const GxVector4& center);

}  // namespace gx
