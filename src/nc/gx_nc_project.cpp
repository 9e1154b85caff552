/*
 * Loads, saves and searches an animation project. Reading clears the project, runs the shared
 * record description through a read archive and, only on success, sorts every key track by time,
 * because track sampling needs keys in time order. Writing emits the header for the requested
 * form, then runs the same description through a write archive. Name lookups are linear,
 * exact-match and return the first hit.
 */
#include "nc/gx_nc_project.h"

#include <algorithm>

#include "content/gx_content_file.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "nc/gx_nc_project_archive.h"
#include "nc/gx_nc_project_records.h"

// Layers with the same name resolve to the first one in the list; the motion and group lookups
// below behave the same way.
const GxNcLayer* GxNcMotion::FindLayer(std::u16string_view name) const {
    for (const GxNcLayer& layer : m_LayerList) {
        if (layer.m_LayerName == name)
            return &layer;
    }
    return nullptr;
}

const GxNcMotion* GxNcMotionGroup::FindMotion(std::u16string_view name) const {
    for (const auto& motion : m_MotionList) {
        if (motion->m_MotionName == name)
            return motion.get();
    }
    return nullptr;
}

// Clearing before the open means a header mismatch also leaves the project empty. The buffer's
// size becomes the bound on every list count.
bool GxNcProject::ReadFromBuffer(const GxBinBuffer& buffer) {
    Clear();
    GxU32 version = 0;
    std::unique_ptr<GxContentReaderBase> reader =
        gx::OpenContentReader(buffer, kBinaryTag, &version);
    if (!reader)
        return false;
    return Read(*reader, buffer.GetSize());
}

bool GxNcProject::Read(GxContentReaderBase& reader, GxU32 byteLimit) {
    Clear();
    GxNcReadArchive archive(reader, byteLimit);
    gx::nc_records::VisitProject(archive, *this);
    // Whatever the visit filled in before the failure is dropped, so a partly read project is
    // never kept.
    if (!archive.Ok()) {
        Clear();
        return false;
    }
    // The number of resorted tracks is not used here.
    gx::SortNcProjectKeys(*this);
    return true;
}

bool GxNcProject::Write(GxContentWriterBase& writer, gx::ContentForm form) const {
    // The header result is held and combined at the end, so the records are still written after a
    // header failure, but the return value reports it.
    const bool header =
        writer.WriteFileHeader(gx::ContentTagForForm(kBinaryTag, form).c_str(), kVersion);
    GxNcWriteArchive archive(writer);
    gx::nc_records::VisitProject(archive, *this);
    return header && archive.Ok();
}

// The groups are held by unique_ptr, so clearing the list deletes every group and its motions.
void GxNcProject::Clear() {
    m_ProjectName.clear();
    m_IssuableMotionID = m_IssuableLayerID = m_IssuableMotionGroupID = 0;
    m_IssuableActorID = m_IssuableStageID = 0;
    m_IssuableReserveID.fill(0);
    m_MotionGroupList.clear();
    m_StageCount = 0;
    m_ImageSetFileNameList.clear();
}

const GxNcMotionGroup* GxNcProject::FindMotionGroup(std::u16string_view name) const {
    for (const auto& group : m_MotionGroupList) {
        if (group->m_MotionGroupName == name)
            return group.get();
    }
    return nullptr;
}

// Null when either the group or the motion inside it is missing.
const GxNcMotion* GxNcProject::FindMotion(std::u16string_view group,
                                          std::u16string_view motion) const {
    const GxNcMotionGroup* found = FindMotionGroup(group);
    return found ? found->FindMotion(motion) : nullptr;
}

namespace gx {

namespace {

// Testing is_sorted first leaves an ordered track untouched and uncounted. The stable sort keeps
// keys of equal time in file order. Returns 1 only when the track had to be sorted.
template <class Keys>
int SortByTime(Keys& keys) {
    const auto earlier = [](const auto& a, const auto& b) { return a.m_Time < b.m_Time; };
    if (std::is_sorted(keys.begin(), keys.end(), earlier))
        return 0;
    std::stable_sort(keys.begin(), keys.end(), earlier);
    return 1;
}

// Each track inside the vector4 and colour arrays counts on its own.
int SortLayerKeys(GxNcLayer& layer) {
    int sorted = SortByTime(layer.m_PictureKeys);
    for (auto& track : layer.m_Vector4Keys)
        sorted += SortByTime(track);
    sorted += SortByTime(layer.m_ScaleXYKeys) + SortByTime(layer.m_AlphaKeys) +
              SortByTime(layer.m_VisibleKeys) + SortByTime(layer.m_UVOffsetKeys);
    for (auto& track : layer.m_ColorKeys)
        sorted += SortByTime(track);
    return sorted;
}

}  // namespace

// The total is the number of tracks that were out of order, taken over every layer, sound and
// event track of every motion.
int SortNcProjectKeys(GxNcProject& project) {
    int sorted = 0;
    for (auto& group : project.m_MotionGroupList) {
        for (auto& motion : group->m_MotionList) {
            for (GxNcLayer& layer : motion->m_LayerList)
                sorted += SortLayerKeys(layer);
            sorted += SortByTime(motion->m_SoundKeys);
            for (auto& track : motion->m_EventKeys)
                sorted += SortByTime(track);
        }
    }
    return sorted;
}

}  // namespace gx
