/*
 * Describes the stored layout of a project once, as templates that call the archive's Value, List,
 * LayerTree and EmptyObjectList with each field's stored name, in order. The same function walks
 * mutable records with a read archive and const records with a write archive, and Fill picks the
 * matching overload for pointer-held motions and groups. The call order is the stored order, so
 * moving or adding a line changes the format for reading and writing together.
 */
#pragma once

#include <memory>

#include "nc/gx_nc_project.h"
#include "nc/gx_nc_project_types.h"

// The stored order of every project record, once, for both directions: `A` is
// GxNcReadArchive (with mutable records) or GxNcWriteArchive (with const ones).
namespace gx::nc_records {

// Visited after each key's own fields; the callers visit m_Time first even though it belongs to
// GxNcKeyTiming.
template <class A, class K>
void VisitTiming(A& a, K& key) {
    a.Value("m_InterMode", key.m_InterMode);
    a.Value("m_InterParam0", key.m_InterParam0);
    a.Value("m_InterParam1", key.m_InterParam1);
    a.Value("m_Selected", key.m_Selected);
}

template <class A, class K>
void VisitPictureKey(A& a, K& key) {
    // m_Picture and m_Motion are not visited, because they are linked after loading.
    a.Value("m_Time", key.m_Time);
    a.Value("m_ImageSetName", key.m_ImageSetName);
    a.Value("m_ImageFileName", key.m_ImageFileName);
    a.Value("m_MotionGroupName", key.m_MotionGroupName);
    a.Value("m_MotionName", key.m_MotionName);
    a.Value("m_PatternIndex", key.m_PatternIndex);
    a.Value("m_Width", key.m_Width);
    a.Value("m_Height", key.m_Height);
    a.Value("m_OffsetFrame", key.m_OffsetFrame);
    a.Value("m_LoopMode", key.m_LoopMode);
    VisitTiming(a, key);
}

// Vector, alpha and integer keys.
template <class A, class K>
void VisitValueKey(A& a, K& key) {
    // The archive's Value overload for the key's m_Value type decides how the value is stored.
    a.Value("m_Time", key.m_Time);
    a.Value("m_Value", key.m_Value);
    VisitTiming(a, key);
}

template <class A, class K>
void VisitColorKey(A& a, K& key) {
    a.Value("m_Time", key.m_Time);
    // All five vertex colours go under the same name "m_Value", one after another in array order.
    for (auto& color : key.m_Value)
        a.Value("m_Value", color);
    VisitTiming(a, key);
    // The selection flags come after the timing block, last in the record.
    a.Value("m_SelectedLocalFlags", key.m_SelectedLocalFlags);
}

template <class A, class K>
void VisitSoundKey(A& a, K& key) {
    // Sound keys have no interpolation parameters: only the mode and the selection flag follow the
    // name.
    a.Value("m_Time", key.m_Time);
    a.Value("m_SoundName", key.m_SoundName);
    a.Value("m_InterMode", key.m_InterMode);
    a.Value("m_Selected", key.m_Selected);
}

template <class A, class K>
void VisitEventKey(A& a, K& key) {
    // GxNcEventKey does not derive from GxNcKeyTiming, so its timing fields are spelled out here
    // after its own fields.
    a.Value("m_Time", key.m_Time);
    a.Value("m_EventID", key.m_EventID);
    a.Value("m_AfterCallFlag", key.m_AfterCallFlag);
    a.Value("m_Param", key.m_Param);
    a.Value("m_InterMode", key.m_InterMode);
    a.Value("m_InterParam0", key.m_InterParam0);
    a.Value("m_InterParam1", key.m_InterParam1);
    a.Value("m_Selected", key.m_Selected);
}

// The key lists carry no names of their own.
template <class A, class Keys, class Each>
void VisitKeys(A& a, Keys& keys, Each&& each) {
    // The empty name goes to the archive's List, and each element is handed to `each` with the
    // archive that List gives for it.
    a.List("", keys, [&](A& inner, auto& key) { each(inner, key); });
}

template <class A, class L>
void VisitLayer(A& a, L& layer) {
    a.Value("m_LayerName", layer.m_LayerName);
    a.Value("m_EnumName", layer.m_EnumName);
    a.Value("m_LayerID", layer.m_LayerID);
    a.Value("m_LastTime", layer.m_LastTime);
    a.Value("m_LoopMode", layer.m_LoopMode);
    a.Value("m_LayerType", layer.m_LayerType);
    a.Value("m_AttachIndex", layer.m_AttachIndex);
    a.Value("m_VertexCount", layer.m_VertexCount);
    a.Value("m_EditLock", layer.m_EditLock);
    a.Value("m_EditVisible", layer.m_EditVisible);
    a.Value("m_LightEnable", layer.m_LightEnable);
    a.Value("m_AlphaTestEnable", layer.m_AlphaTestEnable);
    a.Value("m_ZWriteEnable", layer.m_ZWriteEnable);
    a.Value("m_ZTestEnable", layer.m_ZTestEnable);
    a.Value("m_StencilMode", layer.m_StencilMode);
    a.Value("m_StencilTestEnable", layer.m_StencilTestEnable);
    a.Value("m_ViewMode", layer.m_ViewMode);
    a.Value("m_BlendMode", layer.m_BlendMode);
    a.Value("m_FilterMode", layer.m_FilterMode);
    a.Value("m_Selected", layer.m_Selected);
    a.Value("m_Expanded", layer.m_Expanded);
    // Built once and reused for the several tracks that share a layout.
    const auto valueKey = [](A& inner, auto& key) { VisitValueKey(inner, key); };
    const auto colorKey = [](A& inner, auto& key) { VisitColorKey(inner, key); };
    // Stored track order: pictures, the four vector tracks in GxNcVector4Track order, scale XY,
    // alpha, visibility, the two colour tracks, then UV offset.
    VisitKeys(a, layer.m_PictureKeys, [](A& inner, auto& key) { VisitPictureKey(inner, key); });
    for (auto& track : layer.m_Vector4Keys)
        VisitKeys(a, track, valueKey);
    VisitKeys(a, layer.m_ScaleXYKeys, valueKey);
    VisitKeys(a, layer.m_AlphaKeys, valueKey);
    VisitKeys(a, layer.m_VisibleKeys, valueKey);
    for (auto& track : layer.m_ColorKeys)
        VisitKeys(a, track, colorKey);
    VisitKeys(a, layer.m_UVOffsetKeys, valueKey);
}

template <class A, class M>
void VisitMotion(A& a, M& motion) {
    a.Value("m_MotionName", motion.m_MotionName);
    a.Value("m_EnumName", motion.m_EnumName);
    a.Value("m_MotionID", motion.m_MotionID);
    a.Value("m_TotalDuration", motion.m_TotalDuration);
    a.Value("m_StartTime", motion.m_StartTime);
    a.Value("m_PlayTime", motion.m_PlayTime);
    a.Value("m_EndTime", motion.m_EndTime);
    // Layers form a named list, unlike the unnamed key lists visited right after it.
    a.List("m_LayerList", motion.m_LayerList,
           [](A& inner, auto& layer) { VisitLayer(inner, layer); });
    VisitKeys(a, motion.m_SoundKeys, [](A& inner, auto& key) { VisitSoundKey(inner, key); });
    // Each of the kNcEventTrackCount event tracks is visited in index order.
    for (auto& track : motion.m_EventKeys)
        VisitKeys(a, track, [](A& inner, auto& key) { VisitEventKey(inner, key); });
    // The layer tree comes last, after the layers it refers to by index.
    a.LayerTree("m_LayerTree", motion.m_LayerTree);
}

// Motions and groups are held by pointer; reading fills a fresh one.
template <class T>
T& Fill(std::unique_ptr<T>& slot) {
    // An empty slot gets a fresh record before it is visited; a slot that is already filled is
    // reused.
    if (!slot)
        slot = std::make_unique<T>();
    return *slot;
}
template <class T>
const T& Fill(const std::unique_ptr<T>& slot) {
    // The const overload serves writing and dereferences the slot, so it needs the slot to be
    // filled.
    return *slot;
}

template <class A, class G>
void VisitMotionGroup(A& a, G& group) {
    a.Value("m_MotionGroupName", group.m_MotionGroupName);
    a.Value("m_EnumName", group.m_EnumName);
    a.Value("m_MotionGroupID", group.m_MotionGroupID);
    // Motions are reached through their pointer slots, so the addresses that picture keys link to
    // stay fixed as the vector grows.
    a.List("m_MotionList", group.m_MotionList,
           [](A& inner, auto& slot) { VisitMotion(inner, Fill(slot)); });
}

template <class A, class P>
void VisitProject(A& a, P& project) {
    a.Value("m_ProjectName", project.m_ProjectName);
    a.Value("m_IssuableMotionID", project.m_IssuableMotionID);
    a.Value("m_IssuableLayerID", project.m_IssuableLayerID);
    a.Value("m_IssuableMotionGroupID", project.m_IssuableMotionGroupID);
    a.Value("m_IssuableActorID", project.m_IssuableActorID);
    a.Value("m_IssuableStageID", project.m_IssuableStageID);
    // The four reserve IDs are stored as four separately named values, indexes 0 to 3.
    a.Value("m_IssuableReserveID0", project.m_IssuableReserveID[0]);
    a.Value("m_IssuableReserveID1", project.m_IssuableReserveID[1]);
    a.Value("m_IssuableReserveID2", project.m_IssuableReserveID[2]);
    a.Value("m_IssuableReserveID3", project.m_IssuableReserveID[3]);
    a.List("m_MotionGroupList", project.m_MotionGroupList,
           [](A& inner, auto& slot) { VisitMotionGroup(inner, Fill(slot)); });
    // Stage records are not kept; only m_StageCount is passed for them.
    a.EmptyObjectList("m_StageList", project.m_StageCount);
    // Each image-set file name is stored as a record with the single field "m_FileName".
    a.List("m_ImageSetFileNameList", project.m_ImageSetFileNameList,
           [](A& inner, auto& name) { inner.Value("m_FileName", name); });
}

}  // namespace gx::nc_records
