// Any bytes as a BMP picture: decoded without a device (so within the default 4096 × 4096
// limit), and its size read from the header as the texture loader does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content_fuzz_support.h"
#include "graphics/gx_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::QuietLog quiet;
    GxImage image;
    std::string error;
    if (gx::DecodeBmpImage(data, size, image, error) &&
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        __builtin_trap();
    }
    int width = 0, height = 0, depth = 0;
    gx::GetBmpInfo(data, size, width, height, depth);
    return 0;
}
