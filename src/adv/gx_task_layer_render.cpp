// Drawing a layer: the previous slot then the current one, each with its
// cross-fade factor, and the name of a missing picture over the error picture.
#include <algorithm>
#include <cmath>

#include "adv/gx_layer_movie.h"
#include "adv/gx_layer_project.h"
#include "adv/gx_layer_settings.h"
#include "adv/gx_task_layer.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_flex.h"
#include "nc/gx_nc_pattern_draw.h"

namespace {

// pi / 180, applied to the actor's rotation angles, which are kept in degrees.
constexpr float kDegreesToRadians = 0.017453292f;

// Maps a 0..1 channel to 0..255 by truncation, so 0.5 gives 127. Out-of-range values clamp.
// std::clamp passes NaN through unchanged, so the isnan check turns it into 0.
GxU32 ToByte(GxF32 channel) {
    const float scaled = std::clamp(channel * 255.0f, 0.0f, 255.0f);
    return static_cast<GxU32>(std::isnan(scaled) ? 0.0f : scaled);
}

// The back-buffer size in pixels. If either side is not positive, both fall back to the 1024 x 768
// virtual screen.
void ScreenSize(float& width, float& height) {
    width = static_cast<float>(GxGraphics::GetBackBufferWidth());
    height = static_cast<float>(GxGraphics::GetBackBufferHeight());
    if (width <= 0 || height <= 0) {
        width = GxTaskLayer::kVirtualScreenWidth;
        height = GxTaskLayer::kVirtualScreenHeight;
    }
}

// Turns a pixel centre into a fraction of the size, so a centre of 256 on a 512-wide image gives
// 0.5. A size of zero gives 0 instead of dividing by zero.
float Ratio(float value, float size) {
    return size > 0 ? value / size : 0.0f;
}

}  // namespace

// Alpha goes in the top byte: a = 1, r = 0.5, g = b = 0 packs to 0xFF7F0000.
GxU32 gx::PackLayerColor(const GxFColor& color) {
    return ToByte(color.a) << 24 | ToByte(color.r) << 16 | ToByte(color.g) << 8 | ToByte(color.b);
}

void GxTaskLayer::DrawFlexPicture(const GxTextureFlex* texture, float x, float y, GxU32 color1,
                                  GxU32 color2) const {
    // The centre, given in pixels, is converted to a fraction of this texture's image size.
    const GxActorVisualParam& p = GetVisualParam();
    const float w = static_cast<float>(texture->GetImageWidth());
    const float h = static_cast<float>(texture->GetImageHeight());
    const GxSpriteTransform transform{x,
                                      y,
                                      p.m_Scale.x,
                                      p.m_Scale.y,
                                      p.m_Rot.x * kDegreesToRadians,
                                      p.m_Rot.y * kDegreesToRadians,
                                      p.m_Rot.z * kDegreesToRadians,
                                      Ratio(p.m_CenterPos.x, w),
                                      Ratio(p.m_CenterPos.y, h)};
    gx::DrawFlexSprite(texture, transform, color1, color2, p.m_BlendMode);
}

void GxTaskLayer::DrawSubLayers(const GxLayerContent& content, float x, float y, GxU32 color1,
                                GxU32 color2) const {
    // Sub-layers are drawn in list order, and any sub-layer without a texture is skipped.
    for (const GxSubLayerContent& sub : content.m_pSubLayerList) {
        if (sub.m_Texture)
            DrawFlexPicture(sub.m_Texture.get(), x + sub.m_OffsetPos.x, y + sub.m_OffsetPos.y,
                            color1, color2);
    }
}

// Alpha is Color0.a x factor x m_Alpha / 255, so 1.0 x 0.5 x 128 / 255 is about 0.25. If alpha is
// zero, negative or NaN, nothing is drawn; this skips a slot whose cross-fade weight has reached
// 0.
void GxTaskLayer::DrawSlot(const GxLayerContent& content, GxF32 factor) const {
    const GxActorVisualParam& p = GetVisualParam();
    const GxFColor c{p.m_Color0.r, p.m_Color0.g, p.m_Color0.b,
                     p.m_Color0.a * factor * static_cast<GxF32>(p.m_Alpha) / 255.0f};
    if (!(c.a > 0))
        return;
    const GxU32 color1 = gx::PackLayerColor(c);
    const GxU32 color2 = gx::PackLayerColor(p.m_Color1);
    const int blend = p.m_BlendMode;
    const GxVector4 world = GetWorldPosition();
    const float rotX = p.m_Rot.x * kDegreesToRadians;
    const float rotY = p.m_Rot.y * kDegreesToRadians;
    const float rotZ = p.m_Rot.z * kDegreesToRadians;

    switch (content.m_ContentType) {
        case LAYER_CONTENT_IMAGESET:
            gx::DrawPatternFrame(content.m_MatWorld, content.GetPattern(), content.m_PatternIndex,
                                 1.0f, c, p.m_Color1, blend);
            break;
        case LAYER_CONTENT_COLOR: {
            float width = 0, height = 0;
            // A colour content fills the whole screen and ignores position, scale and rotation.
            // Its solid colour is tinted by Color0 and carries the faded alpha.
            ScreenSize(width, height);
            const GxU32 solid =
                gx::PackLayerColor({content.m_SolidColor.r * c.r, content.m_SolidColor.g * c.g,
                                    content.m_SolidColor.b * c.b, c.a});
            const GxVector2 corners[4] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
            const std::uint32_t colors1[4] = {solid, solid, solid, solid};
            const std::uint32_t colors2[4] = {color2, color2, color2, color2};
            gx::DrawQuad(nullptr, corners, 0, 0, 1, 1, colors1, colors2, blend);
            break;
        }
        case LAYER_CONTENT_PROJECT:
            gx::DrawLayerProject(content, color1, color2, blend);
            break;
        case LAYER_CONTENT_MOVIE:
            gx::DrawLayerMovie(content, world.x, world.y, p.m_Scale.x, p.m_Scale.y,
                               GxVector4{rotX, rotY, rotZ, 0}, p.m_CenterPos, color1, color2,
                               blend);
            break;
        case LAYER_CONTENT_RENDERTARGET:
        case LAYER_CONTENT_TEXTURE: {
            const GxTexture* texture = content.GetTexture();
            if (!texture)
                break;
            // A texture content takes its size from its texture's image. A render target takes its
            // size from the width and height stored in the content.
            const bool ownSize = content.m_ContentType == LAYER_CONTENT_TEXTURE;
            const float w = ownSize ? static_cast<float>(texture->GetImageWidth())
                                    : static_cast<float>(content.m_Width);
            const float h = ownSize ? static_cast<float>(texture->GetImageHeight())
                                    : static_cast<float>(content.m_Height);
            gx::DrawSprite(texture, world.x, world.y, GxFRect{0, 0, w, h}, p.m_Scale.x, p.m_Scale.y,
                           rotX, rotY, rotZ, Ratio(p.m_CenterPos.x, w), Ratio(p.m_CenterPos.y, h),
                           p.m_UVOffset.x, p.m_UVOffset.y, color1, color2, blend);
            // A stand is a texture content: its sub-layers (an expression, a held prop) go
            // over it as over a picture, from the same origin.
            if (content.m_ContentType == LAYER_CONTENT_TEXTURE)
                DrawSubLayers(content, world.x, world.y, color1, color2);
            break;
        }
        case LAYER_CONTENT_PICTURE: {
            // The picture position is truncated toward zero to whole pixels, and the sub-layers
            // use that same origin.
            const float x = std::trunc(world.x);
            const float y = std::trunc(world.y);
            if (content.GetFlexTexture())
                DrawFlexPicture(content.GetFlexTexture(), x, y, color1, color2);
            // Sub-layers are drawn even when there is no base flex texture.
            DrawSubLayers(content, x, y, color1, color2);
            break;
        }
        default:  // none
            break;
    }
}

// With no transition, the current slot is drawn at full weight. During a transition the previous
// slot is drawn first, underneath, and the current slot over it, each weighted by the local
// transit mode at the present progress.
GxS32 GxTaskLayer::Render(GxS32, GxS32) {
    if (!IsVisible())
        return 0;
    if (!m_TransitParam.m_Transit) {
        DrawSlot(GetCurrentContent(), 1.0f);
    } else {
        GxF32 newFactor = 1, oldFactor = 0;
        gx::GetLayerTransitFactors(m_LocalTransitMode, m_TransitParam.GetProgress(), newFactor,
                                   oldFactor);
        DrawSlot(GetPreviousContent(), oldFactor);
        DrawSlot(GetCurrentContent(), newFactor);
    }
    // The current content's file name is drawn at the world position offset by (32, 64).
    if (m_PictureMissing) {
        if (GxLayerLabelFont* font = gx::GetLayerLabelFont()) {
            const GxVector4 world = GetWorldPosition();
            font->DrawLabel(GetCurrentContent().m_ContentFileName, world.x + 32, world.y + 64);
        }
    }
    return 0;
}
