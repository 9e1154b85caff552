/*
 * Maps a window's client coordinates onto the 1024 x 768 virtual screen through the letterboxed
 * picture rectangle. Both axes write one shared `within` flag, so the point counts as outside when
 * either axis is outside.
 */
#include "core/gx_mouse_scale.h"

#include <algorithm>

#include "graphics/gx_graphics.h"

namespace {

// One axis: `position` within [start, end) of the client maps onto [0, size).
float ToVirtualAxis(int position, int start, int end, int size, bool& inside) {
    if (position < start || position >= end)
        inside = false;
    // Clamping to end - 1 keeps the result below size. With a picture from 128 to 896, x = 512
    // gives 384 × 1024/768 = 512.
    const int clamped = std::clamp(position, start, end - 1);
    return static_cast<float>(clamped - start) *
           (static_cast<float>(size) / static_cast<float>(end - start));
}

}  // namespace

namespace gx {

GxRect PictureRectOfClient(int clientWidth, int clientHeight) {
    return FitLetterbox(clientWidth, clientHeight, kVirtualScreenWidth, kVirtualScreenHeight);
}

bool ClientToVirtual(int x, int y, int clientWidth, int clientHeight, GxVector2& point,
                     bool* inside) {
    const GxRect picture = PictureRectOfClient(clientWidth, clientHeight);
    // A minimised window gives an empty rectangle, and returning here avoids dividing by a zero
    // width.
    if (picture.right <= picture.left || picture.bottom <= picture.top)
        return false;
    bool within = true;
    point.x = ToVirtualAxis(x, picture.left, picture.right, kVirtualScreenWidth, within);
    point.y = ToVirtualAxis(y, picture.top, picture.bottom, kVirtualScreenHeight, within);
    if (inside)
        *inside = within;
    return true;
}

}  // namespace gx
