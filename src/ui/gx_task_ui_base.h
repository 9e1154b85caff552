#pragma once

#include <functional>

#include "task/gx_seq_base.h"
#include "task/gx_task_actor.h"
#include "ui/gx_ui_types.h"

struct DBUIModuleRow;
struct DBUILayoutRow;

// The base of every widget: an actor with a value, a text, a hit rectangle, modal and
// top-most flags, hover tracking and the path from a widget's events to its sequence.
// It draws nothing itself.
class GxTaskUIBase : public GxTaskActor, public GxWidgetState {
public:
    static constexpr GxS32 kMaxHoverTimeMs = 86400000;

    GxTaskUIBase(GxTaskBase* parent, const GxString& name = GxString(),
                 const GxString& localName = GxString(), GxS32 localIndex = 0);
    ~GxTaskUIBase() override;

    // ---- task operations
    void OnResume() override;
    void OnSequenceStart() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;
    void Hide() override;
    void Show() override;
    // Every frame until the pictures are loaded; then as the actions say.
    GxS64 GetNextChangeDelay() const override;

    // ---- widget operations
    GxS32 GetWidth() const override { return m_Width; }
    GxS32 GetHeight() const override { return m_Height; }
    virtual void ResetHover();
    virtual void ApplyModule(const DBUIModuleRow& module);
    virtual void ApplyLayout(const DBUILayoutRow& row);
    virtual bool SetImageName(const GxString& path);
    virtual bool LoadImages();
    virtual void ReleaseImages();
    virtual void SetEnabled(bool enabled) { m_Enabled = enabled; }
    virtual bool IsEnabled() const { return m_Enabled; }
    virtual void SetChecked(bool checked) { m_Value = checked ? 1 : 0; }
    virtual void SetValueInt(GxS32 value) { m_Value = value; }
    virtual void SetValue(GxF64 value) { m_Value = value; }
    virtual GxF64 GetValue() const { return m_Value; }
    virtual GxS32 GetValueInt() const { return gx::TruncToS32(m_Value); }
    virtual bool IsChecked() const { return GetValueInt() != 0; }
    virtual void SetMax(GxF64 value) { m_Max = value; }
    virtual GxF64 GetMax() const { return m_Max; }
    virtual void SetMin(GxF64 value) { m_Min = value; }
    virtual GxF64 GetMin() const { return m_Min; }
    virtual GxF64 GetChange() const { return m_Change; }
    virtual void SetGroupID(GxS32 id) { m_GroupID = id; }
    virtual GxS32 GetGroupID() const { return m_GroupID; }
    virtual void SetWidth(GxS32 width) { m_Width = width; }
    virtual void SetHeight(GxS32 height) { m_Height = height; }
    virtual GxS32 GetClientLeft() const { return m_ClientLeft; }
    virtual GxS32 GetClientTop() const { return m_ClientTop; }
    virtual GxS32 GetClientWidth() const { return m_ClientWidth; }
    virtual GxS32 GetClientHeight() const { return m_ClientHeight; }
    virtual void SetClientRect(GxS32 left, GxS32 top, GxS32 width, GxS32 height);
    virtual void SetText(const GxString& text) { m_Text = text; }
    virtual const GxString& GetText() const { return m_Text; }
    virtual void SetLabel(const GxString& label) { m_Label = label; }
    virtual const GxString& GetLabel() const { return m_Label; }
    virtual void SetDescript(const GxString& text) { m_Descript = text; }
    virtual const GxString& GetDescript() const { return m_Descript; }
    // Types above 31 are refused (and logged): the report flags have 32 bits.
    virtual void EnableEventReport(GxS32 type);
    virtual void DisableEventReport(GxS32 type);
    virtual bool IsEventReported(GxS32 type) const;
    virtual void SetEventBlock(bool block) { m_EventBlockFlag = block; }
    virtual bool GetEventBlock() const { return m_EventBlockFlag; }
    virtual void SetModalFlag(bool modal) { m_ModalFlag = modal; }
    virtual bool GetModalFlag() const { return m_ModalFlag; }
    virtual void SetModalPriority(GxS32 priority) { m_ModalPriority = priority; }
    virtual GxS32 GetModalPriority() const { return m_ModalPriority; }
    virtual void SetTopMost(bool topMost) { m_TopMostFlag = topMost; }
    virtual bool GetTopMost() const { return m_TopMostFlag; }
    virtual void SetImageAlpha(GxS32 alpha) { m_ImageAlpha = alpha; }
    virtual GxS32 GetImageAlpha() const { return m_ImageAlpha; }
    virtual void SetAnimeSpeed(GxS32 speed) { m_AnimeSpeed = speed; }
    virtual GxS32 GetAnimeSpeed() const { return m_AnimeSpeed; }
    virtual GxS32 GetHoverCount() const { return m_HoverCount; }
    // x = offset + (parent width - own width) / 2; the parent width is 1024 unless the parent
    // is an actor.
    virtual void CenterX(GxF32 offset);
    virtual void CenterY(GxF32 offset);
    virtual bool IsVisibleInChain() const;
    bool IsEnabledInChain() const override;
    GxS32 GetModalLevel() const override;
    virtual bool IsTopMostInChain() const;
    virtual GxS32 GetAlphaInChain() const;
    virtual bool HitTestClient(const GxVector4& position, GxF32 x, GxF32 y) const;
    virtual bool HitTestBounds(const GxVector4& position, GxF32 x, GxF32 y) const;
    virtual void FireEvent(GxS32 type);
    // Delivers to the explicit receiver, else the current sequence; false when dropped.
    virtual bool PostEvent(const GxUIEvent& event);

    // ---- keyboard focus
    // Whether the keyboard focus may rest on the widget.
    virtual bool TakesKeyboardFocus() const { return false; }
    // Enter or Space on the focused widget: a press and release at its focus point, so the
    // widget reacts exactly as to a click. False when the widget has no press of its own.
    virtual bool PressByKey();
    // A key the focused widget uses itself (a slider's steps); true when used.
    virtual bool OnFocusKey(GxU32 /*virtualKey*/) { return false; }
    // The centre of the hit area in the screen; arrow keys measure between these.
    virtual GxVector2 GetFocusPoint() const;

    // ---- widget state asked by the sequences
    bool IsWidgetVisible() const override { return IsVisible(); }
    bool IsWidgetIdle() const override { return IsActionIdle(); }

    // Not owned; null sends the events to the current sequence.
    void SetEventReceiver(GxTaskFolder* receiver) { m_EventReceiver = receiver; }
    GxS32 GetEventState() const { return m_EventState; }
    GxS32 GetModuleID() const { return m_ModuleID; }
    GxS32 GetShapeType() const { return m_ShapeType; }
    GxS32 GetAutoHelpTime() const { return m_AutoHelpTime; }
    void SetAutoHelpTime(GxS32 ms) { m_AutoHelpTime = ms; }
    GxS32 GetHoverTime() const { return m_HoverTime; }
    bool IsPressed() const { return m_Pressed; }
    bool HaveImagesBeenLoaded() const { return m_ImagesLoaded; }

protected:
    // The sequence the widget asks for permission: the manager's current sequence.
    GxSeqBase* GetAskedSequence() const;
    bool CanTakeInput() const;
    bool IsDrawn() const;
    // Under the cursor or holding the shown keyboard focus: both draw the hover picture.
    bool ShowsHover() const;
    // Builds the record of an event with the cursor and world positions and posts it when
    // its type is reported. Sets the event state either way.
    void ProduceEvent(GxS32 type, const GxVector2& cursor, GxS32 param = 0);
    // A move over a widget that takes input: the first move inside reports the enter event.
    // The result is what the move handler returns (1 when the widget blocks the move).
    GxS32 TrackMouseEnter(bool inside, const GxVector2& point);
    // The hover time and the auto help after an update of `elapsedMs`.
    void AdvanceAutoHelp(GxS32 elapsedMs, const GxVector2& cursor);
    // The hover part of the answer of widgets that track the cursor: every frame when an event
    // waits for the next update or the cursor has left (`cursorInside` is the widget's own
    // test), else the time until the auto help shows.
    GxS64 HoverNextChangeDelay(bool cursorInside) const;
    void ClearPressed();
    void Press(const GxVector2& point);
    // Loads the pictures when the widget was activated without them.
    void EnsureImagesLoaded();

    bool m_Enabled = true;
    GxF64 m_Value = 0;
    GxF64 m_Max = 0;
    GxF64 m_Min = 0;
    GxF64 m_Change = 0;
    GxS32 m_GroupID = 0;
    GxS32 m_ModuleID = 0;
    GxString m_Text;
    GxString m_Label;
    GxS32 m_AutoHelpTime = -1;
    GxString m_Descript;
    GxS32 m_Width = 0;
    GxS32 m_Height = 0;
    GxS32 m_ClientLeft = 0;
    GxS32 m_ClientTop = 0;
    GxS32 m_ClientWidth = 0;
    GxS32 m_ClientHeight = 0;
    GxS32 m_ShapeType = 0;
    GxS32 m_AnimeSpeed = 2;
    bool m_ModalFlag = false;
    GxS32 m_ModalPriority = 1;
    bool m_TopMostFlag = false;
    GxS32 m_ImageAlpha = 255;
    GxS32 m_EventState = 0;
    GxS32 m_HoverCount = 0;
    GxU32 m_EventReportFlags = 0xFFFFFFFFu;
    bool m_EventBlockFlag = true;

    GxS32 m_HoverTime = 0;
    bool m_Pressed = false;
    GxVector2 m_PressPos{-1, -1};
    GxVector2 m_LatestPos{-1, -1};
    GxS32 m_PressFrame = 0;
    GxTaskFolder* m_EventReceiver = nullptr;
    bool m_ImagesLoaded = false;
};

namespace gx {

// Where the widgets read the cursor in the 1024 x 768 screen; the core installs its own.
// Without one the cursor reads (-1, -1).
void SetWidgetCursorSource(std::function<GxVector2()> source);
GxVector2 GetWidgetCursor();

// The widget under `task`'s ancestors nearest to it, or null; the chain queries stop at
// the first ancestor that is not a widget.
GxTaskUIBase* AsWidget(GxTaskBase* task);
const GxTaskUIBase* AsWidget(const GxTaskBase* task);

}  // namespace gx
