/*
 * Turns cutoff, resonance and bandwidth settings into per-sample coefficients for the
 * state-variable filter and the resonator.
 */
#include "audio_filter.h"

#include <algorithm>
#include <cmath>

void GxStateFilter::Tune(float cutoffHz, float resonance, int rate) {
    // F is capped at 0.95; clamping resonance to 0.97 keeps Q at 0.06 or more.
    m_F = std::min(2.f * std::sin(3.14159265f * cutoffHz / rate), 0.95f);
    m_Q = 2.f * (1.f - std::clamp(resonance, 0.f, 0.97f));
}

void GxResonator::Tune(float hz, float bandwidthHz, int rate) {
    const float r = std::exp(-3.14159265f * bandwidthHz / rate);
    const float theta = 6.2831853f * hz / rate;
    m_B1 = 2.f * r * std::cos(theta);
    m_B2 = -r * r;
    m_A = (1.f - r) * std::sqrt(1.f - 2.f * r * std::cos(2.f * theta) + r * r);
}
