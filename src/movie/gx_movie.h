#pragma once

#include <string_view>

#include "base/gx_types.h"
#include "movie/gx_movie_player.h"

class GxTextureMovie;

// The movie channels: four numbered players, used from the main thread. An
// empty channel or a bad number makes every call do nothing and return false or 0.
//
// A movie layer plays a file this way: make a GxTextureMovie of the layer's size, then
// MovieOpen(channel, file, texture, true, false), MovieSetLoopStart, MovieSetPosition,
// MoviePlay(channel, loops, volume); every frame MovieUpdateAll, and draw
// MovieGetPlayer(channel)->GetTexture() scaled by GetTextureScale while IsPlaying.
constexpr int kMovieChannelCount = 4;

namespace gx {

bool MovieInitialize();
// Closes every channel.
void MovieShutdown();
// Closes the channel, then opens the file into a new player kept in the channel (also when
// opening failed).
bool MovieOpen(int channel, std::u16string_view fileName, GxTextureMovie* texture,
               bool renderAutomatically, bool dynamic);
void MovieClose(int channel);
bool MoviePlay(int channel, GxS32 loopCount, GxS32 volume);
void MovieStop(int channel);
void MovieStopAll();
bool MovieSetPosition(int channel, double seconds);
double MovieGetPosition(int channel);
GxS32 MovieGetLoopCount(int channel);
void MovieSetLoopStart(int channel, double seconds);
// Once per frame from the main loop: every channel's Update.
void MovieUpdateAll();
GxMoviePlayerFile* MovieGetPlayer(int channel);

}  // namespace gx
