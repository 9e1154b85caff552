/*
 * Composes the three music loops from chord charts. Each Compose function defines a Song (tempo,
 * beats per bar, one chord per bar) and makes a looping buffer exactly the song's length. It then
 * layers pads, bass, arpeggios, drums and melodies by turning bar and beat positions into GxNote
 * start times in seconds. Since the buffer loops, release tails from the last bar wrap onto the
 * first. Finish adds reverb and normalizes, so it must run after every part has been played.
 */
#include "audio_music.h"

#include <string>
#include <vector>

#include "audio_synth.h"

namespace {

// A chord: its root note name and the intervals above it in semitones.
struct Chord {
    // A name that NoteNumber parses, such as "D3" (MIDI 50) or "A#2" (MIDI 46).
    const char* root;
    // The arpeggio pattern indexes into these; PlayPads gives each its own pan.
    std::vector<int> intervals;
};

struct Song {
    double bpm;
    int beatsPerBar;
    std::vector<Chord> bars;

    // At 76 bpm a beat is about 0.789 s, a 4/4 bar about 3.158 s, and eight bars about 25.26 s.
    double Beat() const { return 60.0 / bpm; }
    double Bar() const { return Beat() * beatsPerBar; }
    double Length() const { return Bar() * static_cast<double>(bars.size()); }
};

void PlayAll(GxAudioBuffer& buffer, GxInstrument instrument, const std::vector<GxNote>& notes) {
    for (const GxNote& note : notes)
        gx::PlayNote(buffer, instrument, note);
}

// The chord held through each bar, voiced from `octaveShift` octaves above its root.
void PlayPads(GxAudioBuffer& buffer, const Song& song, GxInstrument instrument, int octaveShift,
              float velocity) {
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        // For example, "D3" with octaveShift 1 gives 50 + 12 = 62.
        const int root = gx::NoteNumber(song.bars[bar].root) + 12 * octaveShift;
        float pan = -0.4f;
        for (int interval : song.bars[bar].intervals) {
            gx::PlayNote(buffer, instrument,
                         {bar * song.Bar(), song.Bar() * 0.98, root + interval, velocity, pan});
            // Spreads tones left to right: four tones pan at -0.4, -0.2, 0 and 0.2.
            pan += 0.8f / song.bars[bar].intervals.size();
        }
    }
}

void PlayBassLine(GxAudioBuffer& buffer, const Song& song, const std::vector<double>& beats,
                  float velocity) {
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        // The bass plays the chord's root one octave below its name.
        const int root = gx::NoteNumber(song.bars[bar].root) - 12;
        for (size_t i = 0; i < beats.size(); ++i) {
            // Each note lasts until the next listed beat, and the last one until the bar ends.
            // With beats {0, 2.5} in 4/4, that gives 2.5 and 1.5 beats, each played at 0.9 of its
            // length.
            const double end = i + 1 < beats.size() ? beats[i + 1] : song.beatsPerBar;
            gx::PlayNote(buffer, GxInstrument::Bass,
                         {bar * song.Bar() + beats[i] * song.Beat(),
                          (end - beats[i]) * song.Beat() * 0.9, root, velocity, 0.f});
        }
    }
}

// Eighth notes walking the chord: `pattern` holds indexes into the chord tones, where an
// index past the last tone goes up an octave.
void PlayArpeggio(GxAudioBuffer& buffer, const Song& song, GxInstrument instrument,
                  const std::vector<int>& pattern, int octaveShift, float velocity) {
    // Half a beat, so an eight-entry pattern fills one 4/4 bar.
    const double step = song.Beat() * 0.5;
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        const Chord& chord = song.bars[bar];
        const int root = gx::NoteNumber(chord.root) + 12 * octaveShift;
        const int size = static_cast<int>(chord.intervals.size());
        for (size_t i = 0; i < pattern.size(); ++i) {
            const int index = pattern[i];
            // With four tones, index 5 gives intervals[1] + 12 and index 6 gives intervals[2] +
            // 12.
            const int midi = root + chord.intervals[index % size] + 12 * (index / size);
            // Every fourth eighth note, on beats 1 and 3, is louder.
            const float accent = i % 4 == 0 ? 1.f : 0.75f;
            // The pan sweeps from -0.4 to 0.4 across each group of eight eighths.
            const float pan = (static_cast<float>(i % 8) / 7.f - 0.5f) * 0.8f;
            gx::PlayNote(buffer, instrument,
                         {bar * song.Bar() + i * step, step * 1.5, midi, velocity * accent, pan});
        }
    }
}

std::vector<GxNote> Melody(const Song& song, const std::vector<std::string>& bars, float velocity,
                           float pan) {
    std::vector<GxNote> notes;
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        // Each string is one bar, placed at that bar's start; its beat lengths are read against
        // the song's beat.
        auto part = gx::ParseMelody(bars[bar], bar * song.Bar(), song.Beat(), velocity, pan);
        notes.insert(notes.end(), part.begin(), part.end());
    }
    return notes;
}

GxAudioBuffer Start(const Song& song) {
    // Looping, so anything added past the last bar is wrapped to the start.
    return GxAudioBuffer(2, song.Length(), true);
}

void Finish(GxAudioBuffer& buffer, float room, float wet) {
    // Damping is fixed at 0.4 for all themes; only the room size and wet level vary.
    gx::AddReverb(buffer, room, 0.4f, wet);
    buffer.Normalize(0.8f);
}

}  // namespace

namespace gx {

GxAudioBuffer ComposeTitleTheme() {
    // 76 bpm, 4/4, eight bars, one chord each.
    const Song song{76,
                    4,
                    {{"D3", {0, 4, 7, 11}},
                     {"A2", {0, 4, 7, 16}},
                     {"B2", {0, 3, 7, 10}},
                     {"G2", {0, 4, 7, 11}},
                     {"E3", {0, 3, 7, 10}},
                     {"A2", {0, 4, 7, 12}},
                     {"G2", {0, 4, 7, 14}},
                     {"A2", {0, 5, 7, 12}}}};
    GxAudioBuffer buffer = Start(song);
    PlayPads(buffer, song, GxInstrument::Pad, 1, 0.55f);
    // Bass notes on beat 1 and halfway through beat 3.
    PlayBassLine(buffer, song, {0, 2.5}, 0.6f);
    PlayArpeggio(buffer, song, GxInstrument::Pluck, {0, 2, 4, 5, 6, 5, 4, 2}, 1, 0.45f);
    PlayAll(buffer, GxInstrument::Flute,
            Melody(song,
                   {"F#5/1.5 E5/0.5 D5/1 A4/1", "C#5/1.5 D5/0.5 E5/2", "D5/1.5 C#5/0.5 B4/1 F#4/1",
                    "G4/1 A4/1 B4/2", "B4/1 E5/1 D5/1 B4/1", "C#5/1.5 E5/0.5 A5/2",
                    "G5/1.5 F#5/0.5 E5/1 D5/1", "C#5/2 A4/1 r/1"},
                   0.75f, 0.1f));
    // A sparse bell line; "r/4" marks a whole-bar rest.
    PlayAll(buffer, GxInstrument::Bell,
            Melody(song, {"D6/4", "r/4", "r/4", "B5/4", "r/4", "E6/4", "r/4", "r/2 A5/2"}, 0.35f,
                   -0.3f));
    Finish(buffer, 0.8f, 0.35f);
    return buffer;
}

GxAudioBuffer ComposeCalmTheme() {
    const Song song{66,
                    4,
                    {{"F3", {0, 4, 7, 11}},
                     {"E3", {0, 3, 7, 10}},
                     {"D3", {0, 3, 7, 10}},
                     {"A2", {0, 3, 7, 10}},
                     {"A#2", {0, 4, 7, 11}},
                     {"A2", {0, 3, 7, 10}},
                     {"G2", {0, 3, 7, 10}},
                     {"C3", {0, 5, 7, 10}}}};
    GxAudioBuffer buffer = Start(song);
    PlayPads(buffer, song, GxInstrument::Pad, 0, 0.4f);
    PlayBassLine(buffer, song, {0, 2}, 0.5f);
    // Comping on the first beat and off the second.
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        // Each hit plays the whole chord one octave above its root name; the hit on beat 1 is
        // louder.
        const int root = NoteNumber(song.bars[bar].root) + 12;
        for (double beat : {0.0, 1.5, 3.0})
            for (int interval : song.bars[bar].intervals)
                PlayNote(buffer, GxInstrument::EPiano,
                         {bar * song.Bar() + beat * song.Beat(), song.Beat() * 1.2, root + interval,
                          beat == 0.0 ? 0.4f : 0.28f, 0.15f});
    }
    PlayAll(buffer, GxInstrument::Flute,
            Melody(song,
                   {"A5/2 G5/1 F5/1", "E5/3 r/1", "D5/1 E5/1 F5/1 A5/1", "C6/2 A5/2",
                    "D6/2 C6/1 A5/1", "A5/1 G5/1 E5/2", "F5/1 G5/1 A5/1 A#5/1", "G5/3 r/1"},
                   0.55f, -0.15f));
    Finish(buffer, 0.9f, 0.45f);
    return buffer;
}

GxAudioBuffer ComposeTenseTheme() {
    const Song song{84,
                    4,
                    {{"A2", {0, 3, 7}},
                     {"F2", {0, 4, 7}},
                     {"D2", {0, 3, 7}},
                     {"E2", {0, 4, 7}},
                     {"A2", {0, 3, 7}},
                     {"F2", {0, 4, 7}},
                     {"G2", {0, 4, 7}},
                     {"E2", {0, 4, 7, 10}}}};
    GxAudioBuffer buffer = Start(song);
    PlayPads(buffer, song, GxInstrument::Strings, 1, 0.5f);
    PlayBassLine(buffer, song, {0, 1.5, 2, 3.5}, 0.55f);
    PlayArpeggio(buffer, song, GxInstrument::Pluck, {0, 2, 3, 2, 1, 2, 3, 2}, 0, 0.5f);
    std::vector<GxNote> drums;
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        // Drum hits on beats 1 and 3 and the off-beat after 3, with an extra off-beat hit after
        // beat 4 in every odd bar. PlayTaiko sets its own pitch and does not read note 40.
        for (double beat : {0.0, 2.0, 2.5})
            drums.push_back(
                {bar * song.Bar() + beat * song.Beat(), 0.5, 40, beat == 0.0 ? 0.9f : 0.55f, 0.f});
        if (bar % 2 == 1)
            drums.push_back({bar * song.Bar() + 3.5 * song.Beat(), 0.3, 40, 0.5f, 0.2f});
    }
    PlayAll(buffer, GxInstrument::Taiko, drums);
    PlayAll(buffer, GxInstrument::Strings,
            Melody(song,
                   {"A4/2 C5/1 B4/1", "A4/3 E4/1", "F4/2 A4/1 D5/1", "B4/2 G#4/2", "C5/2 E5/1 D5/1",
                    "C5/3 A4/1", "B4/2 D5/1 F5/1", "E5/3 r/1"},
                   0.9f, 0.f));
    Finish(buffer, 0.85f, 0.4f);
    return buffer;
}

}  // namespace gx
