// The rillrun program on a game folder and on a compiled file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/gx_string.h"
#include "file/gx_pack_writer.h"
#include "rill_code_file.h"
#include "rill_compiler.h"
#include "support/temp_dir.h"

namespace {

// `code` stays -1 when `GX_BIN_DIR` is unset, `popen` fails, or the child ends abnormally. `out`
// holds standard output and `err` holds standard error.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Unlike `RunRillc`, there is no default folder: without `GX_BIN_DIR` it returns code -1, so every
// check expecting 0 fails. Only standard output is piped; standard error goes to `stderr.txt` in
// `dir`, which is overwritten on each run.
Result RunProgram(const std::string& program, const std::string& arguments,
                  const gxtest::TempDir& dir) {
    const char* bin = std::getenv("GX_BIN_DIR");
    Result result;
    if (!bin)
        return result;
    const std::string errPath = (dir.Path() / "stderr.txt").string();
    const std::string command =
        std::string(bin) + "/" + program + " " + arguments + " 2>" + errPath;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The file is read after `pclose`, so the child has finished writing it.
    result.err = dir.Read("stderr.txt");
    return result;
}

Result RunRillrun(const std::string& arguments, const gxtest::TempDir& dir) {
    return RunProgram("rillrun", arguments, dir);
}

// Compiles one source named `main.txt` in process and saves it as `bincode/rillcode.rwb` under
// `dir`. That is the layout rillrun is given when a test passes a game folder. Its ASSERTs return
// only from this helper, so a failure is reported but the calling test goes on.
void CompileInto(const gxtest::TempDir& dir, std::u16string_view text) {
    RillCompiler compiler;
    RillSourceFile source;
    source.path = "main.txt";
    source.scriptName = u"main.txt";
    source.text = text;
    compiler.AddSource(source);
    ASSERT_TRUE(compiler.Finish());
    std::filesystem::create_directories(dir.Path() / "bincode");
    ASSERT_TRUE(gx::SaveRillCodeFile((dir.Path() / "bincode" / "rillcode.rwb").string(),
                                     compiler.GetModel()));
}

// Gathers every file under `dir/folder` and writes them as one archive into `dir/game`. The game
// folder must already exist.
void Pack(const gxtest::TempDir& dir, const std::string& folder, const std::string& archive) {
    std::vector<GxPackSource> sources;
    std::string error;
    ASSERT_TRUE(gx::CollectPackSources(dir.Str() + "/" + folder, sources, error)) << error;
    ASSERT_TRUE(gx::WritePackFile(dir.Str() + "/game/" + archive, sources, GxPackOptions(), error))
        << error;
}

}  // namespace

// A shipped game keeps its compiled scripts in system.gxp and more data in the
// archives that system/sysconf.ini names; rillrun opens them as the engine does.
TEST(Rillrun, RunsAShippedGameFromItsArchives) {
    // The expected output "2 3" shows that `filesize` with `Data\\Chars.TXT` finds the 3-byte
    // `data/chars.txt`, despite the different case and separator. That file is only inside
    // `data.gxp`, which is reached through the `sysconf.ini` packed in `system.gxp`.
    gxtest::TempDir dir;
    {
        gxtest::TempDir staging;
        CompileInto(
            staging,
            u"*MAIN\n"
            u"#print(fileexists(\"data/chars.txt\") : \" \" : filesize(\"Data\\\\Chars.TXT\"))\n");
        // Compiling in a separate staging folder and copying only `rillcode.rwb` keeps the staging
        // folder's own files out of `system.gxp`.
        std::filesystem::create_directories(dir.Path() / "system" / "bincode");
        std::filesystem::copy_file(staging.Path() / "bincode" / "rillcode.rwb",
                                   dir.Path() / "system" / "bincode" / "rillcode.rwb");
    }
    dir.Write("system/system/sysconf.ini", "PACK_FILE_00=data.gxp\n");
    dir.Write("data/data/chars.txt", "abc");
    std::filesystem::create_directories(dir.Path() / "game");
    Pack(dir, "system", "system.gxp");
    Pack(dir, "data", "data.gxp");
    Result run = RunRillrun(dir.Str() + "/game", dir);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "2 3\n");
    EXPECT_EQ(run.err, "");
}

TEST(Rillrun, HelpGoesToStandardOutput) {
    gxtest::TempDir dir;
    // For both programs, `--help` and `-h` must print usage on standard output, exit 0 and write
    // nothing on standard error. An unknown option must exit 2, print nothing on standard output,
    // and end its standard error with a newline.
    for (const char* program : {"rillrun", "rillc"}) {
        for (const char* option : {"--help", "-h"}) {
            Result help = RunProgram(program, option, dir);
            EXPECT_EQ(help.code, 0) << program << " " << option;
            EXPECT_TRUE(help.out.starts_with(std::string("usage: ") + program)) << help.out;
            EXPECT_TRUE(help.out.ends_with("\n"));
            EXPECT_EQ(help.err, "");
        }
        Result wrong = RunProgram(program, "--no-such-option", dir);
        EXPECT_EQ(wrong.code, 2) << program;
        EXPECT_EQ(wrong.out, "");
        EXPECT_TRUE(wrong.err.ends_with("\n")) << wrong.err;
    }
}

TEST(Rillrun, RunsAGameFolderToItsEnd) {
    gxtest::TempDir dir;
    // The text line and the `#print` reach standard output. `#bgm` and `#msg` appear only under
    // `--trace`. `rand(4, 4)` prints 4 here, as the expected output shows. `#stop` ends the run
    // with status 0 before `*BROKEN` is reached.
    CompileInto(dir,
                u"*MAIN\n"
                u"最初の行\n"
                u"#bgm(\"theme\", 1000)\n"
                u"#print(\"r=\" : rand(4, 4))\n"
                u"#jump(\"OTHER\")\n"
                u"*OTHER\n"
                u"#msg(\"x\")\n"
                u"#stop()\n"
                u"*BROKEN\n"
                u"#jump(\"NOWHERE\")\n");
    Result plain = RunRillrun(dir.Str(), dir);
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out, "最初の行\nr=4\n");
    EXPECT_EQ(plain.err, "");

    const std::string file = (dir.Path() / "bincode" / "rillcode.rwb").string();
    // A compiled file path is accepted in place of a game folder. `--trace` adds each traced
    // command's name and arguments to standard output.
    Result traced = RunRillrun(file + " --trace", dir);
    EXPECT_EQ(traced.code, 0);
    EXPECT_EQ(traced.out, "最初の行\nbgm(theme, 1000)\nr=4\nmsg(x)\n");

    Result broken = RunRillrun(dir.Str() + " --label BROKEN", dir);
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_TRUE(broken.err.starts_with(
        "err:[Script=\"main.txt\"/line=10] jump:飛び先のラベルが見つかりません[NOWHERE]\n"))
        << broken.err;
}

TEST(Rillrun, RefusesMissingAndDamagedFiles) {
    gxtest::TempDir dir;
    // Status 2 is used for anything that cannot be loaded: a folder without `bincode`, an 11-byte
    // damaged file, and no argument at all. Status 1 is left for errors while a script runs.
    EXPECT_EQ(RunRillrun(dir.Str(), dir).code, 2);
    // The length is given explicitly because the literal begins with NUL bytes, which would
    // otherwise end the string at once.
    dir.Write("bad.rwb", std::string("\x00\x00\x00\x07garbage", 11));
    Result damaged = RunRillrun((dir.Path() / "bad.rwb").string(), dir);
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    EXPECT_EQ(RunRillrun("", dir).code, 2);
}

TEST(Rillrun, RunsWhatRillcCompiled) {
    gxtest::TempDir dir;
    dir.Write("scripts/main.txt",
              "GLOBAL $n = 0\n"
              "*MAIN\n"
              "*@again\n"
              "$n += 1\n"
              "IF ($n < 3) {\n"
              "  #jump(\"@again\")\n"
              "} ELSE IF ($n == 3) {\n"
              "  three\n"
              "} ELSE {\n"
              "  never\n"
              "}\n"
              "#call(\"SUB\", \"x\")\n"
              "#jump(\"MISSING\")\n");
    dir.Write("scripts/ch1/sub.txt", "*SUB\n#print(\"sub \" : $_)\n#return()\n");
    // The real rillc compiles the whole scripts folder, including the subfolder, into `bincode`
    // under `dir`, where rillrun then looks.
    Result compiled = RunProgram(
        "rillc", (dir.Path() / "scripts").string() + " " + (dir.Path() / "bincode").string(), dir);
    ASSERT_EQ(compiled.code, 0) << compiled.err;
    Result run = RunRillrun(dir.Str(), dir);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "three\nsub x\n");
    EXPECT_TRUE(
        run.err.starts_with("err:[Script=\"main.txt\"/line=13] jump:"
                            "飛び先のラベルが見つかりません[MISSING]\n"))
        << run.err;
}
