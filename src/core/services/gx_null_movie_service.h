/*
 * A movie service whose start, per-loop servicing and shutdown all do nothing.
 */
#pragma once

#include "core/services/gx_movie_service.h"

class GxNullMovieService final : public GxMovieService {
public:
    void StartMovie() override {}
    void ServiceMovies() override {}
    void ShutdownMovie() override {}
};
