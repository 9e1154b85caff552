/*
 * Builds a table from effect name to motion using the rows of an effect table. For each complete
 * row it gets the project from the project factory, finds the named motion group and motion, and
 * keeps one factory reference per entry. A row whose motion is missing or whose name is a
 * duplicate gives its reference back at once and counts as an error. ReleaseAll, which the
 * destructor also runs, returns every held reference; LoadGameEffects empties the pool before
 * loading, so repeated calls do not pile up references.
 */
#include "nc/gx_nc_effect_pool.h"

#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "nc/gx_nc_project_ex.h"
#include "nc/gx_nc_project_factory.h"

GxNcEffectPool& GxNcEffectPool::Instance() {
    // The pool gives its projects back when it goes, so the factory must outlive it.
    GxNcProjectFactory::Instance();
    static GxNcEffectPool instance;
    return instance;
}

GxNcEffectPool::~GxNcEffectPool() {
    ReleaseAll();
}

bool GxNcEffectPool::LoadAllEffect(std::u16string_view animationFolder,
                                   std::u16string_view imageSetFolder, const DBEffect& table) {
    // The project type is installed only when the factory has no creator yet; without one, Get
    // could not build any project.
    if (!GxNcProjectFactory::Instance().HasCreator())
        gx::InstallNcProjectType();
    int errors = 0;
    for (const DBEffectRow& row : table.GetRows()) {
        // A row missing any of the three fields is skipped quietly and does not count as an error.
        if (row.GNCName.empty() || row.MotionGroup.empty() || row.Motion.empty())
            continue;
        GxNcProjectFactory& factory = GxNcProjectFactory::Instance();
        // A null from Get and a project that is not a GxNcProjectEx both take the failure path
        // below.
        auto* project = dynamic_cast<GxNcProjectEx*>(
            factory.Get(std::u16string(animationFolder) + row.GNCName, imageSetFolder, true));
        if (!project) {
            gx::LogError(u"GxNcEffectPool::LoadAllEffect プロジェクト読み込み失敗[%s]\n",
                         row.GNCName);
            ++errors;
            continue;
        }
        const GxNcMotionGroup* group = project->FindMotionGroup(row.MotionGroup);
        const GxNcMotion* motion = group ? group->FindMotion(row.Motion) : nullptr;
        if (!motion) {
            gx::LogError(u"GxNcEffectPool::LoadAllEffect モーション読み込み失敗[%s:%s]\n",
                         row.GNCName, row.Motion);
            factory.Release(project);
            ++errors;
            continue;
        }
        // emplace keeps the first entry for a repeated name, so the later row's reference is given
        // back.
        if (!m_Effects.emplace(row.Name, Entry{project, group, motion}).second) {
            factory.Release(project);
            gx::LogError(u"GxNcEffectPool::LoadAllEffect エフェクト名が重複してます[%s]\n",
                         row.Name);
            ++errors;
        }
    }
    return errors == 0;
}

bool GxNcEffectPool::LoadAllEffect(std::u16string_view animationFolder,
                                   std::u16string_view imageSetFolder) {
    return LoadAllEffect(animationFolder, imageSetFolder, gx::GetDatabase().effect);
}

const GxNcEffectPool::Entry* GxNcEffectPool::Find(std::u16string_view name) const {
    auto found = m_Effects.find(name);
    return found == m_Effects.end() ? nullptr : &found->second;
}

void GxNcEffectPool::ReleaseAll() {
    // Each entry holds one reference, and its group and motion pointers point into that project,
    // so the map is cleared right after the projects are released.
    for (auto& [name, entry] : m_Effects)
        GxNcProjectFactory::Instance().Release(entry.project);
    m_Effects.clear();
}

namespace gx {

bool LoadGameEffects() {
    InstallNcProjectType();
    GxNcEffectPool::Instance().ReleaseAll();
    return GxNcEffectPool::Instance().LoadAllEffect(u"gnc/", u"gnc/gis/");
}

void ReleaseGameEffects() {
    GxNcEffectPool::Instance().ReleaseAll();
}

}  // namespace gx
