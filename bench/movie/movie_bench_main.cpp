// Playing a 640 x 480 MPEG-1 movie with MP2 sound through the engine: demuxing and
// decoding on the reader thread, conversion into the movie texture, the sound
// through the mixer (memory output, which also drives the movie clock) and the
// upload of every new front buffer on the main thread. Reported as CPU seconds
// per second of movie, beside `ffmpeg -i FILE -f null -` decoding the same file.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/gx_string.h"
#include "graphics/gx_graphics.h"
#include "movie/gx_movie.h"
#include "movie/gx_texture_movie.h"
#include "sound/gx_audio_output_memory.h"
#include "sound/gx_sound_device.h"

namespace {

constexpr int kSeconds = 20;
// At the 44100 Hz rate the test movie's sound is made with, 735 sample frames are 44100 / 60 of a
// second, so each loop pass advances the sound, and with it the movie clock, by one sixtieth of a
// second.
constexpr GxU32 kStepFrames = 735;  // one 60 Hz frame of sound

// Sums user and system time. RUSAGE_SELF counts every thread of this process, the reader thread
// included, and RUSAGE_CHILDREN counts only children that have ended and been waited for. The
// totals only grow, so callers take a value before and subtract it. The result of getrusage is not
// checked, and the zeroed struct makes a failed call read as 0.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Monotonic wall-clock seconds from an arbitrary start, so only differences between two calls
// carry meaning.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Shell(const std::string& command) {
    // std::system waits for the command, so its CPU time already counts under RUSAGE_CHILDREN when
    // this returns; any nonzero status counts as failure.
    return std::system(command.c_str()) == 0;
}

}  // namespace

int main() {
    // The last argument 0 keeps a display driver the caller already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gx_movie_bench";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "vga.mpg").string();
    // The file is made only when it is missing, so later runs reuse it: a 25 fps 640 x 480 test
    // pattern and a 330 Hz sine at 44100 Hz, both kSeconds long.
    if (!std::filesystem::exists(file) &&
        !Shell("ffmpeg -nostdin -y -v error -f lavfi -i testsrc2=s=640x480:r=25:d=" +
               std::to_string(kSeconds) +
               " -f lavfi -i sine=frequency=330:sample_rate=44100:d=" + std::to_string(kSeconds) +
               " -c:v mpeg1video -b:v 2000k -c:a mp2 -b:a 192k -ac 2 -f mpeg " + file)) {
        std::fprintf(stderr, "cannot make the test movie (ffmpeg)\n");
        return 1;
    }

    GxScreenSettings& settings = GxGraphics::GetSettings();
    settings.windowWidth = settings.backBufferWidth = 1024;
    settings.windowHeight = settings.backBufferHeight = 768;
    settings.vsyncInterval = 0;
    if (!GxGraphics::InitializeHidden()) {
        std::fprintf(stderr, "no graphics device\n");
        return 1;
    }
    auto output = std::make_unique<GxAudioOutputMemory>();
    // Ownership moves into the sound device; this raw pointer stays usable until
    // GxSoundDevice::Destroy.
    GxAudioOutputMemory* memory = output.get();
    if (!GxSoundDevice::Create(std::move(output)))
        return 1;

    GxTextureMovie layer;
    if (!layer.Create(u"layer", 640, 480, 0, 0, false) ||
        !gx::MovieOpen(0, gx::Utf8ToUtf16(file), &layer, true, false) || !gx::MoviePlay(0, 0, 0)) {
        std::fprintf(stderr, "the movie does not play\n");
        return 1;
    }
    GxMoviePlayerFile* player = gx::MovieGetPlayer(0);
    // The CPU and wall baselines are taken after all setup, so only the playback loop is measured.
    const double cpu0 = CpuSeconds(RUSAGE_SELF);
    const double wall0 = Now();
    int frames = 0;
    // The cap is 20 * 60 * 2 = 2400 passes, twice the 1200 passes that 20 s of sound need, so a
    // player that never finishes still ends the loop.
    while (player->IsPlaying() && frames < kSeconds * 60 * 2) {
        memory->Render(kStepFrames);
        // The mixed samples are thrown away after each render, so captured sound does not pile up
        // over the run.
        memory->ClearCaptured();
        // Lets the reader thread reach the clock before the upload, so frames are decoded and
        // counted rather than skipped as dropped.
        player->WaitUntilCaughtUp(1000);
        player->GetFrameTexture();  // the upload a draw would make
        gx::MovieUpdateAll();
        ++frames;
    }
    const double engineCpu = CpuSeconds(RUSAGE_SELF) - cpu0;
    const double engineWall = Now() - wall0;
    // Both counters are read while the player still exists, before MovieShutdown.
    const GxU64 shown = player->GetShownFrames();
    const GxU64 dropped = player->GetDroppedFrames();
    gx::MovieShutdown();
    GxSoundDevice::Destroy();
    layer.ReleaseAll();
    GxGraphics::Shutdown();

    // The ffmpeg that may have made the movie also counts under RUSAGE_CHILDREN, hence the fresh
    // baseline.
    const double child0 = CpuSeconds(RUSAGE_CHILDREN);
    const double ffWall0 = Now();
    if (!Shell("ffmpeg -nostdin -v error -i " + file + " -f null -"))
        return 1;
    const double ffmpegCpu = CpuSeconds(RUSAGE_CHILDREN) - child0;
    const double ffmpegWall = Now() - ffWall0;
    const double child1 = CpuSeconds(RUSAGE_CHILDREN);
    if (!Shell("ffmpeg -nostdin -v error -threads 1 -i " + file + " -f null -"))
        return 1;
    const double ffmpegOneThreadCpu = CpuSeconds(RUSAGE_CHILDREN) - child1;

    std::printf("movie_bench: 640 x 480 MPEG-1 (2 Mbit/s, 25 fps) with MP2 sound, %d s\n",
                kSeconds);
    // Each figure is divided by the movie length kSeconds, not by wall time, so the engine and
    // ffmpeg lines compare directly.
    std::printf(
        "  engine (demux, decode, convert, mix, upload): %.3f s CPU per movie second "
        "(%.2f s CPU, %.2f s wall for %d main-loop frames; %llu frames shown, %llu dropped)\n",
        engineCpu / kSeconds, engineCpu, engineWall, frames, static_cast<unsigned long long>(shown),
        static_cast<unsigned long long>(dropped));
    std::printf(
        "  ffmpeg -i FILE -f null -:                     %.3f s CPU per movie second "
        "(%.2f s CPU, %.2f s wall)\n",
        ffmpegCpu / kSeconds, ffmpegCpu, ffmpegWall);
    std::printf("  ffmpeg -threads 1 -i FILE -f null -:          %.3f s CPU per movie second\n",
                ffmpegOneThreadCpu / kSeconds);
    return 0;
}
