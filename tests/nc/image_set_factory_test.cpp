/*
 * Tests the crammed image set factory and the image set pool against files written into a
 * temporary game folder, which is current for each test. The factory caches one reference-counted
 * set per path, treating spellings that differ only in case as the same. It reads the .gis file
 * when asked for a .png path and loads a set's textures on the first Get that asks for them. The
 * pool keeps one entry per exact spelling, each holding factory references counted by its Adds. On
 * teardown, the fixture checks that the texture factory holds as many textures as it did before
 * the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/gl_fixture.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_factory.h"
#include "image_set_test_support.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_set_pool.h"
#include "nc/gx_nc_pattern_draw.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

using gxtest::LogCapture;
using gxtest::LogContains;

// A game folder holding image sets, the current directory while the test runs; the factory and
// pool are the test's own.
class ImageSetFactoryTest : public ::testing::Test {
protected:
    // m_Pool is bound to m_Factory, which is declared, and so constructed, earlier.
    // m_TexturesBefore is read after both exist.
    ImageSetFactoryTest() : m_InGame(m_Game.Path()), m_Pool(m_Factory) {}
    ~ImageSetFactoryTest() override {
        // The pool gives back its references before ReleaseAll runs, and only then is the texture
        // count compared, so any texture left behind fails the test.
        m_Pool.Clear();
        m_Factory.ReleaseAll();
        EXPECT_EQ(GxTextureFactory::Instance().GetCount(), m_TexturesBefore);
    }

    // The sample set at `path` (relative, with its folder) and its two textures beside it.
    void WriteSampleSet(const std::string& path, bool economy = false,
                        gx::ContentForm form = gx::ContentForm::Binary) {
        // The set is written in binary or text form with the given economy flag. a.png at 64x32
        // and b.png at 16x16 are its two textures.
        const std::filesystem::path file = m_Game.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        GxNcCrammedImageSet set;
        nctest::FillSampleSet(set);
        set.SetEconomyMode(economy);
        std::ofstream(file, std::ios::binary) << nctest::WriteSetBytes(set, form);
        const std::string folder = file.parent_path().string() + "/";
        ASSERT_TRUE(
            nctest::WritePng(folder + "a.png", nctest::MakeFramedPicture(64, 32, 0, 0, 64, 32, 1)));
        ASSERT_TRUE(
            nctest::WritePng(folder + "b.png", nctest::MakeFramedPicture(16, 16, 0, 0, 16, 16, 2)));
    }

    gxtest::TempDir m_Game;
    gxtest::ScopedCurrentDir m_InGame;
    GxNcCrammedImageSetFactory m_Factory;
    GxNcImageSetPool m_Pool;
    int m_TexturesBefore = GxTextureFactory::Instance().GetCount();
};

TEST_F(ImageSetFactoryTest, BothSpellingsGetOneSetThePoolKeepsTwoEntries) {
    WriteSampleSet("ui/common.gis");
    // Get takes a reference even when the set is already cached, so two spellings give one entry
    // with count 2, while Find with a third spelling takes none. Release by pointer, then
    // ReleaseByName with yet another spelling, bring the count to zero and empty the factory.
    GxNcCrammedImageSet* upper = m_Factory.Get(u"UI/Common.GIS", false);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(m_Factory.Get(u"ui/common.gis", false), upper);
    EXPECT_EQ(upper->GetRefCount(), 2);
    EXPECT_EQ(m_Factory.GetCount(), 1u);
    EXPECT_EQ(m_Factory.Find(u"ui/COMMON.gis"), upper);
    EXPECT_EQ(upper->GetRefCount(), 2);  // Find takes no reference
    m_Factory.Release(upper);
    m_Factory.ReleaseByName(u"ui/common.GIS");
    EXPECT_EQ(m_Factory.GetCount(), 0u);

    ASSERT_TRUE(m_Pool.Add(u"UI/Common.GIS"));
    ASSERT_TRUE(m_Pool.Add(u"ui/common.gis"));
    // Unlike the factory, the pool keys on the exact spelling: two entries share one set, and a
    // third spelling finds nothing. Removing one spelling leaves the other holding one reference.
    EXPECT_EQ(m_Pool.GetCount(), 2u);
    GxNcCrammedImageSet* set = m_Pool.Find(u"ui/common.gis");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(m_Pool.Find(u"UI/Common.GIS"), set);
    EXPECT_EQ(m_Pool.Find(u"ui/Common.gis"), nullptr);
    EXPECT_EQ(set->GetRefCount(), 2);
    ASSERT_TRUE(m_Pool.Remove(u"UI/Common.GIS"));
    ASSERT_EQ(m_Pool.Find(u"ui/common.gis"), set);
    EXPECT_EQ(set->GetRefCount(), 1);
    ASSERT_TRUE(m_Pool.Remove(u"ui/common.gis"));
    EXPECT_EQ(m_Factory.GetCount(), 0u);
}

TEST_F(ImageSetFactoryTest, EachAddOfAHeldPathTakesAReferenceEachRemoveGivesOneBack) {
    WriteSampleSet("uigis/ui_saveload.gis");
    const std::u16string path = u"uigis/ui_saveload.gis";
    // Adding a path the pool already holds makes no second entry. It raises the add count and
    // takes one more factory reference, giving 2 after two Adds.
    ASSERT_TRUE(m_Pool.Add(path));
    ASSERT_TRUE(m_Pool.Add(path));
    GxNcCrammedImageSet* set = m_Pool.Find(path);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRefCount(), 2);
    EXPECT_EQ(m_Pool.GetAddCount(path), 2);

    ASSERT_TRUE(m_Pool.Remove(path));
    ASSERT_EQ(m_Pool.Find(path), set);
    EXPECT_EQ(set->GetRefCount(), 1);
    ASSERT_TRUE(m_Pool.Remove(path));
    EXPECT_EQ(m_Pool.Find(path), nullptr);
    EXPECT_EQ(m_Factory.GetCount(), 0u);

    LogCapture log;
    // Once the path is gone, Remove fails and logs exactly one line naming it.
    EXPECT_FALSE(m_Pool.Remove(path));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              u"GxNcImageSetPool::Release 解放するイメージセットが見つからない[uigis/"
              u"ui_saveload.gis]\n");
}

TEST_F(ImageSetFactoryTest, ClearGivesBackEveryReference) {
    WriteSampleSet("uigis/a.gis");
    WriteSampleSet("uigis/b.gis");
    ASSERT_TRUE(m_Pool.Add(u"uigis/a.gis"));
    ASSERT_TRUE(m_Pool.Add(u"uigis/a.gis"));
    ASSERT_TRUE(m_Pool.Add(u"uigis/b.gis"));
    GxNcCrammedImageSet* kept = m_Factory.Get(u"uigis/b.gis", true);
    // The pool held three references, two on a.gis and one on b.gis. Clear returns them all, so
    // a.gis is deleted while b.gis survives on the reference taken directly with Get.
    m_Pool.Clear();
    EXPECT_EQ(m_Pool.GetCount(), 0u);
    EXPECT_EQ(m_Factory.GetCount(), 1u);
    EXPECT_EQ(kept->GetRefCount(), 1);
    m_Factory.Release(kept);
}

TEST_F(ImageSetFactoryTest, SetGotWithoutTexturesGetsThemWhenAskedWith) {
    WriteSampleSet("gnc/gis/walk.gis");
    // The .png path resolves to walk.gis, and the folder keeps its trailing slash. Asked for
    // without textures, the set has none and no frame is drawable.
    GxNcCrammedImageSet* set = m_Factory.Get(u"gnc/gis/walk.png", false);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetPath(), u"gnc/gis/walk.gis");
    EXPECT_EQ(set->GetFolder(), u"gnc/gis/");
    EXPECT_TRUE(m_Factory.IsWithoutTextures(set));
    EXPECT_EQ(set->GetCrammedImages()[0].m_Texture, nullptr);
    EXPECT_FALSE(set->FindPattern(u"walk.png", 0)->IsDrawable());

    // A later Get that asks for textures, in another spelling, returns the same set and loads
    // them.
    EXPECT_EQ(m_Factory.Get(u"GNC/gis/walk.PNG", true), set);
    EXPECT_FALSE(m_Factory.IsWithoutTextures(set));
    for (const GxNcCrammedImage& image : set->GetCrammedImages())
        EXPECT_NE(image.m_Texture, nullptr);
    const GxNcPattern* frame = set->FindPattern(u"walk.png", 1);
    ASSERT_TRUE(frame->IsDrawable());
    // UVs are texel edges divided by a.png's 64x32 size: 16/64 = 0.25 and 13/32 = 0.40625.
    EXPECT_FLOAT_EQ(frame->GetCrammedUV().left, 16.0f / 64);
    EXPECT_FLOAT_EQ(frame->GetCrammedUV().bottom, 13.0f / 32);
    EXPECT_EQ(set->GetRefCount(), 2);
    m_Factory.Release(set);
    m_Factory.Release(set);
    EXPECT_EQ(m_Factory.GetCount(), 0u);
}

// An economy set loads its textures as A4R4G4B4 instead of A8R8G8B8.
TEST_F(ImageSetFactoryTest, EconomyModeLoadsSixteenBitTextures) {
    const struct {
        bool economy;
        GxFormat format;
    } cases[] = {{false, D3DFMT_A8R8G8B8}, {true, D3DFMT_A4R4G4B4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.economy);
        const std::string path = c.economy ? "sets/economy.gis" : "sets/full.gis";
        WriteSampleSet(path, c.economy);
        GxNcCrammedImageSet* set = m_Factory.Get(gx::Utf8ToUtf16(path), true);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->IsEconomyMode(), c.economy);
        for (const GxNcCrammedImage& image : set->GetCrammedImages()) {
            ASSERT_NE(image.m_Texture, nullptr);
            EXPECT_EQ(image.m_Texture->GetFormat(), c.format);
        }
        m_Factory.Release(set);
    }
}

TEST_F(ImageSetFactoryTest, MissingFilesAreLoggedAndCacheNothing) {
    LogCapture log;
    // A missing file logs the .gis path that the .png was mapped to, and nothing is cached. The
    // pool then adds its own line, which is the last one logged.
    EXPECT_EQ(m_Factory.Get(u"sets/none.png", true), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], u"GetCrammedImageSet:Load Failed:sets/none.gis\n");
    EXPECT_EQ(m_Factory.GetCount(), 0u);

    log.lines.clear();
    EXPECT_FALSE(m_Pool.Add(u"sets/none.gis"));
    EXPECT_EQ(log.lines.back(),
              u"GxNcImageSetPool::Add イメージセット読み込み失敗[sets/none.gis]\n");
    EXPECT_EQ(m_Pool.GetCount(), 0u);

    // A damaged set is refused the same way, after the reader's own message.
    std::filesystem::create_directories(m_Game.Path() / "sets");
    // A file holding only the BGIMGSET magic is refused too, and the factory's line comes last,
    // after the reader's own message.
    std::ofstream(m_Game.Path() / "sets/bad.gis", std::ios::binary) << "BGIMGSET";
    log.lines.clear();
    EXPECT_EQ(m_Factory.Get(u"sets/bad.gis", false), nullptr);
    EXPECT_EQ(log.lines.back(), u"GetCrammedImageSet:Load Failed:sets/bad.gis\n");
    EXPECT_EQ(m_Factory.GetCount(), 0u);
}

TEST_F(ImageSetFactoryTest, MissingTextureIsLoggedAndTheRestStillLoads) {
    WriteSampleSet("sets/walk.gis");
    // With b.png gone, the set still loads: walk.png's frame stays drawable, Btn.png's does not,
    // and drawing it returns false.
    std::filesystem::remove(m_Game.Path() / "sets/b.png");
    LogCapture log;
    GxNcCrammedImageSet* set = m_Factory.Get(u"sets/walk.gis", true);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(LogContains(log, u"LoadAttachedTexture:Load Failed:sets/b.png\n"));
    EXPECT_TRUE(set->FindPattern(u"walk.png", 0)->IsDrawable());
    EXPECT_FALSE(set->FindPattern(u"Btn.png", 0)->IsDrawable());
    EXPECT_FALSE(gx::DrawNcPattern(*set->FindPattern(u"Btn.png", 0), 0, 0));
    m_Factory.Release(set);
}

TEST_F(ImageSetFactoryTest, ReleaseWarningsAndTheReport) {
    WriteSampleSet("sets/walk.gis");
    GxNcCrammedImageSet* set = m_Factory.Get(u"sets/walk.gis", true);
    ASSERT_NE(set, nullptr);
    LogCapture log;
    // ReportUnreleased names each held set by its path.
    m_Factory.ReportUnreleased();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              u"Warning/GxNcCrammedImageSetFactory Object Not Released(sets/walk.gis)\n");

    log.lines.clear();
    // This drops the only reference, so the set is deleted without a warning. A second Release of
    // that pointer can only log its address, and ReleaseByName of an unknown name logs the name.
    m_Factory.Release(set);
    EXPECT_TRUE(log.lines.empty());
    // The set is gone: its address is all the warning can name.
    m_Factory.Release(set);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind(
                  u"Warning/GxNcCrammedImageSetFactory You tried to release the object does not "
                  u"exist(0x",
                  0),
              0u);

    log.lines.clear();
    m_Factory.ReleaseByName(u"sets/other.gis");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              u"Warning/GxNcCrammedImageSetFactory You tried to release the object does not "
              u"exist(sets/other.gis)\n");
}

TEST_F(ImageSetFactoryTest, ReleaseAllDeletesSetsWhateverTheirCount) {
    WriteSampleSet("sets/walk.gis");
    // walk.gis fetched twice is one entry with count 2. walk.png is a separate key for the same
    // file, so the factory holds two entries. ReleaseAll deletes both, whatever their counts, and
    // their textures with them.
    m_Factory.Get(u"sets/walk.gis", true);
    m_Factory.Get(u"sets/walk.gis", true);
    m_Factory.Get(u"sets/walk.png", false);  // another key, the same file
    EXPECT_EQ(m_Factory.GetCount(), 2u);
    m_Factory.ReleaseAll();
    EXPECT_EQ(m_Factory.GetCount(), 0u);
    EXPECT_EQ(GxTextureFactory::Instance().GetCount(), m_TexturesBefore);
}

TEST_F(ImageSetFactoryTest, GameStartLoadsTheUiSetsAndGoesOnPastAMissingOne) {
    WriteSampleSet("uigis/ui_common.gis");
    WriteSampleSet("uigis/ui_iconpool.gis", false, gx::ContentForm::Text);
    WriteSampleSet("uigis/left_over.gis");
    // After LoadUiImageSets, left_over.gis, which the pool held before, is gone. ui_avgmain.gis is
    // missing, so it is logged and skipped. The return value of 2 counts the sets that loaded, one
    // of them in text form.
    ASSERT_TRUE(m_Pool.Add(u"uigis/left_over.gis"));
    LogCapture log;
    EXPECT_EQ(gx::LoadUiImageSets(m_Pool, u"uigis/"), 2);
    EXPECT_TRUE(LogContains(
        log, u"GxNcImageSetPool::Add イメージセット読み込み失敗[uigis/ui_avgmain.gis]\n"));
    EXPECT_EQ(m_Pool.GetCount(), 2u);
    EXPECT_EQ(m_Pool.Find(u"uigis/left_over.gis"), nullptr);
    ASSERT_NE(m_Pool.Find(u"uigis/ui_common.gis"), nullptr);
    ASSERT_NE(m_Pool.Find(u"uigis/ui_iconpool.gis"), nullptr);
    EXPECT_TRUE(m_Pool.Find(u"uigis/ui_iconpool.gis")->FindPattern(u"walk.png", 2)->IsDrawable());
    m_Pool.Clear();
    EXPECT_EQ(m_Factory.GetCount(), 0u);
}

}  // namespace
