// The permanent data: read and choice marks, replay labels, event pictures, PERMAN variables and
// what happens to a damaged "permanent.dat".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "save/gx_user_data_perman.h"
#include "script/gx_rill_worker.h"
#include "script/rill_run_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Tests GxUserDataPerman, which records read lines, menu choices, replay labels, shown pictures
// and an extra option word, and saves them to "permanent.dat" in a binary or a text form.
// PermanWorld builds a script engine and worker from kProgram. Its declarations give three PERMAN
// variables of different scopes and one GLOBAL INGAME variable, so a round trip can show that the
// permanent ones come back and the in-game one does not. Fill puts one fixed set of marks into a
// record for the round-trip and damage tests to reuse. The damage tests expect a failed load to
// copy the bad file to "permanent.dat.bak" and later saves to leave that copy alone. When that
// copy cannot be made, they expect saves over the damaged file to be refused.
const char16_t kProgram[] =
    u"GLOBAL PERMAN $gp = 0\n"
    u"GLOBAL INGAME $gi = 0\n"
    u"EXTERN PERMAN $ep = 0\n"
    u"STATIC PERMAN $sp = 0\n"
    u"*MAIN\n"
    u"#stop()\n";

// A script engine with its worker and the permanent data over both.
struct PermanWorld {
    // Declared before worker because worker's initializer takes &program.engine, and members are
    // built in declaration order.
    gxtest::RillProgram program{kProgram};
    GxRillWorker worker{&program.engine};
    GxUserDataPerman perman;

    // Every world is set up in the same order, so a saved world and a loaded world start from the
    // same variable state before Load runs.
    PermanWorld() {
        program.engine.InitializeExtern();
        worker.Initialize();
        perman.SetScript(&program.engine, &worker);
    }
    // Names are given without the $. Worker-level sets are tried first, and other names come from
    // main.txt's static table, where STATIC PERMAN $sp lives. The result is a reference so tests
    // can assign through it.
    GxRillVariable& Var(std::u16string_view name) {
        if (GxRillVariableSet* set = worker.FindVariableSet(name))
            return set->m_Value;
        return worker.FindEntity(u"main.txt")->GetStaticTable().Find(name)->m_Value;
    }
    // Dumps the engine and then the worker into one UTF-16 text and converts it to UTF-8, so two
    // worlds compare as plain strings.
    std::string Variables() {
        std::u16string dump;
        program.engine.Dump(dump, 0);
        worker.Dump(dump, 0);
        return gx::Utf16ToUtf8(dump);
    }
};

// Covers two lines in one file, a non-ASCII file name, replay labels added out of order, a picture
// given by path and one by bare name, and an option word with its top and bottom bits set.
void Fill(GxUserDataPerman& p) {
    p.SetMessageReaded(u"main.txt", 70);
    p.SetMessageReaded(u"main.txt", 1);
    p.SetMessageReaded(u"「序章」.txt", 33);
    p.SetMenuSelected(u"main.txt:12", 2);
    p.SetReplayPassed(u"REPLAY_B");
    p.SetReplayPassed(u"REPLAY_A");
    p.SetCGShowed(u"cg/ev/EV02.png");
    p.SetCGShowed(u"EV01");
    p.SetExtraOption(GxBit32{0x80000001u});
}

std::u16string Path(const gxtest::TempDir& dir) {
    return dir.U16() + u"/permanent.dat";
}

}  // namespace

TEST(UserDataPerman, BitSetsGrowByWords) {
    GxUserDataPerman p;
    p.SetMessageReaded(u"new.txt", 70);
    const GxFlagBits& bits = p.GetReadedMessageFlags().at(u"new.txt");
    ASSERT_EQ(bits.GetWords().size(), 3u);
    EXPECT_EQ(bits.GetWords()[2], 1u << 6);
    EXPECT_TRUE(p.IsMessageReaded(u"new.txt", 70));
    EXPECT_FALSE(p.IsMessageReaded(u"new.txt", 69));
    EXPECT_FALSE(p.IsMessageReaded(u"new.txt", 96));   // past the last word
    EXPECT_FALSE(p.IsMessageReaded(u"other.txt", 1));  // never seen
    EXPECT_FALSE(p.IsMessageReaded(u"new.txt", -1));

    // A number too large to be a line would allocate megabytes: refused.
    p.SetMenuSelected(u"key", GxFlagBits::kBitLimit);
    // Both numbers are refused, yet at() below still finds "key": the entry exists with no words.
    p.SetMenuSelected(u"key", -5);
    EXPECT_TRUE(p.GetSelectedMenuFlags().at(u"key").GetWords().empty());
}

TEST(UserDataPerman, TheFileHoldsTheWordCountAndTheWords) {
    gxtest::TempDir dir;
    GxUserDataPerman p;
    p.SetMessageReaded(u"new.txt", 70);
    ASSERT_TRUE(p.Save(Path(dir), false));
    const std::string text = dir.Read("permanent.dat");
    EXPECT_EQ(text.rfind("TPD\t100\n", 0), 0u);
    EXPECT_NE(text.find("06\tm_ReadedMessageFlags\t1\n"
                        "1a\tKey\t7\t\"new.txt\"\n"
                        "06\tFlags\t3\n"
                        "06\tValue\t0\n"
                        "06\tValue\t0\n"
                        "06\tValue\t64\n"
                        "06\tm_SelectedMenuFlags\t0\n"),
              std::string::npos)
        << text;
}

// All three spellings reduce to one entry. Directories are dropped after either slash or a drive
// prefix, everything from the first dot is cut ("ev01.tar.gz" gives "ev01"), and names match
// without regard to case. The first spelling stored, "EV01", is kept, and its value stays 1 after
// three marks.
TEST(UserDataPerman, PicturesAreRecordedByBaseNameWithOneCaseRule) {
    GxUserDataPerman p;
    p.SetCGShowed(u"cg/ev/EV01.png");
    p.SetCGShowed(u"cg\\ev\\EV01.png");
    p.SetCGShowed(u"c:ev01.tar.gz");
    ASSERT_EQ(p.GetShowedCGFlags().GetEntries().size(), 1u);
    EXPECT_EQ(p.GetShowedCGFlags().GetEntries().begin()->first, u"EV01");
    EXPECT_EQ(p.GetShowedCGFlags().GetEntries().begin()->second, 1);
    // The gallery asks with the table's spelling; a script may have used another case.
    EXPECT_TRUE(p.IsCGShowed(u"EV01"));
    EXPECT_TRUE(p.IsCGShowed(u"ev01"));
    EXPECT_FALSE(p.IsCGShowed(u"EV011"));
}

// Row 1 groups EV10, EV11 and ev12 with Count 3; its slot 2 is empty. Row 0 is entirely empty, and
// row 2 holds EV20 with Count 0.
TEST(UserDataPerman, GalleryRowsAreRecordedWhole) {
    std::vector<DBCGModeRow> rows(3);
    rows[1].FileName[0] = u"EV10";
    rows[1].FileName[1] = u"EV11";
    rows[1].FileName[3] = u"ev12";
    rows[1].Count = 3;
    rows[2].FileName[0] = u"EV20";
    rows[2].Count = 0;

    GxUserDataPerman p;
    // "cg/ev/Ev11.png" reduces to Ev11, which matches row 1's EV11 when case is ignored, so all
    // three names of that row are recorded.
    EXPECT_TRUE(p.SetCGGroupShowed(u"cg/ev/Ev11.png", rows));
    EXPECT_TRUE(p.IsCGShowed(u"EV10"));
    EXPECT_TRUE(p.IsCGShowed(u"ev12"));
    EXPECT_EQ(p.GetShowedCGFlags().GetEntries().count(u"ev12"), 1u);  // the table's own text
    EXPECT_EQ(p.GetShowedCGFlags().GetEntries().size(), 3u);

    EXPECT_FALSE(p.SetCGGroupShowed(u"EV20", rows));  // its Count is 0
    EXPECT_FALSE(p.SetCGGroupShowed(u"EV99", rows));
    EXPECT_FALSE(p.SetCGGroupShowed(u"", rows));
    EXPECT_FALSE(p.IsCGShowed(u"EV20"));

    // EV20 is added here even though its row's Count is 0, which makes 4 entries: EV10, EV11, ev12
    // and EV20.
    p.SetAllCGShowed(rows);
    EXPECT_EQ(p.GetShowedCGFlags().GetEntries().size(), 4u);
    p.UnsetAllCGShowed();
    EXPECT_TRUE(p.GetShowedCGFlags().GetEntries().empty());
}

// SetAllReplayPassed replaces the whole set. OLD is dropped, rows with empty labels add nothing,
// and the result is exactly {RP_1, RP_3}. Unsetting a label that is absent changes nothing.
TEST(UserDataPerman, ReplayLabels) {
    std::vector<DBRPModeRow> rows(4);
    rows[0].Label = u"RP_1";
    rows[2].Label = u"RP_3";
    GxUserDataPerman p;
    p.SetReplayPassed(u"OLD");
    p.SetReplayPassed(u"RP_1");
    p.SetAllReplayPassed(rows);
    EXPECT_EQ(p.GetPassedReplayLabels(), (GxUserDataPerman::LabelSet{u"RP_1", u"RP_3"}));
    p.UnsetReplayPassed(u"RP_1");
    p.UnsetReplayPassed(u"NONE");
    EXPECT_FALSE(p.IsReplayPassed(u"RP_1"));
    EXPECT_TRUE(p.IsReplayPassed(u"RP_3"));
    p.UnsetAllReplayPassed();
    EXPECT_TRUE(p.GetPassedReplayLabels().empty());
}

// Runs once for the binary form and once for the text form, each time with a fresh directory and
// fresh worlds.
TEST(UserDataPerman, BothFormsRestoreRecordsAndPermanentVariables) {
    for (bool binary : {true, false}) {
        gxtest::TempDir dir;
        PermanWorld saved;
        ASSERT_EQ(saved.program.compileErrors, "");
        Fill(saved.perman);
        saved.Var(u"gp") = GxRillVariable::MakeInt(5);
        saved.Var(u"ep") = GxRillVariable::MakeStr(u"エクストラ");
        saved.Var(u"sp") = GxRillVariable::MakeFloat(2.5);
        saved.Var(u"gi") = GxRillVariable::MakeInt(9);  // in-game: not in this file
        ASSERT_TRUE(saved.perman.Save(Path(dir), binary));

        PermanWorld loaded;
        ASSERT_TRUE(loaded.perman.Load(Path(dir))) << binary;
        EXPECT_EQ(loaded.perman.GetReadedMessageFlags(), saved.perman.GetReadedMessageFlags());
        EXPECT_EQ(loaded.perman.GetSelectedMenuFlags(), saved.perman.GetSelectedMenuFlags());
        EXPECT_EQ(loaded.perman.GetPassedReplayLabels(), saved.perman.GetPassedReplayLabels());
        EXPECT_EQ(loaded.perman.GetShowedCGFlags(), saved.perman.GetShowedCGFlags());
        EXPECT_EQ(loaded.perman.GetExtraOption().bits, 0x80000001u);
        EXPECT_EQ(loaded.Var(u"gi").GetInt64(), 0);
        // $gi is reset on the saved side only so the two dumps can match; the loaded side already
        // shows 0 because INGAME values are not saved.
        saved.Var(u"gi") = GxRillVariable::MakeInt(0);
        EXPECT_EQ(loaded.Variables(), saved.Variables());
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "permanent.dat.bak"));
    }
}

// Each case writes damaged bytes and removes any earlier backup, so the backup checked afterwards
// comes from this Load alone.
TEST(UserDataPerman, DamagedFileIsKeptBesideBeforeAnythingOverwritesIt) {
    gxtest::TempDir dir;
    PermanWorld world;
    Fill(world.perman);
    ASSERT_TRUE(world.perman.Save(Path(dir), true));
    const std::string good = dir.Read("permanent.dat");
    std::string wrongTag = good;
    // The second byte of the binary header is replaced, so the rest of the file is intact but the
    // header does not match.
    wrongTag[1] = 'G';
    std::string textWithBinaryTag = "TGD\t100\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"cut inside the last value", good.substr(0, good.size() - 2)},
        {"another header", wrongTag},
        {"text with another header", textWithBinaryTag},
    };
    for (const auto& c : cases) {
        dir.Write("permanent.dat", c.bytes);
        std::filesystem::remove(dir.Path() / "permanent.dat.bak");
        PermanWorld restarted;
        gxtest::LogCapture log;
        // The load fails, its last log line names the backup file, and the backup holds exactly
        // the damaged bytes.
        EXPECT_FALSE(restarted.perman.Load(Path(dir))) << c.what;
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines.back().find(u"permanent.dat.bak"), std::u16string::npos) << c.what;
        EXPECT_EQ(dir.Read("permanent.dat.bak"), c.bytes) << c.what;
        // The shutdown save replaces the damaged file; the backup keeps what it held.
        ASSERT_TRUE(restarted.perman.Save(Path(dir), true));
        EXPECT_EQ(dir.Read("permanent.dat.bak"), c.bytes) << c.what;
    }
}

// The backup path is made a directory, so the damaged file cannot be copied aside.
TEST(UserDataPerman, DamagedFileWithoutBackupIsNeverReplaced) {
    gxtest::TempDir dir;
    dir.Write("permanent.dat", "BPD damaged");
    std::filesystem::create_directories(dir.Path() / "permanent.dat.bak");  // cannot be written
    GxUserDataPerman p;
    gxtest::LogCapture log;
    EXPECT_FALSE(p.Load(Path(dir)));
    p.SetMessageReaded(u"main.txt", 1);
    // Without a backup, saving over the damaged file is refused and its bytes stay as they were,
    // while saving to another path still works.
    EXPECT_FALSE(p.Save(Path(dir), true));
    EXPECT_EQ(dir.Read("permanent.dat"), "BPD damaged");
    EXPECT_TRUE(p.Save(dir.U16() + u"/elsewhere.dat", true));
}

// A missing file makes Load return false. It does not clear the marks already held and does not
// create a backup.
TEST(UserDataPerman, MissingFileChangesNothing) {
    gxtest::TempDir dir;
    GxUserDataPerman p;
    Fill(p);
    EXPECT_FALSE(p.Load(Path(dir)));
    EXPECT_TRUE(p.IsMessageReaded(u"main.txt", 70));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "permanent.dat.bak"));
}
