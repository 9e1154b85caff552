// rillc SCRIPTS_DIR OUT_DIR [-a] [-mc]: compiles the Rill sources into
// OUT_DIR/rillcode.rwb. rillc --dump FILE.rwb: lists a compiled file.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gx_file_system.h"
#include "rill_compiler.h"
#include "rill_dump.h"
#include "rill_file.h"

namespace {

constexpr const char* kUsage =
    "usage: rillc SCRIPTS_DIR OUT_DIR [-a] [-mc]\n"
    "       rillc --dump FILE.rwb\n"
    "Compiles the Rill scripts (*.txt) below SCRIPTS_DIR into OUT_DIR/rillcode.rwb;\n"
    "errors and warnings go to stderr as path:line: error|warning: message.\n"
    "  -a, -mc     accepted and ignored\n"
    "  --dump      list a compiled file\n"
    "  -h, --help  show this help\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// With no path, prints "rillc: kind: message". With a path but a line of 0 or less, prints "path:
// kind: message". Otherwise prints "path:line: kind: message".
void Print(const RillDiagnostic& d) {
    const char* kind = d.warning ? "warning" : "error";
    if (d.path.empty()) {
        std::fprintf(stderr, "rillc: %s: %s\n", kind, d.message.c_str());
    } else if (d.line <= 0) {
        std::fprintf(stderr, "%s: %s: %s\n", d.path.c_str(), kind, d.message.c_str());
    } else {
        std::fprintf(stderr, "%s:%d: %s: %s\n", d.path.c_str(), d.line, kind, d.message.c_str());
    }
}

// Reads the compiled file and prints its listing to stdout. A read error is reported as "path:
// error: message" with exit code 1.
int Dump(const std::string& path) {
    GxRill model;
    std::string error;
    if (!gx::ReadRillFile(model, path, error)) {
        std::fprintf(stderr, "%s: error: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::fputs(gx::DumpRillModel(model).c_str(), stdout);
    return 0;
}

// The character table of the game folder: beside the output folder (GAME/bincode)
// or beside the scripts folder (GAME/scripts).
void LoadLayerNames(const std::string& scriptsDir, const std::string& outDir,
                    RillCompiler& compiler) {
    // The output folder is tried first, then the scripts folder. Trailing slashes are stripped but
    // one character is kept, and the table is looked for in the parent's data folder. For example,
    // "GAME/bincode/" becomes "GAME/data/db_avgchar.txt", a folder with no slash uses ".", and
    // "/x" uses "/data/db_avgchar.txt". If neither is found, no names are set.
    for (std::string folder : {outDir, scriptsDir}) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        const std::size_t slash = folder.rfind('/');
        const std::string parent = slash == std::string::npos ? "." : folder.substr(0, slash);
        if (auto names = gx::ReadRillLayerNames((parent.empty() ? "/" : parent + "/") +
                                                "data/db_avgchar.txt")) {
            compiler.SetLayerNames(std::move(*names));
            return;
        }
    }
}

int Compile(const std::string& scriptsDir, const std::string& outDir) {
    RillCompiler compiler;
    LoadLayerNames(scriptsDir, outDir, compiler);
    // Every diagnostic is printed, whether or not the compile succeeded.
    const bool ok = gx::CompileRillFolder(scriptsDir, compiler);
    for (const RillDiagnostic& d : compiler.GetDiagnostics())
        Print(d);
    // On failure nothing is written, so the old rillcode.rwb stays in place.
    if (!ok) {
        std::fprintf(stderr, "rillc: %d error(s); %s/rillcode.rwb is left as it was\n",
                     compiler.GetErrorCount(), outDir.c_str());
        return 1;
    }
    // The MakeFolders result is not checked; a missing folder shows up as a write error below.
    gx::MakeFolders(outDir);
    // "out" and "out/" both give "out/rillcode.rwb", and an empty folder gives "rillcode.rwb".
    const std::string target =
        outDir.empty() || outDir.back() == '/' ? outDir + "rillcode.rwb" : outDir + "/rillcode.rwb";
    std::string error;
    if (!gx::WriteRillFileReplacing(compiler.GetModel(), target, error)) {
        std::fprintf(stderr, "%s: error: %s\n", target.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    bool dump = false;
    // Options may appear anywhere among the folders, and help wins as soon as it is seen.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--dump") {
            dump = true;
        } else if (arg == "-a" || arg == "-mc") {
            // accepted for compatibility with the engine's command line
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "rillc: unknown option %s\n", arg.c_str());
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    // --dump needs exactly one file, and a compile needs exactly two folders.
    if (dump)
        return positional.size() == 1 ? Dump(positional[0]) : Usage();
    if (positional.size() != 2)
        return Usage();
    return Compile(positional[0], positional[1]);
}
