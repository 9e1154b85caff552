/*
 * Turns the text of an input script into a list of timed events. ParseInputScript cuts the text
 * into lines, drops comments and a trailing carriage return, and splits each line into words with
 * SplitWords. ParseLine then reads the time and verb into one GxScriptedEvent, using LineReader's
 * checks for the position, the button word and the word count. LineReader's problem string carries
 * the first failure back, and any failure clears the events already read.
 */
#include "core/gx_input_script.h"

#include <charconv>

#include "platform/gx_synthetic_input.h"

namespace {

// Position accepts X from 0 to 1023 and Y from 0 to 767.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Only spaces and tabs separate words, and runs of them give no empty words: "  10\tmove  5 6"
// gives "10", "move", "5", "6".
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be consumed, so "12ms" fails where from_chars stops at "m"; a value out of
// the type's range also fails.
template <class Number>
bool ReadNumber(std::string_view word, Number& value) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

struct LineReader {
    std::vector<std::string_view> words;
    std::string problem;

    bool Position(GxScriptedEvent& event) {
        if (words.size() < 4 || !ReadNumber(words[2], event.x) || !ReadNumber(words[3], event.y)) {
            problem = "needs a position X Y";
            return false;
        }
        if (event.x < 0 || event.x >= kScreenWidth || event.y < 0 || event.y >= kScreenHeight) {
            problem = "position outside the 1024 x 768 screen";
            return false;
        }
        return true;
    }
    // A missing fifth word leaves rightButton false, meaning the left button.
    bool Button(GxScriptedEvent& event) {
        if (words.size() == 4)
            return true;
        if (words.size() == 5 && (words[4] == "left" || words[4] == "right")) {
            event.rightButton = words[4] == "right";
            return true;
        }
        problem = "the button is left or right";
        return false;
    }
    bool Exactly(size_t count) {
        if (words.size() == count)
            return true;
        problem = "unexpected words at the end";
        return false;
    }
};

using Kind = GxScriptedEvent::Kind;

bool ParseLine(LineReader& reader, GxScriptedEvent& event) {
    const auto& words = reader.words;
    // The caller skips lines with no words, so words[0] always exists here.
    if (!ReadNumber(words[0], event.time) || event.time < 0) {
        reader.problem = "a line starts with the time in milliseconds";
        return false;
    }
    if (words.size() < 2) {
        reader.problem = "no event after the time";
        return false;
    }
    const std::string_view verb = words[1];
    if (verb == "move") {
        event.kind = Kind::Move;
        return reader.Position(event) && reader.Exactly(4);
    }
    if (verb == "down" || verb == "up" || verb == "click") {
        event.kind = verb == "down" ? Kind::Down : verb == "up" ? Kind::Up : Kind::Click;
        return reader.Position(event) && reader.Button(event);
    }
    if (verb == "wheel") {
        event.kind = Kind::Wheel;
        // A negative count is accepted; only zero is rejected.
        if (words.size() < 3 || !ReadNumber(words[2], event.wheelSteps) || event.wheelSteps == 0) {
            reader.problem = "wheel needs a non-zero step count";
            return false;
        }
        return reader.Exactly(3);
    }
    if (verb == "key") {
        event.kind = Kind::Key;
        if (words.size() < 3 || !gx::IsSyntheticKeyName(words[2])) {
            reader.problem = "key needs a known key name";
            return false;
        }
        event.keyName = std::string(words[2]);
        return reader.Exactly(3);
    }
    if (verb == "shot") {
        event.kind = Kind::Shot;
        // At least one character must come before ".png", so ".png" alone fails.
        if (words.size() < 3 || words[2].size() < 5 ||
            words[2].substr(words[2].size() - 4) != ".png") {
            reader.problem = "shot needs a file name ending in .png";
            return false;
        }
        event.shotPath = std::string(words[2]);
        return reader.Exactly(3);
    }
    if (verb == "close" || verb == "quit") {
        event.kind = verb == "close" ? Kind::Close : Kind::Quit;
        return reader.Exactly(2);
    }
    reader.problem = "unknown event \"" + std::string(verb) + "\"";
    return false;
}

}  // namespace

namespace gx {

bool ParseInputScript(std::string_view text, std::vector<GxScriptedEvent>& events,
                      std::string& error) {
    events.clear();
    int lineNumber = 0;
    GxS64 lastTime = 0;
    size_t at = 0;
    // The `<=` lets a last line with no newline be read. Text ending in "\n" yields a final empty
    // line, which is skipped. Empty text returns true with no events.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        LineReader reader{SplitWords(line), {}};
        if (reader.words.empty())
            continue;
        GxScriptedEvent event;
        event.line = lineNumber;
        // The order check runs only on a line that parsed. Equal times pass, so several events may
        // share one moment.
        if (ParseLine(reader, event) && event.time < lastTime)
            reader.problem = "time goes backwards";
        if (!reader.problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + reader.problem;
            // The caller gets either every event or none.
            events.clear();
            return false;
        }
        lastTime = event.time;
        events.push_back(std::move(event));
    }
    return true;
}

}  // namespace gx
