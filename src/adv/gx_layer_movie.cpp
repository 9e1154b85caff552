// Movie contents: a movie texture of the layer's size played on the slot's channel.
#include "adv/gx_layer_movie.h"

#include <memory>

#include "graphics/gx_draw.h"
#include "movie/gx_movie.h"
#include "movie/gx_texture_movie.h"

namespace {
// One volume shared by every layer of the process, read back through GetLayerMovieVolume.
GxS32 g_MovieVolume = 0;

// After Reset this is the slot index + 1.
int Channel(const GxLayerContent& content) {
    return static_cast<int>(content.m_MyChannel);
}
}  // namespace

void gx::SetLayerMovieVolume(GxS32 volume) {
    g_MovieVolume = volume;
}
GxS32 gx::GetLayerMovieVolume() {
    return g_MovieVolume;
}

// A size of 0 or less is refused before any texture is made. On success, SetMovieTexture closes
// the channel still playing the old texture.
bool gx::CreateLayerMovieTexture(GxLayerContent& content) {
    if (content.m_Width <= 0 || content.m_Height <= 0)
        return false;
    auto texture = std::make_unique<GxTextureMovie>();
    if (!texture->Create(u"", static_cast<std::uint32_t>(content.m_Width),
                         static_cast<std::uint32_t>(content.m_Height), D3DFMT_A8R8G8B8, 0xFF000000u,
                         true))
        return false;
    content.SetMovieTexture(std::move(texture));
    return true;
}

// Without a texture, or when the open fails, nothing plays. A position of 0 or less plays from the
// start without a seek.
bool gx::PlayLayerMovie(GxLayerContent& content, GxS32 volume, double position) {
    GxTextureMovie* texture = content.GetMovieTexture();
    if (!texture)
        return false;
    const int channel = Channel(content);
    if (!gx::MovieOpen(channel, content.m_ContentFileName, texture, true, true))
        return false;
    gx::MovieSetLoopStart(channel, content.m_LoopStartPos);
    if (position > 0)
        gx::MovieSetPosition(channel, position);
    gx::MoviePlay(channel, content.m_LoopCount, volume);
    return true;
}

// Two contents with the same slot index share a channel, so the texture test keeps one content
// from taking another's player.
GxMoviePlayerFile* gx::GetLayerMoviePlayer(const GxLayerContent& content) {
    GxTextureMovie* texture = content.GetMovieTexture();
    GxMoviePlayerFile* player = gx::MovieGetPlayer(Channel(content));
    if (!texture || !player || player->GetTexture() != texture)
        return nullptr;
    return player;
}

// Closing only on a match leaves a movie that another content plays on the same channel running.
void gx::CloseLayerMovie(GxLayerContent& content) {
    if (GetLayerMoviePlayer(content))
        gx::MovieClose(Channel(content));
}

// For example, a 1280x720 picture in a 2048x1024 texture gives u 0.625, so sourceWidth is 1280.
// With m_Width 1280 and scaleX 1 the scale stays 1. The centre is passed as a fraction of the
// layer's size.
void gx::DrawLayerMovie(const GxLayerContent& content, float x, float y, float scaleX, float scaleY,
                        const GxVector4& rotation, const GxVector4& center, GxU32 color1,
                        GxU32 color2, int blendMode) {
    const GxTextureMovie* texture = content.GetMovieTexture();
    if (!texture || content.m_Width <= 0 || content.m_Height <= 0 || texture->GetWidth() == 0 ||
        texture->GetHeight() == 0)
        return;
    // Without a player the texture's requested size is shown.
    float u =
        static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
    float v =
        static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
    if (GxMoviePlayerFile* player = GetLayerMoviePlayer(content))
        player->GetTextureScale(&u, &v);
    // The video fills the top-left u x v of the texture; that part is stretched over the
    // layer's size.
    const float sourceWidth = static_cast<float>(texture->GetWidth()) * u;
    const float sourceHeight = static_cast<float>(texture->GetHeight()) * v;
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const auto w = static_cast<float>(content.m_Width);
    const auto h = static_cast<float>(content.m_Height);
    gx::DrawSprite(texture, x, y, GxFRect{0, 0, sourceWidth, sourceHeight},
                   scaleX * w / sourceWidth, scaleY * h / sourceHeight, rotation.x, rotation.y,
                   rotation.z, center.x / w, center.y / h, 0, 0, color1, color2, blendMode);
}
