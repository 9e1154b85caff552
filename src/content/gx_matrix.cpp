/*
 * Builds and combines 4x4 transforms stored as 16 floats, with element row*4+column.
 * MultiplyMatrix is the plain row-by-column product. The translation, scaling and rotation
 * builders set only the elements they need in a default GxMatrix. CenteredTransform chains these
 * builders so that a point is moved relative to the centre, scaled, rotated and moved back.
 */
#include "content/gx_matrix.h"

#include <cmath>

namespace gx {

GxMatrix MultiplyMatrix(const GxMatrix& a, const GxMatrix& b) {
    GxMatrix out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row * 4 + k] * b.m[k * 4 + column];
            out.m[row * 4 + column] = sum;
        }
    }
    return out;
}

GxMatrix TranslationMatrix(float x, float y, float z) {
    GxMatrix m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

GxMatrix ScalingMatrix(float x, float y, float z) {
    GxMatrix m;
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

GxMatrix RotationMatrix(int axis, float degrees) {
    // Degrees to radians, about pi/180.
    constexpr double kDegreesToRadians = 0.017453292;
    const double radians = degrees * kDegreesToRadians;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    GxMatrix m;
    // a and b are the two axes other than axis, lower first: x gives 1 and 2, y gives 0 and 2, z
    // gives 0 and 1.
    const int a = axis == 0 ? 1 : 0;
    const int b = axis == 2 ? 1 : 2;
    m.m[a * 4 + a] = c;
    m.m[b * 4 + b] = c;
    // About y the signs swap.
    m.m[a * 4 + b] = axis == 1 ? -s : s;
    // About z at 90 degrees this sets element 1 to 1 and element 4 to -1, so the row vector
    // (1,0,0) becomes (0,1,0).
    m.m[b * 4 + a] = axis == 1 ? s : -s;
    return m;
}

GxVector3 TransformPoint(const GxMatrix& m, float x, float y, float z) {
    // Uses only the first three columns, so column four and any w are ignored.
    return {x * m.m[0] + y * m.m[4] + z * m.m[8] + m.m[12],
            x * m.m[1] + y * m.m[5] + z * m.m[9] + m.m[13],
            x * m.m[2] + y * m.m[6] + z * m.m[10] + m.m[14]};
}

GxMatrix CenteredTransform(const GxVector4& center, const GxVector3& scale,
                           const GxVector4& rotationDegrees, const GxVector4& translation) {
    GxMatrix m = MultiplyMatrix(TranslationMatrix(-center.x, -center.y, -center.z),
                                ScalingMatrix(scale.x, scale.y, scale.z));
    const float angles[3] = {rotationDegrees.x, rotationDegrees.y, rotationDegrees.z};
    for (int axis = 0; axis < 3; ++axis) {
        // An exact zero skips the multiply. The fourth rotation component is never used.
        if (angles[axis] != 0.0f)
            m = MultiplyMatrix(m, RotationMatrix(axis, angles[axis]));
    }
    return MultiplyMatrix(m, TranslationMatrix(center.x + translation.x, center.y + translation.y,
                                               center.z + translation.z));
}

}  // namespace gx
