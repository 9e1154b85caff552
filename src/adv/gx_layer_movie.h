#pragma once

#include "adv/gx_layer_content.h"

class GxMoviePlayerFile;

namespace gx {
// A movie texture of the content's m_Width x m_Height; false when the device refuses it.
bool CreateLayerMovieTexture(GxLayerContent& content);
// Opens m_ContentFileName on the content's channel into its texture, sets the loop start,
// seeks to `position` seconds when above 0 and plays with m_LoopCount and `volume`
// (hundredths of a decibel). The open result.
bool PlayLayerMovie(GxLayerContent& content, GxS32 volume, double position);
// The player of the content's channel while it plays into this content's texture; else null.
GxMoviePlayerFile* GetLayerMoviePlayer(const GxLayerContent& content);
// Stops and closes the channel when it plays this content's movie.
void CloseLayerMovie(GxLayerContent& content);
// The movie's picture stretched over m_Width x m_Height (only the part of the texture the
// video fills is shown).
void DrawLayerMovie(const GxLayerContent& content, float x, float y, float scaleX, float scaleY,
                    const GxVector4& rotation, const GxVector4& center, GxU32 color1, GxU32 color2,
                    int blendMode);

// The movie volume a restored layer plays at (the user's movie volume); 0 until set.
void SetLayerMovieVolume(GxS32 volume);
GxS32 GetLayerMovieVolume();
}  // namespace gx
