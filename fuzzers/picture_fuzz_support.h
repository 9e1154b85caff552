#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "content_fuzz_support.h"
#include "graphics/gx_image.h"

namespace gxfuzz {

// Decodes any bytes with one picture decoder, without a device (so within the default
// 4096 × 4096 limit): a picture that decodes must hold exactly width × height pixels.
template <class Decode>
void DecodePicture(const std::uint8_t* data, std::size_t size, Decode decode) {
    GxImage image;
    std::string error;
    if (decode(data, size, image, error) &&
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        __builtin_trap();
    }
}

}  // namespace gxfuzz
