/*
 * Turns text into wordless, speech-like audio and reads the list of voice lines to render.
 * PlanSyllables walks the UTF-16 text once, giving each non-pause character a syllable whose
 * length, vowel, onset consonant, pitch and loudness come from a hash of the character, its
 * position and the style's seed, so the same text and style give the same sound. SpeakBabble then
 * renders those syllables sample by sample: a glottal pulse train through three formant resonators
 * that glide towards each vowel, shaped by a per-syllable envelope, with noise or a sine added for
 * the onset. VoiceStyleFor supplies the style and ParseVoiceList the lines.
 */
#include "audio_voice.h"

#include <algorithm>
#include <cmath>

#include "art_noise.h"
#include "audio_filter.h"
#include "audio_synth.h"
#include "base/gx_string.h"

namespace {

// Three formant centres of a vowel, multiplied by the style's formantScale before they tune the
// resonators.
struct Vowel {
    float f1, f2, f3;
};
// a, i, u, e, o.
constexpr Vowel kVowels[5] = {
    {730, 1090, 2440}, {300, 2200, 2950}, {330, 1200, 2300}, {500, 1800, 2500}, {540, 850, 2400}};

enum class Onset { None, Plosive, Fricative, Nasal };

struct Syllable {
    double start = 0, length = 0;
    Vowel vowel{};
    Onset onset = Onset::None;
    float pitch = 1.f;  // relative to the style's pitch
    float loudness = 1.f;
};

// Characters that make no syllable; those that PauseLength gives no length, such as spaces and
// brackets, are simply skipped.
bool IsPause(char16_t c) {
    return std::u16string_view(u"、。，．,.!?！？…‥―ー～「」『』（）()　 \t").find(c) !=
           std::u16string_view::npos;
}

double PauseLength(char16_t c) {
    switch (c) {
        case u'、':
        case u',':
        case u'，':
            return 0.16;
        case u'。':
        case u'.':
        case u'．':
        case u'!':
        case u'！':
        case u'?':
        case u'？':
            return 0.32;
        case u'…':
        case u'‥':
        case u'―':
            return 0.25;
        case u'ー':
        case u'～':
            return 0.12;  // a long vowel: the previous syllable is held
        default:
            return 0.0;
    }
}

// Lays syllables end to end from 0.05 s, one nominal beat each: at 8 syllables per second the beat
// is 0.125 s and a length varies from 0.85 to 1.15 beats, 0.106 to 0.144 s. `total` receives the
// end time plus a 0.3 s tail, which sets the buffer length.
std::vector<Syllable> PlanSyllables(std::u16string_view text, const GxVoiceStyle& style,
                                    double& total) {
    std::vector<Syllable> out;
    double at = 0.05;
    const double beat = 1.0 / style.syllablesPerSecond;
    size_t phraseStart = 0;
    // Shapes the pitch of the syllables since the last close: with five of them the factor steps
    // 1.08, 1.04, 1.00, 0.96, 0.92, and a lone syllable gets 1.08. For a question the last two are
    // raised further, by 1.18 and 1.36. An empty phrase changes nothing.
    auto closePhrase = [&](bool question) {
        const size_t count = out.size() - phraseStart;
        for (size_t i = phraseStart; i < out.size(); ++i) {
            const float x = count > 1 ? float(i - phraseStart) / float(count - 1) : 0.f;
            out[i].pitch *= 1.08f - 0.16f * x;  // the pitch falls through a phrase
            if (question && i + 2 >= out.size())
                out[i].pitch *= 1.0f + 0.18f * float(i + 2 - (out.size() - 1));
        }
        phraseStart = out.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsPause(c)) {
            // A long-vowel mark stretches the previous syllable by one beat instead of pausing;
            // before any syllable it falls through to an ordinary 0.12 s pause.
            if ((c == u'ー' || c == u'～') && !out.empty()) {
                out.back().length += beat;
                at += beat;
                continue;
            }
            at += PauseLength(c);
            // Commas, stops, question and exclamation marks and ellipses end a phrase; zero-length
            // pauses such as spaces do not.
            if (PauseLength(c) > 0.1)
                closePhrase(c == u'?' || c == u'？');
            continue;
        }
        // Separate bit fields of one hash pick each property: bits 4 to 11 the length, h % 5 the
        // vowel, bits 12 upwards the onset, bits 20 to 27 a pitch from 0.95 to 1.05, bits 28 to 31
        // a loudness from 0.85 to 1.
        const std::uint32_t h = gx::HashInts(c, static_cast<std::int32_t>(i), style.seed);
        Syllable s;
        s.start = at;
        s.length = beat * (0.85 + 0.3 * ((h >> 4) & 255) / 255.0);
        s.vowel = kVowels[h % 5];
        s.onset = static_cast<Onset>((h >> 12) % 4);
        s.pitch = 1.f + 0.05f * (((h >> 20) & 255) / 127.5f - 1.f);
        s.loudness = 0.85f + 0.15f * ((h >> 28) & 15) / 15.f;
        out.push_back(s);
        at += s.length;
    }
    // The last phrase has no closing punctuation, so it is closed here as a statement.
    closePhrase(false);
    total = at + 0.3;
    return out;
}

// The glottal pulse: a smooth opening and a quicker closing of each period.
float GlottalPulse(double phase) {
    // On the wrapped phase the opening takes 40% of the period, the closing 16% (at p = 0.56 the
    // cosine reaches cos(π/2) = 0), and the remaining 44% stays shut.
    const double p = phase - std::floor(phase);
    if (p < 0.4)
        return static_cast<float>(0.5 * (1.0 - std::cos(3.14159265 * p / 0.4)));
    if (p < 0.56)
        return static_cast<float>(std::cos(3.14159265 * (p - 0.4) / 0.32));
    return 0.f;
}

}  // namespace

namespace gx {

GxVoiceStyle VoiceStyleFor(const std::string& character) {
    GxVoiceStyle style;
    // Braced values follow the field order: pitch, formant scale, syllables per second, breath,
    // seed.
    if (character == "mio") {
        style = {245.0, 1.17, 8.5, 0.06f, 3u};
    } else if (character == "ren") {
        style = {128.0, 1.0, 7.5, 0.04f, 7u};
    } else {
        // Other names hash their bytes (xor, then multiply) into a pitch from 110 to 269 Hz, a
        // formant scale from 0.95 to about 1.2 and the seed; rate and breath keep their defaults.
        std::uint32_t h = 2166136261u;
        for (char c : character)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        style.pitchHz = 110.0 + (h % 160);
        style.formantScale = 0.95 + 0.25 * ((h >> 8) % 100) / 100.0;
        style.seed = h;
    }
    return style;
}

GxAudioBuffer SpeakBabble(std::u16string_view text, const GxVoiceStyle& style) {
    double total = 0.0;
    const std::vector<Syllable> syllables = PlanSyllables(text, style, total);
    GxAudioBuffer b(1, total, false);
    const int rate = b.rate;
    GxResonator formants[3];
    const float bandwidths[3] = {90.f, 110.f, 160.f};
    const float weights[3] = {1.f, 0.6f, 0.25f};
    Vowel current = syllables.empty() ? kVowels[0] : syllables.front().vowel;
    double phase = 0.0;
    float lastSource = 0.f;
    size_t index = 0;
    const size_t frames = b.Frames();
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Syllables are in start order, so the index only moves forward; in a gap the previous
        // syllable stays current with `local` past its length, which zeroes the envelope.
        while (index + 1 < syllables.size() && t >= syllables[index + 1].start)
            ++index;
        // With no syllables the buffer stays silent.
        if (syllables.empty())
            break;
        const Syllable& s = syllables[index];
        const double local = t - s.start;
        // Loudness: each syllable swells and fades, leaving a small gap for the next onset.
        float envelope = 0.f;
        if (local >= 0.0 && local < s.length) {
            // A consonant delays voicing 35 ms instead of 15, then come a 20 ms rise and a 40 ms
            // fall: a plain 0.12 s syllable is silent to 0.015 s, full from 0.035 to 0.08 s and
            // reaches 0 at 0.12 s.
            const double onset = s.onset == Onset::None ? 0.015 : 0.035;
            envelope = local < onset ? 0.f
                                     : static_cast<float>(std::min((local - onset) / 0.02, 1.0) *
                                                          std::min((s.length - local) / 0.04, 1.0));
        }
        // Formants glide towards the syllable's vowel.
        const float glide = 1.f - std::exp(-1.f / (0.025f * rate));
        current.f1 += (s.vowel.f1 - current.f1) * glide;
        current.f2 += (s.vowel.f2 - current.f2) * glide;
        current.f3 += (s.vowel.f3 - current.f3) * glide;
        if ((i & 31) == 0) {
            const float scale = static_cast<float>(style.formantScale);
            formants[0].Tune(current.f1 * scale, bandwidths[0], rate);
            formants[1].Tune(current.f2 * scale, bandwidths[1], rate);
            formants[2].Tune(current.f3 * scale, bandwidths[2], rate);
        }
        // A 1% pitch wobble at 5.5 Hz keeps the tone from sounding fixed.
        const double jitter = 1.0 + 0.01 * std::sin(6.2831853 * 5.5 * t);
        phase += style.pitchHz * s.pitch * jitter / rate;
        const float pulse = GlottalPulse(phase);
        float source = pulse - lastSource;  // the lips pass the change in air flow
        lastSource = pulse;
        // The per-sample difference is small, hence the gain of 8 before the breath noise is
        // added.
        source = source * 8.f + NoiseAt(i, style.seed) * style.breath;
        float voiced = 0.f;
        for (int f = 0; f < 3; ++f)
            voiced += formants[f].Process(source) * weights[f];
        float value = voiced * envelope * s.loudness;
        // Consonants at the start of the syllable.
        if (local >= 0.0 && local < 0.05) {
            const float noise = NoiseAt(i, style.seed + 17u);
            if (s.onset == Onset::Plosive && local > 0.022 && local < 0.032)
                value += noise * 0.25f * static_cast<float>(1.0 - (local - 0.022) / 0.01);
            else if (s.onset == Onset::Fricative && local < 0.04)
                value += (noise - NoiseAt(i + 1, style.seed + 17u)) * 0.06f *
                         static_cast<float>(std::sin(3.14159 * local / 0.04));
            else if (s.onset == Onset::Nasal && local < 0.035)
                value += SineCycles(phase) * 0.08f * static_cast<float>(local / 0.035);
        }
        b.Add(static_cast<std::int64_t>(i), value);
    }
    LowPass(b, 7000.f);
    b.Normalize(0.7f);
    return b;
}

bool ParseVoiceList(const std::string& content, std::vector<GxVoiceLine>& lines,
                    std::string& error) {
    // `number` counts every line, skipped ones included, so an error names the line as it stands
    // in the file; a final newline ends the loop without an extra empty line.
    size_t at = 0;
    int number = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(at, end - at);
        at = end + 1;
        ++number;
        // A three-byte prefix is removed from the first line only.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        // Requires a non-empty file, character and text; any further tabs become part of the text.
        if (second == std::string::npos || first == 0 || second == first + 1 ||
            second + 1 >= line.size()) {
            error = "line " + std::to_string(number) + ": expected FILE<TAB>CHARACTER<TAB>TEXT";
            return false;
        }
        GxVoiceLine entry{line.substr(0, first), line.substr(first + 1, second - first - 1),
                          Utf8ToUtf16(line.substr(second + 1))};
        // `file[0]` exists because `first` is above 0. On any failure the entries already appended
        // stay in `lines`.
        if (entry.file.find("..") != std::string::npos || entry.file[0] == '/') {
            error = "line " + std::to_string(number) + ": the file must stay below voices/";
            return false;
        }
        lines.push_back(std::move(entry));
    }
    return true;
}

}  // namespace gx
