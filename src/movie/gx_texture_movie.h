#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/gx_mutex.h"
#include "graphics/gx_texture.h"

// The double-buffered texture a movie plays into. The decoding thread writes the
// back buffer and swaps under the texture's lock; the main thread draws the
// front one, which is uploaded to the device when it changed (the device is
// touched on the main thread only).
class GxTextureMovie : public GxTextureBase {
public:
    static constexpr int kBufferCount = 2;

    GxTextureMovie() = default;
    ~GxTextureMovie() override;

    // Texture size: the next powers of two (square when the device asks for it); format 0 is
    // the device's default texture format. Fails without a device.
    bool Create(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                std::uint32_t format, std::uint32_t color, bool dynamic);
    bool Create(std::string_view name, std::uint32_t width, std::uint32_t height,
                std::uint32_t format, std::uint32_t color, bool dynamic);

    // Both buffers: width × height × bytes per pixel × 2 (4 bytes for A8R8G8B8 and X8R8G8B8,
    // 2 for A4R4G4B4 and X4R4G4B4, 0 for any other format).
    std::uint32_t GetMemorySize() const override;
    // The device texture showing the front buffer, uploaded first when it changed.
    std::uint32_t GetD3DTexture() const override;
    std::uint32_t GetFrontTexture() { return GetD3DTexture(); }
    int GetFrontIndex();
    int GetBackIndex();
    bool IsFrontMarked();
    std::uint32_t GetRequestedWidth() const { return m_RequestedWidth; }
    std::uint32_t GetRequestedHeight() const { return m_RequestedHeight; }
    std::uint32_t GetFillColor() const { return m_FillColor; }
    bool IsDynamic() const { return m_Pool == D3DPOOL_DEFAULT; }

    bool Fill(int index, std::uint32_t color);
    // The whole buffer without `rect`. Writers take GetMutex() around Lock … SwapBuffers.
    bool Lock(int index, const GxRect* rect, void** bits, int* pitch, int* width, int* height,
              GxFormat* format, bool readOnly);
    bool Unlock(int index);
    // Marks the front buffer and makes the other the front; returns the old front index.
    int SwapBuffers();
    // The colour of a pixel of the front buffer as 0xAARRGGBB (for checks and thumbnails).
    std::uint32_t GetFrontPixel(int x, int y);
    GxMutex& GetMutex() { return m_Mutex; }

    // Device loss: only dynamic (default pool) textures give up their device texture.
    void Invalidate();
    bool Restore();
    void OnLostDevice() override { Invalidate(); }
    void OnResetDevice() override { Restore(); }

protected:
    void FreeDeviceObjects() override;

private:
    bool CreateDeviceTexture();
    void FillBuffer(int index, std::uint32_t color);
    size_t Pitch() const;
    void Clear();

    mutable GxMutex m_Mutex;
    std::array<std::vector<std::uint8_t>, kBufferCount> m_Buffers;
    std::array<bool, kBufferCount> m_Marks{};
    std::array<bool, kBufferCount> m_LockFlags{};
    int m_Front = 0;
    // The device texture holds a buffer other than the front one, or an older picture.
    mutable bool m_UploadPending = false;
    std::uint32_t m_FillColor = 0;
    std::uint32_t m_RequestedWidth = 0;
    std::uint32_t m_RequestedHeight = 0;
};
