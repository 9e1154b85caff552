/*
 * Keeps one movie player per numbered channel in a function-local static array and routes each
 * gx::Movie call to that channel's player. Every entry point checks the number, either itself or
 * through Player, so a number out of range or an empty slot turns the call into a no-op returning
 * false, 0 or 0.0. MovieOpen and MovieClose are the only calls that replace or drop a channel's
 * player; all others just forward to the player already in the slot.
 */
#include "movie/gx_movie.h"

#include <array>
#include <memory>

namespace {

// A function-local static, so the array is built on first use instead of during static
// initialization, and every slot starts empty.
std::array<std::unique_ptr<GxMoviePlayerFile>, kMovieChannelCount>& Channels() {
    static std::array<std::unique_ptr<GxMoviePlayerFile>, kMovieChannelCount> channels;
    return channels;
}

// Returns null both for a number outside 0 to kMovieChannelCount - 1 and for a valid channel that
// holds no player, which is what lets every caller treat both cases alike.
GxMoviePlayerFile* Player(int channel) {
    if (channel < 0 || channel >= kMovieChannelCount)
        return nullptr;
    return Channels()[static_cast<size_t>(channel)].get();
}

}  // namespace

namespace gx {

// Needs no setup beyond emptying the slots, so it cannot fail and always returns true.
bool MovieInitialize() {
    for (int channel = 0; channel < kMovieChannelCount; ++channel)
        MovieClose(channel);
    return true;
}

void MovieShutdown() {
    for (int channel = 0; channel < kMovieChannelCount; ++channel)
        MovieClose(channel);
}

bool MovieOpen(int channel, std::u16string_view fileName, GxTextureMovie* texture,
               bool renderAutomatically, bool dynamic) {
    if (channel < 0 || channel >= kMovieChannelCount)
        return false;
    // Closing first runs the old player's Close, stopping its decoding thread, before the new
    // player is built and the slot is overwritten.
    MovieClose(channel);
    auto player = std::make_unique<GxMoviePlayerFile>();
    const bool opened = player->Open(fileName, texture, renderAutomatically, dynamic);
    Channels()[static_cast<size_t>(channel)] = std::move(player);
    return opened;
}

void MovieClose(int channel) {
    if (channel < 0 || channel >= kMovieChannelCount)
        return;
    std::unique_ptr<GxMoviePlayerFile>& slot = Channels()[static_cast<size_t>(channel)];
    if (slot)
        slot->Close();
    // reset destroys the player, and its destructor calls Close a second time on the already
    // closed player.
    slot.reset();
}

bool MoviePlay(int channel, GxS32 loopCount, GxS32 volume) {
    GxMoviePlayerFile* player = Player(channel);
    return player && player->Play(loopCount, volume);
}

void MovieStop(int channel) {
    if (GxMoviePlayerFile* player = Player(channel))
        player->Stop();
}

void MovieStopAll() {
    for (int channel = 0; channel < kMovieChannelCount; ++channel)
        MovieStop(channel);
}

// Returns true whenever a player exists; whether the seek itself took effect is not reported.
bool MovieSetPosition(int channel, double seconds) {
    GxMoviePlayerFile* player = Player(channel);
    if (!player)
        return false;
    player->SetCurrentPosition(seconds);
    return true;
}

double MovieGetPosition(int channel) {
    GxMoviePlayerFile* player = Player(channel);
    return player ? player->GetCurrentPosition() : 0.0;
}

GxS32 MovieGetLoopCount(int channel) {
    GxMoviePlayerFile* player = Player(channel);
    return player ? player->GetLoopCount() : 0;
}

void MovieSetLoopStart(int channel, double seconds) {
    if (GxMoviePlayerFile* player = Player(channel))
        player->SetLoopStart(seconds);
}

void MovieUpdateAll() {
    for (int channel = 0; channel < kMovieChannelCount; ++channel) {
        if (GxMoviePlayerFile* player = Player(channel))
            player->Update();
    }
}

GxMoviePlayerFile* MovieGetPlayer(int channel) {
    return Player(channel);
}

}  // namespace gx
