// Must not compile: SDL is private to the platform layer, even for a library that links it.
#include <SDL.h>

int ProbeStartsSdl() {
    return SDL_Init(0);
}
