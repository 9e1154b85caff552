#pragma once

#include "task/gx_task_folder.h"

// Rows of the UI tables (the table library defines them).
struct DBUIModuleRow;
struct DBUILayoutRow;
class GxSeqBase;

// What a sequence asks of a widget before letting it draw or take input; the widget base
// implements it.
class GxWidgetState {
public:
    virtual ~GxWidgetState() = default;
    // The widget's own visibility flag.
    virtual bool IsWidgetVisible() const = 0;
    virtual bool IsEnabledInChain() const = 0;
    // Whether neither of its two action lists holds an action.
    virtual bool IsWidgetIdle() const = 0;
    // The highest modal priority in its chain; 0 when none opens a modal level.
    virtual GxS32 GetModalLevel() const = 0;
};

// Makes widgets from the UI tables; the widget library provides it and the game (or a test)
// installs it with gx::SetWidgetBuilder.
class GxWidgetBuilder {
public:
    virtual ~GxWidgetBuilder() = default;
    virtual GxTaskBase* CreateFromModule(GxSeqBase& sequence, GxTaskBase* parent,
                                         const DBUIModuleRow* module, const GxString& name,
                                         GxS32 localIndex) = 0;
    virtual GxTaskBase* CreateFromLayoutRow(GxSeqBase& sequence, GxTaskBase* parent,
                                            const DBUILayoutRow* row, const GxString& name,
                                            GxS32 localIndex) = 0;
};

// The system sequence's handling of its dialogs' buttons, which every sequence runs first for
// the clicks it receives (the buttons' events reach the current sequence).
class GxSystemDialogHandler {
public:
    virtual ~GxSystemDialogHandler() = default;
    // 1 when the event was a system dialog's and is handled.
    virtual GxS32 HandleSystemDialogEvent(const GxUIEvent& event) = 0;
};

namespace gx {
// Not owned; null leaves the sequences without widgets (they create nothing).
void SetWidgetBuilder(GxWidgetBuilder* builder);
GxWidgetBuilder* GetWidgetBuilder();

// The number of system dialogs open now, process-wide; never below 0.
GxS32 GetOpenDialogCount();
void AddOpenDialog();
// Lowers the count when it is above 0.
void RemoveOpenDialog();
void ResetOpenDialogCount();
}  // namespace gx

// One screen or mode of the game: a folder under the root task that is created
// once and lives until shutdown. Its class name is its task name.
class GxSeqBase : public GxTaskFolder {
public:
    GxSeqBase(GxTaskBase* root, const GxString& name);

    // Clears the UI queue and closes the system widgets found by name.
    void OnSequenceEnd() override;
    // A plain sequence has no preparation: starts its main phase at once.
    GxS32 Prepare(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Clears the screen with the background colour.
    GxS32 Render(GxS32 value, GxS32 layer) override;
    // Clicks: the system dialogs' buttons first. Sequences that handle clicks call this first.
    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;

    // Asked by every widget before it reacts to the mouse: drawn, enabled in its chain, no
    // queued actions, its modal level not below the open-dialog count (when one is open),
    // the main phase started and no sequence change pending. False for a null widget.
    virtual bool CanWidgetTakeInput(const GxTaskBase* widget);
    // Asked by every widget before it draws: by default its own visibility.
    virtual bool IsWidgetDrawn(const GxTaskBase* widget);
    // A plain sequence is at rest; derived screens count as changing until they say otherwise.
    GxS64 GetNextChangeDelay() const override;
    // Permission queries the scenario answers from its state; every other screen allows all.
    virtual bool IsSequenceAvailable() { return true; }
    virtual bool CanAdvanceByUser() { return true; }
    virtual bool CanOpenMenu() { return true; }
    virtual bool CanSaveNow() { return true; }

    // Widget factories through the installed widget builder (null without one). Local index
    // -1 makes `name` the task name instead of the local name.
    virtual GxTaskBase* CreateUIFromModule(GxTaskBase* parent, const DBUIModuleRow* module,
                                           const GxString& name, GxS32 localIndex);
    virtual GxTaskBase* CreateUIFromLayoutRow(GxTaskBase* parent, const DBUILayoutRow* row,
                                              const GxString& name, GxS32 localIndex);

protected:
    void ClearScreen();
};

// Transition state of a sequence (persisted).
class GxTransitParam {
public:
    virtual ~GxTransitParam() = default;
    virtual bool Write(GxContentWriterBase& writer) const;
    virtual bool Read(GxContentReaderBase& reader);
    // 0..1; 1 when no transition runs.
    GxF32 GetProgress() const;

    bool m_Transit = false;
    GxS32 m_TransitTimeLeft = 0;
    GxS32 m_TransitTimeTotal = 0;
};

// A sequence that fades the last frame of the previous screen out over itself
// when both the old and the new sequence are of this kind.
class GxSeqTransitBase : public GxSeqBase {
public:
    GxSeqTransitBase(GxTaskBase* root, const GxString& name);

    void OnSequenceEnd() override;
    // Counts the transition down; starts the main phase once it is over.
    GxS32 Prepare(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 Render(GxS32 value, GxS32 layer) override;

    // Blocks mouse and keyboard input to the sequence while it runs.
    virtual bool StartTransition(GxS32 milliseconds);
    virtual GxS32 StopTransition();
    virtual bool IsTransitioning() const { return m_TransitParam.m_Transit; }
    virtual void DrawTransition();
    // Every frame while the transition runs; a plain transition sequence rests otherwise.
    GxS64 GetNextChangeDelay() const override;

    const GxTransitParam& GetTransitParam() const { return m_TransitParam; }

protected:
    // Every frame while the transition runs, else no change due: the answer of a screen that
    // changes only through its widgets and its events.
    GxS64 TransitionNextChangeDelay() const {
        return m_TransitParam.m_Transit ? kGxChangesEveryFrame : kGxNoChangeDue;
    }

private:
    void EndTransition();

    GxTransitParam m_TransitParam;
};
