/*
 * Reads a whole stream from any loader into one PCM byte buffer, growing the buffer a read at a
 * time up to the loader's claimed length, so an overstated length costs only what is really
 * decoded.
 */
#include "sound/gx_sound_decode_all.h"

#include <algorithm>
#include <new>

#include "sound/gx_sound_loader.h"

namespace {
constexpr GxU64 kReadStep = 256 * 1024;
}  // namespace

namespace gx {

bool DecodeAll(GxSoundLoaderBase& loader, std::vector<GxU8>& pcm) {
    pcm.clear();
    const GxPcmFormat format = loader.GetFormat();
    if (!loader.IsOpen() || format.blockAlign == 0 || !loader.Seek(0))
        return false;
    const GxU64 claimed = GxU64{loader.GetTotalSamples()} * format.blockAlign;
    // Reads stay whole blocks: with blockAlign 6, 262144 rounds down to 262140.
    const GxU64 step = kReadStep - kReadStep % format.blockAlign;
    try {
        while (pcm.size() < claimed && !loader.IsEnd()) {
            const size_t at = pcm.size();
            const GxU32 want = static_cast<GxU32>(std::min<GxU64>(step, claimed - at));
            pcm.resize(at + want);
            GxU32 got = 0;
            if (!loader.Read(pcm.data() + at, want, &got))
                got = 0;
            pcm.resize(at + got);
            if (got == 0)
                break;
        }
    } catch (const std::bad_alloc&) {
        pcm.clear();
        pcm.shrink_to_fit();
        return false;
    }
    // A short last read may end mid-block; the partial block is dropped.
    pcm.resize(pcm.size() - pcm.size() % format.blockAlign);
    pcm.shrink_to_fit();
    return !pcm.empty();
}

}  // namespace gx
