// Any bytes as a PNG picture: decoded, and its size read from the header as the texture
// loader does.
#include <cstddef>
#include <cstdint>

#include "picture_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::QuietLog quiet;
    gxfuzz::DecodePicture(data, size, gx::DecodePngImage);
    int width = 0, height = 0, depth = 0;
    gx::GetImageInfo(data, size, width, height, depth);
    return 0;
}
