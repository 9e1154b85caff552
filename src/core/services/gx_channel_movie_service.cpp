/*
 * Forwards start, per-pass update and shutdown to the movie library's global functions.
 */
#include "core/services/gx_channel_movie_service.h"

#include "adv/gx_layer_movie.h"
#include "core/gx_core.h"
#include "movie/gx_movie.h"
#include "save/gx_user_config.h"

void GxChannelMovieService::StartMovie() {
    gx::MovieInitialize();
}

void GxChannelMovieService::ServiceMovies() {
    if (GxCore* core = gx::GetCore()) {
        // The volume is pushed before the update in each pass; with no core or no user
        // configuration, the last volume set stays.
        if (const GxUserConfig* config = core->GetServices().userData->GetUserConfig())
            gx::SetLayerMovieVolume(config->GetMovieVolume());
    }
    gx::MovieUpdateAll();
}

void GxChannelMovieService::ShutdownMovie() {
    gx::MovieShutdown();
}
