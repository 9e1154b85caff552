/*
 * Builds a 44-byte RIFF/WAVE header for 16-bit PCM stereo, appends every sample in little-endian
 * order, and writes the whole buffer to `path` atomically in one call.
 */
#include "gx_wave_writer.h"

#include <algorithm>

#include "base/gx_byte_order.h"
#include "base/gx_string.h"
#include "platform/gx_atomic_file.h"

bool gx::WriteStereoWave(const std::string& path, const std::vector<GxS16>& frames, GxU32 rate) {
    // Each vector element is one 16-bit sample, so the data takes two bytes per element.
    const GxU32 dataBytes = static_cast<GxU32>(frames.size() * 2);
    std::vector<GxU8> out(44 + dataBytes);
    GxU8* p = out.data();
    std::copy_n("RIFF", 4, p);
    gx::WriteLE32(p + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, p + 8);
    gx::WriteLE32(p + 16, 16);
    gx::WriteLE16(p + 20, 1);
    gx::WriteLE16(p + 22, 2);
    gx::WriteLE32(p + 24, rate);
    // The byte rate is rate × 4 and the block alignment is 4, since two channels take 2 bytes
    // each.
    gx::WriteLE32(p + 28, rate * 4);
    gx::WriteLE16(p + 32, 4);
    gx::WriteLE16(p + 34, 16);
    std::copy_n("data", 4, p + 36);
    gx::WriteLE32(p + 40, dataBytes);
    for (size_t i = 0; i < frames.size(); ++i)
        gx::WriteLE16(p + 44 + 2 * i, static_cast<GxU16>(frames[i]));
    return gx::WriteFileAtomically(gx::Utf8ToUtf16(path), out.data(), out.size());
}
