/*
 * Runs the built gxadv as a child process on throwaway game folders and checks its exit status,
 * what it writes to stdout and stderr, the files it makes and the screenshots it takes. Start
 * wraps the command in sh -c so the two streams land in files below the game folder, and Run waits
 * for the result; the fixture points XDG_RUNTIME_DIR and HOME at temporary folders and writes a
 * sysconf.ini naming RUN_SAVE as the save folder. Several tests use the save folder's absence to
 * show that a refusal came before the game started. Input scripts on the virtual clock drive the
 * window and take screenshots at fixed milliseconds, which are then decoded and compared pixel by
 * pixel.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/gx_string.h"
#include "graphics/gx_image.h"
#include "platform/gx_process.h"
#include "support/temp_dir.h"

namespace {

// Runs the built gxadv in a fresh game folder, as a player's machine would.
class GxadvRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("GX_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "GX_BIN_DIR names the folder of the built programs";
        m_Gxadv = std::string(bin) + "/gxadv";
        // Checked once here, so a missing program fails every test at the start rather than in
        // each run.
        ASSERT_TRUE(std::filesystem::exists(m_Gxadv));
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        setenv("HOME", m_Home.Str().c_str(), 1);
        m_Game.Write("system/sysconf.ini",
                     "APP_TITLE=Run Test\r\nAPP_SAVEDIR=RUN_SAVE\r\nSAVE_TO_MYDOCUMENTS=0\r\n");
    }
    // Starts gxadv with `arguments`, its stderr going to `errFile` and its stdout to
    // "stdout.txt" below the game folder.
    gx::GxProcessId Start(const std::string& arguments, const std::string& errFile) {
        // "$0" carries the gxadv path as a separate word, and exec leaves gxadv as the process
        // waited for, so its exit status comes back unchanged.
        std::string command = "exec \"$0\" " + arguments + " 2>\"" +
                              (m_Game.Path() / errFile).string() + "\" >\"" +
                              (m_Game.Path() / "stdout.txt").string() + "\"";
        gx::GxProcessId process = 0;
        EXPECT_TRUE(gx::StartProcess(
            {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(m_Gxadv)}, process));
        return process;
    }
    int Run(const std::string& arguments, const std::string& errFile = "stderr.txt") {
        return gx::WaitProcess(Start(arguments, errFile));
    }
    // Headless with this fixture's game folder; tests that need another folder or a window build
    // their own arguments.
    std::string GameArg() const { return "--headless --game \"" + m_Game.Str() + "\""; }

    gxtest::TempDir m_Runtime;
    gxtest::TempDir m_Home;
    gxtest::TempDir m_Game;
    std::string m_Gxadv;
};

TEST_F(GxadvRunTest, HeadlessRunMakesTheSaveFolderWritesUtf16LogsAndExitsCleanly) {
    // --frames 120 plays a fixed number of frames and then exits, so no input is needed to end the
    // run.
    EXPECT_EQ(Run(GameArg() + " --frames 120"), 0) << m_Game.Read("stderr.txt");
    EXPECT_TRUE(std::filesystem::is_directory(m_Game.Path() / "RUN_SAVE"));
    // The first run in a fresh folder reports on stderr the save folder it made.
    EXPECT_NE(m_Game.Read("stderr.txt")
                  .find("インストールフォルダにセーブフォルダ[RUN_SAVE]を作成しました。"),
              std::string::npos);
    // Every .log file must start with the UTF-16 little-endian byte order mark FF FE and hold a
    // whole number of 2-byte units.
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Game.Path() / "RUN_SAVE")) {
        if (entry.path().extension() != ".log")
            continue;
        ++logs;
        std::string bytes = m_Game.Read("RUN_SAVE/" + entry.path().filename().string());
        // The size check comes first so substr below always has two bytes to read.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << entry.path();
        EXPECT_EQ(bytes.size() % 2, 0u) << entry.path();
    }
    EXPECT_GE(logs, 1);
    // Logs belong in the save folder only, never beside the game's files.
    for (const auto& entry : std::filesystem::directory_iterator(m_Game.Path())) {
        EXPECT_NE(entry.path().extension(), ".log")
            << "log outside the save folder: " << entry.path();
    }
}

TEST_F(GxadvRunTest, SecondInstanceOfTheSameTitleIsRefused) {
    // A huge frame count keeps the first instance running for the whole test; its stderr goes to
    // its own file so the second run cannot overwrite it.
    gx::GxProcessId first = Start(GameArg() + " --frames 100000", "first.txt");
    // The save folder is made after the lock is taken; probing the lock itself
    // could make the first instance find it held.
    bool held = false;
    // Up to 400 tries 25 ms apart, about ten seconds, for the first instance to come up.
    for (int attempt = 0; attempt < 400 && !held; ++attempt) {
        held = std::filesystem::is_directory(m_Game.Path() / "RUN_SAVE");
        if (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(held) << m_Game.Read("first.txt");

    EXPECT_NE(Run(GameArg() + " --frames 10", "second.txt"), 0);
    std::string err = m_Game.Read("second.txt");
    EXPECT_NE(err.find("既に起動中です"), std::string::npos) << err;
    // The second instance stops before the save-folder step, so stderr never mentions it.
    EXPECT_EQ(err.find("セーブフォルダ"), std::string::npos) << err;

    // The first instance would otherwise run on after the test; WaitProcess then reaps it.
    kill(static_cast<pid_t>(first), SIGKILL);
    gx::WaitProcess(first);
}

TEST_F(GxadvRunTest, FailuresExitNonZero) {
    // Argument errors exit with 2 before any game folder or window is needed.
    EXPECT_EQ(Run("--frames"), 2);
    EXPECT_EQ(Run("--frames 0"), 2);
    EXPECT_EQ(Run("--bogus"), 2);
    EXPECT_NE(Run("--headless --frames 5 --game \"" + m_Game.Str() + "/no-such-folder\""), 0);
    // No usable video system: no window can be made.
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    EXPECT_NE(Run("--frames 5 --game \"" + m_Game.Str() + "\""), 0);
    // Later tests in the same process then run on the offscreen driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

TEST_F(GxadvRunTest, HelpGoesToStdoutAndEndsWithALineBreak) {
    // The third list shows help wins even beside --headless and an unknown option.
    for (const char* ask : {"--help", "-h", "--headless -h --bogus"}) {
        EXPECT_EQ(Run(ask), 0) << ask;
        const std::string out = m_Game.Read("stdout.txt");
        EXPECT_EQ(out.substr(0, 13), "usage: gxadv ") << ask;
        EXPECT_EQ(out.back(), '\n') << ask;
        EXPECT_EQ(m_Game.Read("stderr.txt"), "") << ask;
    }
    EXPECT_EQ(Run("--bogus"), 2);
    const std::string err = m_Game.Read("stderr.txt");
    // The first 30 characters are exactly "gxadv: unknown option: --bogus", on stderr, with stdout
    // left empty.
    EXPECT_EQ(err.substr(0, 30), "gxadv: unknown option: --bogus");
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(m_Game.Read("stdout.txt"), "");
}

TEST_F(GxadvRunTest, AScreenshotIntoAMissingFolderIsRefusedOnce) {
    const std::string shot = m_Game.Str() + "/no-such-folder/shot.png";
    EXPECT_NE(Run(GameArg() + " --frames 3 --screenshot \"" + shot + "\""), 0);
    const std::string err = m_Game.Read("stderr.txt");
    // The whole stderr is this one line, so the refusal is reported once.
    EXPECT_EQ(err, "gxadv: cannot write the screenshot " + shot + ": the folder " + m_Game.Str() +
                       "/no-such-folder does not exist\n");
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path() / "RUN_SAVE")) << "the game never started";
}

TEST_F(GxadvRunTest, AFolderWithoutAGameIsNamedInOneLineAndTheDefaultsStart) {
    gxtest::TempDir empty;
    // A folder with neither system.gxp nor system/sysconf.ini still starts, on the defaults, and
    // exits 0.
    EXPECT_EQ(Run("--headless --frames 3 --game \"" + empty.Str() + "\""), 0);
    const std::string err = m_Game.Read("stderr.txt");
    const std::string line = "gxadv: no game in " + empty.Str() +
                             "/ (neither system.gxp nor system/sysconf.ini); starting on the "
                             "defaults\n";
    EXPECT_EQ(err.substr(0, line.size()), line) << err;
    // Searching on from the end of that line proves it is written only once.
    EXPECT_EQ(err.find("no game", line.size()), std::string::npos) << err;

    // A game folder says nothing of the kind.
    EXPECT_EQ(Run(GameArg() + " --frames 3"), 0);
    // stderr of this run replaces the last one, so an absent "no game" belongs to the real game
    // folder.
    EXPECT_EQ(m_Game.Read("stderr.txt").find("no game"), std::string::npos);
}

TEST_F(GxadvRunTest, ALockThatCannotBeMadeDoesNotStopTheGame) {
    // No lock can be made under a folder that does not exist; the game must still run, and the
    // failure lands in error.log.
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    EXPECT_EQ(Run(GameArg() + " --frames 3"), 0) << m_Game.Read("stderr.txt");
    EXPECT_EQ(m_Game.Read("stderr.txt").find("既に起動中です"), std::string::npos);
    EXPECT_NE(m_Game.Read("RUN_SAVE/error.log").size(), 0u);

    // Without a runtime folder the lock goes to a private folder of the user.
    gxtest::TempDir temporary;
    // With XDG_RUNTIME_DIR gone the lock goes to TMPDIR/gxadv-<uid>/gxadv-<APP_TITLE>.lock; the
    // title keeps its space.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.Str().c_str(), 1);
    EXPECT_EQ(Run(GameArg() + " --frames 3"), 0) << m_Game.Read("stderr.txt");
    // Unset again so later tests do not put their locks here.
    unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::exists(temporary.Path() / ("gxadv-" + std::to_string(getuid())) /
                                        "gxadv-Run Test.lock"));
}

// The pixels of a PNG the run wrote; empty when it is missing or damaged.
GxImage ReadShot(const gxtest::TempDir& folder, const std::string& name) {
    // A default GxImage comes back on any failure, so callers check the width before indexing
    // pixels.
    const std::string bytes = folder.Read(name);
    GxImage image;
    std::string error;
    if (bytes.empty() || !gx::DecodePngImage(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size(), image, error)) {
        return {};
    }
    return image;
}

TEST_F(GxadvRunTest, AnInputScriptOnTheVirtualClockClosesTheWindowAndShootsOnTime) {
    const std::string script =
        "# the first close opens the quit dialog, the second ends the game\n"
        "0 move 512 384\n"
        "100 shot " +
        m_Game.Str() +
        "/early.png\n"
        "1000 close\n"
        "1100 close\n";
    m_Game.Write("input.txt", script);
    // Far more frames than the script needs (a run that ignored the closes would still end).
    EXPECT_EQ(Run(GameArg() + " --virtual-clock --frames 3000 --input \"" + m_Game.Str() +
                  "/input.txt\""),
              0)
        << m_Game.Read("stderr.txt");
    const GxImage shot = ReadShot(m_Game, "early.png");
    // Screenshots have the 1024 x 768 size of the game screen whatever the window is.
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    // Pixels are stored row by row, 1024 to a row, so the centre is at 384 * 1024 + 512.
    EXPECT_EQ(shot.pixels[384 * 1024 + 512], 0xFF000000u) << "the screen is cleared black";
}

TEST_F(GxadvRunTest, TheVirtualClockRepeatsARunFrameForFrame) {
    // The shot and the quit share a time; the file is always written, so the shot listed first
    // runs before the quit.
    m_Game.Write("input.txt", "0 move 3 3\n250 shot " + m_Game.Str() + "/a.png\n250 quit\n");
    std::string logs[2];
    for (std::string& log : logs) {
        EXPECT_EQ(Run(GameArg() + " --virtual-clock --input \"" + m_Game.Str() + "/input.txt\""), 0)
            << m_Game.Read("stderr.txt");
        log = m_Game.Read("a.png");
        EXPECT_FALSE(log.empty());
    }
    // The two PNG files must be byte for byte equal: the virtual clock makes a run repeat exactly.
    EXPECT_EQ(logs[0], logs[1]);
}

TEST_F(GxadvRunTest, ABadInputScriptLineIsNamedAndTheGameDoesNotStart) {
    m_Game.Write("input.txt", "0 move 1 2\n# fine so far\n20 jump 3\n");
    EXPECT_EQ(Run(GameArg() + " --input \"" + m_Game.Str() + "/input.txt\""), 2);
    EXPECT_EQ(m_Game.Read("stderr.txt"),
              "gxadv: " + m_Game.Str() + "/input.txt: line 3: unknown event \"jump\"\n");
    // A bad script stops the run before the game starts, so no save folder is made.
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path() / "RUN_SAVE"));

    EXPECT_EQ(Run(GameArg() + " --input \"" + m_Game.Str() + "/missing.txt\""), 2);
    EXPECT_NE(m_Game.Read("stderr.txt").find("cannot read the input script"), std::string::npos);

    m_Game.Write("input.txt", "5 shot nowhere/a.png\n");
    EXPECT_EQ(Run(GameArg() + " --input \"" + m_Game.Str() + "/input.txt\""), 2);
    // The folder of a shot is checked while the script is read, and the line of the shot is named.
    EXPECT_NE(m_Game.Read("stderr.txt").find("line 1: the folder of nowhere/a.png does not exist"),
              std::string::npos)
        << m_Game.Read("stderr.txt");
}

// The demo game's quit dialog, opened and answered by an input script over the story's first
// scene, whose street stands still once it has faded in.
TEST_F(GxadvRunTest, AnInputScriptOpensAndAnswersTheDemoQuitDialog) {
    const std::filesystem::path built =
        std::filesystem::path(std::getenv("GX_BIN_DIR")).parent_path() / "demo-game";
    ASSERT_TRUE(std::filesystem::exists(built / "system.gxp"));
    gxtest::TempDir game;
    // Played from a copy so the run's saves and logs never touch the built demo.
    std::filesystem::copy(built, game.Path(), std::filesystem::copy_options::recursive);
    const std::string at = game.Str() + "/";
    // The demo's dialog plate is 520 x 240, centred and raised by 120: (252, 144). Its buttons
    // are 140 x 52, 32 apart and 40 above the bottom: Yes centred at (426, 318), No at (598, 318).
    game.Write("input.txt",
               "0 move 10 10\n"
               "3000 shot " +
                   at +
                   "before.png\n"
                   "3200 key Escape        # opens the dialog\n"
                   "3400 shot " +
                   at +
                   "open.png\n"
                   "3500 move 598 318\n"
                   "3600 shot " +
                   at +
                   "hover.png\n"
                   "3700 click 598 318     # No\n"
                   "3900 shot " +
                   at +
                   "closed.png\n"
                   "4000 close            # the window's close opens it again\n"
                   "4200 shot " +
                   at +
                   "again.png\n"
                   "4300 click 426 318    # Yes ends the game\n"
                   "6000 shot " +
                   at + "late.png\n");
    EXPECT_EQ(Run("--headless --virtual-clock --frames 900 --label HARBOUR --game \"" + game.Str() +
                  "\" --input \"" + at + "input.txt\""),
              0)
        << m_Game.Read("stderr.txt");

    const GxImage before = ReadShot(game, "before.png");
    const GxImage open = ReadShot(game, "open.png");
    ASSERT_EQ(open.width, 1024);
    // Screenshots are 1024 wide, so a pixel is at y * 1024 + x.
    auto pixel = [](const GxImage& image, int x, int y) {
        return image.pixels[static_cast<size_t>(y) * 1024 + x];
    };
    // (300, 200) lies on the plate, which spans 252 to 772 across and 144 to 384 down; (240, 200)
    // lies just left of it.
    EXPECT_NE(pixel(open, 300, 200), pixel(before, 300, 200)) << "the dialog's plate";
    EXPECT_EQ(pixel(open, 240, 200), pixel(before, 240, 200)) << "nothing left of it";
    EXPECT_NE(pixel(open, 426, 318), pixel(open, 300, 200)) << "Yes on the plate";
    EXPECT_NE(pixel(open, 598, 318), pixel(open, 300, 200)) << "No on the plate";
    // The hover changes the No button's pixels.
    EXPECT_NE(pixel(ReadShot(game, "hover.png"), 598, 318), pixel(open, 598, 318)) << "No, hovered";
    // After No, the plate's pixel is back to the scene's own.
    EXPECT_EQ(pixel(ReadShot(game, "closed.png"), 300, 200), pixel(before, 300, 200))
        << "No closed it";
    // The window's close opens the same dialog again.
    EXPECT_EQ(pixel(ReadShot(game, "again.png"), 300, 200), pixel(open, 300, 200));
    // The game ended after Yes, so the shot at 6000 ms was never taken.
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "late.png")) << "Yes ended the game";
    // The run must leave no error log in the demo's save folder; its content is shown if it does.
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "Lanternfall_SAVE" / "error.log"))
        << game.Read("Lanternfall_SAVE/error.log");
}

}  // namespace
