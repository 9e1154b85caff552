/*
 * Reads the *.txt scenario scripts found anywhere below a folder and pulls three views out of them
 * for the demo tests: each `#command(...)` line with its parsed arguments and any `#stand`/`#text`
 * block body, the plain text lines outside such blocks, and the `*NAME` labels. All three public
 * scanners get a sorted file list from ScriptFiles and split lines from ReadLines, then trim each
 * line before matching, so blanks around a line never change the result. Locations are the file
 * name plus a 1-based line number.
 */
#include "demo_script_scan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Walks the folder recursively and keeps regular files whose extension is exactly ".txt", compared
// case-sensitively. Sorting the full paths makes the scan order, and so every result order,
// independent of how the file system lists entries.
std::vector<fs::path> ScriptFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ReadLines(const fs::path& file) {
    // Binary mode keeps each \r so it can be stripped per line below. A file that cannot be opened
    // reads as empty text and gives no lines.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Drops these three leading bytes when present, so the first line matches the same patterns as
    // the rest.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline yields no extra empty line after a final newline: "a\r\nb\r\n" gives {"a", "b"}.
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Trim(const std::string& text) {
    // Only spaces and tabs count as blanks. A line of blanks alone becomes empty, and " \tab "
    // becomes "ab".
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// Splits the argument list that starts after the "(" at `open`, up to its matching ")".
std::vector<gxtest::ScriptArgument> SplitArguments(const std::string& line, size_t open) {
    std::vector<gxtest::ScriptArgument> args;
    gxtest::ScriptArgument current;
    // `any` records that the current argument has started, by a quote, a kept character or a
    // preceding comma, so empty arguments are still reported: "(a,,b)" gives "a", "", "b"; "(a,)"
    // gives "a" and ""; "()" gives none.
    bool inString = false, any = false;
    // Bracket depth lets commas inside nested calls or indexes stay in the argument: "(f(a,b),c)"
    // gives "f(a,b)" and "c".
    int depth = 0;
    for (size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Inside quotes a backslash takes the next character as it is, except that "\t"
            // becomes a tab. A backslash at the very end of the line is kept as text.
            if (c == '\\' && i + 1 < line.size()) {
                const char next = line[++i];
                current.text += next == 't' ? '\t' : next;
            } else if (c == '"') {
                inString = false;
            } else {
                current.text += c;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            current.literal = true;
            current.text = Trim(current.text);  // the blanks after the comma
            any = true;
        } else if (c == '(' || c == '[') {
            ++depth;
            current.text += c;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
            current.text += c;
        } else if (c == ')' || (c == ',' && depth == 0)) {
            // A top-level comma or the unmatched ')' ends the argument. Unquoted text is trimmed
            // here, while a literal keeps its inner blanks.
            if (!current.literal)
                current.text = Trim(current.text);
            if (any || !current.text.empty())
                args.push_back(current);
            current = {};
            any = c == ',';
            // The matching ')' ends the scan and the rest of the line is ignored. If the line ends
            // first, the argument still open is dropped, so "(a, b" gives only "a".
            if (c == ')')
                break;
        } else if (c != ' ' || !current.literal) {
            // Outside quotes every character is kept, except blanks after a closed literal, so
            // `"x" ,` yields just x.
            current.text += c;
            any = true;
        }
    }
    return args;
}

}  // namespace

namespace gxtest {

std::vector<ScriptCall> ScanScriptCalls(const std::filesystem::path& folder) {
    std::vector<ScriptCall> calls;
    for (const fs::path& file : ScriptFiles(folder)) {
        const std::vector<std::string> lines = ReadLines(file);
        const std::string name = file.filename().string();
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string line = Trim(lines[i]);
            // Only lines that start with '#' and contain a '(' are commands. "#endstand" and other
            // lines without a parenthesis are passed over.
            if (line.size() < 2 || line[0] != '#')
                continue;
            const size_t open = line.find('(');
            if (open == std::string::npos)
                continue;
            ScriptCall call;
            call.where = name + ":" + std::to_string(i + 1);
            // The command is everything between '#' and the first '(': `#bg("sky", 2)` gives
            // command "bg" with a literal "sky" and a plain "2".
            call.command = line.substr(1, open - 1);
            call.args = SplitArguments(line, open);
            const std::string end = call.command == "stand"  ? "#endstand"
                                    : call.command == "text" ? "#endtext"
                                                             : "";
            if (!end.empty()) {
                // The block loop advances the outer index, so body lines are never scanned as
                // commands, and the outer ++i then steps past the end marker. With no end marker
                // the block takes the rest of the file.
                for (++i; i < lines.size() && Trim(lines[i]) != end; ++i) {
                    const std::string entry = Trim(lines[i]);
                    if (!entry.empty() && entry.rfind("//", 0) != 0)
                        call.block.push_back(entry);
                }
            }
            calls.push_back(std::move(call));
        }
    }
    return calls;
}

std::vector<std::pair<std::string, std::string>> ScanTextLines(
    const std::filesystem::path& folder) {
    // A line that begins with one of these words, followed by nothing, a space, '(' or '{', is
    // script code rather than text. "IFFY" or "ELSEWHERE" still count as text.
    static const char* const kCodeWords[] = {"IF",     "ELSE",   "LOCAL",  "STATIC",
                                             "GLOBAL", "EXTERN", "DEFINE", "BUILTIN"};
    std::vector<std::pair<std::string, std::string>> texts;
    for (const fs::path& file : ScriptFiles(folder)) {
        const std::vector<std::string> lines = ReadLines(file);
        bool inBlock = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string line = Trim(lines[i]);
            // Block state is updated before the skip test below. Because the opening and closing
            // lines also start with '#', they are skipped along with every body line.
            if (line.rfind("#stand(", 0) == 0 || line.rfind("#text(", 0) == 0)
                inBlock = true;
            else if (line == "#endstand" || line == "#endtext")
                inBlock = false;
            if (inBlock || line.empty() || line.rfind("//", 0) == 0 ||
                std::string("#*${}").find(line[0]) != std::string::npos)
                continue;
            bool code = false;
            for (const char* word : kCodeWords) {
                const size_t length = std::string(word).size();
                code = code ||
                       (line.rfind(word, 0) == 0 && (line.size() == length || line[length] == ' ' ||
                                                     line[length] == '(' || line[length] == '{'));
            }
            // A leading backslash lets a text line start with a character that would otherwise be
            // skipped. The backslash is removed from the stored text, so "\#1" is stored as "#1".
            if (!code)
                texts.emplace_back(file.filename().string() + ":" + std::to_string(i + 1),
                                   line[0] == '\\' ? line.substr(1) : line);
        }
    }
    return texts;
}

std::vector<std::string> ScanGlobalLabels(const std::filesystem::path& folder) {
    std::vector<std::string> labels;
    for (const fs::path& file : ScriptFiles(folder))
        for (const std::string& raw : ReadLines(file)) {
            const std::string line = Trim(raw);
            // "*@" lines are excluded, and a lone "*" is too short to match.
            if (line.size() > 1 && line[0] == '*' && line[1] != '@')
                labels.push_back(line.substr(1, line.find_first_of(" \t") - 1));
        }
    return labels;
}

}  // namespace gxtest
