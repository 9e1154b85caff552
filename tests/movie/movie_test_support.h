#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sound/gx_audio_output_memory.h"
#include "sound/gx_sound_device.h"

namespace gxtest {

// Runs a shell command; true when it exited with 0.
inline bool RunQuietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command, as bytes.
inline std::string Capture(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    pclose(pipe);
    return out;
}

// A picture whose every frame N is one flat grey (20 + N × 20 mod 200), so that a frame is
// known by one pixel, and a 440 Hz tone on both channels.
inline std::string GreyFramesSource(int width, int height, double seconds, int rate = 25) {
    return "-f lavfi -i \"color=c=black:s=" + std::to_string(width) + "x" + std::to_string(height) +
           ":r=" + std::to_string(rate) + ":d=" + std::to_string(seconds) +
           ",geq=lum='mod(N*20\\,200)+20':cb=128:cr=128\"";
}
inline std::string ToneSource(double seconds) {
    return "-f lavfi -i \"sine=frequency=440:sample_rate=44100:duration=" +
           std::to_string(seconds) + "\"";
}

// Movies made with the ffmpeg command: `codecs` chooses the streams and container.
inline bool MakeMovie(const std::string& path, const std::string& sources,
                      const std::string& codecs) {
    return RunQuietly("ffmpeg -nostdin -y -v error " + sources + " " + codecs + " \"" + path +
                      "\"");
}
inline const char* kAviMjpegPcm = "-c:v mjpeg -q:v 3 -c:a pcm_s16le -ac 2 -ar 44100 -shortest";
inline const char* kAviMpeg4Pcm = "-c:v mpeg4 -q:v 3 -c:a pcm_s16le -ac 2 -ar 44100 -shortest";
inline const char* kMpegSystem =
    "-c:v mpeg1video -b:v 400k -c:a mp2 -b:a 128k -ac 2 -ar 44100 -f mpeg";
inline const char* kAviVideoOnly = "-c:v mjpeg -q:v 3 -an";

// The pixel at (x, y) as 0xAARRGGBB of the first frame ffmpeg decodes at or after `seconds`,
// 0 when none.
inline std::uint32_t ReferencePixel(const std::string& path, double seconds, int width, int x,
                                    int y) {
    const std::string raw =
        Capture("ffmpeg -nostdin -v error -i \"" + path + "\" -ss " + std::to_string(seconds) +
                " -frames:v 1 -f rawvideo -pix_fmt bgra -");
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    if (raw.size() < at + 4)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(raw.data() + at);
    return 0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// The sound ffmpeg decodes, as 44,100 Hz interleaved 16-bit stereo.
inline std::vector<std::int16_t> ReferenceSound(const std::string& path) {
    const std::string raw =
        Capture("ffmpeg -nostdin -v error -i \"" + path + "\" -vn -f s16le -ac 2 -ar 44100 -");
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

inline int ColorDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d =
            std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
        most = std::max(most, d);
    }
    return most;
}

}  // namespace gxtest

namespace gxtest {
// ASCII paths as UTF-16.
inline std::u16string ToU16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}
}  // namespace gxtest

namespace gxtest {
// The sound device over a memory output: the test renders the sound, and so moves the clock of
// a movie with sound.
class MemorySoundDevice {
public:
    MemorySoundDevice() {
        auto output = std::make_unique<GxAudioOutputMemory>();
        m_Output = output.get();
        GxSoundDevice::Create(std::move(output));
    }
    ~MemorySoundDevice() { GxSoundDevice::Destroy(); }
    MemorySoundDevice(const MemorySoundDevice&) = delete;
    MemorySoundDevice& operator=(const MemorySoundDevice&) = delete;
    GxAudioOutputMemory& Output() { return *m_Output; }

private:
    GxAudioOutputMemory* m_Output = nullptr;
};

// Root mean square of one channel of interleaved stereo frames [from, to).
inline double ChannelRms(const std::vector<std::int16_t>& stereo, int channel, size_t from,
                         size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return std::sqrt(sum / double(to - from));
}
}  // namespace gxtest
