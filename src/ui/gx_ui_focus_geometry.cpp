/*
 * Picks a focus target for a directional move by turning each candidate's offset into a distance
 * ahead and a distance aside, then keeping the lowest weighted score.
 */
#include "ui/gx_ui_focus_geometry.h"

#include <cmath>

namespace gx {

int NearestInDirection(const GxVector2& from, const std::vector<GxVector2>& points,
                       GxFocusDirection direction) {
    int best = -1;
    GxF64 bestScore = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const GxF64 dx = static_cast<GxF64>(points[i].x) - from.x;
        const GxF64 dy = static_cast<GxF64>(points[i].y) - from.y;
        GxF64 ahead = 0;
        GxF64 aside = 0;
        // Up takes ahead as -dy, so y grows downward, as in screen coordinates.
        switch (direction) {
            case GxFocusDirection::Left:
                ahead = -dx;
                aside = dy;
                break;
            case GxFocusDirection::Right:
                ahead = dx;
                aside = dy;
                break;
            case GxFocusDirection::Up:
                ahead = -dy;
                aside = dx;
                break;
            case GxFocusDirection::Down:
                ahead = dy;
                aside = dx;
                break;
        }
        // Points level with or behind `from`, including `from` itself, are skipped.
        if (ahead <= 0)
            continue;
        // A point 10 ahead and in line scores 100, while one 3 ahead and 5 aside scores 9 + 100 =
        // 109, so the in-line point wins.
        const GxF64 score = ahead * ahead + 4 * aside * aside;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace gx
