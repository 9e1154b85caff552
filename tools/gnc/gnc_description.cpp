/*
 * Builds a GxNcProject from a line-based text description. ParseGncDescription cuts the text into
 * lines, and Tokenize cuts each line into tokens. Each line is then split into a command,
 * positional words and name=value options, and passed to Builder::Apply. Builder keeps a cursor:
 * `group` and `motion` lines open new containers, `layer` adds to the current motion, and key
 * lines add to the current layer. Closing a motion, on the next `group` or `motion` line or at the
 * end, fills in missing default keys and builds its layer tree from the parents recorded for each
 * layer. The first bad line stops parsing with its line number.
 */
#include "gnc_description.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "base/gx_string.h"

namespace {

// `quoted` is set only when the token starts with a quote. So `name="a b"` can still be an option,
// while `"name=a"` is always a positional word.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line at blanks; "double quotes" keep blanks (also inside a word, as
// in param="two words") and take \" and \\. A '#' outside quotes starts a comment.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    // Tokens from the previous line are dropped, so one vector serves every line.
    tokens.clear();
    size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        // `#` starts a comment only at the start of a token. Inside a word such as `a#b` it is
        // kept.
        if (line[i] == '#')
            break;
        Token token;
        token.quoted = line[i] == '"';
        bool inQuotes = false;
        while (i < line.size() && (inQuotes || !blank(line[i]))) {
            char c = line[i++];
            // Quote marks toggle the mode and are not kept, so `ab"c d"e` becomes the single token
            // `abc de`.
            if (c == '"') {
                inQuotes = !inQuotes;
                continue;
            }
            // The backslash escape applies only inside quotes. Outside them, a backslash is an
            // ordinary character.
            if (inQuotes && c == '\\' && i < line.size())
                c = line[i++];
            token.text.push_back(c);
        }
        // An odd number of quotes, as in `say "hi`, fails the whole line.
        if (inQuotes) {
            error = "unclosed quote";
            return false;
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

bool ParseInt(const std::string& text, GxS32& out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    // Base 0 lets `0x1F` be read as hex and makes a leading 0 octal, so `010` reads as 8.
    const long long value = std::strtoll(text.c_str(), &end, 0);
    // The range reaches UINT32_MAX so that unsigned 32-bit values such as `0xFF000000` are
    // accepted. `*end != 0` rejects trailing text such as `12px`.
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > UINT32_MAX)
        return false;
    // Values above INT32_MAX keep their 32 bits but read as negative GxS32. ParseColor and
    // UIntOption cast back to unsigned to recover them.
    out = static_cast<GxS32>(static_cast<std::int64_t>(value));
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // No range check is made; only the full string must be consumed, so `1.5x` fails and `1e3`
    // passes.
    return *end == 0;
}

// 0xAARRGGBB as red, green, blue and alpha from 0 to 1.
bool ParseColor(const std::string& text, GxVector4& out) {
    GxS32 value = 0;
    if (!ParseInt(text, value))
        return false;
    const auto packed = static_cast<std::uint32_t>(value);
    const auto channel = [&](int shift) {
        return static_cast<float>(packed >> shift & 0xFF) / 255.0f;
    };
    // For example, `0xFF00FF00` gives red 0, green 1, blue 0 and alpha 1, an opaque green.
    out = {channel(16), channel(8), channel(0), channel(24)};
    return true;
}

// The positional words and the name=value options of one line.
struct Line {
    std::string command;
    std::vector<std::string> words;
    // A name given twice keeps its last value.
    std::map<std::string, std::string> options;
};

// Applies one parsed line at a time to the project it was given. It keeps the current group,
// motion and layer as raw pointers into objects the project holds, and after the last line Finish
// must run to close the open motion.
class Builder {
public:
    explicit Builder(GxNcProject& project) : m_Project(project) {}

    bool Apply(const Line& line, std::string& error);
    bool Finish(std::string& error);

private:
    // Always returns false, so callers can write `return Fail(...)`.
    bool Fail(std::string& error, const std::string& message) {
        error = message;
        return false;
    }
    bool NeedMotion(std::string& error) {
        // `m_Command` is set at the top of Apply, so the message names the line's command.
        return m_Motion ? true : Fail(error, "'" + m_Command + "' needs a motion before it");
    }
    bool NeedLayer(std::string& error) {
        return m_Layer ? true : Fail(error, "'" + m_Command + "' needs a layer before it");
    }
    bool Words(const Line& line, size_t least, size_t most, std::string& error) {
        // For example, with least 3 and most 5, the message reads `'position' takes 3 to 5
        // values`.
        if (line.words.size() < least || line.words.size() > most)
            return Fail(error, "'" + line.command + "' takes " + std::to_string(least) +
                                   (least == most ? "" : " to " + std::to_string(most)) +
                                   " values");
        return true;
    }
    bool IntOption(const Line& line, const char* name, GxS32& out, std::string& error) {
        auto found = line.options.find(name);
        if (found == line.options.end())
            return true;
        return ParseInt(found->second, out) ? true
                                            : Fail(error, std::string("bad number for ") + name);
    }
    template <class Unsigned>
    bool UIntOption(const Line& line, const char* name, Unsigned& out, std::string& error) {
        // The field's current value is the starting point, so an absent option leaves the default.
        // A negative number wraps into the unsigned field type.
        GxS32 value = static_cast<GxS32>(out);
        if (!IntOption(line, name, value, error))
            return false;
        out = static_cast<Unsigned>(value);
        return true;
    }
    bool FloatOption(const Line& line, const char* name, float& out, std::string& error) {
        auto found = line.options.find(name);
        if (found == line.options.end())
            return true;
        return ParseFloat(found->second, out) ? true
                                              : Fail(error, std::string("bad number for ") + name);
    }
    bool Timing(const Line& line, GxNcKeyTiming& key, std::string& error) {
        // `words[0]` is read without a check, so every caller checks the word count first. The
        // `mode`, `p` and `q` options shape the interpolation.
        return ParseInt(line.words[0], key.m_Time)
                   ? UIntOption(line, "mode", key.m_InterMode, error) &&
                         FloatOption(line, "p", key.m_InterParam0, error) &&
                         FloatOption(line, "q", key.m_InterParam1, error)
                   : Fail(error, "bad key time");
    }
    bool Floats(const Line& line, size_t first, float* out, size_t count, std::string& error) {
        // Parsing stops at the last word, so if fewer words are given, the remaining `out` entries
        // keep what the caller put there.
        for (size_t i = 0; i < count && first + i < line.words.size(); ++i) {
            if (!ParseFloat(line.words[first + i], out[i]))
                return Fail(error, "bad number '" + line.words[first + i] + "'");
        }
        return true;
    }
    bool AddLayer(const Line& line, std::string& error);
    bool AddKey(const Line& line, std::string& error);
    void FinishMotion();

    GxNcProject& m_Project;
    std::string m_Command;
    // Stays set across motions. It is replaced only by the next `group` line.
    GxNcMotionGroup* m_Group = nullptr;
    // Cleared by FinishMotion, so key lines after a closed motion fail until the next `motion`
    // line.
    GxNcMotion* m_Motion = nullptr;
    GxNcLayer* m_Layer = nullptr;
    // Parent layer index of every layer of the current motion (-1: top).
    std::vector<int> m_Parents;
    // Which default keys the current motion's layers were given.
    GxU32 m_NextLayerID = 0;
    // The counter is shared by every group, so motion IDs are unique across the whole project, not
    // within each group.
    GxU32 m_NextMotionID = 0;
};

bool Builder::Apply(const Line& line, std::string& error) {
    m_Command = line.command;
    const std::string& c = line.command;
    if (c == "project") {
        if (!Words(line, 1, 1, error))
            return false;
        m_Project.m_ProjectName = gx::Utf8ToUtf16(line.words[0]);
        return true;
    }
    if (c == "imageset") {
        if (!Words(line, 1, 1, error))
            return false;
        m_Project.m_ImageSetFileNameList.push_back(gx::Utf8ToUtf16(line.words[0]));
        return true;
    }
    if (c == "group") {
        if (!Words(line, 1, 1, error))
            return false;
        // The open motion is closed first, while `m_Parents` still describes its layers.
        FinishMotion();
        m_Project.m_MotionGroupList.push_back(std::make_unique<GxNcMotionGroup>());
        m_Group = m_Project.m_MotionGroupList.back().get();
        m_Group->m_MotionGroupName = gx::Utf8ToUtf16(line.words[0]);
        // A group's ID equals its index in the project's group list.
        m_Group->m_MotionGroupID = static_cast<GxU32>(m_Project.m_MotionGroupList.size() - 1);
        auto found = line.options.find("enum");
        if (found != line.options.end())
            m_Group->m_EnumName = gx::Utf8ToUtf16(found->second);
        return true;
    }
    if (c == "motion") {
        if (!m_Group)
            return Fail(error, "'motion' needs a group before it");
        if (!Words(line, 2, 2, error))
            return false;
        FinishMotion();
        m_Group->m_MotionList.push_back(std::make_unique<GxNcMotion>());
        m_Motion = m_Group->m_MotionList.back().get();
        m_Motion->m_MotionName = gx::Utf8ToUtf16(line.words[0]);
        m_Motion->m_MotionID = m_NextMotionID++;
        // The motion has already been added when its frame count is checked, but a failure ends
        // the whole parse.
        if (!ParseInt(line.words[1], m_Motion->m_TotalDuration) || m_Motion->m_TotalDuration < 0)
            return Fail(error, "bad frame count");
        // The end time defaults to the frame count, and an `end=` option overrides it. For
        // example, `motion walk 30 end=24` gives total 30 and end 24.
        m_Motion->m_EndTime = m_Motion->m_TotalDuration;
        auto found = line.options.find("enum");
        if (found != line.options.end())
            m_Motion->m_EnumName = gx::Utf8ToUtf16(found->second);
        return IntOption(line, "start", m_Motion->m_StartTime, error) &&
               IntOption(line, "play", m_Motion->m_PlayTime, error) &&
               IntOption(line, "end", m_Motion->m_EndTime, error);
    }
    if (c == "layer")
        return NeedMotion(error) && AddLayer(line, error);
    if (c == "sound") {
        if (!NeedMotion(error) || !Words(line, 2, 2, error))
            return false;
        GxNcSoundKey key;
        if (!ParseInt(line.words[0], key.m_Time))
            return Fail(error, "bad key time");
        key.m_SoundName = gx::Utf8ToUtf16(line.words[1]);
        m_Motion->m_SoundKeys.push_back(key);
        return true;
    }
    if (c == "event") {
        if (!NeedMotion(error) || !Words(line, 3, 3, error))
            return false;
        GxS32 track = 0;
        GxNcEventKey key;
        // The track is checked against kNcEventTrackCount before it is used to index
        // `m_EventKeys`.
        if (!ParseInt(line.words[0], track) || track < 0 || track >= kNcEventTrackCount)
            return Fail(error, "event track must be 0 to 3");
        if (!ParseInt(line.words[1], key.m_Time) || !ParseInt(line.words[2], key.m_EventID))
            return Fail(error, "bad event time or id");
        auto found = line.options.find("param");
        if (found != line.options.end())
            key.m_Param = gx::Utf8ToUtf16(found->second);
        if (!UIntOption(line, "after", key.m_AfterCallFlag, error))
            return false;
        m_Motion->m_EventKeys[static_cast<size_t>(track)].push_back(key);
        return true;
    }
    // Every other command is treated as a layer key. So before any layer, even an unknown word is
    // reported as needing a layer, not as unknown.
    return NeedLayer(error) && AddKey(line, error);
}

bool Builder::AddLayer(const Line& line, std::string& error) {
    if (!Words(line, 1, 1, error))
        return false;
    const std::u16string name = gx::Utf8ToUtf16(line.words[0]);
    // Names must be unique only within one motion. Another motion may reuse them.
    if (m_Motion->FindLayer(name))
        return Fail(error, "layer '" + line.words[0] + "' is already in this motion");
    int parent = -1;
    auto found = line.options.find("parent");
    if (found != line.options.end()) {
        const GxNcLayer* parentLayer = m_Motion->FindLayer(gx::Utf8ToUtf16(found->second));
        if (!parentLayer)
            return Fail(error, "parent layer '" + found->second + "' is not defined above");
        // The parent's index comes from the pointer difference into `m_LayerList`. Because the
        // parent must already exist, this index is always below the new layer's index, and
        // FinishMotion relies on that.
        parent = static_cast<int>(parentLayer - m_Motion->m_LayerList.data());
    }
    m_Motion->m_LayerList.emplace_back();
    // `m_Layer` always points at the layer just added. Key lines attach to it until the next
    // `layer` or `motion` line.
    m_Layer = &m_Motion->m_LayerList.back();
    m_Parents.push_back(parent);
    m_Layer->m_LayerName = name;
    // The layer counter runs across all motions, so layer IDs are unique in the project.
    m_Layer->m_LayerID = m_NextLayerID++;
    found = line.options.find("enum");
    if (found != line.options.end())
        m_Layer->m_EnumName = gx::Utf8ToUtf16(found->second);
    // Options are applied in this order. On the first bad one the chain stops, and the options
    // before it stay set.
    return UIntOption(line, "loop", m_Layer->m_LoopMode, error) &&
           IntOption(line, "last", m_Layer->m_LastTime, error) &&
           UIntOption(line, "type", m_Layer->m_LayerType, error) &&
           UIntOption(line, "blend", m_Layer->m_BlendMode, error) &&
           UIntOption(line, "filter", m_Layer->m_FilterMode, error) &&
           UIntOption(line, "alphatest", m_Layer->m_AlphaTestEnable, error) &&
           UIntOption(line, "ztest", m_Layer->m_ZTestEnable, error) &&
           UIntOption(line, "zwrite", m_Layer->m_ZWriteEnable, error);
}

bool Builder::AddKey(const Line& line, std::string& error) {
    const std::string& c = line.command;
    GxNcLayer& layer = *m_Layer;
    // Both commands take a time and two names: an image set and a picture, or a motion group and a
    // motion to play.
    if (c == "picture" || c == "play") {
        if (!Words(line, 3, 3, error))
            return false;
        GxNcPictureKey key;
        if (!Timing(line, key, error))
            return false;
        if (c == "picture") {
            key.m_ImageSetName = gx::Utf8ToUtf16(line.words[1]);
            key.m_ImageFileName = gx::Utf8ToUtf16(line.words[2]);
        } else {
            key.m_MotionGroupName = gx::Utf8ToUtf16(line.words[1]);
            key.m_MotionName = gx::Utf8ToUtf16(line.words[2]);
        }
        if (!IntOption(line, "pattern", key.m_PatternIndex, error) ||
            !IntOption(line, "width", key.m_Width, error) ||
            !IntOption(line, "height", key.m_Height, error) ||
            !IntOption(line, "offset", key.m_OffsetFrame, error) ||
            !UIntOption(line, "loop", key.m_LoopMode, error)) {
            return false;
        }
        layer.m_PictureKeys.push_back(key);
        return true;
    }
    static const std::map<std::string, int> vector4Tracks = {{"position", kNcTrackPosition},
                                                             {"scale", kNcTrackScale},
                                                             {"rotate", kNcTrackRotation},
                                                             {"center", kNcTrackCenter}};
    if (auto track = vector4Tracks.find(c); track != vector4Tracks.end()) {
        if (!Words(line, 3, 5, error))
            return false;
        GxNcVector4Key key;
        // Scale starts at all ones, so `scale 0 2 3` gives {2, 3, 1, 1}. Other tracks start from
        // the key's own default.
        if (c == "scale")
            key.m_Value = {1, 1, 1, 1};
        float values[4] = {key.m_Value.x, key.m_Value.y, key.m_Value.z, key.m_Value.w};
        if (!Timing(line, key, error) || !Floats(line, 1, values, 4, error))
            return false;
        key.m_Value = {values[0], values[1], values[2], values[3]};
        layer.m_Vector4Keys[static_cast<size_t>(track->second)].push_back(key);
        return true;
    }
    if (c == "scalexy" || c == "uvoffset") {
        if (!Words(line, 3, 3, error))
            return false;
        GxNcVector2Key key;
        float values[2] = {};
        if (!Timing(line, key, error) || !Floats(line, 1, values, 2, error))
            return false;
        key.m_Value = {values[0], values[1]};
        (c == "scalexy" ? layer.m_ScaleXYKeys : layer.m_UVOffsetKeys).push_back(key);
        return true;
    }
    if (c == "alpha") {
        GxNcAlphaKey key;
        if (!Words(line, 2, 2, error) || !Timing(line, key, error) ||
            !Floats(line, 1, &key.m_Value, 1, error)) {
            return false;
        }
        layer.m_AlphaKeys.push_back(key);
        return true;
    }
    if (c == "visible") {
        GxNcIntegerKey key;
        GxS32 value = 0;
        if (!Words(line, 2, 2, error) || !Timing(line, key, error))
            return false;
        if (!ParseInt(line.words[1], value))
            return Fail(error, "bad number '" + line.words[1] + "'");
        // A negative value wraps, through the GxU32 cast, into a large unsigned value.
        key.m_Value = static_cast<GxU32>(value);
        layer.m_VisibleKeys.push_back(key);
        return true;
    }
    if (c == "color" || c == "specular") {
        // With one colour, all five slots get the same value, so `color 0 0xFFFFFFFF` makes every
        // slot opaque white. With five colours, each slot gets its own.
        if (line.words.size() != 2 && line.words.size() != 6)
            return Fail(error, "'" + c + "' takes a time and one or five colours");
        GxNcColorKey key;
        if (!Timing(line, key, error))
            return false;
        for (size_t i = 0; i < 5; ++i) {
            const std::string& word = line.words[line.words.size() == 2 ? 1 : 1 + i];
            if (!ParseColor(word, key.m_Value[i]))
                return Fail(error, "bad colour '" + word + "' (0xAARRGGBB)");
        }
        // Index 0 holds `color` keys and index 1 holds `specular` keys.
        layer.m_ColorKeys[c == "color" ? 0 : 1].push_back(key);
        return true;
    }
    return Fail(error, "unknown command '" + c + "'");
}

// Layers the description leaves without these keys still show: scale 1, white,
// opaque and visible from time 0.
void AddShowingDefaults(GxNcLayer& layer) {
    // Only tracks that are empty get a key. Position, rotation, centre, UV offset and specular are
    // never filled here.
    if (layer.m_Vector4Keys[kNcTrackScale].empty()) {
        GxNcVector4Key key;
        key.m_Value = {1, 1, 1, 1};
        layer.m_Vector4Keys[kNcTrackScale].push_back(key);
    }
    if (layer.m_ScaleXYKeys.empty()) {
        GxNcVector2Key key;
        key.m_Value = {1, 1};
        layer.m_ScaleXYKeys.push_back(key);
    }
    if (layer.m_AlphaKeys.empty()) {
        GxNcAlphaKey key;
        key.m_Value = 1;
        layer.m_AlphaKeys.push_back(key);
    }
    if (layer.m_VisibleKeys.empty()) {
        GxNcIntegerKey key;
        key.m_Value = 1;
        layer.m_VisibleKeys.push_back(key);
    }
    if (layer.m_ColorKeys[0].empty()) {
        GxNcColorKey key;
        key.m_Value.fill({1, 1, 1, 1});
        layer.m_ColorKeys[0].push_back(key);
    }
}

// Runs on each `group` and `motion` line and at the end, and does nothing when no motion is open.
// It adds default keys to every layer, then builds the layer tree in file order. Top-level layers
// become siblings after one another, and each layer is placed under the parent index recorded in
// `m_Parents`.
void Builder::FinishMotion() {
    if (!m_Motion)
        return;
    std::vector<GxNcLayerNode*> nodes;
    // For each parent index, this holds its most recently inserted child, so later children become
    // siblings after it and keep their file order.
    std::vector<GxSimpleNode*> lastChild(m_Motion->m_LayerList.size(), nullptr);
    GxSimpleNode* lastTop = nullptr;
    for (size_t i = 0; i < m_Motion->m_LayerList.size(); ++i) {
        AddShowingDefaults(m_Motion->m_LayerList[i]);
        auto* node = new GxNcLayerNode;
        node->m_LayerName = m_Motion->m_LayerList[i].m_LayerName;
        node->m_LayerIndex = static_cast<GxS32>(i);
        nodes.push_back(node);
        GxSimpleTree& tree = m_Motion->m_LayerTree;
        const int parent = m_Parents[i];
        if (parent < 0) {
            lastTop = lastTop ? tree.InsertAfter(lastTop, node, GxSimpleTree::kDropOld)
                              : tree.InsertTop(node, GxSimpleTree::kDropOld);
        } else {
            GxSimpleNode*& last = lastChild[static_cast<size_t>(parent)];
            // `last` is a reference into `lastChild`, so the assignment records the new child for
            // the next sibling. `nodes[parent]` exists because parents always come earlier.
            last = last ? tree.InsertAfter(last, node, GxSimpleTree::kDropOld)
                        : tree.InsertChild(nodes[static_cast<size_t>(parent)], node,
                                           GxSimpleTree::kDropOld);
        }
    }
    // The cursor and parent list are reset, so the next motion starts with no layer and an empty
    // `m_Parents`.
    m_Motion = nullptr;
    m_Layer = nullptr;
    m_Parents.clear();
}

bool Builder::Finish(std::string& error) {
    FinishMotion();
    if (m_Project.m_MotionGroupList.empty())
        return Fail(error, "the description has no group");
    // The issuable IDs are the next free values of the counters. The group ID is the group count,
    // since groups are numbered by index.
    m_Project.m_IssuableMotionID = m_NextMotionID;
    m_Project.m_IssuableLayerID = m_NextLayerID;
    m_Project.m_IssuableMotionGroupID = static_cast<GxU32>(m_Project.m_MotionGroupList.size());
    return true;
}

}  // namespace

namespace gx {

bool ParseGncDescription(std::string_view text, GxNcProject& project, std::string& error) {
    // The project is cleared first. On failure it keeps whatever lines before the failing one
    // built, and the open motion has no tree.
    project.Clear();
    Builder builder(project);
    int lineNumber = 0;
    size_t start = 0;
    std::vector<Token> tokens;
    // Using `<=` also handles a last line with no trailing newline. Text ending in `\n` gives one
    // extra empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string message;
        if (!Tokenize(raw, tokens, message)) {
            error = std::to_string(lineNumber) + ": " + message;
            return false;
        }
        if (tokens.empty())
            continue;
        Line line;
        line.command = tokens[0].text;
        for (size_t i = 1; i < tokens.size(); ++i) {
            const size_t equals = tokens[i].text.find('=');
            // A token becomes an option only if it is unquoted and has an `=` after at least one
            // character. So `=x` and `"a=b"` stay positional words.
            if (!tokens[i].quoted && equals != std::string::npos && equals > 0) {
                line.options[tokens[i].text.substr(0, equals)] = tokens[i].text.substr(equals + 1);
            } else {
                line.words.push_back(tokens[i].text);
            }
        }
        if (!builder.Apply(line, message)) {
            error = std::to_string(lineNumber) + ": " + message;
            return false;
        }
    }
    std::string message;
    if (!builder.Finish(message)) {
        error = "end: " + message;
        return false;
    }
    return true;
}

}  // namespace gx
