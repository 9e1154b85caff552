#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gxtest {

// One `#command(...)` line of a scenario source, with its arguments as written: string
// literals unquoted (`literal` set), anything else as its source text.
struct ScriptArgument {
    std::string text;
    bool literal = false;
};

struct ScriptCall {
    std::string where;  // "file:line"
    std::string command;
    std::vector<ScriptArgument> args;
    // The lines of a `#stand` or `#text` block, comment and empty lines left out.
    std::vector<std::string> block;
};

// The commands of every *.txt below `folder`, in file and line order.
std::vector<ScriptCall> ScanScriptCalls(const std::filesystem::path& folder);
// The text lines of the scripts (the messages the worker shows as they stand), outside
// `#stand` and `#text` blocks, as "file:line" and the line without its leading blanks.
std::vector<std::pair<std::string, std::string>> ScanTextLines(const std::filesystem::path& folder);
// The global labels (`*NAME`, not `*@NAME`) the scripts below `folder` define.
std::vector<std::string> ScanGlobalLabels(const std::filesystem::path& folder);

}  // namespace gxtest
