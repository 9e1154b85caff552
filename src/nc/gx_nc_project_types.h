#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/gx_content_types.h"
#include "content/gx_simple_tree.h"

// The records of an animation project, named as they are stored in ".gnc" files.
// Every member is read and written in declaration order.

class GxNcCrammedImageSet;
struct GxNcOriginImage;
struct GxNcMotion;

// Fields shared by the interpolated keys: the key's time in frames, the
// interpolation mode towards the next key and its parameters, an editor flag.
struct GxNcKeyTiming {
    GxS32 m_Time = 0;
    GxU32 m_InterMode = 1;
    GxF32 m_InterParam0 = 0;
    GxF32 m_InterParam1 = 0;
    GxU32 m_Selected = 0;
};

// Either a pattern of an image set or another motion played inside the layer.
struct GxNcPictureKey : GxNcKeyTiming {
    std::u16string m_ImageSetName;
    std::u16string m_ImageFileName;
    std::u16string m_MotionGroupName;
    std::u16string m_MotionName;
    GxS32 m_PatternIndex = 0;
    GxS32 m_Width = 0;
    GxS32 m_Height = 0;
    GxS32 m_OffsetFrame = 0;
    GxU32 m_LoopMode = 0;

    // Linked after loading (not stored): the picture found in the image set, and
    // the motion a nested key refers to. Both are owned by others.
    const GxNcOriginImage* m_Picture = nullptr;
    const GxNcMotion* m_Motion = nullptr;
};

template <class Value>
struct GxNcValueKey : GxNcKeyTiming {
    Value m_Value{};
};
using GxNcVector4Key = GxNcValueKey<GxVector4>;
using GxNcVector2Key = GxNcValueKey<GxVector2>;
using GxNcAlphaKey = GxNcValueKey<GxF32>;
using GxNcIntegerKey = GxNcValueKey<GxU32>;

// One colour per quad vertex: four corners and the centre (red, green, blue, alpha).
using GxNcVertexColors = std::array<GxVector4, 5>;
struct GxNcColorKey : GxNcValueKey<GxNcVertexColors> {
    GxU32 m_SelectedLocalFlags = 0;
};

struct GxNcSoundKey {
    GxS32 m_Time = 0;
    std::u16string m_SoundName;
    GxU32 m_InterMode = 0;
    GxU32 m_Selected = 0;
};

struct GxNcEventKey {
    GxS32 m_Time = 0;
    GxS32 m_EventID = 0;
    GxU32 m_AfterCallFlag = 0;
    std::u16string m_Param;
    GxU32 m_InterMode = 0;
    GxF32 m_InterParam0 = 0;
    GxF32 m_InterParam1 = 0;
    GxU32 m_Selected = 0;
};

// The four vector tracks of a layer, in file order.
enum GxNcVector4Track : int {
    kNcTrackPosition = 0,
    kNcTrackScale = 1,
    kNcTrackRotation = 2,  // degrees
    kNcTrackCenter = 3,
};

struct GxNcLayer {
    std::u16string m_LayerName;
    std::u16string m_EnumName;
    GxU32 m_LayerID = 0;
    GxS32 m_LastTime = 0;
    GxU32 m_LoopMode = 0;
    GxU32 m_LayerType = 0;
    GxS32 m_AttachIndex = -1;
    GxU32 m_VertexCount = 5;
    GxU32 m_EditLock = 0;
    GxU32 m_EditVisible = 1;
    GxU32 m_LightEnable = 1;
    GxU32 m_AlphaTestEnable = 0;
    GxU32 m_ZWriteEnable = 0;
    GxU32 m_ZTestEnable = 0;
    GxU32 m_StencilMode = 0;
    GxU32 m_StencilTestEnable = 0;
    GxU32 m_ViewMode = 0;
    GxU32 m_BlendMode = 1;
    GxU32 m_FilterMode = 1;
    GxU32 m_Selected = 0;
    GxU32 m_Expanded = 0;

    std::vector<GxNcPictureKey> m_PictureKeys;
    std::array<std::vector<GxNcVector4Key>, 4> m_Vector4Keys;  // GxNcVector4Track order
    std::vector<GxNcVector2Key> m_ScaleXYKeys;                 // extra x/y scale factor
    std::vector<GxNcAlphaKey> m_AlphaKeys;
    std::vector<GxNcIntegerKey> m_VisibleKeys;             // 0 hides the layer
    std::array<std::vector<GxNcColorKey>, 2> m_ColorKeys;  // diffuse, then specular
    std::vector<GxNcVector2Key> m_UVOffsetKeys;
};

// A node of the layer tree: which layer (index into m_LayerList) hangs where.
class GxNcLayerNode : public GxSimpleNode {
public:
    std::u16string m_LayerName;
    GxS32 m_LayerIndex = -1;
};

constexpr int kNcEventTrackCount = 4;

struct GxNcMotion {
    std::u16string m_MotionName;
    std::u16string m_EnumName;
    GxU32 m_MotionID = 0;
    GxS32 m_TotalDuration = 0;
    GxS32 m_StartTime = 0;
    GxS32 m_PlayTime = 0;
    GxS32 m_EndTime = 0;
    std::vector<GxNcLayer> m_LayerList;
    std::vector<GxNcSoundKey> m_SoundKeys;
    std::array<std::vector<GxNcEventKey>, kNcEventTrackCount> m_EventKeys;
    GxSimpleTree m_LayerTree;  // owns its GxNcLayerNode objects

    const GxNcLayer* FindLayer(std::u16string_view name) const;
};

struct GxNcMotionGroup {
    std::u16string m_MotionGroupName;
    std::u16string m_EnumName;
    GxU32 m_MotionGroupID = 0;
    // Held by pointer: picture keys of other motions point at them.
    std::vector<std::unique_ptr<GxNcMotion>> m_MotionList;

    const GxNcMotion* FindMotion(std::u16string_view name) const;
};
