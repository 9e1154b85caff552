/*
 * Tracks which channels the silent sound reports as playing, one bit per channel in a 32-bit mask,
 * ignoring channels outside 0 to 31, and keeps one process-wide set of scenario mode flags.
 */
#include "adv/gx_seq_avg_main_context.h"

namespace {
bool IsCountedChannel(int channel) {
    return channel >= 0 && channel < 32;
}
}  // namespace

bool GxSilentScenarioSound::IsChannelPlaying(int channel) {
    return IsCountedChannel(channel) && (m_Playing & (1u << channel)) != 0;
}

void GxSilentScenarioSound::StopChannel(int channel) {
    SetPlaying(channel, false);
}

void GxSilentScenarioSound::StopMusic() {
    // Music uses both channels 0 and 1, so both bits are cleared.
    SetPlaying(0, false);
    SetPlaying(1, false);
}

void GxSilentScenarioSound::SetPlaying(int channel, bool playing) {
    if (!IsCountedChannel(channel))
        return;
    if (playing) {
        m_Playing |= 1u << channel;
    } else {
        m_Playing &= ~(1u << channel);
    }
}

GxScenarioModes& gx::GetScenarioModes() {
    static GxScenarioModes modes;
    return modes;
}
