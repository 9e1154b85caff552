#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/services/gx_pool_image_set_service.h"
#include "graphics/gl_fixture.h"
#include "image_set_test_support.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_image_set_pool.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

// Game start fills the process's pool from the UI folder; a set that is missing is logged and
// the start goes on; shutdown empties the pool.
TEST(UiImageSetService, GameStartFillsThePoolAndShutdownEmptiesIt) {
    gxtest::TempDir game;
    std::filesystem::create_directories(game.Path() / "uigis");
    GxNcCrammedImageSet set;
    nctest::FillSampleSet(set);
    set.EditOriginImages()[0].m_PatternArray[0].m_CrammedImageIndex = -1;
    set.EditOriginImages()[0].m_PatternArray[1].m_CrammedImageIndex = -1;
    set.EditOriginImages()[0].m_PatternArray[2].m_CrammedImageIndex = -1;
    set.EditCrammedImages().resize(1);
    set.EditOriginImages()[1].m_PatternArray[0].m_CrammedImageIndex = 0;
    for (const char* name : {"uigis/ui_common.gis", "uigis/ui_iconpool.gis"})
        std::ofstream(game.Path() / name, std::ios::binary)
            << nctest::WriteSetBytes(set, gx::ContentForm::Binary);
    ASSERT_TRUE(nctest::WritePng(game.Str() + "/uigis/a.png",
                                 nctest::MakeFramedPicture(64, 32, 0, 0, 64, 32, 1)));
    gxtest::ScopedCurrentDir inGame(game.Path());

    GxNcImageSetPool& pool = GxNcImageSetPool::Instance();
    GxPoolImageSetService service;
    gxtest::LogCapture log;
    service.ClearImageSetPool();
    service.LoadUiImageSets();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], u"GetCrammedImageSet:Load Failed:uigis/ui_avgmain.gis\n");
    EXPECT_EQ(log.lines[1],
              u"GxNcImageSetPool::Add イメージセット読み込み失敗[uigis/ui_avgmain.gis]\n");
    EXPECT_EQ(pool.GetCount(), 2u);
    ASSERT_NE(pool.Find(u"uigis/ui_common.gis"), nullptr);
    EXPECT_TRUE(pool.Find(u"uigis/ui_iconpool.gis")->FindPattern(u"Btn.png", 0)->IsDrawable());

    // A reference taken outside the pool and never given back is reported at the end of shutdown
    // and the set released all the same.
    GxNcCrammedImageSetFactory::Instance().Get(u"uigis/ui_common.gis", true);
    log.lines.clear();
    service.ReleaseImageSetPool();
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(GxNcCrammedImageSetFactory::Instance().GetCount(), 1u);
    EXPECT_TRUE(log.lines.empty());
    // The last image-set step of shutdown (after the effects) reports what is still held.
    service.ReleaseEffects();
    EXPECT_EQ(GxNcCrammedImageSetFactory::Instance().GetCount(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              u"Warning/GxNcCrammedImageSetFactory Object Not Released(uigis/ui_common.gis)\n");
}

}  // namespace
