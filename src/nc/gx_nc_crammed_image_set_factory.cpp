/*
 * Keeps one shared, reference-counted image set per path in a named cache, reading it from its
 * ".gis" file on the first Get and handing out that same object afterwards. Sets read without
 * textures are also listed in a side vector, so a later Get that asks for textures loads them once
 * and takes the set off the list. Release, ReleaseByName and ReleaseAll each drop a deleted set
 * from that list, so it never keeps a pointer to a freed set. Each Get that returns a set must be
 * matched by one Release or ReleaseByName; ReleaseAll, which the destructor also runs, deletes
 * every set whatever its count.
 */
#include "nc/gx_nc_crammed_image_set_factory.h"

#include <algorithm>
#include <memory>

#include "base/gx_bin_buffer.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "file/gx_file.h"
#include "graphics/gx_texture_factory.h"

namespace gx {

// Only the trailing extension is swapped for ".gis"; a path without one comes back unchanged and
// is not given ".gis".
std::u16string ImageSetFilePath(std::u16string_view path) {
    const std::u16string extension = gx::GetExtension(path);
    if (extension.empty())
        return std::u16string(path);
    return std::u16string(path.substr(0, path.size() - extension.size())) + u".gis";
}

}  // namespace gx

GxNcCrammedImageSetFactory& GxNcCrammedImageSetFactory::Instance() {
    static GxNcCrammedImageSetFactory instance;
    return instance;
}

GxNcCrammedImageSetFactory::GxNcCrammedImageSetFactory()
    : m_Sets(
          u"Warning/GxNcCrammedImageSetFactory You tried to release the object does not "
          u"exist(%s)\n",
          u"Warning/GxNcCrammedImageSetFactory Object Not Released(%s)\n") {
    // Sets give their textures back when this factory goes, so the texture factory must
    // outlive it.
    GxTextureFactory::Instance();
}

GxNcCrammedImageSetFactory::~GxNcCrammedImageSetFactory() {
    ReleaseAll();
}

GxNcCrammedImageSet* GxNcCrammedImageSetFactory::Get(std::u16string_view path, bool loadTextures) {
    // A held set gets its new reference before any texture loading, so a Get that asks again for
    // textures still counts as one more reference.
    if (GxNcCrammedImageSet* held = m_Sets.Find(path)) {
        held->AddRef();
        if (loadTextures && IsWithoutTextures(held)) {
            held->LoadTextures();
            ForgetWithoutTextures(held);
        }
        return held;
    }
    // The cache key stays the caller's `path` (see the Insert below), while the file read and the
    // path stored on the set use the ".gis" name.
    const std::u16string filePath = gx::ImageSetFilePath(path);
    GxBinBuffer buffer;
    auto set = std::make_unique<GxNcCrammedImageSet>();
    // On a failed read or parse, the unique_ptr deletes the half-built set, so nothing is cached
    // and the next Get tries the file again.
    if (!gx::LoadFile(buffer, filePath, true, true) || !set->ReadFromBuffer(buffer)) {
        gx::LogError(u"GetCrammedImageSet:Load Failed:%s\n", filePath);
        return nullptr;
    }
    set->SetPath(filePath);
    if (loadTextures)
        set->LoadTextures();
    else
        m_SetsWithoutTextures.push_back(set.get());
    // This first reference belongs to the caller of this Get.
    set->AddRef();
    return m_Sets.Insert(path, std::move(set));
}

GxNcCrammedImageSet* GxNcCrammedImageSetFactory::Find(std::u16string_view path) {
    return m_Sets.Find(path);
}

void GxNcCrammedImageSetFactory::Release(GxNcCrammedImageSet* set) {
    // The cache hands back an owner only when the last reference went, and the side-list entry is
    // dropped before `removed` deletes the set at scope end.
    if (std::unique_ptr<GxNcCrammedImageSet> removed = m_Sets.Release(set))
        ForgetWithoutTextures(removed.get());
}

void GxNcCrammedImageSetFactory::ReleaseByName(std::u16string_view path) {
    if (std::unique_ptr<GxNcCrammedImageSet> removed = m_Sets.ReleaseByName(path))
        ForgetWithoutTextures(removed.get());
}

void GxNcCrammedImageSetFactory::ReleaseAll() {
    // Every set is deleted here, so the side list is cleared too; otherwise its pointers would
    // dangle.
    m_Sets.Clear();
    m_SetsWithoutTextures.clear();
}

void GxNcCrammedImageSetFactory::ReportUnreleased() {
    m_Sets.ReportUnreleased();
}

bool GxNcCrammedImageSetFactory::IsWithoutTextures(const GxNcCrammedImageSet* set) const {
    return std::find(m_SetsWithoutTextures.begin(), m_SetsWithoutTextures.end(), set) !=
           m_SetsWithoutTextures.end();
}

// std::erase removes every matching pointer, not just the first.
void GxNcCrammedImageSetFactory::ForgetWithoutTextures(const GxNcCrammedImageSet* set) {
    std::erase(m_SetsWithoutTextures, set);
}
