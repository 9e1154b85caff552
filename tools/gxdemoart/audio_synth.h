#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "audio_buffer.h"

enum class GxInstrument { Pad, Strings, Pluck, Flute, Bell, EPiano, Bass, Taiko };

// One note: start and length in seconds, MIDI note number, loudness 0 to 1, pan -1 to 1.
struct GxNote {
    double start = 0;
    double length = 0;
    int midi = 60;
    float velocity = 0.7f;
    float pan = 0.f;
};

namespace gx {

double MidiToHz(double midi);
inline constexpr int kSineTableSize = 4096;
const float* SineTable();
// Sine of a phase counted in cycles, from a table.
inline float SineCycles(double phase) {
    static const float* const table = SineTable();
    const double position = (phase - std::floor(phase)) * kSineTableSize;
    const int index = static_cast<int>(position);
    const float frac = static_cast<float>(position - index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}
// Attack, decay to the sustain level while held, release after `held` seconds; 0 afterwards.
float Envelope(double t, double held, double attack, double decay, float sustain, double release);
// Noise from -1 to 1 that is the same on every run.
float NoiseAt(std::uint64_t index, std::uint32_t seed);

// Adds one note of an instrument.
void PlayNote(GxAudioBuffer& buffer, GxInstrument instrument, const GxNote& note);

// A room: combs and all-passes; on a looping buffer the echo of the end reaches the start.
void AddReverb(GxAudioBuffer& buffer, float roomSize, float damping, float wet);
// A one-pole low-pass over each channel.
void LowPass(GxAudioBuffer& buffer, float cutoffHz);

// A melody in text: notes such as "E5/2" (note, octave, beats; "#" and "b" allowed) and rests
// "r/1", separated by spaces. Returns the notes, one beat lasting `beatSeconds`, from `start`.
std::vector<GxNote> ParseMelody(const std::string& text, double start, double beatSeconds,
                                float velocity, float pan);
// The MIDI number of a note name such as "F#4"; -1 for a rest or a bad name.
int NoteNumber(const std::string& name);

}  // namespace gx
