/*
 * Creates the plain GxTexture of a layer content, either by loading it from files or as a blank
 * render target. Each function hands the texture to the content through SetTexture only after
 * creation succeeds. A failure therefore leaves the content's previous texture and, for
 * LoadLayerTexture, its previous size.
 */
#include "adv/gx_layer_loaders.h"

#include <memory>

#include "base/gx_log.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"

bool gx::LoadLayerTexture(GxLayerContent& content) {
    auto texture = std::make_unique<GxTexture>();
    bool loaded = false;
    // A single file name wins over the list. When both are empty nothing is loaded and the result
    // is false.
    if (!content.m_ContentFileName.empty()) {
        loaded = texture->CreateFromFile(content.m_ContentFileName, 0, 1, 0, false);
    } else if (!content.m_MultiContentFileName.empty()) {
        loaded = texture->CreateFromFileMultiBlend(u"", content.m_MultiContentFileName);
    }
    if (!loaded)
        return false;
    content.m_Width = static_cast<GxS32>(texture->GetImageWidth());
    content.m_Height = static_cast<GxS32>(texture->GetImageHeight());
    content.SetTexture(std::move(texture));
    return true;
}

bool gx::CreateLayerRenderTarget(GxLayerContent& content) {
    const GxCapsSummary& caps = GxGraphics::GetCaps();
    // The <= 0 test comes before the unsigned casts, so a negative size can never turn into a huge
    // one. For example, 0 x 600 or a width above maxTextureWidth logs the error and allocates
    // nothing.
    if (content.m_Width <= 0 || content.m_Height <= 0 ||
        static_cast<std::uint32_t>(content.m_Width) > caps.maxTextureWidth ||
        static_cast<std::uint32_t>(content.m_Height) > caps.maxTextureHeight) {
        gx::LogError(u"Error/GxTaskLayer/レンダーターゲットの大きさが不正です (%d,%d)\n",
                     content.m_Width, content.m_Height);
        return false;
    }
    auto texture = std::make_unique<GxTexture>();
    if (!texture->CreateRenderTarget(u"", static_cast<std::uint32_t>(content.m_Width),
                                     static_cast<std::uint32_t>(content.m_Height),
                                     D3DFMT_A8R8G8B8)) {
        return false;
    }
    content.SetTexture(std::move(texture));
    return true;
}
