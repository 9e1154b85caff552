/*
 * Converts decoded FFmpeg frames into a movie texture's back buffer and swaps it to the front.
 * Create borrows a caller's texture or makes and owns one. Deliver then locks the texture's mutex
 * and back buffer, picks a swscale format from the buffer's format, converts directly or through a
 * scratch frame, forces alpha bits on 16-bit layouts, unlocks and swaps.
 */
#include "movie/gx_movie_renderer.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "graphics/gx_graphics_types.h"
#include "movie/gx_texture_movie.h"

namespace {

// A swscale format matching a texture format's bytes in memory, plus bits ORed into each copied
// 16-bit pixel afterwards.
struct TargetLayout {
    AVPixelFormat pixelFormat;
    std::uint16_t setBits;  // 16-bit formats: alpha bits forced on
};

// Returns false for formats without a match, which makes Deliver drop the frame; A8R8G8B8 sits in
// memory as B, G, R, A bytes, hence BGRA.
bool LayoutFor(GxFormat format, TargetLayout& layout) {
    switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            layout = {AV_PIX_FMT_BGRA, 0};
            return true;
        case D3DFMT_A1R5G5B5:
        case D3DFMT_X1R5G5B5:
            layout = {AV_PIX_FMT_RGB555LE, 0x8000};
            return true;
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
            layout = {AV_PIX_FMT_RGB444LE, 0xF000};
            return true;
        case D3DFMT_R5G6B5:
            layout = {AV_PIX_FMT_RGB565LE, 0};
            return true;
        default:
            return false;
    }
}

}  // namespace

GxMovieRenderer::~GxMovieRenderer() {
    sws_freeContext(m_Scaler);
}

// Without a texture, makes an owned A8R8G8B8 one filled opaque black (0xFF000000) and drops it
// again if its creation fails.
bool GxMovieRenderer::Create(GxTextureMovie* texture, GxU32 videoWidth, GxU32 videoHeight,
                             bool dynamic) {
    m_VideoWidth = videoWidth;
    m_VideoHeight = videoHeight;
    m_Dynamic = dynamic;
    if (texture) {
        m_Texture = texture;
        return true;
    }
    m_OwnTexture = std::make_unique<GxTextureMovie>();
    if (!m_OwnTexture->Create(u"", videoWidth, videoHeight, D3DFMT_A8R8G8B8, 0xFF000000u,
                              dynamic)) {
        m_OwnTexture.reset();
        return false;
    }
    m_Texture = m_OwnTexture.get();
    return true;
}

bool GxMovieRenderer::Deliver(const AVFrame& frame) {
    if (!m_Texture || frame.width <= 0 || frame.height <= 0 ||
        static_cast<GxU32>(frame.width) > kMaxVideoSide ||
        static_cast<GxU32>(frame.height) > kMaxVideoSide)
        return false;
    // Held from Lock through SwapBuffers so the main thread cannot upload or swap a half-written
    // buffer.
    GxMutexScopedLock lock(m_Texture->GetMutex());
    const int back = m_Texture->GetBackIndex();
    void* bits = nullptr;
    int pitch = 0, width = 0, height = 0;
    GxFormat format = D3DFMT_UNKNOWN;
    TargetLayout layout;
    if (!m_Texture->Lock(back, nullptr, &bits, &pitch, &width, &height, &format, false))
        return false;
    if (!LayoutFor(format, layout)) {
        // A buffer left locked here would make every later Lock of it fail as already locked.
        m_Texture->Unlock(back);
        return false;
    }
    // Source and destination sizes are equal, so the context only converts the pixel format; the
    // cached context is reused while these parameters stay the same.
    m_Scaler = sws_getCachedContext(
        m_Scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
        frame.height, layout.pixelFormat, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!m_Scaler) {
        m_Texture->Unlock(back);
        return false;
    }
    const int copyWidth = std::min(frame.width, width);
    const int copyHeight = std::min(frame.height, height);
    const int bytesPerPixel =
        av_get_padded_bits_per_pixel(av_pix_fmt_desc_get(layout.pixelFormat)) / 8;
    auto* target = static_cast<std::uint8_t*>(bits);
    // A larger frame is converted whole into m_Scratch and only its top-left is copied, for
    // example a 1920 × 1080 frame into a 1024 × 1024 buffer copies 1024 rows of 1024 pixels at 4
    // bytes each.
    if (frame.width <= width && frame.height <= height) {
        uint8_t* planes[4] = {target, nullptr, nullptr, nullptr};
        int strides[4] = {pitch, 0, 0, 0};
        sws_scale(m_Scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    } else {
        const int scratchPitch = frame.width * bytesPerPixel;
        m_Scratch.resize(static_cast<size_t>(scratchPitch) * static_cast<size_t>(frame.height));
        uint8_t* planes[4] = {m_Scratch.data(), nullptr, nullptr, nullptr};
        int strides[4] = {scratchPitch, 0, 0, 0};
        sws_scale(m_Scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
        for (int row = 0; row < copyHeight; ++row) {
            std::memcpy(target + static_cast<size_t>(row) * static_cast<size_t>(pitch),
                        m_Scratch.data() + static_cast<size_t>(row) * scratchPitch,
                        static_cast<size_t>(copyWidth * bytesPerPixel));
        }
    }
    // Example: the RGB555 pixel 0x1234 becomes 0x9234.
    if (layout.setBits) {
        for (int row = 0; row < copyHeight; ++row) {
            auto* pixels = target + static_cast<size_t>(row) * static_cast<size_t>(pitch);
            for (int x = 0; x < copyWidth; ++x) {
                std::uint16_t value;
                std::memcpy(&value, pixels + 2 * x, 2);
                value |= layout.setBits;
                std::memcpy(pixels + 2 * x, &value, 2);
            }
        }
    }
    m_Texture->Unlock(back);
    m_Texture->SwapBuffers();
    return true;
}
