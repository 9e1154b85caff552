/*
 * Tests the save screen, the load screen and the quick load over the fixture, using real files in
 * the save folder. Each screen shows eight slots per page, and a slot's number is page times 8
 * plus plate index plus 1, so page 2, plate 0 is slot 17. Tests write game files and thumbnails
 * under those numbers, enter a screen, and click pages, plates and dialog buttons. They then check
 * pixels, the user dialog mode, the config fields, the log and the files written.
 */
#include "front_end_fixture.h"
#include "frontend/gx_seq_save_load.h"
#include "platform/gx_atomic_file.h"
#include "save/gx_save_file.h"
#include "support/log_capture.h"

namespace {

using fetest::kBlack;
using fetest::kNewMark;
using fetest::kPageOn;
using fetest::kPlate;
using fetest::kPlateOff;

// Thumbnail colours, each different from every ui_front image colour.
constexpr std::uint32_t kRed = 0xFFE00000;
constexpr std::uint32_t kGreen = 0xFF00E000;
constexpr std::uint32_t kBlue = 0xFF0000E0;

// The save and load screens with page buttons 40 x 30 at (20 + 50 k, 20), the eight plates at
// the slot places, "tip_new" and "btn_back".
class SaveLoadTest : public fetest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        std::vector<fetest::LayoutRow> rows;
        // Both screens get the same rows and are told apart by their parent name.
        for (const char16_t* screen : {u"$UI:SeqSave", u"$UI:SeqLoad"}) {
            for (int k = 0; k < 10; ++k)
                rows.push_back({screen, u"page", gx::Format(u"b%02d", k + 1), 0,
                                static_cast<float>(20 + 50 * k), 20});
            for (int i = 0; i < 8; ++i) {
                const GxVector2 origin = GxSeqSaveLoadBase::SlotOrigin(i);
                rows.push_back({screen, u"plate", u"btn_fileplate", i, origin.x, origin.y});
            }
            // tip_new is laid out at 0, 0, but a later test expects it drawn at (930, 151) beside
            // the new slot.
            rows.push_back({screen, u"newmark", u"tip_new", 0, 0, 0});
            rows.push_back({screen, u"btn", u"btn_back", 0, 900, 720});
        }
        SetLayout(rows);
        m_Save = new SeqSave(m_Root);
        m_Load = new SeqLoad(m_Root);
        // A sequence named SeqAvgMain, the restore target that loading changes to.
        new GxSeqTransitBase(m_Root, u"SeqAvgMain");
    }
    std::u16string SavePath(const char16_t* format, int slot) const {
        // format receives the slot number; for example, gamedata%03d.gd with 13 gives
        // gamedata013.gd.
        return m_SaveFolder + gx::Format(format, slot);
    }
    // A picture of an eighth of the screen in one colour.
    static GxImage Picture(std::uint32_t color) {
        GxImage image;
        image.width = 128;
        image.height = 96;
        image.pixels.assign(128 * 96, color);
        return image;
    }
    void WriteThumbnail(int slot, std::uint32_t color) {
        const GxImage image = Picture(color);
        ASSERT_TRUE(gx::SaveImageAsPng(SavePath(u"thumb%03d.png", slot), image.width, image.height,
                                       reinterpret_cast<const std::uint8_t*>(image.pixels.data())));
    }
    void WriteGame(int slot) {
        // The restore sequence is saved with the game, and the load test checks that it comes
        // back.
        m_UserData.SetRestoreSequence(u"SeqAvgMain");
        ASSERT_TRUE(m_UserData.Save(SavePath(u"gamedata%03d.gd", slot), true));
    }
    // Text that is not a save, for a slot whose game cannot be read.
    void WriteDamagedGame(int slot) { WriteText(SavePath(u"gamedata%03d.gd", slot), "not a save"); }
    static void WriteText(const std::u16string& path, std::string_view text) {
        ASSERT_TRUE(gx::WriteFileAtomically(path, text.data(), text.size()));
    }
    static std::uint32_t AtSlot(const std::vector<std::uint32_t>& frame, int index, int dx,
                                int dy) {
        const GxVector2 origin = GxSeqSaveLoadBase::SlotOrigin(index);
        return At(frame, static_cast<int>(origin.x) + dx, static_cast<int>(origin.y) + dy);
    }
    // The centre of a 40 x 30 page button; page 2 gives (140, 35).
    std::vector<std::uint32_t> ClickPage(int page) { return Click(20 + 50 * page + 20, 35); }
    std::vector<std::uint32_t> ClickPlate(int index) {
        const GxVector2 origin = GxSeqSaveLoadBase::SlotOrigin(index);
        // A point inside the 450 x 120 plate, below and to the right of the 128 x 96 picture.
        return Click(origin.x + 300, origin.y + 100);
    }

    SeqSave* m_Save = nullptr;
    SeqLoad* m_Load = nullptr;
};

TEST_F(SaveLoadTest, PageThreeOfTheSaveScreenShowsSlots17To24WithTheirPictures) {
    WriteThumbnail(17, kRed);
    WriteThumbnail(20, kBlue);
    WriteThumbnail(1, kGreen);
    Enter(m_Save);
    // Slot 1 is index 0 on page 0.
    EXPECT_EQ(AtSlot(Frame(), 0, 10, 10), kGreen) << "page 0 (slots 1 to 8) by default";
    // Starts on page 1, so the click must change the page to 2.
    m_Config.m_GameDataPage = 1;
    m_Save->RefreshSlots();
    const auto frame = ClickPage(2);
    EXPECT_EQ(m_Config.m_GameDataPage, 2);
    EXPECT_EQ(At(frame, 20 + 100 + 20, 35), kPageOn) << "b03 checked";
    EXPECT_EQ(GxSeqSaveLoadBase::SlotOrigin(3).x, 52);
    EXPECT_EQ(GxSeqSaveLoadBase::SlotOrigin(3).y, 543) << "slot 20: column 0, row 3";
    // Page 2, index 0 is slot 2 * 8 + 0 + 1 = 17.
    EXPECT_EQ(AtSlot(frame, 0, 10, 10), kRed);
    EXPECT_EQ(AtSlot(frame, 0, 127, 95), kRed);
    // 97 rows down lies past the 96-row picture.
    EXPECT_EQ(AtSlot(frame, 0, 10, 97), kPlate) << "the picture is an eighth of the screen";
    // Index 3 on page 2 is slot 20.
    EXPECT_EQ(AtSlot(frame, 3, 10, 10), kBlue);
    // The picture starts at the slot's origin.
    EXPECT_EQ(AtSlot(frame, 3, 0, 0), kBlue);
    EXPECT_EQ(AtSlot(frame, 1, 10, 10), kPlate) << "no picture: the plate shows";
    EXPECT_TRUE(m_Save->HasThumbnail(0));
    EXPECT_FALSE(m_Save->HasThumbnail(1));
}

TEST_F(SaveLoadTest, SavingAfterYesWritesGamePictureAndMarksTheSlotNew) {
    m_Thumbnail = Picture(kGreen);
    // Plate 4 on page 1 is slot 8 + 4 + 1 = 13.
    m_Config.m_GameDataPage = 1;
    Enter(m_Save);
    ClickPlate(4);
    // The plate click only opens the confirm dialog; the files are checked after Yes.
    EXPECT_EQ(m_System->GetUserDialogMode(), u"SAVECONFIRM");
    EXPECT_EQ(m_Save->GetAwaitingSlot(), 13);
    const auto frame = ClickYes();
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_TRUE(gx::SaveFolderFileExists(SavePath(u"gamedata%03d.gd", 13)));
    EXPECT_TRUE(gx::SaveFolderFileExists(SavePath(u"thumb%03d.png", 13)));
    // Saving also writes the user config and the permanent data.
    EXPECT_TRUE(gx::SaveFolderFileExists(m_SaveFolder + u"userconf.dat"));
    EXPECT_TRUE(gx::SaveFolderFileExists(m_SaveFolder + u"permanent.dat"));
    EXPECT_EQ(m_Config.m_LastGameDataFileNum, 13);
    const auto after = Frame();
    EXPECT_EQ(AtSlot(after, 4, 10, 10), kGreen);
    EXPECT_EQ(At(after, 930 + 5, 151 + 5), kNewMark) << "tip_new at (930, 151)";
    EXPECT_TRUE(m_Save->GetSlotInfo(4).valid);
    const auto page0 = ClickPage(0);
    EXPECT_EQ(At(page0, 930 + 5, 151 + 5), kPlate) << "hidden on another page";
}

TEST_F(SaveLoadTest, AFailedSaveIsReportedToThePlayer) {
    // A file stands where the save folder should be, so the save cannot write into it.
    const std::u16string blocked = m_Game.U16() + u"/blocked";
    WriteText(blocked, "a file, not a folder");
    gx::GetFrontEndHost().settings.saveFolder = blocked + u"/";
    Enter(m_Save);
    gxtest::LogCapture log;
    ClickPlate(0);
    ClickYes();
    EXPECT_TRUE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_System->GetUserDialogMode(), u"SAVEERROR");
    // The last-slot number stays at -1 because nothing was saved.
    EXPECT_EQ(m_Config.m_LastGameDataFileNum, -1);
    ClickOk();
    EXPECT_FALSE(m_System->IsUserDialogOpen());
}

TEST_F(SaveLoadTest, APageBeyondTheTenIsTakenAsTheLast) {
    // 57 is taken as the last of the ten pages, index 9.
    m_Config.m_GameDataPage = 57;
    Enter(m_Save);
    EXPECT_EQ(m_Save->GetPage(), 9);
    ClickPlate(0);
    // 9 * 8 + 0 + 1 = 73.
    EXPECT_EQ(m_Save->GetAwaitingSlot(), 73);
    // A page below zero is taken as the first page.
    m_Config.m_GameDataPage = -3;
    m_Save->RefreshSlots();
    EXPECT_EQ(m_Save->GetPage(), 0);
}

TEST_F(SaveLoadTest, TheLoadScreenEnablesOnlyPlatesOfReadableGames) {
    // Slots 17, 18 and 19 are indices 0, 1 and 2 on page 2.
    WriteGame(17);
    WriteDamagedGame(18);
    WriteThumbnail(19, kRed);
    m_Config.m_GameDataPage = 2;
    // Points at slot 19, which has a picture but no game.
    m_Config.m_LastGameDataFileNum = 19;
    Enter(m_Load);
    const auto frame = Frame();
    EXPECT_EQ(AtSlot(frame, 0, 300, 100), kPlate);
    EXPECT_EQ(AtSlot(frame, 1, 300, 100), kPlateOff) << "a damaged game cannot be chosen";
    EXPECT_EQ(AtSlot(frame, 2, 300, 100), kPlateOff);
    EXPECT_EQ(AtSlot(frame, 2, 10, 10), kRed) << "a picture without its game still shows";
    EXPECT_EQ(m_Config.m_LastGameDataFileNum, -1) << "the slot written last is gone";

    // A disabled plate opens no dialog.
    ClickPlate(1);
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    ClickPlate(0);
    EXPECT_EQ(m_System->GetUserDialogMode(), u"LOADCONFIRM");
    // Emptied, so the restore sequence can only come from the loaded file.
    m_UserData.SetRestoreSequence(u"");
    ClickYes();
    // resetScenario is called exactly once, with true.
    EXPECT_EQ(m_Resets, (std::vector<bool>{true}));
    EXPECT_EQ(m_UserData.GetRestoreSequence(), u"SeqAvgMain");
    EXPECT_EQ(Applied(), u"SeqAvgMain");
    // close.wav is system sound 3 from the host settings.
    EXPECT_EQ(m_Sound.calls.back(), (fetest::SoundCall{u"oneshot", 0, u"sounds/sys/close.wav", 0}));
}

// A game whose beginning reads (its plate is on) but whose rest is lost: YES leaves the game
// unreset, writes one line naming the file, and keeps the player on the load screen.
TEST_F(SaveLoadTest, AGameThatCannotBeLoadedLeavesTheGameAndTheScreenAsTheyWere) {
    WriteGame(1);
    GxBinBuffer whole;
    ASSERT_TRUE(gx::ReadSaveFolderFile(SavePath(u"gamedata%03d.gd", 1), whole));
    // Keeps only the first half of the file's bytes.
    WriteText(
        SavePath(u"gamedata%03d.gd", 1),
        std::string_view(reinterpret_cast<const char*>(whole.GetData()), whole.GetSize() / 2));
    // Page 0, so plate 0 is slot 1.
    m_Config.m_GameDataPage = 0;
    Enter(m_Load);
    ClickPlate(0);
    ASSERT_EQ(m_System->GetUserDialogMode(), u"LOADCONFIRM");
    gxtest::LogCapture log;
    ClickYes();
    // No reset, so the running game stays as it was.
    EXPECT_TRUE(m_Resets.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(SavePath(u"gamedata%03d.gd", 1)), std::u16string::npos)
        << gx::Utf16ToUtf8(log.lines[0]);
    EXPECT_EQ(Applied(), u"SeqLoad");
}

TEST_F(SaveLoadTest, BackReturnsToTheScreenThatOpenedIt) {
    Enter(m_Load);
    // The centre of btn_back, which is laid out at (900, 720).
    Click(950, 740);
    // SeqWidgets is the sequence that was current before Enter.
    EXPECT_EQ(Applied(), u"SeqWidgets");
}

TEST_F(SaveLoadTest, TheQuickLoadLoadsOnceAfter31UpdatesEvenWhenItCannotLeave) {
    auto* quick = new SeqQuickLoad(m_Root);
    struct Case {
        const char16_t* restore;
        const char16_t* after;
    };
    // A save naming a screen that does not exist leaves the quick load current: the steps that
    // follow must not load it again and again.
    for (const Case& c : {Case{u"SeqAvgMain", u"SeqAvgMain"}, Case{u"SeqGone", u"SeqQuickLoad"}}) {
        m_UserData.SetRestoreSequence(c.restore);
        // Written to gamedata_quick.gd, the file the quick load reads.
        ASSERT_TRUE(m_UserData.Save(m_SaveFolder + u"gamedata_quick.gd", true));
        // Cleared, so only the load can set it again.
        m_UserData.SetRestoreSequence(u"");
        // Returns to the fixture's own sequence, so each case enters the quick load afresh.
        m_Manager.ChangeSequence(m_Sequence, 0);
        Applied();
        Enter(quick);
        const GxS32 loadsBefore = quick->GetLoadCount();
        // Enter's frame plus these 30 make 31 updates with no load yet.
        for (int i = 1; i < 31; ++i)
            Frame();
        EXPECT_EQ(quick->GetLoadCount(), loadsBefore);
        EXPECT_EQ(Applied(), u"SeqQuickLoad");
        // Among ten more updates there is exactly one load, even when the change to SeqGone cannot
        // happen and the quick load stays current.
        for (int step = 0; step < 10; ++step)
            m_Manager.UpdatePass(quick, step, 16666);
        EXPECT_EQ(quick->GetLoadCount(), loadsBefore + 1);
        EXPECT_EQ(Applied(), c.after);
    }
}

}  // namespace
