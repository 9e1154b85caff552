// The persisted form of an actor: task fields, visual parameters, both action
// lists, the pause flag.
#include "base/gx_log.h"
#include "task/gx_task_actor.h"

namespace {

// Every action list is written and read under this one name, so the lists are told apart only by
// their position in the stream.
constexpr const char* kActionListName = "m_ActionList";

// Drops the fourth component, which the actor structures keep at 0 and do not persist.
GxVector3 Xyz(const GxVector4& v) {
    return {v.x, v.y, v.z};
}
// Restores the dropped fourth component as 0 on read.
GxVector4 Xyz0(const GxVector3& v) {
    return {v.x, v.y, v.z, 0};
}

// Writes the same names in the same order that ReadVisualParam reads them, so any change must be
// made to both functions together.
void WriteVisualParam(GxContentWriterBase& writer, const GxActorVisualParam& param) {
    writer.WriteValue("m_Visible", param.m_Visible);
    writer.WriteValue("m_OrderZ", param.m_OrderZ);
    writer.WriteValue("m_Alpha", param.m_Alpha);
    writer.WriteValue("m_Color0", param.m_Color0);
    writer.WriteValue("m_Color1", param.m_Color1);
    writer.WriteValue("m_Pos", Xyz(param.m_Pos));
    writer.WriteValue("m_Scale", Xyz(param.m_Scale));
    writer.WriteValue("m_Rot", Xyz(param.m_Rot));
    writer.WriteValue("m_CenterPos", Xyz(param.m_CenterPos));
    writer.WriteValue("m_UVOffset", param.m_UVOffset);
    writer.WriteValue("m_ShakeOffsetPos", Xyz(param.m_ShakeOffsetPos));
    writer.WriteValue("m_BlendMode", param.m_BlendMode);
}

// Fills a local without checking for errors; the caller compares the reader's error count
// afterwards and throws the result away on any new error.
GxActorVisualParam ReadVisualParam(GxContentReaderBase& reader) {
    GxActorVisualParam param;
    param.m_Visible = reader.ReadBool("m_Visible");
    param.m_OrderZ = reader.ReadF32("m_OrderZ");
    param.m_Alpha = reader.ReadS32("m_Alpha");
    param.m_Color0 = reader.ReadFColor("m_Color0");
    param.m_Color1 = reader.ReadFColor("m_Color1");
    param.m_Pos = Xyz0(reader.ReadVector3("m_Pos"));
    param.m_Scale = Xyz0(reader.ReadVector3("m_Scale"));
    param.m_Rot = Xyz0(reader.ReadVector3("m_Rot"));
    param.m_CenterPos = Xyz0(reader.ReadVector3("m_CenterPos"));
    param.m_UVOffset = reader.ReadVector2("m_UVOffset");
    param.m_ShakeOffsetPos = Xyz0(reader.ReadVector3("m_ShakeOffsetPos"));
    param.m_BlendMode = reader.ReadS32("m_BlendMode");
    return param;
}

// The element count goes first, and each action is bracketed by item begin and end markers that
// ReadActionList consumes in the same pattern.
void WriteActionList(GxContentWriterBase& writer, const std::deque<GxActionParam>& list) {
    writer.WriteListBegin(kActionListName, "GxActionParam", static_cast<GxU32>(list.size()));
    for (const GxActionParam& action : list) {
        writer.WriteListItemBegin();
        writer.WriteValue("m_ActionType", action.m_ActionType);
        writer.WriteValue("m_TimeLeft", action.m_TimeLeft);
        writer.WriteValue("m_TimeTotal", action.m_TimeTotal);
        writer.WriteValue("m_Start", Xyz(action.m_Start));
        writer.WriteValue("m_End", Xyz(action.m_End));
        writer.WriteValue("m_InterMode", action.m_InterMode);
        writer.WriteValue("m_InterParam", action.m_InterParam);
        writer.WriteValue("m_InitCompleted", action.m_InitCompleted);
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
}

// Values are taken as stored; ReadActionList applies the type check and the time clamp afterwards.
GxActionParam ReadAction(GxContentReaderBase& reader) {
    GxActionParam action;
    action.m_ActionType = reader.ReadS32("m_ActionType");
    action.m_TimeLeft = reader.ReadS32("m_TimeLeft");
    action.m_TimeTotal = reader.ReadS32("m_TimeTotal");
    action.m_Start = Xyz0(reader.ReadVector3("m_Start"));
    action.m_End = Xyz0(reader.ReadVector3("m_End"));
    action.m_InterMode = reader.ReadU32("m_InterMode");
    action.m_InterParam = reader.ReadS32("m_InterParam");
    action.m_InitCompleted = reader.ReadBool("m_InitCompleted");
    return action;
}

// Elements are taken one by one as they arrive, so a hostile count costs
// nothing before the data runs out.
bool ReadActionList(GxContentReaderBase& reader, int errorsBefore,
                    std::deque<GxActionParam>& list) {
    GxU32 count = 0;
    // A failed list header stops the read before any element is taken; a count of 0 gives an empty
    // list.
    if (!reader.ReadListBegin(kActionListName, &count) || reader.GetErrorCount() != errorsBefore)
        return false;
    for (GxU32 i = 0; i < count; ++i) {
        reader.ReadListItemBegin();
        GxActionParam action = ReadAction(reader);
        reader.ReadListItemEnd();
        // Checked after every element, so a truncated stream stops at the first damaged action
        // instead of queueing default-filled ones.
        if (reader.GetErrorCount() != errorsBefore)
            return false;
        // An unknown type is only logged and kept as stored; the type enum's rule makes it behave
        // as a wait.
        if (action.m_ActionType < GX_ACTION_WAIT ||
            action.m_ActionType > GX_ACTION_SET_BLEND_MODE) {
            gx::LogSlightError(
                u"Warning/GxTaskActor::Read/不明なアクション種別です、待機として扱います (%d)\n",
                action.m_ActionType);
        }
        // A negative remaining time would hand time back to the list.
        if (action.m_TimeLeft < 0)
            action.m_TimeLeft = 0;
        // The list is the caller's temporary, so a failure partway through leaves the actor's own
        // lists untouched.
        list.push_back(action);
    }
    reader.ReadListEnd();
    // This last check also catches an error raised by ReadListEnd.
    return reader.GetErrorCount() == errorsBefore;
}

}  // namespace

// Writes the folder fields, the visual parameters, each action list in array order, then the pause
// flag, which is the order Read expects. Writing continues after an error; the return value only
// reports whether the writer's error count grew.
bool GxTaskActor::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    GxTaskFolder::Write(writer);
    WriteVisualParam(writer, m_VisualParam);
    for (const auto& list : m_ActionList)
        WriteActionList(writer, list);
    writer.WriteValue("m_ActionPause", m_ActionPause);
    return writer.GetErrorCount() == errorsBefore;
}

// Reads everything into locals and assigns this class's members only after the whole stream has
// been read without a new error, so a refused stream leaves them as they were.
bool GxTaskActor::Read(GxContentReaderBase& reader) {
    const int errorsBefore = reader.GetErrorCount();
    if (!GxTaskFolder::Read(reader))
        return false;
    const GxActorVisualParam param = ReadVisualParam(reader);
    // errorsBefore is the count taken at entry, so an error logged during the folder read also
    // fails here.
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    std::deque<GxActionParam> lists[kActionListCount];
    for (auto& list : lists) {
        if (!ReadActionList(reader, errorsBefore, list)) {
            gx::LogError(u"Error/GxTaskActor::Read/アクションリストが読めません %s\n",
                         GetTaskName());
            return false;
        }
    }
    const bool pause = reader.ReadBool("m_ActionPause");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_VisualParam = param;
    // The lists are moved in the same order they were written.
    for (int i = 0; i < kActionListCount; ++i)
        m_ActionList[i] = std::move(lists[i]);
    m_ActionPause = pause;
    return true;
}
