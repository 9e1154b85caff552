#pragma once

#include <cstdint>
#include <vector>

// Interleaved float samples being made. A looping buffer wraps what is added past its end
// back to its start, so a note or an echo that rings over the loop point is heard after it.
struct GxAudioBuffer {
    int rate = 44100;
    int channels = 2;
    bool looping = false;
    std::vector<float> samples;

    GxAudioBuffer() = default;
    GxAudioBuffer(int channelCount, double seconds, bool loop, int sampleRate = 44100);

    size_t Frames() const { return samples.size() / channels; }
    // Adds a mono value at a frame, panned (-1 left, 0 centre, 1 right) on stereo buffers.
    void Add(std::int64_t frame, float value, float pan = 0.f);
    void AddStereo(std::int64_t frame, float left, float right);
    float Peak() const;
    // Scales so that the loudest sample has the magnitude `peak`.
    void Normalize(float peak);
};

namespace gx {
// 16-bit PCM bytes of the buffer (clipped).
std::vector<std::int16_t> ToPcm16(const GxAudioBuffer& buffer);
// A PCM WAVE file.
std::vector<std::uint8_t> EncodeWave(const GxAudioBuffer& buffer);
// An Ogg Vorbis file at the given quality (-0.1 to 1); the stream serial is fixed so that
// the bytes are the same on every run.
bool EncodeVorbis(const GxAudioBuffer& buffer, float quality, std::vector<std::uint8_t>& out);
}  // namespace gx
