#pragma once

#include <string>
#include <vector>

#include "audio_buffer.h"

// How a character's babble sounds.
struct GxVoiceStyle {
    double pitchHz = 200;       // the speaking pitch
    double formantScale = 1.0;  // above 1 for a smaller, brighter voice
    double syllablesPerSecond = 8.0;
    float breath = 0.05f;  // noise mixed into the voice
    std::uint32_t seed = 1;
};

// One line of the voice list: output file (below voices/, without extension), character, text.
struct GxVoiceLine {
    std::string file;
    std::string character;
    std::u16string text;
};

namespace gx {

// The style of a known character; others get one derived from their name.
GxVoiceStyle VoiceStyleFor(const std::string& character);
// Formant-like syllables, one per character of the text, with pauses at punctuation and a
// rising end on questions: speech-like without words. Mono, 44.1 kHz.
GxAudioBuffer SpeakBabble(std::u16string_view text, const GxVoiceStyle& style);
// Reads "FILE<TAB>CHARACTER<TAB>TEXT" lines (UTF-8; empty lines and lines starting with "#"
// are skipped). False, with `error` naming the line, on a malformed line.
bool ParseVoiceList(const std::string& content, std::vector<GxVoiceLine>& lines,
                    std::string& error);

}  // namespace gx
