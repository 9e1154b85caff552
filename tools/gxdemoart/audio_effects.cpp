/*
 * Builds the demo's ambient loops and short effects by layering filtered noise, swept tones, noise
 * bursts and synthesized notes into a new GxAudioBuffer. Each Make function first creates its
 * buffer: a looping one for rain and waves, or a plain stereo one through Effect. It then mixes
 * its layers in with Add at computed frames, adds reverb where wanted, and passes the buffer to
 * Done, which scales it to a chosen peak. The shape lambdas are called with the time since the
 * sound began, so they alone set how cutoff, pitch and loudness move. Reverb comes before
 * normalizing, so the echoes count towards the peak.
 */
#include "audio_effects.h"

#include <algorithm>
#include <cmath>

#include "art_noise.h"
#include "audio_filter.h"
#include "audio_synth.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Noise shaped by a filter whose cutoff and loudness follow `shape(t)`.
template <typename Shape>
void AddShapedNoise(GxAudioBuffer& b, std::uint32_t seed, float pan, bool band, Shape shape) {
    // A new filter for each call, so each noise layer starts from zero state and shares nothing
    // with the other layers.
    GxStateFilter filter;
    const size_t frames = b.Frames();
    // A looping buffer first runs its last half second, so the filter is settled at the start.
    const size_t warmUp = b.looping ? std::min(frames, static_cast<size_t>(b.rate / 2)) : 0;
    for (size_t step = 0; step < warmUp + frames; ++step) {
        // Warm-up steps come first. For a 24 s loop at 44100 Hz (1058400 frames, warm-up 22050),
        // steps 0 to 22049 read frames 1036350 to 1058399, and step 22050 reads frame 0.
        const size_t i = step < warmUp ? frames - warmUp + step : step - warmUp;
        const double t = static_cast<double>(i) / b.rate;
        float cutoff = 0.f, gain = 0.f, resonance = 0.f;
        shape(t, cutoff, gain, resonance);
        // Tune is called only on every sixteenth step, so cutoff and resonance move in 16-frame
        // steps while the gain follows shape on every frame. Step 0 always tunes, so the filter is
        // set before the first sample.
        if ((step & 15) == 0)
            filter.Tune(cutoff, resonance, b.rate);
        // Noise is keyed by the frame index, not the step, so the warm-up feeds the filter the
        // same samples that end the loop.
        const float white = gx::NoiseAt(i, seed);
        const float out = band ? filter.BandPass(white) : filter.LowPass(white);
        // Warm-up output is dropped; only the filter state carries into frame 0.
        if (step >= warmUp)
            b.Add(static_cast<std::int64_t>(i), out * gain, pan);
    }
}

// A tone whose frequency and loudness follow `shape(t)`; `bright` adds odd harmonics.
template <typename Shape>
void AddTone(GxAudioBuffer& b, double start, double length, float pan, float bright, Shape shape) {
    // Phase is kept in cycles and summed per frame, so a changing frequency glides without jumps.
    double phase = 0.0;
    const auto first = static_cast<std::int64_t>(start * b.rate);
    const auto count = static_cast<std::int64_t>(length * b.rate);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        float hz = 0.f, gain = 0.f;
        shape(t, hz, gain);
        // For example, at 3100 Hz and 44100 Hz the phase advances about 0.0703 cycles per frame.
        phase += hz / b.rate;
        // The third and fifth harmonics are weighted 1/3 and 1/5 and scaled by bright, so bright 0
        // leaves the single fundamental.
        const float tone = gx::SineCycles(phase) + bright * gx::SineCycles(phase * 3) / 3.f +
                           bright * gx::SineCycles(phase * 5) / 5.f;
        b.Add(first + i, tone * gain, pan);
    }
}

// For example, rate 30 after 0.1 s gives exp(-3), about 0.05.
float Decay(double t, double rate) {
    return static_cast<float>(std::exp(-t * rate));
}

// An attack of `rise` seconds, then an exponential fall.
float Hit(double t, double rise, double fall) {
    // The level rises linearly to 1 at `rise`, then falls from 1. With rise 0.002 and fall 30, t =
    // 0.102 gives about 0.05.
    return t < rise ? static_cast<float>(t / rise) : Decay(t - rise, fall);
}

GxAudioBuffer Effect(double seconds) {
    // Stereo, not looping, at the default rate.
    return GxAudioBuffer(2, seconds, false);
}

// Takes the buffer by value; callers pass it with std::move.
GxAudioBuffer Done(GxAudioBuffer b, float peak) {
    b.Normalize(peak);
    return b;
}

// A short burst of band-limited noise.
void AddBurst(GxAudioBuffer& b, double start, double length, float cutoff, float resonance,
              float gain, float pan, std::uint32_t seed, double fall) {
    // The filter is tuned once, so a burst keeps a fixed cutoff. Its noise index starts at 0 for
    // each burst, so two bursts with the same seed sound alike.
    GxStateFilter filter;
    filter.Tune(cutoff, resonance, b.rate);
    const auto first = static_cast<std::int64_t>(start * b.rate);
    const auto count = static_cast<std::int64_t>(length * b.rate);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        b.Add(first + i,
              filter.BandPass(gx::NoiseAt(static_cast<std::uint64_t>(i), seed)) * gain *
                  Hit(t, 0.002, fall),
              pan);
    }
}

}  // namespace

namespace gx {

GxAudioBuffer MakeRainLoop() {
    GxAudioBuffer b(2, 24.0, true);
    // Must equal the buffer length so that every swell ends a whole number of cycles at the loop
    // point: three cycles in 24 s give the same value at t = 24 as at t = 0.
    const double loop = 24.0;
    for (int side = 0; side < 2; ++side)
        AddShapedNoise(b, 11u + side, side == 0 ? -0.7f : 0.7f, false,
                       [&](double t, float& cutoff, float& gain, float& resonance) {
                           // The 2-radian offset per side keeps the left and right swells from
                           // peaking together.
                           const double swell = std::sin(kTwoPi * 3.0 * t / loop + side * 2.0);
                           cutoff = 2600.f + 500.f * static_cast<float>(swell);
                           gain = 0.25f + 0.05f * static_cast<float>(swell);
                           resonance = 0.1f;
                       });
    AddShapedNoise(b, 17u, 0.f, false, [&](double, float& cutoff, float& gain, float& resonance) {
        cutoff = 300.f;
        gain = 0.5f;
        resonance = 0.f;
    });
    GxArtRandom random(5);
    // Each drop gets its own noise seed, 100 + drop. A drop that starts near 24 s runs past the
    // end and is wrapped by the looping buffer.
    for (int drop = 0; drop < 900; ++drop) {
        const double at = random.Range(0.f, static_cast<float>(loop));
        // With fall 120 the burst is down to about exp(-3.36), roughly 0.035, by its 0.03 s end.
        AddBurst(b, at, 0.03, random.Range(1500.f, 6000.f), 0.85f, random.Range(0.05f, 0.22f),
                 random.Range(-0.9f, 0.9f), 100u + drop, 120.0);
    }
    AddReverb(b, 0.5f, 0.5f, 0.2f);
    return Done(std::move(b), 0.6f);
}

GxAudioBuffer MakeWavesLoop() {
    GxAudioBuffer b(2, 28.0, true);
    const double loop = 28.0;
    for (int side = 0; side < 2; ++side)
        AddShapedNoise(b, 41u + side, side == 0 ? -0.5f : 0.5f, false,
                       [&](double t, float& cutoff, float& gain, float& resonance) {
                           // Four waves per loop, each a slow rise and a long wash back.
                           const double phase = std::fmod(4.0 * t / loop + side * 0.12, 1.0);
                           // The first 35% of each 7 s wave rises as a quarter sine (1.5708
                           // radians) from 0 to 1. The rest falls as exp(-(phase-0.35)*4), which
                           // also starts at 1, reaching about 0.077 at phase 0.99.
                           const double swell = phase < 0.35 ? std::sin(phase / 0.35 * 1.5708)
                                                             : std::exp(-(phase - 0.35) * 4.0);
                           // Squaring the swell moves brightness mostly near the crest: swell 1
                           // gives 1650 Hz, swell 0.5 gives 600 Hz.
                           cutoff = 250.f + 1400.f * static_cast<float>(swell * swell);
                           gain = 0.12f + 0.5f * static_cast<float>(swell);
                           resonance = 0.05f;
                       });
    AddShapedNoise(b, 47u, 0.f, false, [&](double t, float& cutoff, float& gain, float& resonance) {
        cutoff = 700.f;
        // Two slow cycles per loop, so the value at 28 s matches 0 s.
        gain = 0.12f + 0.04f * static_cast<float>(std::sin(kTwoPi * 2.0 * t / loop));
        resonance = 0.3f;
    });
    AddReverb(b, 0.7f, 0.5f, 0.25f);
    return Done(std::move(b), 0.6f);
}

GxAudioBuffer MakeDoor() {
    GxAudioBuffer b = Effect(1.6);
    // The hinge creaks: a rough, wavering tone.
    AddTone(b, 0.0, 0.7, -0.2f, 0.8f, [](double t, float& hz, float& gain) {
        // Pitch climbs linearly from 340 to 500 Hz over 0.7 s, with a ±25 Hz wobble 23 times a
        // second.
        hz = 340.f + 160.f * static_cast<float>(t / 0.7) +
             25.f * static_cast<float>(std::sin(kTwoPi * 23.0 * t));
        // A half-sine swell over 0.7 s times a factor that changes 180 times a second. Since
        // NoiseAt returns values in [-1, 1), the factor lies in [0.2, 1).
        gain = 0.18f * static_cast<float>(std::sin(3.14159 * t / 0.7)) *
               (0.6f + 0.4f * NoiseAt(static_cast<std::uint64_t>(t * 180.0), 3u));
    });
    // It shuts: a low thump and a latch.
    AddTone(b, 0.72, 0.6, 0.f, 0.f, [](double t, float& hz, float& gain) {
        // The thump's pitch falls from 110 Hz towards 60 Hz.
        hz = 60.f + 50.f * Decay(t, 30.0);
        gain = Hit(t, 0.003, 9.0);
    });
    // The body of the slam at 0.72 s, then a brighter, short latch at 0.80 s.
    AddBurst(b, 0.72, 0.25, 400.f, 0.3f, 1.2f, 0.f, 7u, 25.0);
    AddBurst(b, 0.80, 0.05, 3500.f, 0.9f, 0.6f, 0.3f, 9u, 90.0);
    AddReverb(b, 0.4f, 0.6f, 0.25f);
    return Done(std::move(b), 0.75f);
}

GxAudioBuffer MakeChime() {
    GxAudioBuffer b = Effect(3.5);
    const int notes[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i)
        PlayNote(b, GxInstrument::Bell, {i * 0.12, 1.0, notes[i], 0.8f, -0.3f + 0.2f * i});
    AddReverb(b, 0.8f, 0.3f, 0.4f);
    return Done(std::move(b), 0.6f);
}

GxAudioBuffer MakeFootsteps() {
    GxAudioBuffer b = Effect(2.2);
    for (int step = 0; step < 4; ++step) {
        // The last step starts at 1.44 s, and its 0.2 s tone ends at 1.64 s, within the 2.2 s
        // buffer.
        const double at = step * 0.48;
        const float pan = step % 2 == 0 ? -0.2f : 0.2f;
        AddTone(b, at, 0.2, pan, 0.f, [](double t, float& hz, float& gain) {
            hz = 85.f + 40.f * Decay(t, 40.0);
            gain = 0.8f * Hit(t, 0.002, 30.0);
        });
        // The cutoff rises per step (900, 1050, 1200, 1350 Hz) so repeated steps differ.
        AddBurst(b, at, 0.09, 900.f + 150.f * step, 0.4f, 0.9f, pan, 200u + step, 45.0);
        AddBurst(b, at + 0.03, 0.06, 2500.f, 0.2f, 0.25f, pan, 300u + step, 60.0);
    }
    AddReverb(b, 0.3f, 0.6f, 0.15f);
    return Done(std::move(b), 0.7f);
}

GxAudioBuffer MakeWhoosh() {
    GxAudioBuffer b = Effect(1.2);
    const double length = 0.9;
    for (int side = 0; side < 2; ++side)
        AddShapedNoise(
            b, 61u + side, side == 0 ? -0.8f : 0.8f, true,
            [&](double t, float& cutoff, float& gain, float& resonance) {
                // x stops at 1 after `length`; the gain below is 0 from then on, so the last 0.3 s
                // of the buffer stays silent.
                const double x = std::min(t / length, 1.0);
                const double bell = std::sin(3.14159 * x);
                // The squared bell puts the peak cutoff, 2800 Hz, at x = 0.5.
                cutoff = 300.f + 2500.f * static_cast<float>(bell * bell);
                // The sound crosses from left to right.
                const double travel = side == 0 ? 1.0 - x : x;
                gain = t < length ? static_cast<float>(bell * bell * (0.3 + 0.7 * travel)) : 0.f;
                resonance = 0.6f;
            });
    return Done(std::move(b), 0.7f);
}

GxAudioBuffer MakeClick() {
    GxAudioBuffer b = Effect(0.12);
    AddTone(b, 0.0, 0.1, 0.f, 0.3f, [](double t, float& hz, float& gain) {
        // Pitch falls linearly from 1900 to 1300 Hz over the 0.1 s tone.
        hz = 1900.f - 600.f * static_cast<float>(t / 0.1);
        gain = Hit(t, 0.001, 60.0);
    });
    AddBurst(b, 0.0, 0.02, 5000.f, 0.5f, 0.4f, 0.f, 3u, 300.0);
    return Done(std::move(b), 0.5f);
}

GxAudioBuffer MakeHover() {
    GxAudioBuffer b = Effect(0.08);
    AddTone(b, 0.0, 0.07, 0.f, 0.f, [](double t, float& hz, float& gain) {
        hz = 3100.f;
        gain = Hit(t, 0.002, 70.0);
    });
    return Done(std::move(b), 0.25f);
}

GxAudioBuffer MakeCancel() {
    GxAudioBuffer b = Effect(0.35);
    AddTone(b, 0.0, 0.09, 0.f, 0.5f, [](double t, float& hz, float& gain) {
        hz = 659.f;
        gain = Hit(t, 0.003, 20.0);
    });
    // The second tone starts as the first ends, stepping down from 659 to 494 Hz.
    AddTone(b, 0.09, 0.22, 0.f, 0.5f, [](double t, float& hz, float& gain) {
        hz = 494.f;
        gain = Hit(t, 0.003, 14.0);
    });
    return Done(std::move(b), 0.45f);
}

GxAudioBuffer MakeOpen() {
    GxAudioBuffer b = Effect(0.6);
    AddTone(b, 0.0, 0.2, 0.f, 0.2f, [](double t, float& hz, float& gain) {
        // Rises from 420 to 1320 Hz under a half-sine swell; the bell enters at 0.12 s, during the
        // sweep.
        hz = 420.f + 900.f * static_cast<float>(t / 0.2);
        gain = static_cast<float>(std::sin(3.14159 * t / 0.2));
    });
    PlayNote(b, GxInstrument::Bell, {0.12, 0.3, 91, 0.5f, 0.1f});
    AddReverb(b, 0.5f, 0.4f, 0.2f);
    return Done(std::move(b), 0.45f);
}

GxAudioBuffer MakeClose() {
    GxAudioBuffer b = Effect(0.4);
    AddTone(b, 0.0, 0.22, 0.f, 0.2f, [](double t, float& hz, float& gain) {
        // Falls from 1250 to 400 Hz, the reverse motion of MakeOpen.
        hz = 1250.f - 850.f * static_cast<float>(t / 0.22);
        gain = static_cast<float>(std::sin(3.14159 * t / 0.22));
    });
    AddReverb(b, 0.4f, 0.4f, 0.15f);
    return Done(std::move(b), 0.4f);
}

GxAudioBuffer MakeDecide() {
    GxAudioBuffer b = Effect(1.4);
    PlayNote(b, GxInstrument::Bell, {0.0, 0.3, 84, 0.7f, -0.1f});
    // A second bell note 0.08 s after the first and seven semitones higher.
    PlayNote(b, GxInstrument::Bell, {0.08, 0.3, 91, 0.7f, 0.1f});
    AddReverb(b, 0.6f, 0.4f, 0.25f);
    return Done(std::move(b), 0.5f);
}

GxAudioBuffer MakeDrop() {
    GxAudioBuffer b = Effect(0.25);
    AddTone(b, 0.0, 0.2, 0.f, 0.f, [](double t, float& hz, float& gain) {
        // Pitch falls from 800 Hz towards 150 Hz as Decay goes from 1 to 0.
        hz = 650.f * Decay(t, 9.0) + 150.f;
        gain = Hit(t, 0.002, 22.0);
    });
    return Done(std::move(b), 0.45f);
}

}  // namespace gx
