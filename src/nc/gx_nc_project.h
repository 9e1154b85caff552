#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "content/gx_content_file.h"
#include "nc/gx_nc_project_types.h"

class GxContentReaderBase;
class GxContentWriterBase;

// An animation project as stored in a ".gnc" file: motion groups of motions of
// layers with their key tracks. The binary form carries the tag "BNCPROJ", the
// text form "TNCPROJ".
class GxNcProject {
public:
    static constexpr const char* kBinaryTag = "BNCPROJ";
    static constexpr GxU32 kVersion = 100;

    GxNcProject() = default;
    virtual ~GxNcProject() = default;
    GxNcProject(const GxNcProject&) = delete;
    GxNcProject& operator=(const GxNcProject&) = delete;

    // Reads a whole stream of either form (chosen by its first byte) in place of
    // the current contents. False after one message when the header does not
    // match or the stream is damaged; the project is then empty.
    bool ReadFromBuffer(const GxBinBuffer& buffer);
    // Reads the values after the header. `byteLimit` bounds every count (no list
    // can hold more elements than the stream has bytes).
    bool Read(GxContentReaderBase& reader, GxU32 byteLimit);
    // Writes the header of the writer's form and every value.
    bool Write(GxContentWriterBase& writer, gx::ContentForm form) const;
    void Clear();

    const GxNcMotionGroup* FindMotionGroup(std::u16string_view name) const;
    const GxNcMotion* FindMotion(std::u16string_view group, std::u16string_view motion) const;

    std::u16string m_ProjectName;
    GxU32 m_IssuableMotionID = 0;
    GxU32 m_IssuableLayerID = 0;
    GxU32 m_IssuableMotionGroupID = 0;
    GxU32 m_IssuableActorID = 0;
    GxU32 m_IssuableStageID = 0;
    std::array<GxU32, 4> m_IssuableReserveID{};
    std::vector<std::unique_ptr<GxNcMotionGroup>> m_MotionGroupList;
    GxU32 m_StageCount = 0;  // the stages are empty objects
    std::vector<std::u16string> m_ImageSetFileNameList;
};

namespace gx {
// Puts every key track of the project in time order (a stable sort, so keys of
// equal time keep their file order). Returns how many tracks were out of order.
int SortNcProjectKeys(GxNcProject& project);
}  // namespace gx
