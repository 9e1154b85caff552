#pragma once

// The sound device: started with the window, serviced every fourth pass of the
// main loop, shut down after the scene is gone.
class GxSoundService {
public:
    virtual ~GxSoundService() = default;

    virtual void StartSound() = 0;
    virtual void ServiceSound() = 0;
    virtual void ShutdownSound() = 0;
};
