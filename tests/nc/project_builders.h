/*
 * Builds test projects in memory and turns them into bytes or files. VisibleLayer, MakeKey,
 * PictureKey and MotionKey make layers and keys with only the fields a test cares about. AddMotion
 * and FlatTree shape a project's groups, motions and layer tree. WriteProject, ToBuffer and
 * SaveProject then write the project in binary or text form through the content writers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_output_stream.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_file.h"
#include "content/gx_content_text_writer.h"
#include "nc/gx_nc_project.h"

namespace gxtest {

// A layer that shows itself: scale 1, white, opaque, visible from time 0.
inline GxNcLayer VisibleLayer(const std::u16string& name) {
    // Puts one key in each of the scale, XY scale, alpha, visible and first colour tracks; every
    // key keeps its default time.
    GxNcLayer layer;
    layer.m_LayerName = name;
    GxNcVector4Key scale;
    scale.m_Value = {1, 1, 1, 1};
    layer.m_Vector4Keys[kNcTrackScale].push_back(scale);
    GxNcVector2Key scaleXY;
    scaleXY.m_Value = {1, 1};
    layer.m_ScaleXYKeys.push_back(scaleXY);
    GxNcAlphaKey alpha;
    alpha.m_Value = 1;
    layer.m_AlphaKeys.push_back(alpha);
    GxNcIntegerKey visible;
    visible.m_Value = 1;
    layer.m_VisibleKeys.push_back(visible);
    GxNcColorKey white;
    // Every colour in the key's array is set to opaque white.
    white.m_Value.fill({1, 1, 1, 1});
    layer.m_ColorKeys[0].push_back(white);
    return layer;
}

template <class Key, class Value>
Key MakeKey(GxS32 time, const Value& value, GxU32 mode = 1, float param = 0) {
    Key key;
    key.m_Time = time;
    key.m_Value = value;
    key.m_InterMode = mode;
    key.m_InterParam0 = param;
    return key;
}

// Hangs every layer of the motion at the top of its tree, in list order.
inline void FlatTree(GxNcMotion& motion) {
    // Rebuilding from scratch keeps the tree in step with m_LayerList, and each node's
    // m_LayerIndex points back into that list.
    motion.m_LayerTree.Clear();
    GxSimpleNode* last = nullptr;
    for (size_t i = 0; i < motion.m_LayerList.size(); ++i) {
        auto* node = new GxNcLayerNode;
        node->m_LayerName = motion.m_LayerList[i].m_LayerName;
        node->m_LayerIndex = static_cast<GxS32>(i);
        // The first node goes to the top and each later one after the node before it, so tree
        // order matches list order.
        last = last ? motion.m_LayerTree.InsertAfter(last, node, GxSimpleTree::kDropOld)
                    : motion.m_LayerTree.InsertTop(node, GxSimpleTree::kDropOld);
    }
}

inline GxNcMotion& AddMotion(GxNcProject& project, const std::u16string& group,
                             const std::u16string& name, GxS32 duration) {
    GxNcMotionGroup* found = nullptr;
    // The loop never breaks, so with duplicate group names the last match is used.
    for (auto& g : project.m_MotionGroupList) {
        if (g->m_MotionGroupName == group)
            found = g.get();
    }
    if (!found) {
        // A group that is not found is created at the end of the list.
        project.m_MotionGroupList.push_back(std::make_unique<GxNcMotionGroup>());
        found = project.m_MotionGroupList.back().get();
        found->m_MotionGroupName = group;
    }
    found->m_MotionList.push_back(std::make_unique<GxNcMotion>());
    GxNcMotion& motion = *found->m_MotionList.back();
    motion.m_MotionName = name;
    // Total duration and end time both start at the given length.
    motion.m_TotalDuration = duration;
    motion.m_EndTime = duration;
    // The motion lives in its own heap object held by a unique_ptr, so the returned reference
    // stays valid when later calls grow the motion list.
    return motion;
}

enum class Form { Binary, Text };

inline std::vector<std::uint8_t> WriteProject(const GxNcProject& project, Form form) {
    GxMemoryOutputStream out;
    if (form == Form::Binary) {
        GxContentBinaryWriter writer(&out);
        project.Write(writer, gx::ContentForm::Binary);
    } else {
        GxContentTextWriter writer(&out);
        project.Write(writer, gx::ContentForm::Text);
    }
    return out.TakeBytes();
}

inline void ToBuffer(const std::vector<std::uint8_t>& bytes, GxBinBuffer& buffer) {
    std::uint8_t* data = buffer.Alloc(static_cast<std::uint32_t>(bytes.size()));
    // The copy is skipped for an empty vector, so nothing is written through the pointer a
    // zero-size Alloc returns.
    if (!bytes.empty())
        std::copy(bytes.begin(), bytes.end(), data);
}

// Saves the project as a file of the given form (through the atomic writer).
inline bool SaveProject(const std::u16string& path, const GxNcProject& project, Form form) {
    const gx::ContentForm contentForm =
        form == Form::Binary ? gx::ContentForm::Binary : gx::ContentForm::Text;
    return gx::SaveContentFile(path, contentForm, [&](GxContentWriterBase& writer) {
        return project.Write(writer, contentForm);
    });
}

inline GxNcPictureKey PictureKey(GxS32 time, const std::u16string& imageSet,
                                 const std::u16string& file, GxS32 pattern = 0) {
    GxNcPictureKey key;
    key.m_Time = time;
    key.m_ImageSetName = imageSet;
    key.m_ImageFileName = file;
    key.m_PatternIndex = pattern;
    return key;
}

inline GxNcPictureKey MotionKey(GxS32 time, const std::u16string& group,
                                const std::u16string& motion) {
    // Names a group and a motion instead of an image set and file, leaving the image fields and
    // the pattern index at their defaults.
    GxNcPictureKey key;
    key.m_Time = time;
    key.m_MotionGroupName = group;
    key.m_MotionName = motion;
    return key;
}

}  // namespace gxtest
