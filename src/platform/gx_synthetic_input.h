#pragma once

#include <string_view>

#include "base/gx_types.h"

// Input made by the program itself (authors' input scripts, tests). Every event is put into
// the window system's own event queue and read back by the main window's event translation,
// exactly as a real event would be. Positions are client pixels of the main window.
enum class GxSyntheticButton { Left, Right };

namespace gx {

// From now on the cursor position and button state that the window reports are those of the
// synthetic events (the real pointer no longer counts). Needs the main window.
void StartSyntheticInput();
bool IsSyntheticInputStarted();

// Each returns false when the event could not be queued (no main window, no event system).
bool PushSyntheticMouseMove(int x, int y);
bool PushSyntheticMouseButton(int x, int y, GxSyntheticButton button, bool pressed);
// Positive steps turn the wheel away from the user.
bool PushSyntheticMouseWheel(int steps);
// A key by its window-system name ("Escape", "Return", "F1", "Left", "A"); a press and a
// release.
bool PushSyntheticKeyPress(std::string_view keyName);
// The window's close button.
bool PushSyntheticWindowClose();

// Whether `keyName` names a key that reaches the engine as a virtual key.
bool IsSyntheticKeyName(std::string_view keyName);

}  // namespace gx
