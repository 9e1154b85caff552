#pragma once

#include "content/gx_content_types.h"

namespace gx {

inline constexpr int kVirtualScreenWidth = 1024;
inline constexpr int kVirtualScreenHeight = 768;

// Where the frame is shown in a client area: the largest 4:3 rectangle, centred,
// as the graphics device presents it (bars fill the rest).
GxRect PictureRectOfClient(int clientWidth, int clientHeight);

// A client position in the 1024 × 768 virtual screen, through the picture's rectangle.
// A position outside the picture is clamped to its edge and `inside` (when given) is
// false. False (and no point) while the client area is empty, as for a minimised window.
bool ClientToVirtual(int x, int y, int clientWidth, int clientHeight, GxVector2& point,
                     bool* inside = nullptr);

}  // namespace gx
