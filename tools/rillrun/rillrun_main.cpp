// rillrun GAME_OR_RWB [--label NAME] [--trace] [--skip-slight-errors]
// Runs a game's compiled scripts headless from a label (MAIN by default) to the
// end. Exit 0 when the scenario stops normally, 1 when an error halts it, 2 when
// the command line or the compiled file is wrong.
#include <cstring>
#include <iostream>

#include "base/gx_string.h"
#include "rill_code_file.h"
#include "rill_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: rillrun GAME_OR_RWB [--label NAME] [--trace] [--skip-slight-errors]\n"
    "Runs a game's compiled scripts headless from MAIN (or NAME) to the end.\n"
    "GAME_OR_RWB is a game folder (opened with its archives, as the engine does)\n"
    "or a compiled rillcode.rwb.\n"
    "  --label NAME          start at the global label NAME\n"
    "  --trace               print every game command as name(arguments)\n"
    "  --skip-slight-errors  do not print warnings\n"
    "  -h, --help            show this help\n"
    "Exit status: 0 stopped normally, 1 halted by an error, 2 wrong command line\n"
    "or missing or damaged compiled scripts.\n";

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    RillRunOptions options;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(arg, "--label") == 0 && i + 1 < argc) {
            options.label = gx::Utf8ToUtf16(argv[++i]);
        } else if (std::strcmp(arg, "--trace") == 0) {
            options.trace = true;
        } else if (std::strcmp(arg, "--skip-slight-errors") == 0) {
            options.skipSlightErrors = true;
        } else if (arg[0] != '-' && input.empty()) {
            input = arg;
        } else {
            input.clear();
            break;
        }
    }
    if (input.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    RillRunEngine engine(std::cout, std::cerr);
    const bool loaded = gx::IsRillGameFolder(input)
                            ? gx::LoadRillGame(input, engine, std::cerr)
                            : gx::LoadRillCodeFile(input, engine, std::cerr);
    if (!loaded)
        return 2;
    const int code = gx::RunRillEngine(engine, options, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
