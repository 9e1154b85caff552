// Feeds arbitrary bytes to the Ogg Vorbis decoder as a whole file: links, their
// formats, down-mixing, rate conversion of chained links, claimed lengths and
// seeks. Seeds: fuzzers/corpus/sound_ogg/.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/gx_sound_loader_ogg.h"
#include "sound_fuzz_support.h"

// The Ogg Vorbis library keeps a few bytes of some damaged files that it refuses to open; the
// allocation and the loss both lie inside it, never in our code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\nleak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    gxfuzz::Silence();
    GxSoundLoaderOgg loader;
    if (loader.Open(gx::MakeMemorySoundSource(std::vector<GxU8>(data, data + size)), u"fuzz.ogg"))
        gxfuzz::Exercise(loader);
    return 0;
}
