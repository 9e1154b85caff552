#pragma once

#include <cstring>
#include <string>

#include "base/gx_types.h"

namespace gxtest {

// The checksum an Ogg page carries over all of its bytes (checksum field zero).
inline GxU32 OggPageChecksum(const std::string& page) {
    GxU32 crc = 0;
    for (unsigned char byte : page) {
        crc ^= GxU32{byte} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Sets the granule position of the last page of `ogg` and mends the page's checksum.
inline void SetLastGranule(std::string& ogg, GxU64 granule) {
    const size_t at = ogg.rfind("OggS");
    for (int i = 0; i < 8; ++i)
        ogg[at + 6 + i] = static_cast<char>(granule >> (8 * i));
    std::memset(&ogg[at + 22], 0, 4);
    const GxU32 crc = OggPageChecksum(ogg.substr(at));
    for (int i = 0; i < 4; ++i)
        ogg[at + 22 + i] = static_cast<char>(crc >> (8 * i));
}

}  // namespace gxtest
