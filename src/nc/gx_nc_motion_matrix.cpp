/*
 * Row-vector 4×4 helpers over 16 floats in row-major order, with translation in elements 12 to 14.
 * A layer's local transform is composed from them.
 */
#include "nc/gx_nc_motion_matrix.h"

#include <cmath>

namespace gx {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

GxMatrix NcMultiply(const GxMatrix& a, const GxMatrix& b) {
    GxMatrix result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row * 4 + k] * b.m[k * 4 + column];
            result.m[row * 4 + column] = sum;
        }
    }
    return result;
}

GxMatrix NcTranslation(float x, float y, float z) {
    GxMatrix m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

GxMatrix NcScaling(float x, float y, float z) {
    GxMatrix m;
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

GxMatrix NcRotationX(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    GxMatrix m;
    m.m[5] = c;
    m.m[6] = s;
    m.m[9] = -s;
    m.m[10] = c;
    return m;
}

GxMatrix NcRotationY(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    GxMatrix m;
    m.m[0] = c;
    m.m[2] = -s;
    m.m[8] = s;
    m.m[10] = c;
    return m;
}

GxMatrix NcRotationZ(float radians) {
    // With row vectors (1,0,0) maps to (c, s, 0), so a positive angle turns X toward Y.
    const float c = std::cos(radians), s = std::sin(radians);
    GxMatrix m;
    m.m[0] = c;
    m.m[1] = s;
    m.m[4] = -s;
    m.m[5] = c;
    return m;
}

GxVector3 NcTransformPoint(const GxMatrix& m, float x, float y, float z) {
    return {x * m.m[0] + y * m.m[4] + z * m.m[8] + m.m[12],
            x * m.m[1] + y * m.m[5] + z * m.m[9] + m.m[13],
            x * m.m[2] + y * m.m[6] + z * m.m[10] + m.m[14]};
}

GxMatrix NcLayerLocalMatrix(const GxVector4& position, const GxVector3& scale,
                            const GxVector4& rotationDegrees, const GxVector4& center) {
    // Worked example: centre (10,0,0), scale 2, no rotation, position 0. The point (11,0,0)
    // becomes (1,0,0), then (2,0,0), then (12,0,0).
    GxMatrix m = NcTranslation(-center.x, -center.y, -center.z);
    m = NcMultiply(m, NcScaling(scale.x, scale.y, scale.z));
    // A zero angle would give a rotation that changes nothing, so its trig calls and product are
    // skipped.
    if (rotationDegrees.x != 0)
        m = NcMultiply(m, NcRotationX(rotationDegrees.x * kDegreesToRadians));
    if (rotationDegrees.y != 0)
        m = NcMultiply(m, NcRotationY(rotationDegrees.y * kDegreesToRadians));
    if (rotationDegrees.z != 0)
        m = NcMultiply(m, NcRotationZ(rotationDegrees.z * kDegreesToRadians));
    return NcMultiply(
        m, NcTranslation(center.x + position.x, center.y + position.y, center.z + position.z));
}

}  // namespace gx
