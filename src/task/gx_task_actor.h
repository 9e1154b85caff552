#pragma once

#include <deque>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "task/gx_task_actor_types.h"
#include "task/gx_task_folder.h"

// A task folder with visual parameters and two first-in first-out queues of
// timed actions (list 0 and list 1) that run side by side. The actor neither
// updates its queues nor draws: subclasses call UpdateActions in their update
// and read the visual parameters when they draw.
class GxTaskActor : public GxTaskFolder {
public:
    static constexpr int kActionListCount = 2;
    // CompleteActions advances by this much per round.
    static constexpr GxS32 kCompleteStepMs = 10000;

    GxTaskActor(GxTaskBase* parent, const GxString& name = GxString(),
                const GxString& localName = GxString(), GxS32 localIndex = 0);
    ~GxTaskActor() override;

    // Spatial getters of the task base.
    GxVector4 GetPosition() const override;
    // Position plus shake offset plus the parent's world position.
    GxVector4 GetWorldPosition() const override;
    GxVector4 GetScale() const override;
    GxVector4 GetRotation() const override;
    GxVector4 GetCenter() const override;

    virtual void Hide();
    virtual void Show();
    virtual bool IsVisible() const;
    virtual void SetOrderZ(GxF32 orderZ);
    virtual GxF32 GetOrderZ() const;
    virtual void SetBlendMode(GxS32 blendMode);
    virtual GxS32 GetBlendMode() const;
    virtual void SetAlpha(GxS32 alpha);  // not clamped
    virtual GxS32 GetAlpha() const;
    virtual void SetPos(GxF32 x, GxF32 y, GxF32 z = 0, GxF32 w = 0);
    virtual void SetScale(GxF32 x, GxF32 y, GxF32 z = 1, GxF32 w = 0);
    virtual void SetRot(GxF32 x, GxF32 y, GxF32 z, GxF32 w = 0);
    virtual void SetCenterPos(GxF32 x, GxF32 y, GxF32 z = 0, GxF32 w = 0);
    virtual void SetUVOffset(GxF32 u, GxF32 v);
    virtual void SetColor(const GxFColor& color);
    // 0xAARRGGBB
    virtual void SetColorARGB(GxU32 argb);
    virtual GxFColor GetColor() const;
    // 0 for a plain actor; layers and widgets return their content size.
    virtual GxS32 GetWidth() const;
    virtual GxS32 GetHeight() const;

    const GxActorVisualParam& GetVisualParam() const { return m_VisualParam; }
    GxActorVisualParam& GetVisualParam() { return m_VisualParam; }
    void SetColor1(const GxFColor& color) { m_VisualParam.m_Color1 = color; }
    const GxFColor& GetColor1() const { return m_VisualParam.m_Color1; }
    const GxVector2& GetUVOffset() const { return m_VisualParam.m_UVOffset; }
    const GxVector4& GetShakeOffset() const { return m_VisualParam.m_ShakeOffsetPos; }
    void SetShakeOffset(GxF32 x, GxF32 y, GxF32 z = 0);

    // Stored and persisted; nothing reads it.
    bool GetActionPause() const { return m_ActionPause; }
    void SetActionPause(bool pause) { m_ActionPause = pause; }

    // Appends a copy (fourth vector components 0) to list 0 or 1; any other
    // list is refused with a logged error.
    bool AddAction(int list, const GxActionParam& action);
    void AddWait(int list, GxS32 timeMs);
    void AddFadeIn(GxS32 timeMs);
    void AddFadeOut(GxS32 timeMs);
    void AddMove(const GxVector4& target, GxS32 timeMs, GxU32 interMode);
    void AddMoveBy(const GxVector4& offset);  // list 1, 200 ms
    void AddHideAtEnd();
    void AddSetColor(const GxVector4& rgb);

    // Advances list 0, then list 1, each by the full time; true while either
    // list still holds an action.
    bool UpdateActions(GxS32 elapsedMs);
    // Runs every queued action to its end at once, in queue order, and leaves
    // no shake displacement.
    void CompleteActions();
    bool IsActionIdle() const;
    // A plain actor never advances its own queues: at rest. Subclasses that call UpdateActions
    // combine GetActionsNextChangeDelay with their own answer.
    GxS64 GetNextChangeDelay() const override;
    // Every frame while an action that moves, fades or shakes is queued; the time left when every
    // list waits on an action that only acts at its end (a wait, show, hide or a set); else no
    // change due.
    GxS64 GetActionsNextChangeDelay() const;
    // Empties both lists without applying anything.
    void ClearActions();
    // Null or out-of-range list gives an empty queue.
    const std::deque<GxActionParam>& GetActionList(int list) const;

    // Not owned; null restores the process-wide source.
    void SetRandomSource(GxActorRandomSource* source) { m_Random = source; }

    // Task fields, visual parameters, list 0, list 1, m_ActionPause.
    bool Write(GxContentWriterBase& writer) const override;
    // Refuses (false, the actor's own state unchanged) a damaged stream; unknown action types
    // are kept and run as waits.
    bool Read(GxContentReaderBase& reader) override;

protected:
    // The injected source, else the process-wide one.
    GxActorRandomSource& Random();

    GxActorVisualParam m_VisualParam;

private:
    bool AdvanceList(std::deque<GxActionParam>& list, GxS32 elapsedMs);
    void BeginAction(GxActionParam& action);
    void ApplyAction(GxActionParam& action, GxF32 eased);
    void ApplyShake(const GxActionParam& action);
    // The vector a move, scale or rotation action drives; null for other types.
    GxVector4* TargetOf(GxS32 actionType);

    std::deque<GxActionParam> m_ActionList[kActionListCount];
    bool m_ActionPause = false;
    GxActorRandomSource* m_Random = nullptr;
};
