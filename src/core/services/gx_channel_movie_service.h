#pragma once

#include "core/services/gx_movie_service.h"

// The movie channels of the movie library: opened with the window, updated every pass of the
// main loop, closed at shutdown. Each pass also hands the user's movie volume to the layers,
// for a movie a loaded save starts again.
class GxChannelMovieService final : public GxMovieService {
public:
    void StartMovie() override;
    void ServiceMovies() override;
    void ShutdownMovie() override;
};
