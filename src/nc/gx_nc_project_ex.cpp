/*
 * Loads an animation project for the engine and ties it to the image-set factory. Load resets the
 * project, records lower-cased folders, reads the .gnc file, then holds every listed image set and
 * links each picture key to its picture and nested motion. HoldImageSet keeps one factory
 * reference per lower-cased path in m_HeldImageSets, so a set named both in the file list and by
 * keys is asked for once. ReleaseImageSets gives every held set back at the start of Load, on the
 * last Release through ReleaseContents, and in the destructor, and clears the map so a second call
 * releases nothing twice.
 */
#include "nc/gx_nc_project_ex.h"

#include <memory>

#include "base/gx_log.h"
#include "base/gx_path.h"
#include "base/gx_string.h"
#include "file/gx_file.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_project_factory.h"

namespace {

// Gives the folder with a trailing separator and its ASCII letters lower-cased, so that folder +
// name forms a path.
std::u16string LowerFolder(std::u16string_view folder) {
    return gx::ToLowerAscii(gx::EnsureTrailingSeparator(folder));
}

}  // namespace

GxNcProjectEx::~GxNcProjectEx() {
    ReleaseImageSets();
}

bool GxNcProjectEx::Load(std::u16string_view path, std::u16string_view imageSetFolder,
                         bool loadTextures) {
    // Sets from an earlier load are given back and the old records cleared first, so reloading the
    // same object keeps no stale image-set references or pointers.
    ReleaseImageSets();
    Clear();
    m_Path = path;
    // The last '\\', '/' or ':' ends the folder part, and the prefix up to and including it
    // becomes the project folder; a bare file name gives an empty folder.
    const size_t separator = path.find_last_of(u"\\/:");
    m_ProjectFolder =
        separator == std::u16string_view::npos ? u"" : LowerFolder(path.substr(0, separator + 1));
    m_ImageSetFolder = LowerFolder(imageSetFolder);
    m_LoadTextures = loadTextures;

    // Whatever extension the caller passed, the .gnc file beside it is read.
    const std::u16string file = gx::NcProjectFilePath(path);
    GxBinBuffer buffer;
    // On this path no image set is held yet, because the map was emptied above, so the factory can
    // delete the object at once.
    if (!gx::LoadFile(buffer, file, true, true) || !ReadFromBuffer(buffer)) {
        gx::LogError(u"Error/GxNcProjectEx Load Failed:%s\n", file);
        return false;
    }
    // Each listed file gets its folder-prefixed path and its set is held up front, even when no
    // key uses it.
    m_ImageSetFiles.clear();
    for (const std::u16string& name : m_ImageSetFileNameList) {
        m_ImageSetFiles.push_back(m_ImageSetFolder + name);
        HoldImageSet(m_ImageSetFiles.back());
    }
    // Runs after the loop, so a key's HoldImageSet finds its set already held under the same
    // folder + name path.
    LinkPictureKeys();
    return true;
}

// The map key is lower-cased so that references to one file with different casing share a single
// factory reference; the factory still gets the path as given.
GxNcCrammedImageSet* GxNcProjectEx::HoldImageSet(const std::u16string& path) {
    const std::u16string key = gx::ToLowerAscii(path);
    auto found = m_HeldImageSets.find(key);
    if (found != m_HeldImageSets.end())
        return found->second;
    // A null result is stored too, so a set that cannot be had is asked for only once.
    GxNcCrammedImageSet* set = GxNcCrammedImageSetFactory::Instance().Get(path, m_LoadTextures);
    m_HeldImageSets.emplace(key, set);
    return set;
}

// Every key is reset before linking, so a relink leaves no pointer from an earlier run.
void GxNcProjectEx::LinkPictureKeys() {
    for (const auto& group : m_MotionGroupList) {
        for (const auto& motion : group->m_MotionList) {
            for (GxNcLayer& layer : motion->m_LayerList) {
                for (GxNcPictureKey& key : layer.m_PictureKeys) {
                    key.m_Picture = nullptr;
                    key.m_Motion = nullptr;
                    // A picture needs both names; a key with only one of them gets no picture and
                    // no message.
                    if (!key.m_ImageSetName.empty() && !key.m_ImageFileName.empty()) {
                        GxNcCrammedImageSet* set =
                            HoldImageSet(m_ImageSetFolder + key.m_ImageSetName);
                        key.m_Picture = set ? set->FindOriginImage(key.m_ImageFileName) : nullptr;
                        if (!key.m_Picture) {
                            gx::LogSlightError(
                                u"画像が存在しません MotionGroup:%s Motion:%s Layer:%s Time:%d -> "
                                u"ImageSet:%s File:%s\n",
                                group->m_MotionGroupName, motion->m_MotionName, layer.m_LayerName,
                                key.m_Time, key.m_ImageSetName, key.m_ImageFileName);
                        }
                    }
                    // A nested-motion key is recognised by its group name alone, and FindMotion
                    // then gets both names.
                    if (!key.m_MotionGroupName.empty()) {
                        key.m_Motion = FindMotion(key.m_MotionGroupName, key.m_MotionName);
                        if (!key.m_Motion) {
                            gx::LogSlightError(
                                u"KeyFrameが存在しないモーションを参照しています MotionGroup:%s "
                                u"Motion:%s Layer:%s Time:%d -> MotionGroup:%s Motion:%s\n",
                                group->m_MotionGroupName, motion->m_MotionName, layer.m_LayerName,
                                key.m_Time, key.m_MotionGroupName, key.m_MotionName);
                        }
                    }
                }
            }
        }
    }
}

void GxNcProjectEx::ReleaseContents() {
    // The keys point into the image sets: drop them together.
    Clear();
    // Clear runs first so that no key still points into a set once the set is given back; the
    // paths are cleared as well, so GetPath returns empty afterwards.
    ReleaseImageSets();
    m_Path.clear();
    m_ProjectFolder.clear();
    m_ImageSetFolder.clear();
    m_ImageSetFiles.clear();
}

// Null entries stand for sets that could not be had and hold no reference, so they are skipped.
void GxNcProjectEx::ReleaseImageSets() {
    for (auto& [path, set] : m_HeldImageSets) {
        if (set)
            GxNcCrammedImageSetFactory::Instance().Release(set);
    }
    m_HeldImageSets.clear();
}

namespace gx {

// The extension's length is cut from the end and ".gnc" is added; a path without an extension is
// returned unchanged and read as it stands.
std::u16string NcProjectFilePath(std::u16string_view path) {
    const std::u16string extension = GetExtension(path);
    if (extension.empty())
        return std::u16string(path);
    return std::u16string(path.substr(0, path.size() - extension.size())) + u".gnc";
}

void InstallNcProjectType() {
    // Each call replaces the factory's creator with one that makes a fresh GxNcProjectEx; projects
    // already held are not affected.
    GxNcProjectFactory::Instance().SetCreator([] { return std::make_unique<GxNcProjectEx>(); });
}

}  // namespace gx
