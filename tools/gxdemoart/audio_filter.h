#pragma once

// A two-pole state-variable filter, tuned per sample: band-pass and low-pass outputs.
class GxStateFilter {
public:
    // `resonance` from 0 (none) towards 1 (rings).
    void Tune(float cutoffHz, float resonance, int rate);
    float BandPass(float input) {
        Step(input);
        return m_Band;
    }
    float LowPass(float input) {
        Step(input);
        return m_Low;
    }

private:
    void Step(float input) {
        m_Low += m_F * m_Band;
        const float high = input - m_Low - m_Q * m_Band;
        m_Band += m_F * high;
    }
    float m_F = 0.1f, m_Q = 1.f, m_Low = 0.f, m_Band = 0.f;
};

// A formant: a resonance at a frequency with a bandwidth (two-pole, unity peak gain).
class GxResonator {
public:
    void Tune(float hz, float bandwidthHz, int rate);
    float Process(float input) {
        const float out = m_A * input + m_B1 * m_Y1 + m_B2 * m_Y2;
        m_Y2 = m_Y1;
        m_Y1 = out;
        return out;
    }

private:
    float m_A = 0.f, m_B1 = 0.f, m_B2 = 0.f, m_Y1 = 0.f, m_Y2 = 0.f;
};
