/*
 * Draws one frame of an image set whose frames keep only a cropped ("crammed") rectangle of
 * pixels. DrawPatternFrame and DrawPatternFrameClipped both get a drawable frame from
 * DrawableFrame. DrawFramePart then places the kept rectangle at its crop offset, maps the four
 * corners through the world matrix, packs both colours to ARGB and draws one textured quad. The
 * clipped form first cuts the kept span on each axis with CutSpan and moves the texel start by the
 * cut. DrawNcPattern instead turns a whole-frame pivot into a fraction of the kept rectangle and
 * hands the frame to the sprite drawer.
 */
#include "nc/gx_nc_pattern_draw.h"

#include "graphics/gx_draw.h"
#include "graphics/gx_texture.h"

namespace {

// Scales a 0..1 channel to a byte and truncates. Negative values and NaN fail the "> 0" test and
// give 0, and values from 1 up give 255. Example: 0.5 scales to 127.5, which becomes 127.
std::uint32_t PackChannel(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255u : static_cast<std::uint32_t>(scaled);
}

// Only alpha is multiplied by alphaFactor, so fading leaves red, green and blue as they are; alpha
// takes the top byte.
std::uint32_t PackColor(const GxFColor& color, float alphaFactor) {
    return PackChannel(color.a * alphaFactor) << 24 | PackChannel(color.r) << 16 |
           PackChannel(color.g) << 8 | PackChannel(color.b);
}

// Treats (x, y) as the row vector (x, y, 0, 1): elements 0, 4 and 12 give x', and elements 1, 5
// and 13 give y'. The z and projective results are not used.
GxVector2 Transform(const GxMatrix& m, float x, float y) {
    return {m.m[0] * x + m.m[4] * y + m.m[12], m.m[1] * x + m.m[5] * y + m.m[13]};
}

// One cut of the kept span [offset, offset + size) along an axis: where the texels start
// inside the kept span and how many are shown.
struct GxSpanCut {
    float start = 0;
    float size = 0;
};

// If the clip starts left of the span, the cut starts at texel 0 with the whole span. Otherwise it
// skips clipLow - offset texels and keeps what lies past clipLow. Either way the size is capped at
// clipHigh - clipLow. Example: offset 10, size 40 and clip [25, 45] give start 15 and size min(25,
// 20) = 20.
GxSpanCut CutSpan(float offset, float size, float clipLow, float clipHigh) {
    GxSpanCut cut;
    if (clipLow < offset) {
        cut.size = size;
    } else {
        cut.start = clipLow - offset;
        cut.size = offset + size - clipLow;
    }
    if (cut.size > clipHigh - clipLow)
        cut.size = clipHigh - clipLow;
    return cut;
}

// Null for a missing pattern, for no frame from GetPattern, or for a frame that is not drawable,
// so callers test a single pointer.
const GxNcPattern* DrawableFrame(const GxNcOriginImage* pattern, int frameIndex) {
    if (!pattern)
        return nullptr;
    const GxNcPattern* frame = pattern->GetPattern(frameIndex);
    return frame && frame->IsDrawable() ? frame : nullptr;
}

// Draws texels (left, top) and the given size of the frame's texture as the quad with corner
// (L, T) in frame coordinates.
void DrawFramePart(const GxMatrix& world, const GxNcPattern& frame, float texelLeft, float texelTop,
                   float width, float height, float alphaFactor, const GxFColor& color0,
                   const GxFColor& color1, int blendMode) {
    // The screen quad is anchored at the crop offset, while the texels come from the packed
    // location given by the caller. Corners run top-left, bottom-left, bottom-right, top-right.
    const float left = static_cast<float>(frame.m_CrammedOffsetLeft);
    const float top = static_cast<float>(frame.m_CrammedOffsetTop);
    const GxVector2 corners[4] = {Transform(world, left, top), Transform(world, left, top + height),
                                  Transform(world, left + width, top + height),
                                  Transform(world, left + width, top)};
    const GxTexture* texture = frame.GetTexture();
    const std::uint32_t packed0 = PackColor(color0, alphaFactor);
    // Colour 1 is packed without the alpha factor; each colour array repeats one value for all
    // four corners.
    const std::uint32_t packed1 = PackColor(color1, 1.0f);
    const std::uint32_t colors1[4] = {packed0, packed0, packed0, packed0};
    const std::uint32_t colors2[4] = {packed1, packed1, packed1, packed1};
    gx::DrawQuad(texture, corners, texture->ToU(texelLeft), texture->ToV(texelTop),
                 texture->ToU(texelLeft + width), texture->ToV(texelTop + height), colors1, colors2,
                 blendMode);
}

}  // namespace

namespace gx {

bool DrawPatternFrame(const GxMatrix& world, const GxNcOriginImage* pattern, int frameIndex,
                      float alphaFactor, const GxFColor& color0, const GxFColor& color1,
                      int blendMode) {
    const GxNcPattern* frame = DrawableFrame(pattern, frameIndex);
    if (!frame)
        return false;
    // The whole kept rectangle: texels from m_CrammedLeft and m_CrammedTop, with size
    // m_CrammedWidth by m_CrammedHeight.
    DrawFramePart(
        world, *frame, static_cast<float>(frame->m_CrammedLeft),
        static_cast<float>(frame->m_CrammedTop), static_cast<float>(frame->m_CrammedWidth),
        static_cast<float>(frame->m_CrammedHeight), alphaFactor, color0, color1, blendMode);
    return true;
}

bool DrawPatternFrameClipped(const GxMatrix& world, const GxNcOriginImage* pattern, int frameIndex,
                             const GxFRect& clip, float alphaFactor, const GxFColor& color0,
                             const GxFColor& color1, int blendMode) {
    const GxNcPattern* frame = DrawableFrame(pattern, frameIndex);
    if (!frame)
        return false;
    // Both spans start at the crop offset, so the clip edges are compared in frame coordinates:
    // left and right across, top and bottom down.
    const GxSpanCut across =
        CutSpan(static_cast<float>(frame->m_CrammedOffsetLeft),
                static_cast<float>(frame->m_CrammedWidth), clip.left, clip.right);
    const GxSpanCut down =
        CutSpan(static_cast<float>(frame->m_CrammedOffsetTop),
                static_cast<float>(frame->m_CrammedHeight), clip.top, clip.bottom);
    // A clip starting at or past a span's end leaves that size at or below zero, so nothing is
    // drawn.
    if (across.size <= 0 || down.size <= 0)
        return false;
    // The texel start moves by the cut start, so the part of the texture shown matches the part of
    // the frame the clip lets through.
    DrawFramePart(world, *frame, static_cast<float>(frame->m_CrammedLeft) + across.start,
                  static_cast<float>(frame->m_CrammedTop) + down.start, across.size, down.size,
                  alphaFactor, color0, color1, blendMode);
    return true;
}

bool DrawNcPattern(const GxNcPattern& pattern, const GxNcPatternDrawParams& params) {
    if (!pattern.IsDrawable())
        return false;
    // The sprite drawer pivots on a fraction of the rectangle it draws: express the frame's
    // pivot point in the kept rectangle, which starts at the crop offset inside the frame.
    const float keptWidth = static_cast<float>(pattern.m_CrammedWidth);
    const float keptHeight = static_cast<float>(pattern.m_CrammedHeight);
    // Example: a frame 100 wide keeps 50 pixels from offset 20, with pivotX 0.5. The pivot sits at
    // 50 in the frame, which is (50 - 20) / 50 = 0.6 of the kept rectangle.
    const float pivotX =
        (params.pivotX * static_cast<float>(pattern.m_Width) - pattern.m_CrammedOffsetLeft) /
        keptWidth;
    const float pivotY =
        (params.pivotY * static_cast<float>(pattern.m_Height) - pattern.m_CrammedOffsetTop) /
        keptHeight;
    // The source rectangle is only the kept part, which is why the pivot was re-expressed above.
    gx::DrawSprite(pattern.GetTexture(), params.x, params.y, pattern.GetCrammedRect(),
                   params.scaleX, params.scaleY, params.rotationX, params.rotationY,
                   params.rotationZ, pivotX, pivotY, 0, 0, params.color1, params.color2,
                   params.blendMode);
    return true;
}

bool DrawNcPattern(const GxNcPattern& pattern, float x, float y, std::uint32_t color1,
                   int blendMode) {
    // The remaining fields keep the struct defaults: scale 1, no rotation, pivot 0 (the kept
    // rectangle's top-left corner) and colour2 0.
    GxNcPatternDrawParams params;
    params.x = x;
    params.y = y;
    params.color1 = color1;
    params.blendMode = blendMode;
    return DrawNcPattern(pattern, params);
}

}  // namespace gx
