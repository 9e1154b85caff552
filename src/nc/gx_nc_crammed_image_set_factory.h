#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_named_cache.h"

// The image sets of the process, shared by path: "UI/Common.GIS" and "ui/common.gis" are one
// set. Main thread only.
class GxNcCrammedImageSetFactory {
public:
    static GxNcCrammedImageSetFactory& Instance();
    GxNcCrammedImageSetFactory();
    virtual ~GxNcCrammedImageSetFactory();
    GxNcCrammedImageSetFactory(const GxNcCrammedImageSetFactory&) = delete;
    GxNcCrammedImageSetFactory& operator=(const GxNcCrammedImageSetFactory&) = delete;

    // The set of `path` with one more reference. A set not held yet is read from the path with
    // its extension replaced by ".gis"; with `loadTextures` its crammed textures are loaded
    // too, and a set held without them gets them now. Null (after one message) when the file
    // cannot be read.
    virtual GxNcCrammedImageSet* Get(std::u16string_view path, bool loadTextures);
    // The held set, without a reference; null when not held.
    virtual GxNcCrammedImageSet* Find(std::u16string_view path);
    // Drops one reference; the set is deleted when none is left.
    virtual void Release(GxNcCrammedImageSet* set);
    virtual void ReleaseByName(std::u16string_view path);
    // Deletes every set whatever its count.
    virtual void ReleaseAll();
    // Warns once for every set still held.
    virtual void ReportUnreleased();

    size_t GetCount() const { return m_Sets.GetCount(); }
    // Whether `set` is held without its textures.
    bool IsWithoutTextures(const GxNcCrammedImageSet* set) const;

private:
    void ForgetWithoutTextures(const GxNcCrammedImageSet* set);

    GxNcNamedCache<GxNcCrammedImageSet> m_Sets;
    std::vector<const GxNcCrammedImageSet*> m_SetsWithoutTextures;
};

namespace gx {
// "name.png" → "name.gis"; a path without extension stays as it is.
std::u16string ImageSetFilePath(std::u16string_view path);
}  // namespace gx
