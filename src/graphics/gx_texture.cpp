/*
 * Wraps a GL 2D texture whose allocated size is rounded up to powers of two, square when settings
 * or caps require it. It may also hold m_Pixels, a packed copy in the texture's format, filled
 * from the device on first need. m_ImageWidth and m_ImageHeight keep the picture size, and m_Width
 * and m_Height keep the allocation. Creation goes through AllocateDevice, either by way of
 * CreateEmpty or CreateFromBytes. LockRect hands out a pointer into the memory copy and Unlock
 * uploads the locked rows, while Fill, Scroll and GetPixel are built on that pair. Render targets
 * also own a framebuffer: a lock re-reads their drawing into memory, and Unlock sends nothing
 * back.
 */
#include "graphics/gx_texture.h"

#include <algorithm>
#include <cstring>

#include "base/gx_log.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_image_file.h"
#include "graphics/gx_image_resample.h"
#include "graphics/gx_picture_file.h"
#include "graphics/gx_pixel_format.h"

namespace {

// Uploads without a memory copy go through a buffer of about this size.
constexpr size_t kUploadBandBytes = 256 * 1024;

// Smallest power of two not below value, capped at 2^31: 0 and 1 give 1, 300 gives 512 and 512
// stays 512.
std::uint32_t NextPowerOfTwo(std::uint32_t value) {
    std::uint32_t result = 1;
    while (result < value && result < 0x80000000u)
        result <<= 1;
    return result;
}

std::uint32_t ResolveFormat(std::uint32_t format, bool renderTarget) {
    // 0 asks for the device default for the role.
    if (format != 0)
        return format;
    return renderTarget ? GxGraphics::GetRenderTargetFormat() : GxGraphics::GetTextureFormat();
}

}  // namespace

GxTextureBase::~GxTextureBase() {
    DestroyDeviceTexture();
}

std::uint32_t GxTextureBase::GetMemorySize() const {
    // Counts the allocation, padding included: a 300x200 picture held in 512x256 at 4 bytes per
    // pixel is 524,288 bytes.
    return m_Width * m_Height * static_cast<std::uint32_t>(gx::GxGetBytesPerPixel(m_Format));
}

void GxTextureBase::DestroyDeviceTexture() {
    // The handle is zeroed even when no device is left to delete it.
    if (m_GLTexture && gx::GxGetGLDevice())
        glDeleteTextures(1, &m_GLTexture);
    m_GLTexture = 0;
}

GxTexture::~GxTexture() {
    ReleaseAll();
    ReleaseDeviceObjects();
}

void GxTexture::FreeDeviceObjects() {
    ReleaseDeviceObjects();
}

void GxTexture::GetAllocationSize(std::uint32_t width, std::uint32_t height,
                                  std::uint32_t& outWidth, std::uint32_t& outHeight) {
    // Zero sizes count as 1. A 300x200 request becomes 512x256, or 512x512 when square textures
    // are required.
    outWidth = NextPowerOfTwo(std::max<std::uint32_t>(width, 1));
    outHeight = NextPowerOfTwo(std::max<std::uint32_t>(height, 1));
    if (GxGraphics::GetSettings().textureFlag || GxGraphics::GetCaps().squareOnly) {
        outWidth = outHeight = std::max(outWidth, outHeight);
    }
}

void GxTexture::ReleaseDeviceObjects() {
    if (m_Framebuffer && gx::GxGetGLDevice()) {
        GxGLDevice* device = gx::GxGetGLDevice();
        // If this framebuffer is the device's current target, framebuffer 0 is bound first so that
        // the device isn't left pointing at a deleted object.
        if (device->GetCurrentFramebuffer() == m_Framebuffer) {
            device->BindTargetFramebuffer(0, device->GetBackWidth(), device->GetBackHeight());
        }
        glDeleteFramebuffers(1, &m_Framebuffer);
    }
    m_Framebuffer = 0;
    DestroyDeviceTexture();
    m_Pixels.clear();
    // Returns the buffer's capacity as well, not just its contents.
    m_Pixels.shrink_to_fit();
    m_Format = D3DFMT_UNKNOWN;
    m_Pool = D3DPOOL_SCRATCH;
    m_Width = m_Height = m_ImageWidth = m_ImageHeight = 0;
    m_Locked = false;
    m_ObjectType = OBJTYPE_NONE;
}

size_t GxTexture::GetPitch() const {
    // Rows are packed with no padding, so a 512-wide texture at 4 bytes per pixel has a pitch of
    // 2048.
    return static_cast<size_t>(m_Width) * static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
}

bool GxTexture::AllocateDevice(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                               std::uint32_t format, std::uint32_t levels, int objectType,
                               bool renderTarget) {
    GxGLFormat gl;
    GxGLDevice* device = gx::GxGetGLDevice();
    const std::uint32_t maxSide = GxGraphics::GetCaps().maxTextureWidth;
    // The fields below are set before any GL call can fail, so callers must call
    // ReleaseDeviceObjects on failure, as CreateEmpty and CreateFromBytes do.
    if (!device || !gx::GxGetGLFormat(format, gl) || width > maxSide || height > maxSide)
        return false;
    m_Format = static_cast<GxFormat>(format);
    m_Width = width;
    m_Height = height;
    // levels 0 is stored as 1, but only level 0 is allocated and GL_TEXTURE_MAX_LEVEL is pinned to
    // 0.
    m_Levels = levels ? levels : 1;
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
    glGenTextures(1, &m_GLTexture);
    glBindTexture(GL_TEXTURE_2D, m_GLTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, gl.format, gl.type, nullptr);
    // Cleared to transparent black a band at a time, without a zeroed copy of the whole texture.
    const size_t pitch = GetPitch();
    // With a 2048-byte pitch a band is 262144 / 2048 = 128 rows, so 512 rows take 4 uploads. The
    // lower bound of 1 keeps very wide rows moving, and the upper bound stops short textures from
    // allocating unused zeros.
    const std::uint32_t band = static_cast<std::uint32_t>(
        std::clamp<size_t>(kUploadBandBytes / std::max<size_t>(pitch, 1), 1, height));
    const std::vector<std::uint8_t> zeros(pitch * band, 0);
    for (std::uint32_t top = 0; top < height; top += band) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(top), static_cast<GLsizei>(width),
                        static_cast<GLsizei>(std::min(band, height - top)), gl.format, gl.type,
                        zeros.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Formats without alpha read alpha as 1 in shaders through the swizzle.
    if (gl.opaque)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (renderTarget) {
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_GLTexture, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The device's current framebuffer is rebound before the completeness result is acted on,
        // so a failure doesn't leave this framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, device->GetCurrentFramebuffer());
        if (!complete)
            return false;
    }
    if (glGetError() != GL_NO_ERROR)
        return false;
    SetName(name);
    m_ObjectType = objectType;
    m_Pool = renderTarget ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    // The picture size starts equal to the allocation, and callers that know the real picture size
    // overwrite it.
    m_ImageWidth = width;
    m_ImageHeight = height;
    return true;
}

bool GxTexture::CreateEmpty(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                            std::uint32_t format, std::uint32_t levels, int objectType,
                            const char16_t* failure) {
    ReleaseAll();
    ReleaseDeviceObjects();
    const bool renderTarget = objectType == OBJTYPE_RENDERTARGET;
    // The format is resolved before the allocation, so the failure log and AllocateDevice see the
    // same real format.
    format = ResolveFormat(format, renderTarget);
    std::uint32_t allocatedWidth, allocatedHeight;
    GetAllocationSize(width, height, allocatedWidth, allocatedHeight);
    if (!AllocateDevice(name, allocatedWidth, allocatedHeight, format, levels, objectType,
                        renderTarget)) {
        gx::LogError(failure, std::u16string(name), allocatedWidth, allocatedHeight,
                     GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        // Frees whatever AllocateDevice managed to create before it failed.
        ReleaseDeviceObjects();
        return false;
    }
    m_ImageWidth = width;
    m_ImageHeight = height;
    // Buffered textures stay out of the registry.
    if (objectType != OBJTYPE_BUFFEREDTEXTURE)
        GxD3DResourceManage::Instance().Register(this);
    // The reference is taken only on success.
    AddRef();
    return true;
}

bool GxTexture::CreateTexture(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                              std::uint32_t format, std::uint32_t levels) {
    return CreateEmpty(name, width, height, format, levels, OBJTYPE_TEXTURE,
                       u"Error/Texture CreateTexture Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxTexture::CreateRenderTarget(std::u16string_view name, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t format) {
    return CreateEmpty(
        name, width, height, format, 1, OBJTYPE_RENDERTARGET,
        u"Error/Texture CreateRenderTarget Failed(Type:Texture Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxTexture::CreateBufferedTexture(std::u16string_view name, std::uint32_t width,
                                      std::uint32_t height, std::uint32_t format) {
    return CreateEmpty(name, width, height, format, 1, OBJTYPE_BUFFEREDTEXTURE,
                       u"Error/Texture CreateBufferedTexture Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

// Releases nothing itself; CreateFromFile and CreateFromResource clear the texture before calling
// it. The header size decides the allocation, and the decoded picture must match that header
// exactly.
bool GxTexture::CreateFromBytes(std::u16string_view name, const std::uint8_t* data, size_t size,
                                std::uint32_t format, std::uint32_t levels, std::uint32_t colorKey,
                                bool stretch) {
    format = ResolveFormat(format, false);
    int width = 0, height = 0, depth = 0;
    // A failed header read returns without logging.
    if (!gx::GetInfoFromMemory(data, size, width, height, depth))
        return false;
    std::uint32_t allocatedWidth, allocatedHeight;
    GetAllocationSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                      allocatedWidth, allocatedHeight);
    GxImage image;
    std::string reason;
    if (!gx::DecodeImage(data, size, image, reason) || image.width != width ||
        image.height != height ||
        !AllocateDevice(name, allocatedWidth, allocatedHeight, format, levels, OBJTYPE_TEXTURE,
                        false)) {
        gx::LogError(u"Error/Texture CreateFromFile Failed(Name:\"%s\" Size:%d,%d %s)\n",
                     std::u16string(name), allocatedWidth, allocatedHeight,
                     GxGraphics::GetErrorText(D3DXERR_INVALIDDATA));
        ReleaseDeviceObjects();
        return false;
    }
    // The colour key is applied before upload, so matching pixels are sent already transparent.
    gx::ApplyColorKey(image, colorKey);
    if (stretch && (allocatedWidth != static_cast<std::uint32_t>(image.width) ||
                    allocatedHeight != static_cast<std::uint32_t>(image.height))) {
        // The picture is stretched over the whole texture.
        GxImage stretched = gx::ResampleBilinear(image, static_cast<int>(allocatedWidth),
                                                 static_cast<int>(allocatedHeight));
        BlitImage(stretched.pixels.data(), stretched.width, stretched.height, 0, 0);
    } else {
        // Without stretch the picture sits at the top-left corner, and any padding keeps the
        // transparent black from the allocation's clear.
        BlitImage(image.pixels.data(), image.width, image.height, 0, 0);
    }
    // The picture size is kept even after stretching, and SaveToFile relies on it.
    m_ImageWidth = static_cast<std::uint32_t>(width);
    m_ImageHeight = static_cast<std::uint32_t>(height);
    m_ColorKey = colorKey;
    m_Stretch = stretch;
    GxD3DResourceManage::Instance().Register(this);
    AddRef();
    return true;
}

bool GxTexture::CreateFromFile(std::u16string_view name, std::uint32_t format, std::uint32_t levels,
                               std::uint32_t colorKey, bool stretch) {
    ReleaseAll();
    ReleaseDeviceObjects();
    int width = 0, height = 0, depth = 0;
    if (!gx::GetInfoFromFile(name, width, height, depth))
        return false;
    GxBinBuffer buffer;
    if (!gx::LoadPictureFile(buffer, name, false)) {
        std::uint32_t allocatedWidth, allocatedHeight;
        GetAllocationSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                          allocatedWidth, allocatedHeight);
        gx::LogError(u"Error/Texture CreateFromFile Failed(Name:\"%s\" Size:%d,%d %s)\n",
                     std::u16string(name), allocatedWidth, allocatedHeight,
                     GxGraphics::GetErrorText(D3DERR_NOTFOUND));
        return false;
    }
    // Path and requested format are kept for ReloadFromFile. The format may be 0, so a reload
    // chooses the default again.
    m_SourcePath = std::u16string(name);
    m_SourceFormat = format;
    return CreateFromBytes(name, buffer.GetData(), buffer.GetSize(), format, levels, colorKey,
                           stretch);
}

bool GxTexture::ReloadFromFile() {
    if (m_SourcePath.empty())
        return false;
    // The arguments are copied first because CreateFromFile starts by releasing the texture and
    // reassigns m_SourcePath from the name it is given.
    const std::u16string path = m_SourcePath;
    const std::uint32_t format = m_SourceFormat, levels = m_Levels, colorKey = m_ColorKey;
    const bool stretch = m_Stretch;
    const int references = GetRefCount();
    if (!CreateFromFile(path, format, levels, colorKey, stretch)) {
        gx::LogError(u"Error/Texture ReloadFromFile Failed(Name:\"%s\" Size:%d,%d %s)\n", path,
                     m_Width, m_Height, GxGraphics::GetErrorText(D3DXERR_INVALIDDATA));
        return false;
    }
    // The texture is created again with a single new reference, so AddRef repeats until the count
    // is back to its earlier value.
    while (GetRefCount() < references)
        AddRef();
    return true;
}

bool GxTexture::CreateFromResource(std::u16string_view name, const void* data, size_t size,
                                   std::uint32_t format, std::uint32_t levels,
                                   std::uint32_t colorKey, bool stretch) {
    ReleaseAll();
    ReleaseDeviceObjects();
    // Only a null pointer is refused here; size is left to the decoder.
    if (!data) {
        gx::LogError(u"Error/Texture CreateFromResource Failed(Resource pointer is null)\n");
        return false;
    }
    return CreateFromBytes(name, static_cast<const std::uint8_t*>(data), size, format, levels,
                           colorKey, stretch);
}

bool GxTexture::CreateFromImage(std::u16string_view name, const GxImage& image,
                                std::uint32_t format) {
    // The picture lands at the top-left of an allocation that may be larger, with the rest
    // cleared.
    if (!CreateTexture(name, static_cast<std::uint32_t>(image.width),
                       static_cast<std::uint32_t>(image.height), format, 1)) {
        return false;
    }
    return BlitImage(image.pixels.data(), image.width, image.height, 0, 0);
}

bool GxTexture::BindAsRenderTarget() {
    GxGLDevice* device = gx::GxGetGLDevice();
    if (!device || !m_Framebuffer)
        return false;
    // Binds at the allocated size. Textures that are not render targets have no framebuffer and
    // fail.
    device->BindTargetFramebuffer(m_Framebuffer, static_cast<int>(m_Width),
                                  static_cast<int>(m_Height));
    return true;
}

bool GxTexture::CaptureBackBuffer() {
    GxGLDevice* device = gx::GxGetGLDevice();
    if (!device || !m_Framebuffer)
        return false;
    // Only the overlap starting at the origin is copied, with no scaling.
    const int width = std::min(device->GetBackWidth(), static_cast<int>(m_Width));
    const int height = std::min(device->GetBackHeight(), static_cast<int>(m_Height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device->GetBackFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The raw GL binds above go around the device's record, so the device's current target is
    // bound again.
    device->BindTargetFramebuffer(device->GetCurrentFramebuffer(), device->GetTargetWidth(),
                                  device->GetTargetHeight());
    return glGetError() == GL_NO_ERROR;
}

// Although const, it fills m_Pixels by reading level 0 back from GL. Once the copy exists it is
// never re-read here, so render-target callers also call TransferRenderTargetToMemory.
bool GxTexture::EnsureMemoryPixels() const {
    if (!m_Pixels.empty())
        return true;
    GxGLFormat gl;
    if (!m_GLTexture || !gx::GxGetGLDevice() || !gx::GxGetGLFormat(m_Format, gl))
        return false;
    m_Pixels.assign(GetPitch() * m_Height, 0);
    glBindTexture(GL_TEXTURE_2D, m_GLTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, gl.format, gl.type, m_Pixels.data());
    return true;
}

const std::vector<std::uint8_t>& GxTexture::GetMemoryPixels() const {
    // Can return an empty vector when there is no texture, device or known format.
    EnsureMemoryPixels();
    return m_Pixels;
}

// Sends rows [top, bottom) at full width from the memory copy, and does nothing without that copy.
bool GxTexture::UploadRows(int top, int bottom) {
    GxGLFormat gl;
    if (!m_GLTexture || m_Pixels.empty() || !gx::GxGetGLDevice() ||
        !gx::GxGetGLFormat(m_Format, gl) || bottom <= top) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, m_GLTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, static_cast<GLsizei>(m_Width), bottom - top,
                    gl.format, gl.type, m_Pixels.data() + GetPitch() * static_cast<size_t>(top));
    return true;
}

bool GxTexture::UpdateTexture() {
    // Without a memory copy the device texture is the only one, so it is up to date.
    if (m_GLTexture && m_Pixels.empty())
        return true;
    // With no GL texture and no memory copy, the upload fails and the failure is logged.
    if (!UploadRows(0, static_cast<int>(m_Height))) {
        gx::LogSlightError(u"Error/Texture UpdateTexture Failed(Name:\"%s\" Size:%d,%d %s)\n",
                           m_Name, m_Width, m_Height, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return false;
    }
    return true;
}

bool GxTexture::TransferRenderTargetToMemory() {
    GxGLDevice* device = gx::GxGetGLDevice();
    if (!device || !m_Framebuffer) {
        gx::LogSlightError(
            u"Error/Texture TransferRenderTargetToMemory GetSurfaceLevel Failed(Type:m_pTexture "
            u"Name:\"%s\" Size:%d,%d %s)\n",
            m_Name, m_Width, m_Height, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return false;
    }
    // The framebuffer is read as 0xAARRGGBB and then encoded row by row into the texture's format,
    // creating the memory copy if there isn't one.
    std::vector<std::uint32_t> argb(static_cast<size_t>(m_Width) * m_Height);
    if (m_Pixels.empty())
        m_Pixels.assign(GetPitch() * m_Height, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    device->ReadPixels(0, 0, static_cast<int>(m_Width), static_cast<int>(m_Height), argb.data());
    // The device's own read framebuffer is rebound after the read.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device->GetCurrentFramebuffer());
    for (std::uint32_t y = 0; y < m_Height; ++y) {
        gx::EncodeRow(argb.data() + static_cast<size_t>(y) * m_Width, static_cast<int>(m_Width),
                      m_Format, m_Pixels.data() + GetPitch() * y);
    }
    return true;
}

bool GxTexture::LockRect(const GxRect* rect, void** bits, int* pitch, int* width, int* height,
                         GxFormat* format, std::uint32_t flags) {
    (void)flags;
    if (m_Locked) {
        gx::LogSlightError(
            u"Error/Texture LockRect Failed(Name:\"%s\" Size:%d,%d Texture Already Locked)\n",
            m_Name, m_Width, m_Height);
        return false;
    }
    GxRect area{0, 0, static_cast<std::int32_t>(m_Width), static_cast<std::int32_t>(m_Height)};
    if (rect)
        area = *rect;
    // Right and bottom are exclusive. The rect {2, 3, 6, 5} gives width 4, height 2 and bits at 3
    // * pitch + 2 * bytes per pixel. The first lock reads the texture back into memory.
    if (!EnsureMemoryPixels() || area.left < 0 || area.top < 0 ||
        area.right > static_cast<int>(m_Width) || area.bottom > static_cast<int>(m_Height) ||
        area.left >= area.right || area.top >= area.bottom) {
        gx::LogSlightError(u"Error/Texture LockRect Failed(Name:\"%s\" Size:%d,%d %s)\n", m_Name,
                           m_Width, m_Height, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return false;
    }
    // Render targets are read again on every lock, so a lock sees the latest drawing.
    if (IsRenderTarget() && !TransferRenderTargetToMemory())
        return false;
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
    if (bits)
        *bits = m_Pixels.data() + GetPitch() * area.top + bytes * area.left;
    // The pitch is the full row pitch, so callers move between locked rows by pitch rather than by
    // width.
    if (pitch)
        *pitch = static_cast<int>(GetPitch());
    if (width)
        *width = area.right - area.left;
    if (height)
        *height = area.bottom - area.top;
    if (format)
        *format = m_Format;
    // Unlock uploads only the rows of this stored rect.
    m_LockedRect = area;
    m_Locked = true;
    return true;
}

bool GxTexture::Unlock() {
    if (!m_Locked)
        return false;
    // Unlocking without a lock fails and uploads nothing.
    m_Locked = false;
    // Render targets are locked to read their pixels; the drawn picture stays.
    if (IsRenderTarget())
        return true;
    return UploadRows(m_LockedRect.top, m_LockedRect.bottom);
}

void GxTexture::FillArea(int left, int top, int right, int bottom, std::uint32_t color) {
    // Clamped to the allocation: FillArea(-5, 10, 9999, 20) on a 256-wide texture fills columns 0
    // to 256 of rows 10 to 20.
    left = std::clamp(left, 0, static_cast<int>(m_Width));
    right = std::clamp(right, 0, static_cast<int>(m_Width));
    top = std::clamp(top, 0, static_cast<int>(m_Height));
    bottom = std::clamp(bottom, 0, static_cast<int>(m_Height));
    if (left >= right || top >= bottom)
        return;
    GxRect area{left, top, right, bottom};
    void* bits = nullptr;
    int pitch = 0;
    if (!LockRect(&area, &bits, &pitch))
        return;
    const int count = right - left;
    std::vector<std::uint32_t> row(static_cast<size_t>(count), color);
    for (int y = top; y < bottom; ++y) {
        gx::EncodeRow(row.data(), count, m_Format,
                      static_cast<std::uint8_t*>(bits) + static_cast<size_t>(pitch) * (y - top));
    }
    Unlock();
    // Unlock sends nothing back for render targets, so the whole memory copy is pushed to the
    // texture here.
    if (IsRenderTarget())
        UpdateTexture();
}

void GxTexture::Fill(std::uint32_t color) {
    FillArea(0, 0, static_cast<int>(m_Width), static_cast<int>(m_Height), color);
}

void GxTexture::FillRect(const GxRect& rect, std::uint32_t color) {
    FillArea(rect.left, rect.top, rect.right, rect.bottom, color);
}

void GxTexture::FillRectUV(const GxFRect& rect, std::uint32_t color) {
    // UV scales by the allocated size, not the picture size, and truncates: u 0.5 on 512 gives
    // 256.
    const auto toX = [this](float u) { return static_cast<int>(u * static_cast<float>(m_Width)); };
    const auto toY = [this](float v) { return static_cast<int>(v * static_cast<float>(m_Height)); };
    FillArea(toX(rect.left), toY(rect.top), toX(rect.right), toY(rect.bottom), color);
}

// A positive count moves the picture down and fills the rows it leaves at the top, while a
// negative count moves it up and fills rows at the bottom. With height 8 and rows 3, rows 0 to 4
// move to 3 to 7 and rows 0 to 2 are filled.
void GxTexture::ScrollRows(int rows, std::uint32_t color) {
    const int height = static_cast<int>(m_Height);
    if (rows == 0 || height == 0)
        return;
    // A scroll by the whole height or more leaves nothing of the old picture.
    if (rows >= height || rows <= -height) {
        Fill(color);
        return;
    }
    void* bits = nullptr;
    int pitch = 0;
    if (!LockRect(nullptr, &bits, &pitch))
        return;
    auto* base = static_cast<std::uint8_t*>(bits);
    const size_t rowBytes = static_cast<size_t>(pitch);
    const int shift = rows > 0 ? rows : -rows;
    if (rows > 0) {
        // memmove is used because source and destination rows overlap.
        std::memmove(base + rowBytes * shift, base, rowBytes * (height - shift));
    } else {
        std::memmove(base, base + rowBytes * shift, rowBytes * (height - shift));
    }
    const int firstFilled = rows > 0 ? 0 : height - shift;
    std::vector<std::uint32_t> row(m_Width, color);
    for (int y = firstFilled; y < firstFilled + shift; ++y) {
        gx::EncodeRow(row.data(), static_cast<int>(m_Width), m_Format, base + rowBytes * y);
    }
    Unlock();
    if (IsRenderTarget())
        UpdateTexture();
}

bool GxTexture::BlitImage(const std::uint32_t* pixels, int width, int height, int x, int y) {
    GxGLFormat gl;
    if (!m_GLTexture || !pixels || !gx::GxGetGLDevice() || !gx::GxGetGLFormat(m_Format, gl))
        return false;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, static_cast<int>(m_Width));
    const int bottom = std::min(y + height, static_cast<int>(m_Height));
    // A block that falls wholly outside the texture is a success that writes nothing.
    if (left >= right || top >= bottom)
        return true;
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
    const auto source = [&](int row) {
        return pixels + static_cast<size_t>(row - y) * width + (left - x);
    };
    // With a memory copy, the copy is updated first and the changed rows are uploaded from it, so
    // the two stay equal.
    if (!m_Pixels.empty()) {
        for (int row = top; row < bottom; ++row) {
            gx::EncodeRow(source(row), right - left, m_Format,
                          m_Pixels.data() + GetPitch() * row + bytes * left);
        }
        return UploadRows(top, bottom);
    }
    // No memory copy: the rows are converted a band at a time and sent to the device.
    const size_t rowBytes = bytes * static_cast<size_t>(right - left);
    // A 512-pixel region at 4 bytes per pixel has 2048-byte rows, giving bands of 128 rows. Only
    // the clipped columns are uploaded, starting at left.
    const int band = static_cast<int>(
        std::clamp<size_t>(kUploadBandBytes / rowBytes, 1, static_cast<size_t>(bottom - top)));
    std::vector<std::uint8_t> converted(rowBytes * static_cast<size_t>(band));
    glBindTexture(GL_TEXTURE_2D, m_GLTexture);
    for (int first = top; first < bottom; first += band) {
        const int count = std::min(band, bottom - first);
        for (int row = 0; row < count; ++row) {
            gx::EncodeRow(source(first + row), right - left, m_Format,
                          converted.data() + rowBytes * static_cast<size_t>(row));
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, left, first, right - left, count, gl.format, gl.type,
                        converted.data());
    }
    return glGetError() == GL_NO_ERROR;
}

std::uint32_t GxTexture::GetPixel(int x, int y) {
    // Reads through a 1x1 lock. For a render target that means reading back the whole framebuffer
    // on each call.
    GxRect area{x, y, x + 1, y + 1};
    void* bits = nullptr;
    int pitch = 0;
    // A failed read is logged and gives 0, the same value as transparent black.
    if (x < 0 || y < 0 || !LockRect(&area, &bits, &pitch)) {
        gx::LogSlightError(u"Error/Texture GetPixel Failed(Name:\"%s\" Size:%d,%d %s)\n", m_Name,
                           m_Width, m_Height, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return 0;
    }
    std::uint32_t color = 0;
    gx::DecodeRow(static_cast<const std::uint8_t*>(bits), 1, m_Format, &color);
    Unlock();
    return color;
}

bool GxTexture::StretchFrom(const GxRect* destRect, GxTexture* source, const GxRect* sourceRect,
                            std::uint32_t filter) {
    // The source's memory copy is read, after a fresh readback when the source is a render target.
    if (!source || !source->EnsureMemoryPixels() || !m_GLTexture)
        return false;
    if (source->IsRenderTarget() && !source->TransferRenderTargetToMemory())
        return false;
    const GxRect from = sourceRect ? *sourceRect
                                   : GxRect{0, 0, static_cast<std::int32_t>(source->m_Width),
                                            static_cast<std::int32_t>(source->m_Height)};
    const GxRect to = destRect ? *destRect
                               : GxRect{0, 0, static_cast<std::int32_t>(m_Width),
                                        static_cast<std::int32_t>(m_Height)};
    GxImage region;
    region.width = from.right - from.left;
    region.height = from.bottom - from.top;
    // The source rect must lie inside the source allocation. The destination rect is left to
    // BlitImage to clip.
    if (region.width <= 0 || region.height <= 0 || from.left < 0 || from.top < 0 ||
        from.right > static_cast<int>(source->m_Width) ||
        from.bottom > static_cast<int>(source->m_Height)) {
        return false;
    }
    region.pixels.resize(static_cast<size_t>(region.width) * region.height);
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(source->m_Format));
    for (int row = 0; row < region.height; ++row) {
        gx::DecodeRow(
            source->m_Pixels.data() + source->GetPitch() * (from.top + row) + bytes * from.left,
            region.width, source->m_Format,
            region.pixels.data() + static_cast<size_t>(row) * region.width);
    }
    const int width = to.right - to.left, height = to.bottom - to.top;
    if (width <= 0 || height <= 0)
        return false;
    // Only D3DTEXF_LINEAR selects bilinear filtering; every other value is nearest. A 64x32 source
    // into a 128x64 destination doubles each side.
    const GxImage scaled = filter == D3DTEXF_LINEAR ? gx::ResampleBilinear(region, width, height)
                                                    : gx::ResampleNearest(region, width, height);
    const bool ok = BlitImage(scaled.pixels.data(), scaled.width, scaled.height, to.left, to.top);
    // Pushes the full memory copy of a render-target destination, when one exists, to the texture.
    if (IsRenderTarget())
        UpdateTexture();
    return ok;
}

bool GxTexture::SaveToFile(const std::u16string& path) {
    if (!EnsureMemoryPixels() || (IsRenderTarget() && !TransferRenderTargetToMemory())) {
        gx::LogError(u"Error/Texture SaveToFile Failed(Name:\"%s\" Size:%d,%d %s)\n", m_Name,
                     m_Width, m_Height, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        return false;
    }
    // The picture part is saved, not the padding of the power-of-two allocation.
    const int width = static_cast<int>(m_ImageWidth), height = static_cast<int>(m_ImageHeight);
    // The pixels are decoded to 0xAARRGGBB because the PNG writer takes colours in that form, not
    // the texture's format.
    std::vector<std::uint32_t> argb(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        gx::DecodeRow(m_Pixels.data() + GetPitch() * row, width, m_Format,
                      argb.data() + static_cast<size_t>(row) * width);
    }
    if (!gx::SaveImageAsPng(path, width, height,
                            reinterpret_cast<const std::uint8_t*>(argb.data()))) {
        gx::LogError(u"Error/Texture SaveToFile Failed(Name:\"%s\" Size:%d,%d %s)\n", m_Name,
                     m_Width, m_Height, GxGraphics::GetErrorText(E_FAIL));
        return false;
    }
    return true;
}
