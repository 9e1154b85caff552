// Any bytes as an animation project in either form; what reads is evaluated at a
// few times with its nested motions linked, as the engine would play it.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/gx_bin_buffer.h"
#include "content_fuzz_support.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "nc/gx_nc_project.h"

namespace {

// Points every picture key at the motion named by its group and motion names, so evaluation
// follows nested motions as playback would; it must run after the project is read and before any
// motion is evaluated.
void LinkNestedMotions(GxNcProject& project) {
    for (auto& group : project.m_MotionGroupList) {
        for (auto& motion : group->m_MotionList) {
            for (GxNcLayer& layer : motion->m_LayerList) {
                for (GxNcPictureKey& key : layer.m_PictureKeys)
                    key.m_Motion = project.FindMotion(key.m_MotionGroupName, key.m_MotionName);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The buffer's size is a 32-bit count, so larger inputs are skipped rather than truncated by
    // the cast below.
    if (size > UINT32_MAX)
        return 0;
    gxfuzz::QuietLog quiet;
    GxBinBuffer buffer;
    // An empty input allocates nothing and reaches the reader as an empty buffer.
    if (size > 0) {
        if (!buffer.Alloc(static_cast<std::uint32_t>(size)))
            return 0;
        std::memcpy(buffer.GetData(), data, size);
    }
    GxNcProject project;
    if (!project.ReadFromBuffer(buffer))
        return 0;
    LinkNestedMotions(project);
    GxNcMotionSnapShotEx snapshot;
    for (const auto& group : project.m_MotionGroupList) {
        for (const auto& motion : group->m_MotionList) {
            // The last time before the end is worked out in 64 bits so that a duration of
            // INT32_MIN cannot overflow: 100 gives 99, and INT32_MIN gives INT32_MIN - 1, which is
            // clamped back to INT32_MIN.
            const auto beforeEnd = static_cast<GxS32>(
                std::max<std::int64_t>(INT32_MIN, std::int64_t{motion->m_TotalDuration} - 1));
            // One snapshot is reused for every motion, each evaluated at the start, a little after
            // it, its last tick and its end time.
            for (GxS32 time : {0, 7, beforeEnd, motion->m_EndTime})
                snapshot.Evaluate(&project, motion.get(), time, GxMatrix{}, GxFColor{}, nullptr);
        }
    }
    return 0;
}
