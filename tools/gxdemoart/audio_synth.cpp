/*
 * Renders GxNotes into a GxAudioBuffer, with one small synthesizer per instrument plus the helpers
 * they share: pitch conversion, a sine table, an envelope, hashed noise, reverb, a one-pole
 * low-pass and a melody-text parser. PlayNote dispatches on GxInstrument. Each voice finds its
 * first frame from the note's start, runs for the note's length plus its own release or ring time,
 * and adds into the buffer with Add or AddStereo, leaving what is already there. Noise is looked
 * up by index and seed rather than drawn from a running generator. AddReverb and LowPass work in
 * place on a finished mix, and run a looping buffer's end first so that its start hears the tail.
 */
#include "audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "art_noise.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = gx::kSineTableSize;

// One cycle of a soft saw (the first harmonics, each weaker than the last), for pads and
// strings: a table look-up per voice instead of a sine per harmonic.
struct Wave {
    std::vector<float> table;
    float At(double phase) const {
        // Wraps the phase into [0, 1) and interpolates linearly. index + 1 can reach kTableSize,
        // which is valid because the table holds kTableSize + 1 entries.
        const double f = phase - std::floor(phase);
        const double position = f * kTableSize;
        const int index = static_cast<int>(position);
        const float frac = static_cast<float>(position - index);
        return table[index] + (table[index + 1] - table[index]) * frac;
    }
};

// Harmonic h gets amplitude 1/(h*rolloff), so rolloff divides every harmonic alike: the pad table
// (1.4) is 1/1.4 the strings table's level for each harmonic they share.
Wave MakeSoftSaw(int harmonics, double rolloff) {
    Wave wave;
    wave.table.resize(kTableSize + 1);
    // Inclusive bound: the extra last entry repeats entry 0 for At's interpolation.
    for (int i = 0; i <= kTableSize; ++i) {
        double sum = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            sum += std::sin(kTwoPi * h * i / kTableSize) / (h * rolloff);
        wave.table[i] = static_cast<float>(sum);
    }
    return wave;
}

void PlayPad(GxAudioBuffer& b, const GxNote& n, bool strings) {
    // Both tables are built once, on the first call.
    static const Wave pad = MakeSoftSaw(5, 1.4);
    static const Wave bowed = MakeSoftSaw(7, 1.0);
    const Wave& wave = strings ? bowed : pad;
    const double hz = gx::MidiToHz(n.midi);
    const double attack = strings ? 0.35 : 0.8, release = strings ? 0.9 : 1.6;
    // Three voices, slightly flat, exact and slightly sharp, starting at staggered phases.
    const double detune[3] = {-0.0045, 0.0, 0.0052};
    double phases[3] = {0.0, 0.31, 0.67};
    const auto first = static_cast<std::int64_t>(n.start * b.rate);
    // Runs through the release; Envelope returns 0 once the release has passed.
    const auto count = static_cast<std::int64_t>((n.length + release) * b.rate);
    // The pan works as a balance: pan 0.5 gives 0.5 left and 1 right; pan -0.5 gives 1 left and
    // 0.5 right; centre leaves both at 1.
    const float pl = 1.f - std::max(n.pan, 0.f), pr = 1.f + std::min(n.pan, 0.f);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const float env = gx::Envelope(t, n.length, attack, 0.5, 0.85f, release);
        const double vibrato = strings ? 1.0 + 0.0025 * gx::SineCycles(5.2 * t) : 1.0;
        float voices[3];
        for (int v = 0; v < 3; ++v) {
            phases[v] += hz * (1.0 + detune[v]) * vibrato / b.rate;
            voices[v] = wave.At(phases[v]);
        }
        // Voice 0 leans left and voice 2 leans right, so the detuning also widens the image.
        const float left = voices[0] * 0.8f + voices[1] * 0.5f + voices[2] * 0.2f;
        const float right = voices[2] * 0.8f + voices[1] * 0.5f + voices[0] * 0.2f;
        const float gain = env * n.velocity * 0.12f;
        b.AddStereo(first + i, left * gain * pl, right * gain * pr);
    }
}

// A plucked string (a delay line that loses its brightness as it rings).
void PlayPluck(GxAudioBuffer& b, const GxNote& n) {
    const double hz = gx::MidiToHz(n.midi);
    // The delay length in samples sets the pitch: A4 at 44100 Hz gives 100.2, rounded to 100. It
    // is never below 2.
    const int period = std::max(2, static_cast<int>(std::lround(b.rate / hz)));
    std::vector<float> line(period);
    float previous = 0.f;
    for (int i = 0; i < period; ++i) {
        const float noise = gx::NoiseAt(static_cast<std::uint64_t>(i),
                                        static_cast<std::uint32_t>(n.midi) * 31u + 5u);
        // A running average of noise fills the line, so the initial pluck is already somewhat
        // soft.
        previous = previous * 0.5f + noise * 0.5f;
        line[i] = previous;
    }
    const auto first = static_cast<std::int64_t>(n.start * b.rate);
    // Rings 1.2 s past the note's length, at most 3.5 s.
    const double ring = std::min(n.length + 1.2, 3.5);
    const auto count = static_cast<std::int64_t>(ring * b.rate);
    // Lower notes keep more energy per pass: 200 Hz gives about 0.99915, while 2000 Hz and above
    // give 0.996.
    const float decay =
        0.996f + 0.0035f * std::clamp(1.f - static_cast<float>(hz) / 2000.f, 0.f, 1.f);
    int at = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const int next = (at + 1) % period;
        const float out = line[at];
        // Averaging each sample with the next one, on each trip round the line, removes high
        // frequencies bit by bit.
        line[at] = decay * 0.5f * (line[at] + line[next]);
        at = next;
        const double t = static_cast<double>(i) / b.rate;
        // The last 0.3 s fade linearly to zero at `ring`.
        const float fade = t > ring - 0.3 ? static_cast<float>((ring - t) / 0.3) : 1.f;
        b.Add(first + i, out * n.velocity * 0.35f * fade, n.pan);
    }
}

void PlayFlute(GxAudioBuffer& b, const GxNote& n) {
    const double hz = gx::MidiToHz(n.midi);
    const auto first = static_cast<std::int64_t>(n.start * b.rate);
    const double release = 0.25;
    const auto count = static_cast<std::int64_t>((n.length + release) * b.rate);
    double phase = 0.0;
    float breath = 0.f;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // The vibrato depth grows over the first 0.6 s to ±0.4%, at 5 Hz.
        const double vibrato = 1.0 + 0.004 * std::min(t / 0.6, 1.0) * std::sin(kTwoPi * 5.0 * t);
        phase += hz * vibrato / b.rate;
        const float env = gx::Envelope(t, n.length, 0.07, 0.2, 0.8f, release);
        // Smoothed noise for breath, keyed by the buffer frame, so flute notes that sound at the
        // same frames get the same breath noise.
        breath = breath * 0.9f + 0.1f * gx::NoiseAt(static_cast<std::uint64_t>(first + i), 77u);
        const float tone = gx::SineCycles(phase) + 0.22f * gx::SineCycles(phase * 2) +
                           0.07f * gx::SineCycles(phase * 3) + breath * 0.35f;
        b.Add(first + i, tone * env * n.velocity * 0.16f, n.pan);
    }
}

// Frequency modulation: a bell (inharmonic ratio, long ring) or an electric piano.
void PlayFm(GxAudioBuffer& b, const GxNote& n, bool bell) {
    const double hz = gx::MidiToHz(n.midi);
    const double ratio = bell ? 3.5 : 1.0;
    // A bell always rings 3 s; an electric piano note rings its length plus 0.6 s, at most 2.5 s.
    const double ring = bell ? 3.0 : std::min(n.length + 0.6, 2.5);
    const auto first = static_cast<std::int64_t>(n.start * b.rate);
    const auto count = static_cast<std::int64_t>(ring * b.rate);
    // These are per-sample multipliers applied at the end of each step: the bell's amplitude
    // follows exp(-1.6 t), about 0.2 after 1 s.
    const float decayStep = std::exp(-(bell ? 1.6f : 2.2f) / b.rate);
    const float indexStep = std::exp(-(bell ? 2.5f : 6.0f) / b.rate);
    const float tineStep = std::exp(-18.f / b.rate);
    float decay = 1.f, index = bell ? 2.2f : 1.6f, tine = 0.12f;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const float modulator = gx::SineCycles(hz * ratio * t);
        // The modulation index is divided by 6.2831853 before it is added to the carrier phase.
        float tone = gx::SineCycles(hz * t + index * modulator / 6.2831853f);
        if (!bell)
            tone += tine * gx::SineCycles(hz * 14.0 * t);
        // A 4 ms linear attack, and a linear fade over the last 0.2 s.
        const float attack = static_cast<float>(std::min(t / 0.004, 1.0));
        const float end = t > ring - 0.2 ? static_cast<float>((ring - t) / 0.2) : 1.f;
        b.Add(first + i, tone * decay * attack * end * n.velocity * (bell ? 0.14f : 0.2f), n.pan);
        decay *= decayStep;
        index *= indexStep;
        tine *= tineStep;
    }
}

void PlayBass(GxAudioBuffer& b, const GxNote& n) {
    const double hz = gx::MidiToHz(n.midi);
    const auto first = static_cast<std::int64_t>(n.start * b.rate);
    const double release = 0.3;
    const auto count = static_cast<std::int64_t>((n.length + release) * b.rate);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const float env = gx::Envelope(t, n.length, 0.02, 0.6, 0.6f, release);
        const float raw = gx::SineCycles(hz * t) + 0.35f * gx::SineCycles(hz * 2 * t) +
                          0.1f * gx::SineCycles(hz * 3 * t);
        // tanh softly limits the sum: raw can reach 1.45, times 1.2 is 1.74, and tanh(1.74) is
        // about 0.94.
        b.Add(first + i, std::tanh(raw * 1.2f) * env * n.velocity * 0.3f, n.pan);
    }
}

// A deep drum: a falling sine and a thud of noise.
void PlayTaiko(GxAudioBuffer& b, const GxNote& n) {
    const auto first = static_cast<std::int64_t>(n.start * b.rate);
    const auto count = static_cast<std::int64_t>(0.9 * b.rate);
    double phase = 0.0;
    float low = 0.f;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // Pitch falls from 125 Hz towards 55 Hz within a few tens of milliseconds.
        const double hz = 55.0 + 70.0 * std::exp(-t * 18.0);
        phase += hz / b.rate;
        // Low-passed noise for the skin, which dies fast as exp(-28 t) while the body decays as
        // exp(-5.5 t).
        low = low * 0.92f + 0.08f * gx::NoiseAt(static_cast<std::uint64_t>(i), 991u);
        const float body = gx::SineCycles(phase) * static_cast<float>(std::exp(-t * 5.5));
        const float skin = low * 3.f * static_cast<float>(std::exp(-t * 28.0));
        b.Add(first + i, (body + skin) * n.velocity * 0.6f, n.pan);
    }
}

}  // namespace

namespace gx {

double MidiToHz(double midi) {
    // MIDI 69 maps to 440 Hz; every 12 steps double it, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

const float* SineTable() {
    // Built once, with one entry past a full cycle, as in MakeSoftSaw.
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
        return t;
    }();
    return table.data();
}

// A linear attack, then an exponential fall towards `sustain`. After `held`, a linear release runs
// from the level at `held` down to zero over `release`.
float Envelope(double t, double held, double attack, double decay, float sustain, double release) {
    float level;
    if (t < attack)
        level = static_cast<float>(t / attack);
    else
        level = sustain + (1.f - sustain) * static_cast<float>(std::exp(-(t - attack) / decay));
    if (t > held) {
        const double after = t - held;
        if (after >= release)
            return 0.f;
        // Passing held + 1 makes t = held fall inside the held span, so this call takes the
        // non-release path and does not recurse again.
        const float atRelease = Envelope(held, held + 1.0, attack, decay, sustain, release);
        return atRelease * static_cast<float>(1.0 - after / release);
    }
    return level;
}

// The index is split into its low 31 bits and the rest. h >> 8 keeps 24 bits (0 to 16777215);
// dividing by 8388608 and subtracting 1 maps that into [-1, 1).
float NoiseAt(std::uint64_t index, std::uint32_t seed) {
    const std::uint32_t h = HashInts(static_cast<std::int32_t>(index & 0x7fffffff),
                                     static_cast<std::int32_t>(index >> 31), seed);
    return static_cast<float>(h >> 8) / 8388608.f - 1.f;
}

// The switch covers each of the eight instruments; a value outside them adds nothing.
void PlayNote(GxAudioBuffer& buffer, GxInstrument instrument, const GxNote& note) {
    switch (instrument) {
        case GxInstrument::Pad:
            PlayPad(buffer, note, false);
            break;
        case GxInstrument::Strings:
            PlayPad(buffer, note, true);
            break;
        case GxInstrument::Pluck:
            PlayPluck(buffer, note);
            break;
        case GxInstrument::Flute:
            PlayFlute(buffer, note);
            break;
        case GxInstrument::Bell:
            PlayFm(buffer, note, true);
            break;
        case GxInstrument::EPiano:
            PlayFm(buffer, note, false);
            break;
        case GxInstrument::Bass:
            PlayBass(buffer, note);
            break;
        case GxInstrument::Taiko:
            PlayTaiko(buffer, note);
            break;
    }
}

namespace {

// A feedback delay line whose loop passes through a one-pole low-pass; store holds the damped
// signal, and damping near 1 dulls the echoes more.
struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0.f;
    float Process(float input, float feedback, float damping) {
        const float out = line[at];
        store = out * (1.f - damping) + store * damping;
        line[at] = input + store * feedback;
        if (++at == line.size())
            at = 0;
        return out;
    }
};

// A fixed 0.5 feedback; returning delayed - input spreads each echo in time without changing the
// overall level much.
struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float Process(float input) {
        const float delayed = line[at];
        line[at] = input + delayed * 0.5f;
        if (++at == line.size())
            at = 0;
        return delayed - input;
    }
};

}  // namespace

void AddReverb(GxAudioBuffer& buffer, float roomSize, float damping, float wet) {
    static const int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllPasses[4] = {556, 441, 341, 225};
    const int channels = buffer.channels;
    const size_t frames = buffer.Frames();
    // An empty buffer is left unchanged.
    if (frames == 0)
        return;
    const double scale = buffer.rate / 44100.0;
    std::vector<std::vector<Comb>> combs(channels);
    std::vector<std::vector<AllPass>> passes(channels);
    for (int c = 0; c < channels; ++c) {
        // Each channel's delay lines are 23 frames longer than the previous channel's, so left and
        // right echo differently.
        const int spread = c * 23;
        for (int d : kCombs)
            combs[c].push_back(
                {std::vector<float>(static_cast<size_t>((d + spread) * scale), 0.f)});
        for (int d : kAllPasses)
            passes[c].push_back(
                {std::vector<float>(static_cast<size_t>((d + spread) * scale), 0.f)});
    }
    // roomSize 0 to 1 maps feedback from 0.7 to 0.98; for example, 0.8 gives 0.924.
    const float feedback = 0.7f + 0.28f * roomSize;
    std::vector<float> out(buffer.samples.size());
    // A looping buffer first runs its last seconds, so that their echoes sound at its start.
    const size_t warmUp =
        buffer.looping ? std::min(frames, static_cast<size_t>(4 * buffer.rate)) : 0;
    for (size_t step = 0; step < warmUp + frames; ++step) {
        const size_t i = step < warmUp ? frames - warmUp + step : step - warmUp;
        float mono = 0.f;
        for (int c = 0; c < channels; ++c)
            mono += buffer.samples[i * channels + c];
        // All channels feed one mono input at a small level; the result is scaled back up by wet *
        // 3 when mixed in.
        mono *= 0.015f / channels;
        for (int c = 0; c < channels; ++c) {
            float sum = 0.f;
            for (Comb& comb : combs[c])
                sum += comb.Process(mono, feedback, damping);
            for (AllPass& pass : passes[c])
                sum = pass.Process(sum);
            // Warm-up output is dropped; only the delay-line state carries into frame 0.
            if (step >= warmUp)
                out[i * channels + c] = sum;
        }
    }
    // The mix happens after the loop, so the reverb reads only dry samples.
    for (size_t i = 0; i < out.size(); ++i)
        buffer.samples[i] += out[i] * wet * 3.f;
}

void LowPass(GxAudioBuffer& buffer, float cutoffHz) {
    // The one-pole coefficient: 1000 Hz at 44100 Hz gives about 0.133 of the step towards the
    // input per sample.
    const float k = 1.f - std::exp(-6.2831853f * cutoffHz / buffer.rate);
    const size_t frames = buffer.Frames();
    const size_t warmUp = buffer.looping ? std::min(frames, static_cast<size_t>(buffer.rate)) : 0;
    for (int c = 0; c < buffer.channels; ++c) {
        float state = 0.f;
        // A looping buffer primes the state on its last second; for a non-looping buffer this loop
        // is empty.
        for (size_t i = frames - warmUp; i < frames; ++i)
            state += (buffer.samples[i * buffer.channels + c] - state) * k;
        for (size_t i = 0; i < frames; ++i) {
            float& s = buffer.samples[i * buffer.channels + c];
            state += (s - state) * k;
            s = state;
        }
    }
}

int NoteNumber(const std::string& name) {
    // Semitones above C for each letter.
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    // Empty names and rests ("r") return -1.
    if (name.empty() || name[0] == 'r')
        return -1;
    // Setting bit 0x20 lower-cases an ASCII letter.
    const char letter = static_cast<char>(name[0] | 0x20);
    if (letter < 'a' || letter > 'g')
        return -1;
    int note = kSteps[letter - 'a'];
    size_t at = 1;
    // Sharps and flats stack: "A#2" gives 9 + 1 = 10.
    while (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        note += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= name.size() || name[at] < '0' || name[at] > '9')
        return -1;
    // One octave digit; C4 gives 0 + 12 * 5 = 60 and "A#2" gives 10 + 36 = 46.
    return note + 12 * (name[at] - '0' + 1);
}

std::vector<GxNote> ParseMelody(const std::string& text, double start, double beatSeconds,
                                float velocity, float pan) {
    std::vector<GxNote> notes;
    double beat = 0.0;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        // If no space is found, find returns npos and the token runs to the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end == at)
            break;
        const std::string token = text.substr(at, end - at);
        at = end;
        const size_t slash = token.find('/');
        // A token without "/" lasts one beat; "E5/0.5" lasts half a beat.
        const double beats =
            slash == std::string::npos ? 1.0 : std::strtod(token.c_str() + slash + 1, nullptr);
        // With no slash, substr(0, npos) is the whole token.
        const int midi = NoteNumber(token.substr(0, slash));
        // Rests and unreadable names add no note but still move the beat on.
        if (midi >= 0)
            notes.push_back(
                {start + beat * beatSeconds, beats * beatSeconds * 0.95, midi, velocity, pan});
        beat += beats;
    }
    return notes;
}

}  // namespace gx
