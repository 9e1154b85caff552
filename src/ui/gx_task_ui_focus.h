#pragma once

#include <vector>

#include "task/gx_task_base.h"

class GxSeqBase;
class GxTaskUIBase;

// The keyboard focus of the front-most screen. Tab and Shift+Tab walk the widgets that take
// input (in tree order, the current screen's before the system sequence's, so an open modal
// dialog keeps the focus among its own buttons), the arrow keys jump to the nearest one in
// their direction, Enter and Space press the focused widget as a click would. The focus
// follows the mouse onto the widget it hovers, and is shown (as the hover picture) only once
// a key moved it; a mouse press hides it again. When a dialog closes, the focus returns to the
// widget that held it before the dialog opened.
//
// While no focus is shown, Enter, Space and the arrows go to the current screen first, so a
// screen that uses them itself (the scenario advancing its message) keeps them.
//
// It lives under the system sequence, which is offered every key before the current screen.
class GxTaskUIFocus : public GxTaskBase {
public:
    explicit GxTaskUIFocus(GxTaskBase* parent);
    ~GxTaskUIFocus() override;

    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Changes only with input, which wakes the main loop by itself.
    GxS64 GetNextChangeDelay() const override { return kGxNoChangeDue; }
    GxS32 OnKeyDown(GxU32 virtualKey, GxU32 keyData) override;
    GxS32 OnKeyUp(GxU32 virtualKey, GxU32 keyData) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnDeactivate() override;

    // The focused widget when it can still take input, else null; whether it is shown.
    GxTaskUIBase* GetFocused();
    bool IsShown() const { return m_Shown; }
    // The widgets the focus may move to now, in Tab order.
    std::vector<GxTaskUIBase*> GetCandidates() const;

private:
    // Drops a focus that can no longer take input, follows the mouse, forgets everything when
    // the screen changed; returns the candidates.
    std::vector<GxTaskUIBase*> Refresh();
    GxS32 MoveInOrder(bool backwards);
    GxS32 MoveByArrow(GxU32 virtualKey);
    GxS32 Press();
    // Offers the key to the current screen; true when it used it.
    bool OfferToScreen(GxU32 virtualKey, GxU32 keyData);
    bool IsShiftHeld() const;
    void Publish();

    // Compared with the live candidates before any use: the widget may be gone.
    GxTaskUIBase* m_Focused = nullptr;
    // The focus a dialog took away: it returns there once that widget takes input again and
    // nothing else holds the focus. Compared with the candidates only, like m_Focused.
    GxTaskUIBase* m_Displaced = nullptr;
    const GxTaskUIBase* m_LastHovered = nullptr;
    const GxSeqBase* m_Screen = nullptr;
    bool m_Shown = false;
    bool m_ShiftHeld = false;
    bool m_Offering = false;
};

namespace gx {
// The widget that shows the keyboard focus now, or null; widgets compare themselves with it.
const GxTaskUIBase* GetShownKeyboardFocus();
}  // namespace gx
