#pragma once

#include <map>
#include <string>
#include <string_view>

#include "nc/gx_nc_crammed_image_set.h"

class GxNcCrammedImageSetFactory;

// The image sets kept loaded for the whole run (the UI sets), by exact path. Each Add takes one
// reference from the factory and each Remove gives one back, so a path added twice stays until
// it was removed twice. Main thread only.
class GxNcImageSetPool {
public:
    static GxNcImageSetPool& Instance();
    explicit GxNcImageSetPool(GxNcCrammedImageSetFactory& factory);
    ~GxNcImageSetPool();
    GxNcImageSetPool(const GxNcImageSetPool&) = delete;
    GxNcImageSetPool& operator=(const GxNcImageSetPool&) = delete;

    // Gets the set with its textures; false (after one message) when it cannot be loaded.
    bool Add(std::u16string_view path);
    // False (after one message) when the pool does not hold the path.
    bool Remove(std::u16string_view path);
    GxNcCrammedImageSet* Find(std::u16string_view path) const;
    // Gives every reference back and empties the pool.
    void Clear();

    size_t GetCount() const { return m_Sets.size(); }
    // How many times the path was added and not removed.
    int GetAddCount(std::u16string_view path) const;

private:
    struct Entry {
        GxNcCrammedImageSet* set = nullptr;
        int adds = 0;
    };

    GxNcCrammedImageSetFactory& m_Factory;
    std::map<std::u16string, Entry, std::less<>> m_Sets;
};

namespace gx {
// What game start loads from the UI image-set folder (`folder` ends with a separator or is
// empty): the pool is cleared and the three UI sets added. A set that cannot be loaded is
// logged by the pool and the others still load; returns how many loaded.
int LoadUiImageSets(GxNcImageSetPool& pool, std::u16string_view folder);
}  // namespace gx
