#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/gx_log.h"
#include "sound/gx_sound_loader.h"

namespace gxfuzz {

// Damaged sounds are reported; the fuzzer does not need to see it.
class SilentListener : public GxDebugListenerBase {
public:
    void OnDebugOutput(std::u16string_view, int) override {}
};

inline void Silence() {
    static SilentListener listener;
    gx::SetDebugListener(&listener);
}

// Decodes as a player would, in blocks, up to a budget of output, then seeks to
// the middle and to the start and reads again. What the decoder claims must
// hold together with what it delivers.
inline void Exercise(GxSoundLoaderBase& loader) {
    constexpr GxU32 kBlock = 64 * 1024;
    constexpr GxU64 kBudget = 32ull * 1024 * 1024;
    const GxPcmFormat format = loader.GetFormat();
    if (format.blockAlign == 0 || format.channels == 0)
        __builtin_trap();
    std::vector<GxU8> block(kBlock);
    GxU64 decoded = 0;
    while (decoded < kBudget && !loader.IsEnd()) {
        GxU32 got = 0;
        if (!loader.Read(block.data(), kBlock, &got) || got > kBlock)
            __builtin_trap();
        decoded += got;
        if (got == 0)
            break;
    }
    const GxU32 total = loader.GetTotalSamples();
    if (loader.Seek(total / 2)) {
        GxU32 got = 0;
        loader.Read(block.data(), kBlock, &got);
    }
    if (loader.Seek(0)) {
        GxU32 got = 0;
        loader.Read(block.data(), kBlock, &got);
    }
}

}  // namespace gxfuzz
