// Must not compile: a library above the platform layer walking the file system itself.
#include <filesystem>

bool ProbeChecksAFile() {
    return std::filesystem::exists("probe.txt");
}
