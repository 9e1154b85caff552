// Feeds arbitrary bytes to the WAVE decoders as a whole file: the chunk scan,
// the format record, the PCM reader and the compressed-WAVE decoder with its
// codecs, sample counts and seeks. Seeds: fuzzers/corpus/sound_wave/.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/gx_sound_loader_acm.h"
#include "sound/gx_sound_loader_wav.h"
#include "sound_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    gxfuzz::Silence();
    const std::vector<GxU8> bytes(data, data + size);
    GxSoundLoaderWav pcm;
    if (pcm.Open(gx::MakeMemorySoundSource(bytes), u"fuzz.wav"))
        gxfuzz::Exercise(pcm);
    GxSoundLoaderAcm compressed;
    if (compressed.Open(gx::MakeMemorySoundSource(bytes), u"fuzz.wav"))
        gxfuzz::Exercise(compressed);
    return 0;
}
