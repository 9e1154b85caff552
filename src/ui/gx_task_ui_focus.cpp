/*
 * Keeps a single keyboard focus over the widgets of the current screen and the system sequence.
 * Every entry point starts with Refresh, which rebuilds the candidate list; after it, m_Focused is
 * either null or one of the candidates, and stored widget pointers are only compared with that
 * list. Publish hands the shown focus to widgets through two file-level globals, which the
 * destructor clears only when this instance published last. Shift is tracked from key events and
 * key state. Tab moves in tree order, the arrows move by geometry, and Enter and Space press the
 * focused widget, but while no focus is shown OfferToScreen gives those keys to the screen first.
 */
#include "ui/gx_task_ui_focus.h"

#include <algorithm>

#include "platform/gx_window.h"
#include "platform/gx_window_messages.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_ui_focus_geometry.h"

namespace {

// Written only by Publish and the destructor.
const GxTaskUIBase* g_ShownFocus = nullptr;
const GxTaskUIFocus* g_Publisher = nullptr;

// Running widgets under `top` that the focus may rest on, in tree order; paused subtrees
// (closed dialogs) are left out.
void CollectCandidates(GxTaskBase* top, GxSeqBase& asked, std::vector<GxTaskUIBase*>& out) {
    // Pre-order walk: a widget comes before its children. A task that is not running is skipped
    // together with its whole subtree, while non-widget tasks are still descended into.
    for (GxTaskBase* task = top->GetFirstChild(); task; task = task->GetNextSibling()) {
        if (!task->IsRunning())
            continue;
        GxTaskUIBase* widget = gx::AsWidget(task);
        if (widget && widget->TakesKeyboardFocus() && widget->IsVisibleInChain() &&
            asked.IsWidgetDrawn(widget) && asked.CanWidgetTakeInput(widget)) {
            out.push_back(widget);
        }
        CollectCandidates(task, asked, out);
    }
}

bool IsArrow(GxU32 virtualKey) {
    return virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP ||
           virtualKey == VK_DOWN;
}

GxFocusDirection DirectionOf(GxU32 virtualKey) {
    switch (virtualKey) {
        case VK_LEFT:
            return GxFocusDirection::Left;
        case VK_RIGHT:
            return GxFocusDirection::Right;
        case VK_UP:
            return GxFocusDirection::Up;
        default:
            // Only VK_DOWN reaches the default, because OnKeyDown calls MoveByArrow only for keys
            // IsArrow accepts.
            return GxFocusDirection::Down;
    }
}

}  // namespace

namespace gx {
const GxTaskUIBase* GetShownKeyboardFocus() {
    return g_ShownFocus;
}
}  // namespace gx

GxTaskUIFocus::GxTaskUIFocus(GxTaskBase* parent) : GxTaskBase(parent) {}

GxTaskUIFocus::~GxTaskUIFocus() {
    // Destroying an instance that did not publish last leaves the globals as they are.
    if (g_Publisher == this) {
        g_Publisher = nullptr;
        g_ShownFocus = nullptr;
    }
}

std::vector<GxTaskUIBase*> GxTaskUIFocus::GetCandidates() const {
    std::vector<GxTaskUIBase*> candidates;
    GxTaskManage* manager = GetManager();
    GxSeqBase* screen = manager ? manager->GetCurrentSequence() : nullptr;
    // With no active sequence the list is empty, so Refresh drops the focus, and Tab and the
    // arrows return 0.
    if (!screen || !manager->IsSequenceActive())
        return candidates;
    CollectCandidates(screen, *screen, candidates);
    // The system sequence comes after the screen, so Tab reaches the screen's widgets first. It is
    // skipped when it is itself the current sequence, so no widget is listed twice.
    if (GxSeqBase* system = manager->GetSystemSequence(); system && system != screen)
        CollectCandidates(system, *screen, candidates);
    return candidates;
}

std::vector<GxTaskUIBase*> GxTaskUIFocus::Refresh() {
    std::vector<GxTaskUIBase*> candidates = GetCandidates();
    const GxSeqBase* screen = GetManager() ? GetManager()->GetCurrentSequence() : nullptr;
    // A new screen forgets every stored widget, m_Displaced included, and hides the focus.
    if (screen != m_Screen) {
        m_Screen = screen;
        m_Focused = nullptr;
        m_Displaced = nullptr;
        m_LastHovered = nullptr;
        m_Shown = false;
    }
    const auto isCandidate = [&](const GxTaskUIBase* widget) {
        return std::find(candidates.begin(), candidates.end(), widget) != candidates.end();
    };
    if (m_Focused && !isCandidate(m_Focused)) {
        // The first widget to lose the focus is the one to return to: a dialog's own buttons
        // lose it too when the dialog closes.
        if (!m_Displaced)
            m_Displaced = m_Focused;
        m_Focused = nullptr;
    }
    // Example: A loses candidacy when a dialog opens and becomes m_Displaced, then B in the dialog
    // takes the focus. When the dialog closes, B drops out but m_Displaced stays A; once A is a
    // candidate again, it gets the focus back.
    if (m_Displaced && isCandidate(m_Displaced)) {
        if (!m_Focused)
            m_Focused = m_Displaced;
        m_Displaced = nullptr;
    }
    GxTaskUIBase* hovered = nullptr;
    for (GxTaskUIBase* widget : candidates) {
        // The first candidate in tree order whose hover count is 1.
        if (widget->GetHoverCount() == 1) {
            hovered = widget;
            break;
        }
    }
    // Only a newly hovered widget takes the focus, so keys can move it away from a widget
    // the cursor rests on.
    if (hovered && hovered != m_LastHovered)
        m_Focused = hovered;
    m_LastHovered = hovered;
    // Publishing on every refresh makes the global drop a widget that has just lost the focus.
    Publish();
    return candidates;
}

GxTaskUIBase* GxTaskUIFocus::GetFocused() {
    Refresh();
    return m_Focused;
}

void GxTaskUIFocus::Publish() {
    g_Publisher = this;
    g_ShownFocus = m_Shown ? m_Focused : nullptr;
}

bool GxTaskUIFocus::IsShiftHeld() const {
    return m_ShiftHeld || gx::IsVirtualKeyDown(VK_SHIFT);
}

GxS32 GxTaskUIFocus::Update(GxS32, GxS64) {
    Refresh();
    return 0;
}

GxS32 GxTaskUIFocus::OnKeyDown(GxU32 virtualKey, GxU32 keyData) {
    // Keys that arrive while OfferToScreen is delivering one are passed on, so that delivery
    // cannot start another.
    if (m_Offering)
        return 0;
    if (virtualKey == VK_SHIFT) {
        m_ShiftHeld = true;
        return 0;
    }
    if (virtualKey == VK_TAB)
        return MoveInOrder(IsShiftHeld());
    const bool press = virtualKey == VK_RETURN || virtualKey == VK_SPACE;
    if (!press && !IsArrow(virtualKey))
        return 0;
    Refresh();
    // While the focus is hidden or missing, the screen gets the key first. If it did not use the
    // key, the refresh repeats, since the screen's handler may have changed the widgets.
    if (!m_Shown || !m_Focused) {
        if (OfferToScreen(virtualKey, keyData))
            return 1;
        Refresh();
    }
    // The key was offered to the screen already: it is taken here either way, so the screen
    // does not see it twice.
    if (press)
        Press();
    else
        MoveByArrow(virtualKey);
    return 1;
}

GxS32 GxTaskUIFocus::OnKeyUp(GxU32 virtualKey, GxU32) {
    if (virtualKey == VK_SHIFT)
        m_ShiftHeld = false;
    return 0;
}

GxS32 GxTaskUIFocus::OnLButtonDown(const GxVector2&, GxU32, bool) {
    // The focused widget is kept; only its display is turned off.
    m_Shown = false;
    Publish();
    return 0;
}

GxS32 GxTaskUIFocus::OnDeactivate() {
    // The release of a key held while the window loses the keyboard never arrives.
    m_ShiftHeld = false;
    return 0;
}

bool GxTaskUIFocus::OfferToScreen(GxU32 virtualKey, GxU32 keyData) {
    GxTaskManage* manager = GetManager();
    if (!manager || !manager->IsSequenceActive() || !manager->GetCurrentSequence())
        return false;
    m_Offering = true;
    const GxS32 used = manager->DeliverEvent(
        manager->GetCurrentSequence(), GxTaskEventKind::Key,
        [&](GxTaskBase& task) { return task.OnKeyDown(virtualKey, keyData); });
    m_Offering = false;
    return used != 0;
}

GxS32 GxTaskUIFocus::MoveInOrder(bool backwards) {
    const std::vector<GxTaskUIBase*> candidates = Refresh();
    if (candidates.empty())
        return 0;
    const auto at = std::find(candidates.begin(), candidates.end(), m_Focused);
    const auto count = static_cast<std::ptrdiff_t>(candidates.size());
    std::ptrdiff_t index = 0;
    if (at == candidates.end()) {
        index = backwards ? count - 1 : 0;
    } else {
        // Example with 4 candidates: backwards from index 0 gives (0+3)%4 = 3, and forwards from 3
        // gives (3+1)%4 = 0. Without a focus, forwards picks the first candidate and backwards the
        // last.
        index = ((at - candidates.begin()) + (backwards ? count - 1 : 1)) % count;
    }
    m_Focused = candidates[static_cast<size_t>(index)];
    m_Shown = true;
    Publish();
    return 1;
}

GxS32 GxTaskUIFocus::MoveByArrow(GxU32 virtualKey) {
    const std::vector<GxTaskUIBase*> candidates = Refresh();
    if (candidates.empty())
        return 0;
    // With no focus, the first arrow picks the first candidate. A hidden focus is only shown, not
    // moved. A shown focus first lets the widget use the arrow itself through OnFocusKey, and
    // moves only if the widget declines.
    if (!m_Focused) {
        m_Focused = candidates.front();
    } else if (m_Shown && !m_Focused->OnFocusKey(virtualKey)) {
        std::vector<GxVector2> points;
        points.reserve(candidates.size());
        for (const GxTaskUIBase* widget : candidates)
            points.push_back(widget->GetFocusPoint());
        const int nearest =
            gx::NearestInDirection(m_Focused->GetFocusPoint(), points, DirectionOf(virtualKey));
        // A negative result means nothing lies in that direction, so the focus stays where it is.
        if (nearest >= 0)
            m_Focused = candidates[static_cast<size_t>(nearest)];
    }
    m_Shown = true;
    Publish();
    return 1;
}

GxS32 GxTaskUIFocus::Press() {
    if (!m_Focused)
        return 0;
    return m_Focused->PressByKey() ? 1 : 0;
}
