/*
 * Drives the rillc program as a child process and the compiled-file writer and reader in process.
 * The first test compiles a scripts folder and dumps the result with `--dump`. It then adds a
 * broken script and checks that the earlier output file is left byte-for-byte as it was. The other
 * tests write a model with `WriteRillFileReplacing` and read it back, comparing dump text. They
 * also feed every seventh truncation to `LoadCompiledScriptsFrom`, and load `bincode/rillcode.rwb`
 * relative to the working directory through `LoadCompiledScripts`.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/gx_content_binary_reader.h"
#include "rill_compiler.h"
#include "rill_dump.h"
#include "rill_file.h"
#include "script/gx_rill_compile.h"
#include "support/temp_dir.h"

namespace {

// `status` stays -1 when `popen` fails or the child does not exit normally, so callers can tell
// those cases from a real exit code.
struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Reads the child's merged output in 4096-byte chunks until `fread` returns 0. The result is only
// available after the child has exited, because `pclose` waits for it.
ProgramRun RunRillc(const std::string& arguments) {
    const char* bin = std::getenv("GX_BIN_DIR");
    // `2>&1` sends standard error into the same pipe, so `output` interleaves both streams. The
    // arguments go into the shell command exactly as given.
    std::string command = std::string(bin ? bin : "build/bin") + "/rillc " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    int status = pclose(pipe);
    // `pclose` returns a wait status, and `WEXITSTATUS` is only meaningful when `WIFEXITED` holds.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Holds a GLOBAL variable, an IF/ELSE block with one text line and one `#jump`, and the local
// label `*@again` that the jump names. The dump checks below look for pieces of each.
const char* kMain =
    "*MAIN\n"
    "GLOBAL $met = 0\n"
    "IF ($met == 0) {\n"
    "  アリス「はじめまして」\n"
    "} ELSE {\n"
    "  #jump(\"@again\")\n"
    "}\n"
    "*@again\n";

TEST(RillcProgram, CompilesDumpsAndKeepsTheOldFileOnErrors) {
    gxtest::TempDir dir;
    dir.Write("game/scripts/main.txt", kMain);
    const std::string scripts = dir.Str() + "/game/scripts";
    const std::string out = dir.Str() + "/game/bincode";
    ProgramRun ok = RunRillc(scripts + " " + out + " -a -mc");
    ASSERT_EQ(ok.status, 0) << ok.output;
    const std::string compiled = dir.Read("game/bincode/rillcode.rwb");
    ASSERT_FALSE(compiled.empty());

    ProgramRun dump = RunRillc("--dump " + out + "/rillcode.rwb");
    ASSERT_EQ(dump.status, 0) << dump.output;
    // These patterns pin the exact text of the dump: step numbering, the IF slot pair, the text
    // command and the variable's scope. Any change to the dump format fails them even if
    // compilation is unchanged.
    EXPECT_NE(dump.output.find("  step 2: [27 IF slot1=(2,2)]"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find("[8 テキスト \"アリス「はじめまして」\"]"), std::string::npos);
    EXPECT_NE(dump.output.find("variable \"met\" scope=6"), std::string::npos);

    dir.Write("game/scripts/ch1/broken.txt", "*X\n$a = 1 2\nWHILE (1) {\n");
    ProgramRun failed = RunRillc(scripts + " " + out);
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(
        failed.output.find(scripts + "/ch1/broken.txt:2: error: Phase_Expr 式に間違いがあります"),
        std::string::npos)
        << failed.output;
    EXPECT_NE(failed.output.find("broken.txt:3: error: WHILE is reserved"), std::string::npos);
    // A failed compile must keep the previous `rillcode.rwb` unchanged and leave no
    // `rillcode.rwb.new` beside it.
    EXPECT_EQ(dir.Read("game/bincode/rillcode.rwb"), compiled);
    EXPECT_FALSE(std::filesystem::exists(out + "/rillcode.rwb.new"));

    // A compile with only a source folder and a dump of a file that does not exist must both end
    // with a nonzero status.
    EXPECT_NE(RunRillc(scripts).status, 0);
    EXPECT_NE(RunRillc("--dump " + dir.Str() + "/nothing.rwb").status, 0);
}

TEST(RillFile, BinaryRoundTripAndDamage) {
    gxtest::TempDir dir;
    RillCompiler compiler;
    RillSourceFile source;
    source.path = "main.txt";
    source.scriptName = u"main.txt";
    // Covers a STATIC array with a float and a string, an IF block, and a command with a negative
    // argument, so the round trip crosses several kinds of table.
    source.text = u"*MAIN\nSTATIC $t[2] = ARRAY(1.5, \"x\")\nIF ($a) {\n}\n#bg(\"b\", -1)\n";
    compiler.AddSource(source);
    ASSERT_TRUE(compiler.Finish());
    const std::string path = dir.Str() + "/rillcode.rwb";
    std::string error;
    ASSERT_TRUE(gx::WriteRillFileReplacing(compiler.GetModel(), path, error)) << error;

    GxRill loaded;
    ASSERT_TRUE(gx::ReadRillFile(loaded, path, error)) << error;
    // The round trip is judged by comparing dump text of the loaded and the compiled model, not
    // field by field.
    EXPECT_EQ(gx::DumpRillModel(loaded), gx::DumpRillModel(compiler.GetModel()));

    // Every truncation is refused and leaves no tables behind.
    const std::string bytes = dir.Read("rillcode.rwb");
    // Cut points step by 7 so every region of the file is hit without trying every length; for a
    // 50-byte file the cuts are 1, 8, 15, …, 43. The full length is never tried because the loop
    // stops before `bytes.size()`.
    for (size_t cut = 1; cut < bytes.size(); cut += 7) {
        // The buffer is sized exactly to `cut`, so the reader meets the end of data at the cut.
        GxBinBuffer buffer(static_cast<std::uint32_t>(cut));
        std::copy(bytes.begin(), bytes.begin() + cut, buffer.GetData());
        GxContentBinaryReader reader;
        GxRill damaged;
        EXPECT_FALSE(gx::LoadCompiledScriptsFrom(damaged, buffer, reader)) << cut;
        // A refused load must leave both the scripts and the builtin definitions empty, not partly
        // filled.
        EXPECT_TRUE(damaged.GetScripts().empty());
        EXPECT_TRUE(damaged.GetBuiltinDefinitions().empty());
    }
}

TEST(RillFile, LoadCompiledScriptsFromTheGameFolder) {
    gxtest::TempDir dir;
    RillCompiler compiler;
    RillSourceFile source{"main.txt", u"main.txt", u"*MAIN\n$a = 1\n"};
    compiler.AddSource(source);
    ASSERT_TRUE(compiler.Finish());
    std::filesystem::create_directories(dir.Path() / "bincode");
    std::string error;
    ASSERT_TRUE(gx::WriteRillFileReplacing(compiler.GetModel(), dir.Str() + "/bincode/rillcode.rwb",
                                           error));
    // Results are kept in locals and checked only after the working directory is restored. This
    // way no later test runs inside the temporary folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    GxRill engine;
    const bool loaded = gx::LoadCompiledScripts(engine);
    std::filesystem::remove(dir.Path() / "bincode/rillcode.rwb");
    GxRill empty;
    // With `bincode/rillcode.rwb` removed, loading from the game folder reports failure.
    const bool missing = gx::LoadCompiledScripts(empty);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(loaded);
    EXPECT_NE(engine.FindGlobalLabel(u"MAIN"), nullptr);
    EXPECT_FALSE(missing);
}

}  // namespace
