/*
 * Links the frames of a packed image set to the crammed images holding their pixels and loads
 * those images' textures from the texture factory. LinkPatterns turns each frame's
 * m_CrammedImageIndex into a pointer into m_CrammedImageArray, so it must run again whenever that
 * vector changes. LoadTextures resolves file names against the folder SetPath derived, and
 * ReleaseTextures hands the textures back. A frame draws only once it is linked and its texture is
 * loaded.
 */
#include "nc/gx_nc_crammed_image_set.h"

#include "base/gx_log.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_factory.h"

const GxTexture* GxNcPattern::GetTexture() const {
    return m_CrammedImage ? m_CrammedImage->m_Texture : nullptr;
}

// Example: left 100, top 50, width 32 and height 16 give 100, 50, 132, 66.
GxFRect GxNcPattern::GetCrammedRect() const {
    // Summed as floats: a damaged set's values may not fit an int when added.
    const auto left = static_cast<GxF32>(m_CrammedLeft);
    const auto top = static_cast<GxF32>(m_CrammedTop);
    return {left, top, left + static_cast<GxF32>(m_CrammedWidth),
            top + static_cast<GxF32>(m_CrammedHeight)};
}

GxFRect GxNcPattern::GetCrammedUV() const {
    const GxTexture* texture = GetTexture();
    if (!texture)
        return {};
    const GxFRect rect = GetCrammedRect();
    return {texture->ToU(rect.left), texture->ToV(rect.top), texture->ToU(rect.right),
            texture->ToV(rect.bottom)};
}

bool GxNcPattern::IsDrawable() const {
    // Needs a linked, loaded texture and a kept area that is not empty.
    return GetTexture() && m_CrammedWidth > 0 && m_CrammedHeight > 0;
}

const GxNcPattern* GxNcOriginImage::GetPattern(int index) const {
    if (index < 0 || index >= GetPatternCount())
        return nullptr;
    return &m_PatternArray[static_cast<size_t>(index)];
}

GxNcCrammedImageSet::~GxNcCrammedImageSet() {
    ReleaseTextures();
}

// Textures are released before the array is cleared, since releasing walks that array.
void GxNcCrammedImageSet::Clear() {
    ReleaseTextures();
    m_Path.clear();
    m_Folder.clear();
    m_EconomyMode = false;
    m_TexturesLoaded = false;
    m_CrammedImageArray.clear();
    m_OriginImageArray.clear();
}

void GxNcCrammedImageSet::SetPath(std::u16string_view path) {
    m_Path = path;
    const size_t separator = m_Path.find_last_of(u"\\/");
    // Either slash counts: data/ui/set.gis gives data/ui/, and a bare file name gives an empty
    // folder.
    m_Folder =
        separator == std::u16string::npos ? std::u16string() : m_Path.substr(0, separator + 1);
}

void GxNcCrammedImageSet::LinkPatterns() {
    const GxS32 crammedCount = static_cast<GxS32>(m_CrammedImageArray.size());
    for (GxNcOriginImage& origin : m_OriginImageArray) {
        for (size_t i = 0; i < origin.m_PatternArray.size(); ++i) {
            GxNcPattern& pattern = origin.m_PatternArray[i];
            const GxS32 index = pattern.m_CrammedImageIndex;
            // Reset first so no pointer from an earlier link survives a failed lookup.
            pattern.m_CrammedImage = nullptr;
            // -1 marks a frame without pixels and is not logged.
            if (index == -1)
                continue;
            if (index >= 0 && index < crammedCount) {
                pattern.m_CrammedImage = &m_CrammedImageArray[static_cast<size_t>(index)];
                continue;
            }
            gx::LogSlightError(u"画像が存在しません Pattern:%d Image:%s CrammedImageIndex:%d\n",
                               static_cast<int>(i), origin.m_FileName, index);
        }
    }
}

bool GxNcCrammedImageSet::LoadTextures() {
    const std::uint32_t format = m_EconomyMode ? D3DFMT_A4R4G4B4 : D3DFMT_A8R8G8B8;
    bool allLoaded = true;
    for (GxNcCrammedImage& image : m_CrammedImageArray) {
        // Already-loaded textures are skipped, so calling again retries only the ones that failed.
        if (image.m_Texture)
            continue;
        const std::u16string path = m_Folder + image.m_FileName;
        image.m_Texture =
            GxTextureFactory::Instance().GetTexture(path, TEXKIND_FILE, 0, 0, format, 1, false);
        if (!image.m_Texture) {
            gx::LogError(u"LoadAttachedTexture:Load Failed:%s\n", path);
            allLoaded = false;
        }
    }
    // Set even when some loads failed.
    m_TexturesLoaded = true;
    return allLoaded;
}

void GxNcCrammedImageSet::ReleaseTextures() {
    for (GxNcCrammedImage& image : m_CrammedImageArray) {
        if (image.m_Texture)
            GxTextureFactory::Instance().Release(image.m_Texture);
        // Nulled so a second release hands nothing back twice.
        image.m_Texture = nullptr;
    }
    m_TexturesLoaded = false;
}

const GxNcOriginImage* GxNcCrammedImageSet::FindOriginImage(std::u16string_view name) const {
    for (const GxNcOriginImage& origin : m_OriginImageArray) {
        if (origin.m_FileName == name)
            return &origin;
    }
    return nullptr;
}

const GxNcPattern* GxNcCrammedImageSet::FindPattern(std::u16string_view name, int index) const {
    const GxNcOriginImage* origin = FindOriginImage(name);
    return origin ? origin->GetPattern(index) : nullptr;
}
