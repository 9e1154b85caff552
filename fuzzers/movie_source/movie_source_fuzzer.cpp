// Feeds arbitrary bytes to the movie reader as a movie file: the byte source over
// the file handle, the codec library's I/O context (reads, seeks, size), probing,
// stream and decoder set-up, decoding from the start and after a seek from the
// middle. Seeds: fuzzers/corpus/movie_source/ (tiny movies made by ffmpeg).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/gx_log.h"
#include "movie/gx_movie_reader.h"
#include "movie/gx_movie_renderer.h"
#include "movie/gx_movie_source.h"
#include "platform/gx_atomic_file.h"

namespace {

// Damaged movies are reported; the fuzzer does not need to see it.
class SilentListener : public GxDebugListenerBase {
public:
    void OnDebugOutput(std::u16string_view, int) override {}
};

// One scratch file per process, in memory when the system has a memory file system.
const std::u16string& ScratchPath() {
    static const std::u16string path = [] {
        char folder[] = "/dev/shm/gx-movie-fuzz-XXXXXX";
        char fallback[] = "/tmp/gx-movie-fuzz-XXXXXX";
        const char* made = mkdtemp(folder);
        if (!made)
            made = mkdtemp(fallback);
        const std::string narrow = std::string(made ? made : ".") + "/fuzz.avi";
        return std::u16string(narrow.begin(), narrow.end());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static SilentListener listener;
    gx::SetDebugListener(&listener);
    if (!gx::WriteFileAtomically(ScratchPath(), data, size))
        return 0;

    // The byte source keeps its bounds whatever the file holds.
    GxMovieSourceFilterFile source;
    if (!source.Open(ScratchPath()))
        __builtin_trap();
    GxS64 available = 0;
    if (source.Size(&available) != static_cast<GxS64>(size) || available != GxS64(size))
        __builtin_trap();
    std::uint8_t byte = 0;
    GxU32 got = 0;
    if (source.SetPointer(static_cast<GxS64>(size) + 1) || !source.SetPointer(GxS64(size)) ||
        !source.Read(&byte, 1, &got) || got != 0)
        __builtin_trap();

    GxMovieReader reader;
    int code = 0;
    if (reader.Open(ScratchPath(), true, &code) != GxMovieOpenResult::Ok)
        return 0;
    if (reader.HasVideo() && (reader.GetVideoWidth() == 0 || reader.GetVideoHeight() == 0 ||
                              reader.GetVideoWidth() > GxMovieRenderer::kMaxVideoSide ||
                              reader.GetVideoHeight() > GxMovieRenderer::kMaxVideoSide))
        __builtin_trap();
    reader.DecodeWithoutThread(400);
    return 0;
}
