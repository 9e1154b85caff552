/*
 * Tests GxNcProjectFactory on its own instance, with FakeProject standing in for real projects so
 * that each Load, ReleaseContents and destruction is recorded in a ProjectJournal. The creator
 * installed by UseProjects decides whether every Load succeeds or fails. The tests cover sharing
 * by case-folded path, reference counts, failed loads, and the warnings for unknown releases and
 * for projects still held.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image_set_test_support.h"
#include "nc/gx_nc_project_factory.h"

namespace {

using gxtest::LogCapture;

// Records what the factory asks of a project.
struct ProjectJournal {
    std::vector<std::u16string> loads;
    int released = 0;
    int deleted = 0;
};

class FakeProject : public GxNcProjectBase {
public:
    FakeProject(ProjectJournal& journal, bool loads) : m_Journal(journal), m_Loads(loads) {}
    ~FakeProject() override { ++m_Journal.deleted; }

    // Records path, image-set folder and texture flag as one string; the path is kept only on
    // success, so GetPath stays empty after a failed load.
    bool Load(std::u16string_view path, std::u16string_view imageSetFolder,
              bool loadTextures) override {
        m_Journal.loads.push_back(std::u16string(path) + u"|" + std::u16string(imageSetFolder) +
                                  (loadTextures ? u"|textures" : u"|none"));
        if (m_Loads)
            m_Path = path;
        return m_Loads;
    }
    const std::u16string& GetPath() const override { return m_Path; }

protected:
    void ReleaseContents() override {
        ++m_Journal.released;
        m_Path.clear();
    }

private:
    // Refers to the fixture's journal, which outlives every FakeProject because the factory is
    // declared after it and destroyed first.
    ProjectJournal& m_Journal;
    bool m_Loads;
    std::u16string m_Path;
};

class ProjectFactoryTest : public ::testing::Test {
protected:
    void UseProjects(bool load) {
        m_Factory.SetCreator(
            [this, load] { return std::make_unique<FakeProject>(m_Journal, load); });
    }
    ProjectJournal m_Journal;
    GxNcProjectFactory m_Factory;
};

TEST_F(ProjectFactoryTest, SharesProjectsByLowerCasedPath) {
    UseProjects(true);
    GxNcProjectBase* project = m_Factory.Get(u"gnc/Title.gnc", u"gnc/gis/", true);
    ASSERT_NE(project, nullptr);
    // Another spelling and folder return the cached project; only the first Get's arguments ever
    // reach Load.
    EXPECT_EQ(m_Factory.Get(u"GNC/title.GNC", u"elsewhere/", false), project);
    EXPECT_EQ(project->GetRefCount(), 2);
    ASSERT_EQ(m_Journal.loads.size(), 1u);
    EXPECT_EQ(m_Journal.loads[0], u"gnc/Title.gnc|gnc/gis/|textures");
    EXPECT_EQ(m_Factory.Find(u"gnc/title.gnc"), project);

    m_Factory.Release(project);
    // With two references, one Release only lowers the count.
    EXPECT_EQ(m_Journal.released, 0);
    m_Factory.ReleaseByName(u"gnc/TITLE.gnc");
    EXPECT_EQ(m_Journal.released, 1);
    EXPECT_EQ(m_Journal.deleted, 1);
    EXPECT_EQ(m_Factory.GetCount(), 0u);
}

TEST_F(ProjectFactoryTest, FailedLoadsCacheNothing) {
    LogCapture log;
    // No creator is set yet, so Get fails and logs.
    EXPECT_EQ(m_Factory.Get(u"gnc/a.gnc", u"gnc/gis/", true), nullptr);
    EXPECT_TRUE(nctest::LogContains(log, u"No project type to load gnc/a.gnc"));
    UseProjects(false);
    EXPECT_EQ(m_Factory.Get(u"gnc/a.gnc", u"gnc/gis/", true), nullptr);
    // The project whose Load failed is deleted at once and not cached.
    EXPECT_EQ(m_Journal.deleted, 1);
    EXPECT_EQ(m_Factory.GetCount(), 0u);
}

TEST_F(ProjectFactoryTest, WarnsOnUnknownReleasesAndReportsWhatIsLeft) {
    UseProjects(true);
    GxNcProjectBase* project = m_Factory.Get(u"gnc/a.gnc", u"gnc/gis/", false);
    LogCapture log;
    m_Factory.ReleaseByName(u"gnc/b.gnc");
    m_Factory.ReportUnreleased();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0],
              u"Warning/GxNcProjectFactory You tried to release the object does not "
              u"exist(gnc/b.gnc)\n");
    EXPECT_EQ(log.lines[1], u"Warning/GxNcProjectFactory Object Not Released(gnc/a.gnc)\n");
    // ReportUnreleased leaves the project cached, so Get returns it and raises the count to 2.
    m_Factory.Get(u"gnc/a.gnc", u"gnc/gis/", false);
    EXPECT_EQ(project->GetRefCount(), 2);
    // ReleaseAll frees the project despite its two references, releasing its contents once.
    m_Factory.ReleaseAll();
    EXPECT_EQ(m_Journal.released, 1);
    EXPECT_EQ(m_Journal.deleted, 1);
}

}  // namespace
