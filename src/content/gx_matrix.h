#pragma once

#include "content/gx_content_types.h"

// Matrix helpers shared by layers, widgets and animation projects: row vectors, v' = v · M,
// translation in the fourth row, so A · B applies A first.
namespace gx {

GxMatrix MultiplyMatrix(const GxMatrix& a, const GxMatrix& b);
GxMatrix TranslationMatrix(float x, float y, float z);
GxMatrix ScalingMatrix(float x, float y, float z);
// A rotation by `degrees` about one axis (0 x, 1 y, 2 z).
GxMatrix RotationMatrix(int axis, float degrees);
// The point (x, y, z, 1) through the matrix (no perspective divide).
GxVector3 TransformPoint(const GxMatrix& m, float x, float y, float z);

// The transform every actor-like thing uses: translate by -centre, scale, rotate about X, Y and
// Z in that order (degrees; an axis with angle 0 is skipped), translate back by the centre and
// then by `translation`.
GxMatrix CenteredTransform(const GxVector4& center, const GxVector3& scale,
                           const GxVector4& rotationDegrees, const GxVector4& translation);

}  // namespace gx
