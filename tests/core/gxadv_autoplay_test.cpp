/*
 * Plays small games end to end: each test writes a script below scripts/, compiles it with the
 * built rillc into bincode/, then runs the built gxadv headless on that game folder and reads back
 * what it printed. The transcript on stdout has one tab-separated line per message (MSG, speaker,
 * text) and per choice taken (CHOICE, number, text); errors go to stderr. The fixture points
 * XDG_RUNTIME_DIR and HOME at temporary folders and writes a sysconf.ini naming AUTO_SAVE, so each
 * run's lock, saves and user files stay inside the test's own folders. Compile must come before
 * Run, and Transcript and Errors read the files of the latest Run only.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/gx_string.h"
#include "platform/gx_process.h"
#include "support/temp_dir.h"

namespace {

// A story of a few lines: a narration, a named line, a choice of two ways that meet at END.
constexpr char kStory[] =
    "*MAIN\n"
    "#setnameidentifymode(1)\n"
    "夜が明ける。\n"
    "トウコ「行こう、%r≪灯台／とうだい≫へ。」\n"
    "#sel.go(\"@sea\", \"@hill\")\n"
    "#sel(\"海へ\", \"丘へ\")\n"
    "*@sea\n"
    "波の音がする。\n"
    "#jump(\"END\")\n"
    "*@hill\n"
    "風の音がする。\n"
    "*END\n"
    "おわり。\n";

// A story that fails on its third line.
constexpr char kBrokenStory[] =
    "*MAIN\n"
    "まえの行。\n"
    "#jump(\"NOWHERE\")\n"
    "あとの行。\n";

// Splits on '\n' with getline, which drops the break itself; a last line without a break is kept,
// and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A tiny game compiled with rillc, played headless by the built gxadv in its own folder.
class GxadvAutoplayTest : public ::testing::Test {
protected:
    // GX_BIN_DIR must name the folder of rillc and gxadv; without it every test stops here.
    void SetUp() override {
        const char* bin = std::getenv("GX_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "GX_BIN_DIR names the folder of the built programs";
        m_Bin = bin;
        // The third argument 1 overwrites any value the test process inherited.
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        setenv("HOME", m_Home.Str().c_str(), 1);
        // SAVE_TO_MYDOCUMENTS=0 keeps the saves in the game folder, where the tests look for
        // AUTO_SAVE.
        m_Game.Write("system/sysconf.ini",
                     "APP_TITLE=Autoplay Test\r\nAPP_SAVEDIR=AUTO_SAVE\r\n"
                     "SAVE_TO_MYDOCUMENTS=0\r\n");
    }
    void Compile(const std::string& fileName, const std::string& script) {
        m_Game.Write("scripts/" + fileName, script);
        // Every path is quoted so a temporary folder with spaces still works; rillc compiles the
        // whole scripts folder, and both its streams go to rillc.txt for the failure message.
        const std::string command = "\"" + m_Bin + "/rillc\" \"" + m_Game.Str() + "/scripts\" \"" +
                                    m_Game.Str() + "/bincode\" >\"" + m_Game.Str() +
                                    "/rillc.txt\" 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << m_Game.Read("rillc.txt");
    }
    // Runs gxadv with `arguments` on the game; stdout and stderr are kept.
    int Run(const std::string& arguments) {
        // "$0" is the first word after the command string, here the gxadv path, so that path is
        // never spliced into the shell text; exec makes the shell become gxadv, so the status
        // waited for is gxadv's own. `arguments` is spliced unquoted, so the shell splits it into
        // words.
        const std::string command = "exec \"$0\" --headless --game \"" + m_Game.Str() + "\" " +
                                    arguments + " >\"" + m_Game.Str() + "/stdout.txt\" 2>\"" +
                                    m_Game.Str() + "/stderr.txt\"";
        gx::GxProcessId process = 0;
        EXPECT_TRUE(gx::StartProcess(
            {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(m_Bin + "/gxadv")}, process));
        // The child's exit status is what the tests compare.
        return gx::WaitProcess(process);
    }
    // The redirection rewrites stdout.txt on each run, so this is the transcript of the latest Run
    // only.
    std::vector<std::string> Transcript() const { return Lines(m_Game.Read("stdout.txt")); }
    std::string Errors() const { return m_Game.Read("stderr.txt"); }

    gxtest::TempDir m_Runtime;
    gxtest::TempDir m_Home;
    gxtest::TempDir m_Game;
    std::string m_Bin;
};

TEST_F(GxadvAutoplayTest, PlaysTheStoryFromMainAndPrintsItsTranscript) {
    Compile("main.txt", kStory);
    struct Case {
        const char* arguments;
        std::vector<std::string> transcript;
    };
    // Without --choices the first choice is taken; the ruby markup prints only its base text;
    // --until-label END stops before END's message is printed; --label END starts the story there.
    const Case cases[] = {
        {"--autoplay",
         {"MSG\t\t夜が明ける。", "MSG\tトウコ\t「行こう、灯台へ。」", "CHOICE\t1\t海へ",
          "MSG\t\t波の音がする。", "MSG\t\tおわり。"}},
        {"--autoplay --choices 2",
         {"MSG\t\t夜が明ける。", "MSG\tトウコ\t「行こう、灯台へ。」", "CHOICE\t2\t丘へ",
          "MSG\t\t風の音がする。", "MSG\t\tおわり。"}},
        {"--autoplay --choices 2 --until-label END",
         {"MSG\t\t夜が明ける。", "MSG\tトウコ\t「行こう、灯台へ。」", "CHOICE\t2\t丘へ",
          "MSG\t\t風の音がする。"}},
        {"--autoplay --label END", {"MSG\t\tおわり。"}},
    };
    for (const Case& c : cases) {
        // Every case gets the same time limit, so a run that never ends still stops.
        EXPECT_EQ(Run(std::string(c.arguments) + " --max-seconds 120"), 0) << c.arguments << "\n"
                                                                           << Errors();
        EXPECT_EQ(Transcript(), c.transcript) << c.arguments;
    }
}

TEST_F(GxadvAutoplayTest, AScriptErrorExitsNonZeroNamingScriptAndLine) {
    Compile("broken.txt", kBrokenStory);
    EXPECT_NE(Run("--autoplay --max-seconds 120"), 0);
    // The message before the failing line is printed before the run stops.
    EXPECT_EQ(Transcript(), std::vector<std::string>{"MSG\t\tまえの行。"});
    const std::string errors = Errors();
    // stderr names the script file and its line, "broken.txt:3", and the missing label.
    EXPECT_NE(errors.find("broken.txt:3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("NOWHERE"), std::string::npos) << "the error itself: " << errors;
}

TEST_F(GxadvAutoplayTest, AQuickSaveLoadsBackAndPlaysOnFromItsMessage) {
    Compile("main.txt", kStory);
    // The quick save after every message: the last one is taken at "波の音がする。".
    ASSERT_EQ(Run("--autoplay --quicksave-every 1 --until-label END --max-seconds 120"), 0)
        << Errors();
    ASSERT_EQ(Transcript().back(), "MSG\t\t波の音がする。");
    ASSERT_TRUE(std::filesystem::exists(m_Game.Path() / "AUTO_SAVE" / "gamedata_quick.gd"));

    // The load replays from the saved message: that message is printed again, then the story goes
    // on to END.
    EXPECT_EQ(Run("--load quick --autoplay --max-seconds 120"), 0) << Errors();
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"MSG\t\t波の音がする。", "MSG\t\tおわり。"}));

    // A slot that holds no save is named, and the game does not start.
    EXPECT_EQ(Run("--load 7 --autoplay --max-seconds 120"), 1);
    EXPECT_NE(Errors().find("gamedata007.gd"), std::string::npos) << Errors();
    // Nothing was played: the fresh stdout.txt of this run is empty.
    EXPECT_TRUE(Transcript().empty());
}

TEST_F(GxadvAutoplayTest, SlotSavesWriteTheSaveItsPictureAndThePlayersFiles) {
    Compile("main.txt", kStory);
    // The default way has four messages, so a save every two messages gives slots 1 and 2 and no
    // slot 3.
    ASSERT_EQ(Run("--autoplay --slotsave-every 2 --max-seconds 120"), 0) << Errors();
    const std::filesystem::path saves = m_Game.Path() / "AUTO_SAVE";
    EXPECT_TRUE(std::filesystem::exists(saves / "gamedata001.gd"));
    // Each slot save writes a picture with the same number beside it.
    EXPECT_TRUE(std::filesystem::exists(saves / "thumb001.png"));
    EXPECT_TRUE(std::filesystem::exists(saves / "gamedata002.gd"));
    EXPECT_FALSE(std::filesystem::exists(saves / "gamedata003.gd"));
    EXPECT_TRUE(std::filesystem::exists(saves / "permanent.dat"));

    // Slot 1 was saved at the second message: the load goes on from there.
    EXPECT_EQ(Run("--load 1 --autoplay --max-seconds 120"), 0) << Errors();
    const std::vector<std::string> transcript = Transcript();
    ASSERT_FALSE(transcript.empty());
    // The load starts by printing the saved message again.
    EXPECT_EQ(transcript.front(), "MSG\tトウコ\t「行こう、灯台へ。」");
    EXPECT_EQ(transcript.back(), "MSG\t\tおわり。");
}

}  // namespace
