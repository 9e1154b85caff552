/*
 * Keeps surfaces as a format, size and pool, plus, for every kind except depth-stencil, a zeroed
 * pixel buffer in CPU memory. Every public Create method passes through the private Create: it
 * chooses a default format for the role, checks the size against the device caps, allocates pixels
 * when asked, then registers the surface and takes a reference. BlitImage and GetPixel convert
 * between 0xAARRGGBB colours and the stored format. CreateScratchSurfaceFromFile chains the file
 * header, a scratch surface of that size and the decoded picture.
 */
#include "graphics/gx_surface.h"

#include <algorithm>

#include "base/gx_log.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_image_file.h"
#include "graphics/gx_picture_file.h"
#include "graphics/gx_pixel_format.h"

bool GxSurface::Create(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                       std::uint32_t format, std::uint32_t pool, int objectType, bool pixels,
                       const char16_t* failure) {
    // The old state is dropped before validation, so a Create that fails leaves an empty surface.
    ReleaseAll();
    FreeDeviceObjects();
    const bool depth = objectType == OBJTYPE_DEPTHSTENCIL;
    // A format of 0 means the device default for the role: depth-stencil, render target, or
    // texture for everything else.
    if (format == 0) {
        format = depth ? GxGraphics::GetDepthStencilFormat()
                       : (objectType == OBJTYPE_RENDERTARGET ? GxGraphics::GetRenderTargetFormat()
                                                             : GxGraphics::GetTextureFormat());
    }
    const std::uint32_t maxSide = GxGraphics::GetCaps().maxTextureWidth;
    // maxTextureWidth bounds both sides. A format with 0 bytes per pixel can't size a pixel
    // buffer, so it is refused whenever pixels are wanted. failure is a format string that takes
    // the name, width, height and error text.
    if (width == 0 || height == 0 || width > maxSide || height > maxSide ||
        (pixels && gx::GxGetBytesPerPixel(format) == 0)) {
        gx::LogError(failure, std::u16string(name), width, height,
                     GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return false;
    }
    m_Format = static_cast<GxFormat>(format);
    m_Pool = pool;
    m_Width = width;
    m_Height = height;
    if (pixels) {
        // The product is taken in size_t: 1024x1024 at 4 bytes per pixel is 4,194,304 bytes.
        m_Pixels.assign(static_cast<size_t>(width) * height *
                            static_cast<size_t>(gx::GxGetBytesPerPixel(format)),
                        0);
    }
    m_ObjectType = objectType;
    SetName(name);
    GxD3DResourceManage::Instance().Register(this);
    AddRef();
    return true;
}

void GxSurface::FreeDeviceObjects() {
    m_Pixels.clear();
    m_Format = D3DFMT_UNKNOWN;
    m_Pool = D3DPOOL_SCRATCH;
    m_Width = m_Height = m_MultiSample = m_Quality = 0;
    m_ObjectType = OBJTYPE_NONE;
}

bool GxSurface::CreateSurface(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                              std::uint32_t format) {
    // The three memory surfaces differ only in the pool that is recorded; each one keeps CPU
    // pixels.
    return Create(name, width, height, format, D3DPOOL_DEFAULT, OBJTYPE_SURFACE, true,
                  u"Error/Surface CreateSurface Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateScratch(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                              std::uint32_t format) {
    return Create(name, width, height, format, D3DPOOL_SCRATCH, OBJTYPE_SURFACE, true,
                  u"Error/Surface CreateScratch Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateSystemMemory(std::u16string_view name, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t format) {
    return Create(name, width, height, format, D3DPOOL_SYSTEMMEM, OBJTYPE_SURFACE, true,
                  u"Error/Surface CreateSystemMemory Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateDepthStencil(std::u16string_view name, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t format,
                                   std::uint32_t multiSample, std::uint32_t quality) {
    return CreateMultisampled(
        name, width, height, format, OBJTYPE_DEPTHSTENCIL, multiSample, quality,
        u"Error/Surface CreateDepthStencil Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateRenderTarget(std::u16string_view name, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t format,
                                   std::uint32_t multiSample, std::uint32_t quality) {
    return CreateMultisampled(
        name, width, height, format, OBJTYPE_RENDERTARGET, multiSample, quality,
        u"Error/Surface CreateRenderTarget Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateMultisampled(std::u16string_view name, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t format, int objectType,
                                   std::uint32_t multiSample, std::uint32_t quality,
                                   const char16_t* failure) {
    // Only render targets get a pixel buffer here. The multisample values are stored only after
    // Create succeeds, because Create resets them.
    if (!Create(name, width, height, format, D3DPOOL_DEFAULT, objectType,
                objectType != OBJTYPE_DEPTHSTENCIL, failure)) {
        return false;
    }
    m_MultiSample = multiSample;
    m_Quality = quality;
    return true;
}

std::uint32_t GxSurface::GetMemorySize() const {
    // The count is of pixel-buffer bytes, so a depth-stencil surface reports 0.
    return static_cast<std::uint32_t>(m_Pixels.size());
}

// pixels is a row-major block of width*height colours. Clipping shifts the source start: for x =
// -2, width 10 and a surface 6 wide, columns 0 to 6 are written from source column 2.
bool GxSurface::BlitImage(const std::uint32_t* pixels, int width, int height, int x, int y) {
    if (m_Pixels.empty() || !pixels)
        return false;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, static_cast<int>(m_Width));
    const int bottom = std::min(y + height, static_cast<int>(m_Height));
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
    for (int row = top; row < bottom; ++row) {
        gx::EncodeRow(pixels + static_cast<size_t>(row - y) * width + (left - x), right - left,
                      m_Format,
                      m_Pixels.data() + (static_cast<size_t>(row) * m_Width + left) * bytes);
    }
    return true;
}

std::uint32_t GxSurface::GetPixel(int x, int y) const {
    // Out-of-range positions and surfaces without pixels both answer 0, which can't be told apart
    // from a transparent black pixel.
    if (m_Pixels.empty() || x < 0 || y < 0 || x >= static_cast<int>(m_Width) ||
        y >= static_cast<int>(m_Height)) {
        return 0;
    }
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
    std::uint32_t color = 0;
    gx::DecodeRow(m_Pixels.data() + (static_cast<size_t>(y) * m_Width + x) * bytes, 1, m_Format,
                  &color);
    return color;
}

std::unique_ptr<GxSurface> gx::CreateScratchSurfaceFromFile(std::u16string_view path,
                                                            std::uint32_t format,
                                                            std::uint32_t colorKey) {
    int width = 0, height = 0, depth = 0;
    // The header is read first so that the scratch surface has exactly the picture's size.
    if (!gx::GetInfoFromFile(path, width, height, depth))
        return nullptr;
    auto surface = std::make_unique<GxSurface>();
    if (!surface->CreateScratch(path, static_cast<std::uint32_t>(width),
                                static_cast<std::uint32_t>(height), format)) {
        gx::LogError(u"Error/CreateScratchSurfaceFromFile Failed(Name:\"%s\" %s)\n",
                     std::u16string(path), GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return nullptr;
    }
    GxImage image;
    // A picture that decodes to a size other than the header's is refused, so the blit below
    // always covers the whole surface.
    if (!gx::LoadImageFromFile(path, colorKey, image) || image.width != width ||
        image.height != height) {
        gx::LogError(u"Error/ImageLoadFromFile Failed(Name:\"%s\")\n", std::u16string(path));
        return nullptr;
    }
    surface->BlitImage(image.pixels.data(), image.width, image.height, 0, 0);
    return surface;
}
