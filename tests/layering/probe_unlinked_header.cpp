// Must not compile: a library sees another library's headers only when it links it.
#include "graphics/gx_texture.h"

int ProbeUsesGraphics() {
    return 0;
}
