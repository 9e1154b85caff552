/*
 * Builds a 16-bit stereo WAVE file in memory and, for the recording output, writes the captured
 * sound once when the output closes. MakeStereoWaveFile lays out the 44-byte header with the
 * little-endian helpers below and then appends the samples. Close hands those bytes to an atomic
 * file write.
 */
#include "sound/gx_audio_output_recorder.h"

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "platform/gx_atomic_file.h"

namespace {

// Low byte first, as RIFF fields are little-endian. Only the low 16 bits of value are written.
void PutLE16(std::vector<GxU8>& out, GxU32 value) {
    out.push_back(static_cast<GxU8>(value & 0xFF));
    out.push_back(static_cast<GxU8>((value >> 8) & 0xFF));
}

void PutLE32(std::vector<GxU8>& out, GxU32 value) {
    PutLE16(out, value & 0xFFFF);
    PutLE16(out, value >> 16);
}

// Copies the four characters of the tag without its terminating zero.
void PutTag(std::vector<GxU8>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<GxU8>(tag[i]));
}

}  // namespace

std::vector<GxU8> gx::MakeStereoWaveFile(const std::vector<GxS16>& samples, GxU32 rate) {
    constexpr GxU32 kChannels = 2;
    constexpr GxU32 kBlockAlign = kChannels * 2;
    const GxU32 dataBytes = static_cast<GxU32>(samples.size() * 2);
    std::vector<GxU8> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: the 36 remaining header bytes plus the data, so 1000
    // samples give 36 + 2000 = 2036.
    PutLE32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE32(out, 16);
    PutLE16(out, 1);  // PCM
    PutLE16(out, kChannels);
    PutLE32(out, rate);
    // Bytes per second, e.g. 44100 * 4 = 176400.
    PutLE32(out, rate * kBlockAlign);
    PutLE16(out, kBlockAlign);
    PutLE16(out, 16);
    PutTag(out, "data");
    PutLE32(out, dataBytes);
    for (GxS16 sample : samples)
        PutLE16(out, static_cast<GxU16>(sample));
    return out;
}

bool GxAudioOutputRecorder::Open(GxAudioRenderer* renderer, GxU32 rate) {
    StartClock();
    return GxAudioOutputMemory::Open(renderer, rate);
}

void GxAudioOutputRecorder::Close() {
    GxAudioOutputMemory::Close();
    // A repeated Close returns here, so the file is written at most once.
    if (m_Written)
        return;
    m_Written = true;
    const std::vector<GxU8> bytes = gx::MakeStereoWaveFile(GetCaptured(), m_Rate);
    std::string error;
    if (!gx::WriteFileAtomically(m_Path, bytes.data(), bytes.size(), &error))
        gx::LogError(u"Error/GxAudioOutputRecorder/The sound was not written:%s (%s)\n", m_Path,
                     gx::Utf8ToUtf16(error));
}
