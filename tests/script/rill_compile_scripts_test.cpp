/*
 * Tests CompileScriptsWith and the engine's logging by sending debug output into a LogCapture and
 * checking both return codes and logged lines. The compiler is a shell script that writes its
 * arguments to args.txt and exits with a chosen code. This lets the argument order, a failing exit
 * code and a compiler that cannot start each be observed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "script/gx_rill_compile.h"
#include "support/temp_dir.h"

namespace {

// The destructor sets the listener to null rather than restoring an earlier one, so nested
// captures leave no listener once the inner one ends.
class LogCapture : public GxDebugListenerBase {
public:
    LogCapture() { gx::SetDebugListener(this); }
    ~LogCapture() override { gx::SetDebugListener(nullptr); }
    void OnDebugOutput(std::u16string_view text, int) override { lines.emplace_back(text); }
    std::vector<std::u16string> lines;
};

// A stand-in compiler that records its arguments, one per line, and exits with `code`.
std::string FakeCompiler(const gxtest::TempDir& dir, int code) {
    const std::string path = dir.Str() + "/fake rillc";
    // Arguments go one per line, so a folder containing a space shows up as a single line; the
    // output path is quoted for the same reason.
    dir.Write("fake rillc", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + dir.Str() +
                                "/args.txt\"\nexit " + std::to_string(code) + "\n");
    // Without the execute bit the script could not be launched, and the call would take the
    // start-failure path instead.
    chmod(path.c_str(), 0755);
    return path;
}

TEST(RillCompileScripts, PassesTheFoldersAsPlainArguments) {
    gxtest::TempDir dir;
    LogCapture log;
    const std::string game = dir.Str() + "/my game";
    EXPECT_EQ(gx::CompileScriptsWith(FakeCompiler(dir, 0), game), 0);
    // Order is source folder, output folder, then -a and -mc; the space in "my game" shows the
    // folders are not split apart.
    EXPECT_EQ(dir.Read("args.txt"), game + "/scripts\n" + game + "/bincode\n-a\n-mc\n");
    EXPECT_TRUE(log.lines.empty());
}

TEST(RillCompileScripts, ReportsAFailedCompilation) {
    gxtest::TempDir dir;
    LogCapture log;
    // The compiler's exit code 3 comes back unchanged as the result, and exactly one message is
    // logged.
    EXPECT_EQ(gx::CompileScriptsWith(FakeCompiler(dir, 3), dir.Str() + "/"), 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], u"コンパイル時にエラーが発生したため古いスクリプトを実行しています\n");
}

TEST(RillCompileScripts, ReportsACompilerThatCannotStart) {
    gxtest::TempDir dir;
    LogCapture log;
    // A missing absolute path and a bare name not found on PATH both return 1 and log one line
    // each.
    EXPECT_EQ(gx::CompileScriptsWith(dir.Str() + "/missing", dir.Str()), 1);
    EXPECT_EQ(gx::CompileScriptsWith("no-such-compiler-on-path", dir.Str()), 1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], u"スクリプトコンパイラの起動に失敗しました\n");
}

}  // namespace

#include "fake_content.h"
#include "script/gx_rill.h"

namespace {

TEST(RillEngineLog, ErrorsAndWarningsAreWrittenWithScriptAndLine) {
    LogCapture log;
    // The skip flag is global, so it is saved here and restored before the assertions to keep
    // other tests unaffected.
    const bool skip = gx::GetSkipSlightErrors();
    GxRillEx engine;
    gx::SetSkipSlightErrors(false);
    engine.Error(u"main.txt", 2, u"%s[%s]", u"bad", u"x");
    engine.Warning(u"*", -1, u"w%d", 1);
    gx::SetSkipSlightErrors(true);
    engine.Warning(u"main.txt", 0, u"skipped");
    gx::SetSkipSlightErrors(skip);
    ASSERT_EQ(log.lines.size(), 2u);
    // Script line numbers print one higher than passed: 2 becomes line=3, and -1 becomes line=0.
    EXPECT_EQ(log.lines[0], u"err:[Script=\"main.txt\"/line=3] bad[x]\n");
    EXPECT_EQ(log.lines[1], u"warn:[Script=\"*\"/line=0] w1\n");
    EXPECT_EQ(engine.GetErrorCount(), 1);
    // The warning skipped while the flag was on is still counted, giving 2 warnings although only
    // one was logged.
    EXPECT_EQ(engine.GetWarningCount(), 2);
    engine.SetErrorStop(true);
    engine.ResetStatus();
    EXPECT_FALSE(engine.GetErrorStop());
    EXPECT_EQ(engine.GetErrorCount(), 0);
}

TEST(RillLoad, NoBytesChangeNothing) {
    GxRill engine;
    engine.AddBuiltinDefinition(GxRillBuiltinDefinition(u"int", 1));
    GxBinBuffer empty;
    gxtest::FakeContentReader reader({});
    // An empty buffer makes the load return false, and the builtin added beforehand is kept.
    EXPECT_FALSE(gx::LoadCompiledScriptsFrom(engine, empty, reader));
    EXPECT_EQ(engine.GetBuiltinDefinitions().size(), 1u);
}

}  // namespace
