/*
 * Checks how a saved project is loaded through the shared project factory and linked. Picture keys
 * are bound to pictures of the image sets the project lists, and motion keys to motions of the
 * same project; each reference that does not resolve is logged once with its motion, layer and
 * time. NcProjectLink runs in a fresh temporary folder that is made the current directory, saves
 * an image set under gis/ before each test, empties both singleton factories after it, and runs
 * once per stored form. NcEffectPool loads rows of an effect table, each naming a project file,
 * group and motion, and checks which rows are kept, what is logged and how many project references
 * stay held.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/gx_content_file.h"
#include "db/gx_db_tables.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_effect_pool.h"
#include "nc/gx_nc_project_ex.h"
#include "nc/gx_nc_project_factory.h"
#include "project_builders.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using gxtest::Form;

// Counts captured lines that contain part anywhere, so a test can demand that a full message
// appears exactly once rather than merely at least once.
int CountLines(const gxtest::LogCapture& log, std::u16string_view part) {
    int count = 0;
    for (const auto& line : log.lines)
        count += line.find(part) != std::u16string::npos;
    return count;
}

// An image set "gis/parts.gis" with the pictures "arm.png" (two frames) and "leg.png".
void SaveImageSet(const std::u16string& path) {
    // Builds the set in memory: one crammed image entry, then two pictures whose 16 by 8 frames
    // all point at crammed image 0.
    GxNcCrammedImageSet set;
    set.EditCrammedImages().push_back({u"parts_0.png", 64, 64, 3, 0, nullptr});
    for (const char16_t* name : {u"arm.png", u"leg.png"}) {
        GxNcOriginImage& picture = set.EditOriginImages().emplace_back();
        picture.m_FileName = name;
        for (int i = 0; i < 2; ++i) {
            GxNcPattern& frame = picture.m_PatternArray.emplace_back();
            frame.m_CrammedImageIndex = 0;
            frame.m_Width = frame.m_CrammedWidth = 16;
            frame.m_Height = frame.m_CrammedHeight = 8;
        }
        // Set by hand to match the two frames pushed into m_PatternArray above.
        picture.m_PatternCount = 2;
    }
    // Runs once every picture and frame is in place and before the set is written.
    set.LinkPatterns();
    // ASSERT_TRUE in a void helper returns only from SaveImageSet; SetUp carries on, but gtest has
    // already marked the test failed.
    ASSERT_TRUE(gx::SaveContentFile(path, gx::ContentForm::Binary, [&](GxContentWriterBase& w) {
        return set.Write(w, gx::ContentForm::Binary);
    }));
}

class NcProjectLink : public testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        gx::InstallNcProjectType();
        // Projects are saved under Anime/ and image sets under gis/, the folder the loaded project
        // is expected to report.
        std::filesystem::create_directories(m_Dir.Path() / "gis");
        std::filesystem::create_directories(m_Dir.Path() / "Anime");
        // The relative path lands in m_Dir because m_Cwd has already switched the current
        // directory before SetUp runs.
        SaveImageSet(u"gis/parts.gis");
    }
    void TearDown() override {
        // Both factories are process-wide singletons, so whatever a test left loaded is dropped
        // here. Projects go first; the first test shows that releasing a project also gives back
        // its image set.
        GxNcProjectFactory::Instance().ReleaseAll();
        GxNcCrammedImageSetFactory::Instance().ReleaseAll();
    }
    // Declared before m_Cwd so the folder exists when the directory is switched to it; members die
    // in reverse, restoring the old directory before the folder is removed.
    gxtest::TempDir m_Dir;
    gxtest::ScopedCurrentDir m_Cwd{m_Dir.Path()};
};

TEST_P(NcProjectLink, PictureKeysFindTheirPicturesAndMotions) {
    GxNcProject project;
    project.m_ImageSetFileNameList = {u"parts.gis"};
    GxNcMotion& child = gxtest::AddMotion(project, u"Body", u"wave", 30);
    child.m_LayerList = {gxtest::VisibleLayer(u"hand")};
    GxNcMotion& motion = gxtest::AddMotion(project, u"Body", u"idle", 60);
    GxNcLayer layer = gxtest::VisibleLayer(u"arm");
    // One key per case: 0 resolves to arm.png with pattern 1, 5 names a picture absent from the
    // set, 6 has an empty file name, 7 names an image set the project does not list, 10 points at
    // an existing motion, 20 at a missing motion, 30 at a missing group.
    layer.m_PictureKeys = {gxtest::PictureKey(0, u"parts.gis", u"arm.png", 1),
                           gxtest::PictureKey(5, u"parts.gis", u"missing.png"),
                           gxtest::PictureKey(6, u"parts.gis", u""),
                           gxtest::PictureKey(7, u"nothere.gis", u"arm.png"),
                           gxtest::MotionKey(10, u"Body", u"wave"),
                           gxtest::MotionKey(20, u"Body", u"gone"),
                           gxtest::MotionKey(30, u"Nobody", u"wave")};
    motion.m_LayerList = {std::move(layer)};
    // Saved in the form under test; the same factory call must read either form.
    ASSERT_TRUE(gxtest::SaveProject(u"Anime/Chara.gnc", project, GetParam()));

    gxtest::LogCapture log;
    // The path asked for ends in .png, not the saved .gnc, and the image-set folder is given as
    // GIS in capitals; the load is still expected to succeed.
    auto* loaded = dynamic_cast<GxNcProjectEx*>(
        GxNcProjectFactory::Instance().Get(u"Anime/Chara.png", u"GIS", false));
    ASSERT_NE(loaded, nullptr);
    // Folders come back lower-cased with a trailing slash: Anime/Chara.png gives anime/, and GIS
    // gives gis/.
    EXPECT_EQ(loaded->GetProjectFolder(), u"anime/");
    EXPECT_EQ(loaded->GetImageSetFolder(), u"gis/");
    ASSERT_EQ(loaded->GetImageSetFiles().size(), 1u);
    // The listed name parts.gis is joined onto the image-set folder.
    EXPECT_EQ(loaded->GetImageSetFiles()[0], u"gis/parts.gis");

    const std::vector<GxNcPictureKey>& keys =
        loaded->FindMotion(u"Body", u"idle")->m_LayerList[0].m_PictureKeys;
    ASSERT_EQ(keys.size(), 7u);
    ASSERT_NE(keys[0].m_Picture, nullptr);
    EXPECT_EQ(keys[0].m_Picture->m_FileName, u"arm.png");
    // Keys that do not resolve stay in the list with a null pointer, so all seven keep their saved
    // positions.
    EXPECT_EQ(keys[1].m_Picture, nullptr);
    EXPECT_EQ(keys[2].m_Picture, nullptr);
    EXPECT_EQ(keys[3].m_Picture, nullptr);
    EXPECT_EQ(keys[4].m_Motion, loaded->FindMotion(u"Body", u"wave"));
    EXPECT_EQ(keys[5].m_Motion, nullptr);
    EXPECT_EQ(keys[6].m_Motion, nullptr);
    // Each message gives the key's group, motion, layer and time, then the target after the arrow,
    // and ends in a newline.
    EXPECT_EQ(CountLines(log,
                         u"画像が存在しません MotionGroup:Body Motion:idle Layer:arm Time:5 -> "
                         u"ImageSet:parts.gis File:missing.png\n"),
              1);
    EXPECT_EQ(CountLines(log,
                         u"画像が存在しません MotionGroup:Body Motion:idle Layer:arm Time:7 -> "
                         u"ImageSet:nothere.gis File:arm.png\n"),
              1);
    EXPECT_EQ(CountLines(log, u"画像が存在しません"), 2);  // not for the key without a file name
    // Motion keys pointing at a missing motion or at a missing group are reported with the same
    // message.
    EXPECT_EQ(CountLines(log,
                         u"KeyFrameが存在しないモーションを参照しています MotionGroup:Body "
                         u"Motion:idle Layer:arm Time:20 -> MotionGroup:Body Motion:gone\n"),
              1);
    EXPECT_EQ(CountLines(log,
                         u"KeyFrameが存在しないモーションを参照しています MotionGroup:Body "
                         u"Motion:idle Layer:arm Time:30 -> MotionGroup:Nobody Motion:wave\n"),
              1);

    // One project for both spellings; its image set goes back with its last reference.
    EXPECT_EQ(GxNcProjectFactory::Instance().Get(u"anime/chara.PNG", u"gis", false), loaded);
    // Both Get calls count as references to the one cached project.
    EXPECT_EQ(loaded->GetRefCount(), 2);
    // The project's image set is held once, however many references the project has.
    EXPECT_EQ(GxNcCrammedImageSetFactory::Instance().GetCount(), 1u);
    GxNcProjectFactory::Instance().Release(loaded);
    // The second Release drops the last reference, freeing the project and the image set it held.
    GxNcProjectFactory::Instance().Release(loaded);
    EXPECT_EQ(GxNcProjectFactory::Instance().GetCount(), 0u);
    EXPECT_EQ(GxNcCrammedImageSetFactory::Instance().GetCount(), 0u);
}

// A missing file and a file that breaks off after one entry both make Get return null and leave
// neither factory holding anything.
TEST_P(NcProjectLink, AFileThatCannotBeReadFailsTheLoadOnce) {
    gxtest::LogCapture log;
    EXPECT_EQ(GxNcProjectFactory::Instance().Get(u"none.gnc", u"gis", false), nullptr);
    EXPECT_EQ(CountLines(log, u"Error/GxNcProjectEx Load Failed:none.gnc\n"), 1);
    // Text form gets a valid header and one stray entry; binary form gets only the tag with
    // nothing after it.
    m_Dir.Write("bad.gnc", GetParam() == Form::Text ? "TNCPROJ\t100\n05\tm_X\t1\n" : "BNCPROJ");
    EXPECT_EQ(GxNcProjectFactory::Instance().Get(u"bad.gnc", u"gis", false), nullptr);
    EXPECT_EQ(GxNcProjectFactory::Instance().GetCount(), 0u);
    EXPECT_EQ(GxNcCrammedImageSetFactory::Instance().GetCount(), 0u);
}

// Names the two instances Binary and Text so test names show the form instead of an index.
INSTANTIATE_TEST_SUITE_P(BothForms, NcProjectLink, testing::Values(Form::Binary, Form::Text),
                         [](const testing::TestParamInfo<Form>& param) {
                             return param.param == Form::Binary ? "Binary" : "Text";
                         });

// Saves one project, gnc/effects.gnc, with motions flash and shake in group fx; the effect tables
// name it relative to gnc/.
class NcEffectPool : public testing::Test {
protected:
    void SetUp() override {
        GxNcProject project;
        gxtest::AddMotion(project, u"fx", u"flash", 10);
        gxtest::AddMotion(project, u"fx", u"shake", 10);
        std::filesystem::create_directories(m_Dir.Path() / "gnc");
        ASSERT_TRUE(gxtest::SaveProject(u"gnc/effects.gnc", project, Form::Binary));
    }
    void TearDown() override {
        // The pool gives back its project references before the factory is emptied.
        m_Pool.ReleaseAll();
        GxNcProjectFactory::Instance().ReleaseAll();
    }
    gxtest::TempDir m_Dir;
    gxtest::ScopedCurrentDir m_Cwd{m_Dir.Path()};
    // Declared last, so it is destroyed before the current directory is restored.
    GxNcEffectPool m_Pool;
};

TEST_F(NcEffectPool, ADuplicateNameIsReportedAndTheFirstRowKept) {
    DBEffect table;
    // The first line starts with # and is a header. Row 1 reuses the name FLASH for another
    // motion, row 2 has an empty description and still loads, and row 3 has no project file and is
    // not loaded.
    table.LoadLines({u"# ID\tGNCName\tMotionGroup\tMotion\tName\tDescript",
                     u"0\teffects.gnc\tfx\tflash\tFLASH\tfirst",
                     u"1\teffects.gnc\tfx\tshake\tFLASH\tsecond",
                     u"2\teffects.gnc\tfx\tshake\tSHAKE\t", u"3\t\tfx\tshake\tEMPTY\tskipped"});
    gxtest::LogCapture log;
    // Returns false because of the duplicate, even though the other rows are kept.
    EXPECT_FALSE(m_Pool.LoadAllEffect(u"gnc/", u"gnc/gis/", table));
    EXPECT_EQ(CountLines(log, u"GxNcEffectPool::LoadAllEffect エフェクト名が重複してます[FLASH]\n"),
              1);
    ASSERT_NE(m_Pool.Find(u"FLASH"), nullptr);
    EXPECT_EQ(m_Pool.Find(u"FLASH")->motion->m_MotionName, u"flash");
    EXPECT_EQ(m_Pool.Find(u"SHAKE")->motion->m_MotionName, u"shake");
    EXPECT_EQ(m_Pool.Find(u"EMPTY"), nullptr);
    EXPECT_EQ(m_Pool.GetCount(), 2u);
    // The duplicate gave its reference back: one per kept effect.
    EXPECT_EQ(m_Pool.Find(u"FLASH")->project->GetRefCount(), 2);
    m_Pool.ReleaseAll();
    // Once the pool lets go of both references, the factory holds nothing.
    EXPECT_EQ(GxNcProjectFactory::Instance().GetCount(), 0u);
}

TEST_F(NcEffectPool, MissingProjectsAndMotionsAreReportedAndTheRestLoads) {
    DBEffect table;
    // A names a missing project, B a missing motion, C a missing group, and only D is complete.
    table.LoadLines({u"0\tnone.gnc\tfx\tflash\tA\t", u"1\teffects.gnc\tfx\tfade\tB\t",
                     u"2\teffects.gnc\tnogroup\tflash\tC\t", u"3\teffects.gnc\tfx\tflash\tD\t"});
    gxtest::LogCapture log;
    EXPECT_FALSE(m_Pool.LoadAllEffect(u"gnc/", u"gnc/gis/", table));
    EXPECT_EQ(
        CountLines(log, u"GxNcEffectPool::LoadAllEffect プロジェクト読み込み失敗[none.gnc]\n"), 1);
    EXPECT_EQ(CountLines(
                  log, u"GxNcEffectPool::LoadAllEffect モーション読み込み失敗[effects.gnc:fade]\n"),
              1);
    // Row C is reported with the motion name alone, so a missing group looks like a missing motion
    // in the log.
    EXPECT_EQ(
        CountLines(log,
                   u"GxNcEffectPool::LoadAllEffect モーション読み込み失敗[effects.gnc:flash]\n"),
        1);
    EXPECT_EQ(m_Pool.GetCount(), 1u);
    // B and C did load effects.gnc before failing, yet only D's reference remains, so failed rows
    // give theirs back.
    EXPECT_EQ(m_Pool.Find(u"D")->project->GetRefCount(), 1);
}

TEST_F(NcEffectPool, AGoodTableLoadsWithoutErrors) {
    DBEffect table;
    table.LoadLines({u"5\teffects.gnc\tfx\tflash\tFLASH\t"});
    // True only when no row failed.
    EXPECT_TRUE(m_Pool.LoadAllEffect(u"gnc/", u"gnc/gis/", table));
    EXPECT_EQ(m_Pool.GetCount(), 1u);
}

}  // namespace
