#pragma once

#include <string>
#include <vector>

#include "sound/gx_audio_output_memory.h"

// The game's sound on the engine's clock, kept and written as a 16-bit stereo WAVE file
// when the output closes: what a player would have heard, for authors and tests on machines
// without a device (with the virtual clock, the same every run).
class GxAudioOutputRecorder final : public GxAudioOutputMemory {
public:
    explicit GxAudioOutputRecorder(std::u16string path) : m_Path(std::move(path)) {}

    bool Open(GxAudioRenderer* renderer, GxU32 rate) override;
    // Writes the file (once); a failure is logged.
    void Close() override;
    void Pump() override { Render(FramesSinceLastCall()); }
    std::u16string GetDescription() const override { return u"recording:" + m_Path; }

private:
    std::u16string m_Path;
    bool m_Written = false;
};

namespace gx {
// The bytes of a 16-bit stereo PCM WAVE file holding `samples` (interleaved) at `rate` Hz.
std::vector<GxU8> MakeStereoWaveFile(const std::vector<GxS16>& samples, GxU32 rate);
}  // namespace gx
