/*
 * Writes two game saves and a permanent-data file into a temporary folder before each test, then
 * checks that folder with gx::CheckSaveFolder, whose result says whether every save is whole and
 * whose list gets the fault messages. The tests damage a file by cutting it to half its size, add
 * stray files beside the saves, or point the check at a folder that was never created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "core/gx_save_check.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "support/temp_dir.h"

namespace {

class SaveCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        GxUserData game;
        game.SetGameDataTitle(u"第一章");
        ASSERT_TRUE(game.Save(Path("gamedata001.gd"), true));
        ASSERT_TRUE(game.Save(Path("gamedata_quick.gd"), false));
        GxUserDataPerman perman;
        perman.SetMessageReaded(u"main", 3);
        ASSERT_TRUE(perman.Save(Path("permanent.dat"), true));
    }
    void TearDown() override { gx::SetLogPaths(u"", u"", u""); }
    std::u16string Path(const std::string& name) const {
        return gx::Utf8ToUtf16((m_Dir.Path() / name).string());
    }
    // Cuts the file to half its size, as a write killed half-way would if it were not atomic.
    void Truncate(const std::string& name) {
        const auto path = m_Dir.Path() / name;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }
    std::vector<std::string> Check(bool expectWhole) {
        std::vector<std::string> faults;
        // The check's result must equal expectWhole; the faults are returned so the caller can
        // count them and look for a file name in them.
        EXPECT_EQ(gx::CheckSaveFolder(m_Dir.Str(), faults), expectWhole);
        return faults;
    }

    gxtest::TempDir m_Dir;
};

TEST_F(SaveCheckTest, WholeSavesPassAndLeftoverTemporaryFilesAreNoSaves) {
    // A leftover .gxtmp file and an unrelated text file sit beside the saves, and the check must
    // still pass with no fault listed.
    m_Dir.Write("gamedata002.gd.gxtmp", "half");
    m_Dir.Write("notes.txt", "not a save");
    EXPECT_TRUE(Check(true).empty());
}

TEST_F(SaveCheckTest, EachDamagedFileIsNamed) {
    const std::vector<std::string> names = {"gamedata001.gd", "gamedata_quick.gd", "permanent.dat"};
    for (const std::string& name : names) {
        // SetUp runs again on each pass, so the file cut on the previous pass is written whole
        // again and only one file is damaged per check.
        SetUp();
        Truncate(name);
        const std::vector<std::string> faults = Check(false);
        ASSERT_EQ(faults.size(), 1u) << name;
        EXPECT_NE(faults[0].find(name), std::string::npos) << faults[0];
    }
}

TEST_F(SaveCheckTest, AMissingFolderFails) {
    std::vector<std::string> faults;
    // A path under the temporary folder that was never made; one fault is expected for it.
    EXPECT_FALSE(gx::CheckSaveFolder(m_Dir.Str() + "/none", faults));
    EXPECT_EQ(faults.size(), 1u);
}

}  // namespace
