/*
 * Keeps a movie's picture in two CPU-side byte buffers that share one GL texture. The decoding
 * thread locks the back buffer, writes it, unlocks and calls SwapBuffers. The main thread calls
 * GetD3DTexture, which uploads the front buffer when m_UploadPending says the GL texture is stale.
 * Public methods that touch the buffers lock m_Mutex, and some call others that lock it again.
 * m_LockFlags refuse a second lock of a buffer, and Invalidate and Restore drop and rebuild the GL
 * texture of default-pool textures on device loss.
 */
#include "movie/gx_texture_movie.h"

#include <algorithm>
#include <cstring>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_pixel_format.h"

namespace {

// Used only by GetMemorySize; formats other than these four count as 0 bytes.
int MemoryBytesPerPixel(std::uint32_t format) {
    switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            return 4;
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

GxTextureMovie::~GxTextureMovie() {
    ReleaseAll();
    FreeDeviceObjects();
}

void GxTextureMovie::FreeDeviceObjects() {
    GxMutexScopedLock lock(m_Mutex);
    DestroyDeviceTexture();
    Clear();
}

// Runs with m_Mutex held by its callers; shrink_to_fit gives the buffers' memory back rather than
// only emptying them.
void GxTextureMovie::Clear() {
    for (auto& buffer : m_Buffers) {
        buffer.clear();
        buffer.shrink_to_fit();
    }
    m_Marks = {};
    m_LockFlags = {};
    m_Front = 0;
    m_UploadPending = false;
    m_Format = D3DFMT_UNKNOWN;
    m_Pool = D3DPOOL_SCRATCH;
    m_Width = m_Height = m_ImageWidth = m_ImageHeight = 0;
    m_ObjectType = OBJTYPE_NONE;
}

// Rows are packed without padding over the allocated width, not the image width: 1024 texels of
// A8R8G8B8 give 4096 bytes.
size_t GxTextureMovie::Pitch() const {
    return static_cast<size_t>(m_Width) * static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
}

bool GxTextureMovie::Create(std::string_view name, std::uint32_t width, std::uint32_t height,
                            std::uint32_t format, std::uint32_t color, bool dynamic) {
    return Create(gx::AnsiToUtf16(name), width, height, format, color, dynamic);
}

bool GxTextureMovie::Create(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                            std::uint32_t format, std::uint32_t color, bool dynamic) {
    // Everything from an earlier Create is released first, so the same object can be created
    // again.
    ReleaseAll();
    FreeDeviceObjects();
    GxMutexScopedLock lock(m_Mutex);
    m_FillColor = color;
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    std::uint32_t textureWidth = 0, textureHeight = 0;
    GxTexture::GetAllocationSize(width, height, textureWidth, textureHeight);
    if (format == 0)
        format = GxGraphics::GetTextureFormat();
    SetName(name);
    if (!gx::GxGetGLDevice())
        return false;
    m_Width = textureWidth;
    m_Height = textureHeight;
    m_ImageWidth = width;
    m_ImageHeight = height;
    m_Format = static_cast<GxFormat>(format);
    m_Levels = 1;
    // Every device here can update a texture often, so the dynamic request is always honoured.
    m_Pool = dynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    const std::uint32_t maxSide = GxGraphics::GetCaps().maxTextureWidth;
    // CreateDeviceTexture returns early once m_GLTexture exists, so both buffers share one GL
    // texture; each buffer gets Pitch() × m_Height bytes filled with the colour. Both sides are
    // checked against the maximum width.
    for (int index = 0; index < kBufferCount; ++index) {
        if (textureWidth > maxSide || textureHeight > maxSide || !CreateDeviceTexture()) {
            gx::LogError(
                u"Error/GxTextureMovie::Create Failed(Type:Texture Name:\"%s\" Size:%d,%d "
                u"CachePos:%d %s)\n",
                m_Name, textureWidth, textureHeight, index,
                GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
            // On any failure the GL texture and both buffers are dropped, leaving the object as
            // after Clear.
            DestroyDeviceTexture();
            Clear();
            return false;
        }
        m_Buffers[static_cast<size_t>(index)].assign(Pitch() * m_Height, 0);
        FillBuffer(index, color);
    }
    m_ObjectType = OBJTYPE_TEXTURE;
    GxD3DResourceManage::Instance().Register(this);
    AddRef();
    return true;
}

bool GxTextureMovie::CreateDeviceTexture() {
    if (m_GLTexture)
        return true;
    GxGLFormat gl;
    if (!gx::GxGetGLDevice() || !gx::GxGetGLFormat(m_Format, gl))
        return false;
    glGenTextures(1, &m_GLTexture);
    glBindTexture(GL_TEXTURE_2D, m_GLTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, static_cast<GLsizei>(m_Width),
                 static_cast<GLsizei>(m_Height), 0, gl.format, gl.type, nullptr);
    // A single level, so sampling works without mipmap levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Formats flagged opaque sample alpha as 1 whatever the buffer holds there.
    if (gl.opaque)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    m_UploadPending = true;
    return glGetError() == GL_NO_ERROR;
}

void GxTextureMovie::FillBuffer(int index, std::uint32_t color) {
    std::vector<std::uint8_t>& buffer = m_Buffers[static_cast<size_t>(index)];
    const int bytes = gx::GxGetBytesPerPixel(m_Format);
    const std::uint32_t value = gx::EncodePixel(color, m_Format);
    for (size_t at = 0; at + static_cast<size_t>(bytes) <= buffer.size();
         at += static_cast<size_t>(bytes)) {
        std::memcpy(buffer.data() + at, &value, static_cast<size_t>(bytes));
    }
    // Only the front buffer is shown, so only refilling it requests an upload.
    if (index == m_Front)
        m_UploadPending = true;
}

std::uint32_t GxTextureMovie::GetMemorySize() const {
    // Allocated size of both buffers: 1024 × 512 in A8R8G8B8 gives 4194304 bytes.
    return m_Width * m_Height * static_cast<std::uint32_t>(MemoryBytesPerPixel(m_Format)) * 2;
}

std::uint32_t GxTextureMovie::GetD3DTexture() const {
    GxMutexScopedLock lock(m_Mutex);
    if (!m_GLTexture)
        return 0;
    GxGLFormat gl;
    const std::vector<std::uint8_t>& front = m_Buffers[static_cast<size_t>(m_Front)];
    // Uploads the whole front buffer once per change; the flag is mutable so this const getter can
    // clear it.
    if (m_UploadPending && !front.empty() && gx::GxGetGLFormat(m_Format, gl)) {
        glBindTexture(GL_TEXTURE_2D, m_GLTexture);
        // Rows are byte-packed, so an alignment of 4 would misread 16-bit rows of odd width; the
        // GL default of 4 is restored after.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_Width),
                        static_cast<GLsizei>(m_Height), gl.format, gl.type, front.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        m_UploadPending = false;
    }
    return m_GLTexture;
}

int GxTextureMovie::GetFrontIndex() {
    GxMutexScopedLock lock(m_Mutex);
    return m_Front;
}

int GxTextureMovie::GetBackIndex() {
    GxMutexScopedLock lock(m_Mutex);
    // With two buffers the back is always the other one: front 0 gives back 1.
    return 1 - m_Front;
}

bool GxTextureMovie::IsFrontMarked() {
    GxMutexScopedLock lock(m_Mutex);
    // A buffer is marked when a swap takes it off the front: after the first swap buffer 1 is
    // front and unmarked, after the second buffer 0 is front and marked.
    return m_Marks[static_cast<size_t>(m_Front)];
}

bool GxTextureMovie::Fill(int index, std::uint32_t color) {
    void* bits = nullptr;
    int pitch = 0;
    GxMutexScopedLock lock(m_Mutex);
    // Lock and Unlock take m_Mutex again under this lock; Unlock requests an upload when the index
    // is the front.
    if (!Lock(index, nullptr, &bits, &pitch, nullptr, nullptr, nullptr, false))
        return false;
    FillBuffer(index, color);
    return Unlock(index);
}

bool GxTextureMovie::Lock(int index, const GxRect* rect, void** bits, int* pitch, int* width,
                          int* height, GxFormat* format, bool /*readOnly*/) {
    GxMutexScopedLock lock(m_Mutex);
    // Fails for an index outside 0..1, a buffer not created yet, or a buffer still locked.
    if (index < 0 || index >= kBufferCount || m_Buffers[static_cast<size_t>(index)].empty())
        return false;
    if (m_LockFlags[static_cast<size_t>(index)]) {
        gx::LogError(
            u"Error/Texture LockRect Failed(Name:\"%s\" Size:%d,%d Texture Already Locked)\n",
            m_Name, m_Width, m_Height);
        return false;
    }
    GxRect area{0, 0, static_cast<GxS32>(m_Width), static_cast<GxS32>(m_Height)};
    if (rect) {
        // The rectangle must be non-empty and inside the texture, with right and bottom exclusive.
        if (rect->left < 0 || rect->top < 0 || rect->right > area.right ||
            rect->bottom > area.bottom || rect->left >= rect->right || rect->top >= rect->bottom) {
            gx::LogError(u"Error/Texture LockRect Failed(Name:\"%s\" Size:%d,%d %s)\n", m_Name,
                         m_Width, m_Height, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
            return false;
        }
        area = *rect;
    }
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
    std::uint8_t* base = m_Buffers[static_cast<size_t>(index)].data();
    // Example: rect 16, 8, 48, 40 on a 1024-wide A8R8G8B8 buffer puts bits 8 × 4096 + 16 × 4 =
    // 32832 bytes in, with width and height 32; pitch is always the whole row.
    if (bits)
        *bits =
            base + static_cast<size_t>(area.top) * Pitch() + static_cast<size_t>(area.left) * bytes;
    if (pitch)
        *pitch = static_cast<int>(Pitch());
    if (width)
        *width = area.right - area.left;
    if (height)
        *height = area.bottom - area.top;
    if (format)
        *format = m_Format;
    m_LockFlags[static_cast<size_t>(index)] = true;
    return true;
}

bool GxTextureMovie::Unlock(int index) {
    GxMutexScopedLock lock(m_Mutex);
    if (index < 0 || index >= kBufferCount || !m_LockFlags[static_cast<size_t>(index)])
        return false;
    m_LockFlags[static_cast<size_t>(index)] = false;
    if (index == m_Front)
        m_UploadPending = true;
    return true;
}

int GxTextureMovie::SwapBuffers() {
    GxMutexScopedLock lock(m_Mutex);
    const int old = m_Front;
    m_Marks[static_cast<size_t>(old)] = true;
    m_Front = 1 - old;
    // The new front differs from the uploaded picture, so the next GetD3DTexture uploads it.
    m_UploadPending = true;
    return old;
}

std::uint32_t GxTextureMovie::GetFrontPixel(int x, int y) {
    GxMutexScopedLock lock(m_Mutex);
    const std::vector<std::uint8_t>& front = m_Buffers[static_cast<size_t>(m_Front)];
    if (front.empty() || x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= m_Width ||
        static_cast<std::uint32_t>(y) >= m_Height)
        return 0;
    const int bytes = gx::GxGetBytesPerPixel(m_Format);
    std::uint32_t value = 0;
    std::memcpy(&value,
                front.data() + static_cast<size_t>(y) * Pitch() + static_cast<size_t>(x * bytes),
                static_cast<size_t>(bytes));
    return gx::DecodePixel(value, m_Format);
}

void GxTextureMovie::Invalidate() {
    GxMutexScopedLock lock(m_Mutex);
    // Managed-pool textures keep their GL texture; a default-pool one drops it and its marks but
    // keeps both buffers.
    if (m_Pool != D3DPOOL_DEFAULT)
        return;
    DestroyDeviceTexture();
    m_Marks = {};
}

bool GxTextureMovie::Restore() {
    GxMutexScopedLock lock(m_Mutex);
    // Returns true with nothing to do when not in the default pool, already restored, or never
    // created.
    if (m_Pool != D3DPOOL_DEFAULT || m_GLTexture || m_Buffers[0].empty())
        return true;
    if (!CreateDeviceTexture()) {
        gx::LogError(u"Error/GxTextureMovie::Restore Failed(Size:%d,%d CachePos:%d %s)\n", m_Width,
                     m_Height, 0, GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        DestroyDeviceTexture();
        return false;
    }
    // Both buffers are refilled with the creation colour, so the picture shows that colour until
    // the next frame is delivered.
    for (int index = 0; index < kBufferCount; ++index)
        FillBuffer(index, m_FillColor);
    return true;
}
