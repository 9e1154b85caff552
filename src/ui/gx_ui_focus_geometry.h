#pragma once

#include <vector>

#include "content/gx_content_types.h"

enum class GxFocusDirection { Left, Right, Up, Down };

namespace gx {
// The index of the point nearest to `from` that lies in `direction` from it, or -1. Only
// points strictly ahead count; the sideways offset weighs twice the distance ahead, so a
// point in line is preferred to a nearer one off to the side. Ties go to the earlier point.
int NearestInDirection(const GxVector2& from, const std::vector<GxVector2>& points,
                       GxFocusDirection direction);
}  // namespace gx
