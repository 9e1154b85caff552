/*
 * Parses the command-line options and exits with 2 after the error and usage, or with 0 after
 * printing help. It runs the save check when saves are named, and otherwise runs the entry with
 * production services.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "core/gx_entry.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    GxEntryOptions options;
    std::string error;
    if (!gx::ParseEntryOptions(arguments, options, error)) {
        std::fprintf(stderr, "gxadv: %s\n%s", error.c_str(), gx::EntryUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(gx::EntryUsage(), stdout);
        return 0;
    }
    if (!options.checkSaves.empty())
        return gx::RunSaveCheck(options.checkSaves);
    return gx::RunEntry(options, gx::MakeProductionServices());
}
