#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/gx_types.h"

class GxTextureMovie;
struct AVFrame;
struct SwsContext;

// Writes decoded video frames into the back buffer of a movie texture and swaps
// it to the front. Runs on the decoding thread.
class GxMovieRenderer {
public:
    // The largest video side the device can hold in one texture.
    static constexpr GxU32 kMaxVideoSide = 8192;

    GxMovieRenderer() = default;
    ~GxMovieRenderer();
    GxMovieRenderer(const GxMovieRenderer&) = delete;
    GxMovieRenderer& operator=(const GxMovieRenderer&) = delete;

    // `texture` null: the renderer makes its own (A8R8G8B8, opaque black) and owns it.
    // Main thread (the device texture is made here).
    bool Create(GxTextureMovie* texture, GxU32 videoWidth, GxU32 videoHeight, bool dynamic);

    // Converts `frame` into the back buffer and swaps, all under the texture's lock. Copies
    // min(video, texture) of each side from the top-left.
    bool Deliver(const AVFrame& frame);

    GxTextureMovie* GetTexture() const { return m_Texture; }
    GxU32 GetVideoWidth() const { return m_VideoWidth; }
    GxU32 GetVideoHeight() const { return m_VideoHeight; }
    // Rows of 24-bit pixels rounded down to whole 32-bit words.
    GxU32 GetPitch() const { return (m_VideoWidth * 3 + 3) & ~3u; }

private:
    GxTextureMovie* m_Texture = nullptr;
    std::unique_ptr<GxTextureMovie> m_OwnTexture;
    GxU32 m_VideoWidth = 0;
    GxU32 m_VideoHeight = 0;
    bool m_Dynamic = false;
    SwsContext* m_Scaler = nullptr;
    std::vector<std::uint8_t> m_Scratch;  // a whole frame when it does not fit the texture
};
