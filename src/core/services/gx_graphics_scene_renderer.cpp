/*
 * Implements the task framework's scene renderer on the graphics device. It clears the colour,
 * depth and stencil buffers together, and redirects drawing into a screen-sized render-target
 * texture that is created on first use. It can also draw that texture back over the frame with a
 * fading alpha. BeginCapture and EndCapture go in pairs, and Release drops the texture so the next
 * capture creates it again.
 */
#include "core/services/gx_graphics_scene_renderer.h"

#include "core/gx_mouse_scale.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"

GxGraphicsSceneRenderer::GxGraphicsSceneRenderer() = default;
GxGraphicsSceneRenderer::~GxGraphicsSceneRenderer() = default;

void GxGraphicsSceneRenderer::ClearTarget(GxU32 color, GxF32 depth, GxU32 stencil) {
    GxGraphics::Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, color, depth, stencil);
}

void GxGraphicsSceneRenderer::BeginCapture() {
    if (!EnsureCaptureTexture())
        return;
    // The push result is what EndCapture checks, so a failed push never leads to a pop.
    m_Capturing = GxGraphics::PushRenderTarget(0, m_Capture.get(), nullptr, nullptr);
}

void GxGraphicsSceneRenderer::EndCapture() {
    if (m_Capturing)
        GxGraphics::PopRenderTarget(0);
    m_Capturing = false;
}

void GxGraphicsSceneRenderer::DrawCaptureFade(GxF32 alpha) {
    if (!m_Capture)
        return;
    GxGraphics::BeginScene();
    gx::ResetDrawStates();
    const GxFRect source{0, 0, static_cast<float>(gx::kVirtualScreenWidth),
                         static_cast<float>(gx::kVirtualScreenHeight)};
    // Alpha is clamped to 0–1; for example, -0.2 draws fully transparent and 1.7 fully opaque.
    float clamped = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    // Alpha is rounded into the top byte over white RGB; for example, 0.5 gives 0.5 × 255 + 0.5 =
    // 128, so the colour is 0x80FFFFFF.
    GxU32 color = (static_cast<GxU32>(clamped * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    gx::DrawSprite(m_Capture.get(), 0, 0, source, color, 2);
    GxGraphics::EndScene();
}

void GxGraphicsSceneRenderer::Release() {
    m_Capture.reset();
    m_Capturing = false;
}

bool GxGraphicsSceneRenderer::EnsureCaptureTexture() {
    if (m_Capture)
        return true;
    auto texture = std::make_unique<GxTexture>();
    if (!texture->CreateRenderTarget(u"$CAPTURE", gx::kVirtualScreenWidth,
                                     gx::kVirtualScreenHeight))
        return false;
    m_Capture = std::move(texture);
    return true;
}
