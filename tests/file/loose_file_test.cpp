/*
 * Checks the engine's loose-file access against real files written into a fresh temporary folder,
 * which is the current directory for each test. It covers existence and size lookups, name
 * resolution that ignores ASCII case and separator style, the messages LoadFile and LoadTextFile
 * log, the two zero bytes LoadTextFile appends, and how GxFileHandle reads, seeks and clamps. The
 * fixture writes the same small tree every time, and the log capture collects each message so
 * tests can compare them word for word.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/gx_bin_buffer.h"
#include "file/gx_file.h"
#include "file/gx_file_handle.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Copies the buffer's bytes verbatim, embedded zeros included, so text and binary contents compare
// as std::string.
std::string BufferText(const GxBinBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// The game folder is the current directory: every test runs inside a fresh one.
class LooseFileTest : public ::testing::Test {
protected:
    LooseFileTest() {
        game.Write("Data/Sub/Table.TXT", "table");
        game.Write("system/sysconf.ini", "KEY=1\n");
        game.Write("empty.bin", "");
        std::filesystem::create_directories(game.Path() / "Folder");
    }
    // Declared before inGame, so the folder exists when it becomes the current directory. Members
    // are destroyed in reverse order, so the old directory is restored before the folder goes
    // away.
    gxtest::TempDir game;
    gxtest::ScopedCurrentDir inGame{game.Path()};
};

TEST_F(LooseFileTest, ExistsForFilesAndFoldersOnly) {
    // FileExists answers 1 for a loose file or folder and 0 otherwise. Backslashes work as
    // separators too.
    EXPECT_EQ(gx::FileExists(u"system/sysconf.ini"), 1);
    EXPECT_EQ(gx::FileExists(u"system\\sysconf.ini"), 1);
    EXPECT_EQ(gx::FileExists(u"Folder"), 1);
    EXPECT_EQ(gx::FileExists(u"system/missing.ini"), 0);
    EXPECT_EQ(gx::FileExists(u""), 0);
    // "KEY=1\n" is six bytes. A missing file reports size 0.
    EXPECT_EQ(gx::GetFileSizeByName(u"system/sysconf.ini"), 6u);
    EXPECT_EQ(gx::GetFileSizeByName(u"missing"), 0u);
}

TEST_F(LooseFileTest, NamesResolveWithoutRegardToAsciiCase) {
    for (const char16_t* path : {u"data/sub/table.txt", u"DATA/SUB/TABLE.TXT",
                                 u"data\\Sub\\table.txt", u"./data//sub/Table.txt"}) {
        // Turns the ASCII path into a narrow string only for the trace label.
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        EXPECT_EQ(gx::FileExists(path), 1);
        EXPECT_EQ(gx::GetFileSizeByName(path), 5u);
        GxBinBuffer buffer;
        ASSERT_TRUE(gx::LoadFile(buffer, path, false, false));
        EXPECT_EQ(BufferText(buffer), "table");
    }
    // A path that continues below a file, or passes through a missing folder, does not resolve.
    EXPECT_EQ(gx::FileExists(u"data/sub/table.txt/more"), 0);
    EXPECT_EQ(gx::FileExists(u"data/other/table.txt"), 0);
    // An absolute path works too, and so does its case-folded form.
    EXPECT_EQ(gx::FileExists(game.U16() + u"/data/SUB/table.txt"), 1);
}

TEST_F(LooseFileTest, FolderIsNotAFile) {
    gxtest::LogCapture log;
    GxFileHandle handle;
    // A folder passes FileExists but cannot be opened, sized or loaded. Only the LoadFile call is
    // expected to log.
    EXPECT_FALSE(handle.Open(u"Folder"));
    EXPECT_FALSE(handle.IsOpen());
    EXPECT_EQ(gx::GetFileSizeByName(u"folder"), 0u);
    GxBinBuffer buffer;
    EXPECT_FALSE(gx::LoadFile(buffer, u"Folder", false, false));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], u"File open error or not exist:Folder\n");
}

TEST_F(LooseFileTest, LoadFileAndLoadTextFileReportExactMessagesUnlessQuiet) {
    gxtest::LogCapture log;
    GxBinBuffer buffer;
    // The last argument makes the loads quiet. The second, when true, sends LoadFile through the
    // cache, and the failure message keeps the same wording.
    EXPECT_FALSE(gx::LoadFile(buffer, u"nothing.png", false, true));
    EXPECT_FALSE(gx::LoadTextFile(buffer, u"nothing.ini", false, true));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(gx::LoadFile(buffer, u"nothing.png", true, false));
    EXPECT_FALSE(gx::LoadTextFile(buffer, u"nothing.ini", false, false));
    // The two loaders word their failures differently.
    EXPECT_EQ(log.lines, (std::vector<std::u16string>{u"File open error or not exist:nothing.png\n",
                                                      u"File open error:nothing.ini\n"}));
}

TEST_F(LooseFileTest, TextFileEndsWithTwoZeroBytes) {
    GxBinBuffer buffer;
    ASSERT_TRUE(gx::LoadTextFile(buffer, u"SYSTEM/SYSCONF.INI", false, false));
    // Six file bytes plus two zero bytes make eight. An empty file gives just the two zeros, while
    // LoadFile leaves it at size 0.
    EXPECT_EQ(BufferText(buffer), std::string("KEY=1\n\0\0", 8));
    ASSERT_TRUE(gx::LoadFile(buffer, u"empty.bin", false, false));
    EXPECT_EQ(buffer.GetSize(), 0u);
    ASSERT_TRUE(gx::LoadTextFile(buffer, u"empty.bin", false, false));
    EXPECT_EQ(BufferText(buffer), std::string("\0\0", 2));
}

TEST_F(LooseFileTest, HandleReadsSeeksAndClampsAtTheEnd) {
    game.Write("numbers.bin", "0123456789");
    GxFileHandle handle;
    ASSERT_TRUE(handle.Open(u"Numbers.bin"));
    EXPECT_EQ(handle.GetSize(), 10u);
    EXPECT_NE(handle.GetFileTime(), 0u);
    char piece[16] = {};
    EXPECT_EQ(handle.Read(piece, 4), 4u);
    EXPECT_EQ(std::string(piece, 4), "0123");
    // Origins 0, 1 and 2 count from the start, the current position and the end. After four bytes
    // are read, -3 from the current position lands on 1, and -2 from the end lands on 8, leaving
    // two bytes.
    ASSERT_TRUE(handle.Seek(-3, 1));
    EXPECT_EQ(handle.GetPosition(), 1);
    ASSERT_TRUE(handle.Seek(-2, 2));
    EXPECT_EQ(handle.Read(piece, 16), 2u);
    EXPECT_EQ(std::string(piece, 2), "89");
    EXPECT_TRUE(handle.IsEof());

    // Seeks past either end are clamped rather than refused: 100 from the start stops at 10, and
    // -100 from the current position stops at 0. An origin of 3 is refused.
    ASSERT_TRUE(handle.Seek(100, 0));
    EXPECT_EQ(handle.GetPosition(), 10);
    EXPECT_TRUE(handle.IsEof());
    EXPECT_EQ(handle.Read(piece, 1), 0u);
    ASSERT_TRUE(handle.Seek(-100, 1));
    EXPECT_EQ(handle.GetPosition(), 0);
    EXPECT_FALSE(handle.IsEof());
    EXPECT_FALSE(handle.Seek(0, 3));

    // A closed handle reads nothing and refuses to seek.
    handle.Close();
    EXPECT_FALSE(handle.IsOpen());
    EXPECT_EQ(handle.Read(piece, 1), 0u);
    EXPECT_FALSE(handle.Seek(0, 0));
}

}  // namespace
