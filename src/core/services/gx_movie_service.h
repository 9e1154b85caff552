#pragma once

// The movie player: started with the window, its open channels serviced every
// pass of the main loop.
class GxMovieService {
public:
    virtual ~GxMovieService() = default;

    virtual void StartMovie() = 0;
    virtual void ServiceMovies() = 0;
    virtual void ShutdownMovie() = 0;
};
