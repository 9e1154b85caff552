/*
 * Keeps a path-keyed map of image sets taken from the factory, with a count of how many times each
 * path was added. Remove and Clear give back exactly as many factory references as Add took.
 * LoadUiImageSets empties the pool and then adds a fixed list of set files from one folder.
 */
#include "nc/gx_nc_image_set_pool.h"

#include "base/gx_log.h"
#include "base/gx_path.h"
#include "nc/gx_nc_crammed_image_set_factory.h"

GxNcImageSetPool& GxNcImageSetPool::Instance() {
    // Built on first use around the factory's own instance; its destructor runs Clear, returning
    // every reference still held.
    static GxNcImageSetPool instance(GxNcCrammedImageSetFactory::Instance());
    return instance;
}

GxNcImageSetPool::GxNcImageSetPool(GxNcCrammedImageSetFactory& factory) : m_Factory(factory) {}

GxNcImageSetPool::~GxNcImageSetPool() {
    Clear();
}

bool GxNcImageSetPool::Add(std::u16string_view path) {
    // The factory is asked before the map is checked, so a repeated path takes another reference,
    // matched by the count below.
    GxNcCrammedImageSet* set = m_Factory.Get(path, true);
    if (!set) {
        gx::LogError(u"GxNcImageSetPool::Add イメージセット読み込み失敗[%s]\n", path);
        return false;
    }
    auto it = m_Sets.find(path);
    if (it == m_Sets.end()) {
        m_Sets.emplace(std::u16string(path), Entry{set, 1});
    } else {
        // The factory hands out one set per lower-cased path, so a second add of the same
        // path is the same set.
        ++it->second.adds;
    }
    return true;
}

bool GxNcImageSetPool::Remove(std::u16string_view path) {
    auto it = m_Sets.find(path);
    if (it == m_Sets.end()) {
        gx::LogError(u"GxNcImageSetPool::Release 解放するイメージセットが見つからない[%s]\n", path);
        return false;
    }
    // One reference goes back per call, and the entry leaves the map only at zero; added twice and
    // removed once leaves adds at 1.
    m_Factory.Release(it->second.set);
    if (--it->second.adds == 0)
        m_Sets.erase(it);
    return true;
}

GxNcCrammedImageSet* GxNcImageSetPool::Find(std::u16string_view path) const {
    auto it = m_Sets.find(path);
    return it == m_Sets.end() ? nullptr : it->second.set;
}

void GxNcImageSetPool::Clear() {
    for (auto& [path, entry] : m_Sets) {
        for (int i = 0; i < entry.adds; ++i)
            m_Factory.Release(entry.set);
    }
    m_Sets.clear();
}

int GxNcImageSetPool::GetAddCount(std::u16string_view path) const {
    auto it = m_Sets.find(path);
    return it == m_Sets.end() ? 0 : it->second.adds;
}

namespace gx {

int LoadUiImageSets(GxNcImageSetPool& pool, std::u16string_view folder) {
    static constexpr const char16_t* kUiImageSets[] = {u"ui_common.gis", u"ui_avgmain.gis",
                                                       u"ui_iconpool.gis"};
    // Clearing first releases everything the pool held, including sets not in this list.
    pool.Clear();
    int loaded = 0;
    for (const char16_t* name : kUiImageSets) {
        if (pool.Add(gx::JoinPath(folder, name)))
            ++loaded;
    }
    return loaded;
}

}  // namespace gx
