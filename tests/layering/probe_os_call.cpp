// Must not compile: a library above the platform layer opening a file itself.
#include <cstdio>

int ProbeOpensAFile() {
    std::FILE* file = std::fopen("probe.txt", "rb");
    return file != nullptr;
}
