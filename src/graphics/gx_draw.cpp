/*
 * Immediate-mode 2D drawing. Sprite drawers turn a source rectangle into four screen corners
 * through GxSpriteTransform and hand them to DrawQuad. DrawQuad shifts the corners by half a pixel
 * and skips the quad when every point lies past the same viewport edge; otherwise it packs
 * vertices with diffuse and specular colours and texture coordinates. GxDrawTexturedFan then sets
 * the blend mode and the stage-0 texture before the GL device draws the fan. DrawGradientRect and
 * DrawQuad5 split a rectangle into two four-vertex fans around a fifth, centre point.
 */
#include "graphics/gx_draw.h"

#include <cmath>

#include "graphics/gx_draw_state.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_flex.h"
#include "graphics/gx_vertex.h"

namespace {

// Classic pixel centres sit on integers; texel centres land on them with this shift.
constexpr float kHalfPixel = 0.5f;

// Fills GxVertex in declaration order: the position with z 0 and w 1, the diffuse and specular
// colours, then u and v.
GxVertex MakeVertex(const GxVector2& p, std::uint32_t diffuse, std::uint32_t specular, float u,
                    float v) {
    return GxVertex{p.x, p.y, 0.0f, 1.0f, diffuse, specular, u, v};
}

}  // namespace

// The pivot is subtracted first, so scaling and every rotation turn about it, and the move to (x,
// y) comes last. For example, with pivot (0.5, 0.5), a 100 × 50 quad, scale 2, no rotation and (x,
// y) = (10, 20), the local point (0, 0) becomes ((0−50)·2+10, (0−25)·2+20) = (−90, −30).
GxVector2 GxSpriteTransform::Apply(float localX, float localY, float width, float height) const {
    float px = (localX - pivotX * width) * scaleX;
    float py = (localY - pivotY * height) * scaleY;
    float pz = 0.0f;
    if (rotationZ != 0.0f) {
        const float c = std::cos(rotationZ), s = std::sin(rotationZ);
        const float nx = px * c - py * s;
        py = px * s + py * c;
        px = nx;
    }
    // Rotation about X moves y into depth, and depth is dropped at the end with no perspective.
    // The quad's height therefore shrinks by cos(rotationX): an angle of π/3 halves it. Rotation
    // about Y does the same to the width.
    if (rotationX != 0.0f) {
        const float c = std::cos(rotationX), s = std::sin(rotationX);
        const float ny = py * c - pz * s;
        pz = py * s + pz * c;
        py = ny;
    }
    if (rotationY != 0.0f) {
        const float c = std::cos(rotationY), s = std::sin(rotationY);
        const float nx = px * c + pz * s;
        pz = -px * s + pz * c;
        px = nx;
    }
    return GxVector2{px + x, py + y};
}

// Returns true only when all points lie beyond one and the same edge. A shape whose points are
// each outside, but past different edges, is still drawn. A count of 0 keeps all four flags true
// and returns true.
bool gx::GxIsOutsideViewport(const GxVector2* points, int count) {
    const GxRect vp = GetViewportRect();
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < count; ++i) {
        left = left && points[i].x < static_cast<float>(vp.left);
        right = right && points[i].x > static_cast<float>(vp.right);
        above = above && points[i].y < static_cast<float>(vp.top);
        below = below && points[i].y > static_cast<float>(vp.bottom);
    }
    return left || right || above || below;
}

// Without a GL device nothing is drawn and no state changes. The blend mode is set before the
// texture, and both always target stage 0.
void gx::GxDrawTexturedFan(const GxTextureBase* texture, const GxVertex* vertices, int count,
                           int blendMode) {
    GxGLDevice* device = GxGetGLDevice();
    if (!device)
        return;
    SetBlendMode(0, blendMode);
    SetTexture(0, texture);
    device->DrawFan(vertices, count);
}

// Points must run top-left, bottom-left, bottom-right, top-right in texture terms: they get
// (u0,v0), (u0,v1), (u1,v1) and (u1,v0) in that order. They form one fan of two triangles.
void gx::DrawQuad(const GxTextureBase* texture, const GxVector2 points[4], float u0, float v0,
                  float u1, float v1, const std::uint32_t colors1[4],
                  const std::uint32_t colors2[4], int blendMode) {
    GxVector2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = GxVector2{points[i].x - kHalfPixel, points[i].y - kHalfPixel};
    if (GxIsOutsideViewport(p, 4))
        return;
    const GxVertex v[4] = {
        MakeVertex(p[0], colors1[0], colors2[0], u0, v0),
        MakeVertex(p[1], colors1[1], colors2[1], u0, v1),
        MakeVertex(p[2], colors1[2], colors2[2], u1, v1),
        MakeVertex(p[3], colors1[3], colors2[3], u1, v0),
    };
    GxDrawTexturedFan(texture, v, 4, blendMode);
}

// The quad's size comes from the absolute source extent, so a flipped source (right < left) still
// yields a positive width. The flip then shows up only through the reversed UVs.
void gx::DrawSprite(const GxTextureBase* texture, float x, float y, const GxFRect& source,
                    float scaleX, float scaleY, float rotationX, float rotationY, float rotationZ,
                    float pivotX, float pivotY, float offsetU, float offsetV, std::uint32_t color1,
                    std::uint32_t color2, int blendMode) {
    const float w = std::fabs(source.right - source.left);
    const float h = std::fabs(source.bottom - source.top);
    const GxSpriteTransform transform{x,         y,         scaleX, scaleY, rotationX,
                                      rotationY, rotationZ, pivotX, pivotY};
    const GxVector2 corners[4] = {transform.Apply(0, 0, w, h), transform.Apply(0, h, w, h),
                                  transform.Apply(w, h, w, h), transform.Apply(w, 0, w, h)};
    // Without a texture, or with a zero-sized one, the divisor stays 1 and the source coordinates
    // are used directly as UVs. With a 256-wide texture, source.left 32 gives u0 = 0.125 +
    // offsetU.
    float textureWidth = 1, textureHeight = 1;
    if (texture && texture->GetWidth() && texture->GetHeight()) {
        textureWidth = static_cast<float>(texture->GetWidth());
        textureHeight = static_cast<float>(texture->GetHeight());
    }
    const std::uint32_t c1[4] = {color1, color1, color1, color1};
    const std::uint32_t c2[4] = {color2, color2, color2, color2};
    DrawQuad(texture, corners, source.left / textureWidth + offsetU,
             source.top / textureHeight + offsetV, source.right / textureWidth + offsetU,
             source.bottom / textureHeight + offsetV, c1, c2, blendMode);
}

// Unscaled and unrotated, with the pivot at the top-left, no UV offsets and a specular colour of
// 0.
void gx::DrawSprite(const GxTextureBase* texture, float x, float y, const GxFRect& source,
                    std::uint32_t color1, int blendMode) {
    DrawSprite(texture, x, y, source, 1, 1, 0, 0, 0, 0, 0, 0, 0, color1, 0, blendMode);
}

// Each tile is a separate texture drawn with UVs 0 to 1. The transform receives the whole image
// size, so pivot and rotation act on the full image rather than on each tile. Zero columns draws
// nothing, and zero rows produces no quads.
void gx::DrawFlexSprite(const GxTextureFlex* texture, const GxSpriteTransform& transform,
                        std::uint32_t color1, std::uint32_t color2, int blendMode) {
    if (!texture || texture->GetColumns() == 0)
        return;
    const std::uint32_t columns = texture->GetColumns(), rows = texture->GetRows();
    const float w = static_cast<float>(texture->GetImageWidth());
    const float h = static_cast<float>(texture->GetImageHeight());
    const float tile = static_cast<float>(GxTextureFlex::kTileSize);
    // The grid of tile corners is transformed once.
    std::vector<GxVector2> grid(static_cast<size_t>(columns + 1) * (rows + 1));
    for (std::uint32_t r = 0; r <= rows; ++r) {
        for (std::uint32_t c = 0; c <= columns; ++c) {
            grid[static_cast<size_t>(r) * (columns + 1) + c] =
                transform.Apply(static_cast<float>(c) * tile, static_cast<float>(r) * tile, w, h);
        }
    }
    const std::uint32_t c1[4] = {color1, color1, color1, color1};
    const std::uint32_t c2[4] = {color2, color2, color2, color2};
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < columns; ++c) {
            const auto at = [&](std::uint32_t cc, std::uint32_t rr) {
                return grid[static_cast<size_t>(rr) * (columns + 1) + cc];
            };
            const GxVector2 corners[4] = {at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r)};
            DrawQuad(texture->GetTile(c, r), corners, 0, 0, 1, 1, c1, c2, blendMode);
        }
    }
}

// Index 4 of the colour arrays is the centre colour and indices 0 to 3 are the corners, in the
// order of p. Unlike DrawQuad, the points get no half-pixel shift. Only the four corners are
// tested against the viewport, and the fans are untextured.
void gx::DrawGradientRect(const GxFRect& rect, const std::uint32_t colors1[5],
                          const std::uint32_t colors2[5], int blendMode) {
    const GxVector2 p[5] = {{rect.left, rect.top},
                            {rect.left, rect.bottom},
                            {rect.right, rect.bottom},
                            {rect.right, rect.top},
                            {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}};
    if (GxIsOutsideViewport(p, 4))
        return;
    const auto vertex = [&](int i) { return MakeVertex(p[i], colors1[i], colors2[i], 0, 0); };
    // The two fans give four triangles around the centre: (0,1,4), (0,4,3), (4,1,2) and (4,2,3).
    // This lets the centre colour blend toward every corner.
    const GxVertex first[4] = {vertex(0), vertex(1), vertex(4), vertex(3)};
    const GxVertex second[4] = {vertex(4), vertex(1), vertex(2), vertex(3)};
    GxDrawTexturedFan(nullptr, first, 4, blendMode);
    GxDrawTexturedFan(nullptr, second, 4, blendMode);
}

// Null uvs means every vertex gets just the offsets as its UV. Null colors1 means opaque white,
// and null colors2 means a specular colour of 0. All five shifted points take part in the viewport
// test.
void gx::DrawQuad5(const GxTextureBase* texture, const GxVector2 points[5], const GxVector2* uvs,
                   const std::uint32_t* colors1, const std::uint32_t* colors2, float offsetU,
                   float offsetV, int blendMode) {
    GxVector2 p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = GxVector2{points[i].x - kHalfPixel, points[i].y - kHalfPixel};
    if (GxIsOutsideViewport(p, 5))
        return;
    const auto vertex = [&](int i) {
        const float u = (uvs ? uvs[i].x : 0.0f) + offsetU;
        const float v = (uvs ? uvs[i].y : 0.0f) + offsetV;
        return MakeVertex(p[i], colors1 ? colors1[i] : 0xFFFFFFFFu, colors2 ? colors2[i] : 0u, u,
                          v);
    };
    const GxVertex first[4] = {vertex(0), vertex(1), vertex(4), vertex(3)};
    const GxVertex second[4] = {vertex(4), vertex(1), vertex(2), vertex(3)};
    GxDrawTexturedFan(texture, first, 4, blendMode);
    GxDrawTexturedFan(texture, second, 4, blendMode);
}
