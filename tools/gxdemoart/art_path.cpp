/*
 * Builds filled shapes as lists of closed polygon contours and turns them into anti-aliased
 * coverage masks. Curve commands are flattened into points as they are added, and each shape
 * helper (ellipse, rounded rectangle, variable-width stroke) returns a single contour. Rasterize
 * samples four sub-rows per pixel with a non-zero winding count, after making every contour wind
 * the same way. Blur softens a mask with repeated box filters, and FillPath and FillSoft chain
 * these steps into a canvas fill.
 */
#include "art_path.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSubRows = 4;

int CurveSteps(GxArtPoint a, GxArtPoint b, GxArtPoint c) {
    const float length = std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y);
    // Uses one step per 6 units of control-polygon length, kept between 4 and 64; a 120-unit
    // polygon gives 20 steps.
    return std::clamp(static_cast<int>(length / 6.f), 4, 64);
}

float SignedArea(const std::vector<GxArtPoint>& points) {
    float area = 0.f;
    // This is the shoelace sum. Only its sign, which tells which way round the contour runs, is
    // used. It needs at least one point, because j starts at size − 1.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += (points[j].x - points[i].x) * (points[j].y + points[i].y);
    return area * 0.5f;
}

// Half a circle of points around `center` from angle `from`, turning by -pi: from the left
// side of a stroke over its end to its right side, so the cap bulges outwards.
void AddCap(std::vector<GxArtPoint>& out, GxArtPoint center, float radius, float from) {
    // Uses about one point per unit of radius, from 4 to 24. The loop skips both ends of the half
    // circle because the stroke's side points already sit there.
    const int steps = std::clamp(static_cast<int>(radius), 4, 24);
    for (int i = 1; i < steps; ++i) {
        const float angle = from - kPi * static_cast<float>(i) / steps;
        out.push_back({center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius});
    }
}

}  // namespace

GxArtPath& GxArtPath::MoveTo(float x, float y) {
    // Starts a new contour. When rasterized, each contour closes on its own, from its last point
    // back to its first.
    m_Contours.push_back({{x, y}});
    return *this;
}

GxArtPath& GxArtPath::LineTo(float x, float y) {
    if (m_Contours.empty())
        m_Contours.emplace_back();
    m_Contours.back().push_back({x, y});
    return *this;
}

GxArtPath& GxArtPath::QuadTo(float cx, float cy, float x, float y) {
    // The curve starts at the last point of the last contour, so a MoveTo or LineTo must come
    // first.
    const GxArtPoint p0 = m_Contours.back().back();
    const int steps = CurveSteps(p0, {cx, cy}, {x, y});
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps, u = 1.f - t;
        LineTo(u * u * p0.x + 2 * u * t * cx + t * t * x,
               u * u * p0.y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}

GxArtPath& GxArtPath::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    const GxArtPoint p0 = m_Contours.back().back();
    // Adds the step estimates from the two control points, with the second one halved; estimates
    // of 20 and 10 give 25 segments.
    const int steps = CurveSteps(p0, {c1x, c1y}, {x, y}) + CurveSteps(p0, {c2x, c2y}, {x, y}) / 2;
    const auto points = gx::Cubic(p0, {c1x, c1y}, {c2x, c2y}, {x, y}, steps);
    // Index 0 is the current point, which is already in the contour.
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x, points[i].y);
    return *this;
}

GxArtPath& GxArtPath::Add(const GxArtPath& other) {
    m_Contours.insert(m_Contours.end(), other.m_Contours.begin(), other.m_Contours.end());
    return *this;
}

GxArtPath& GxArtPath::AddContour(std::vector<GxArtPoint> points) {
    m_Contours.push_back(std::move(points));
    return *this;
}

GxArtPath GxArtPath::Translated(float dx, float dy) const {
    GxArtPath out = *this;
    for (auto& contour : out.m_Contours)
        for (auto& p : contour) {
            p.x += dx;
            p.y += dy;
        }
    return out;
}

GxArtPath GxArtPath::Scaled(float ox, float oy, float sx, float sy) const {
    GxArtPath out = *this;
    for (auto& contour : out.m_Contours)
        for (auto& p : contour) {
            p.x = ox + (p.x - ox) * sx;
            p.y = oy + (p.y - oy) * sy;
        }
    return out;
}

GxArtPath GxArtPath::MirroredX(float axis) const {
    // Mirroring reverses each contour's direction. Rasterize corrects direction per contour, so
    // the mirrored shape still fills.
    return Scaled(axis, 0.f, -1.f, 1.f);
}

namespace gx {

GxArtPath Ellipse(float cx, float cy, float rx, float ry) {
    // A circle of radius 17 gets (17 + 17) × 0.6 = 20.4, which becomes 20 points. The first point
    // is not repeated, because contours close on their own.
    const int steps = std::clamp(static_cast<int>((rx + ry) * 0.6f), 16, 256);
    std::vector<GxArtPoint> points;
    for (int i = 0; i < steps; ++i) {
        const float angle = 2.f * kPi * static_cast<float>(i) / steps;
        points.push_back({cx + std::cos(angle) * rx, cy + std::sin(angle) * ry});
    }
    return GxArtPath().AddContour(std::move(points));
}

GxArtPath Circle(float cx, float cy, float r) {
    return Ellipse(cx, cy, r, r);
}

GxArtPath Rect(float x, float y, float w, float h) {
    return GxArtPath().AddContour({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

GxArtPath RoundRect(float x, float y, float w, float h, float radius) {
    // A 12 × 16 box asked for radius 10 gets 6, leaving its left and right sides with no straight
    // part.
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    if (radius <= 0.f)
        return Rect(x, y, w, h);
    std::vector<GxArtPoint> points;
    const int steps = std::clamp(static_cast<int>(radius * 0.5f), 3, 24);
    // Corner centres run top right, bottom right, bottom left, top left. With y pointing down,
    // corner 0 sweeps from straight up (−π/2) to the right (0). The gaps between consecutive arcs
    // form the straight sides.
    const GxArtPoint centers[4] = {{x + w - radius, y + radius},
                                   {x + w - radius, y + h - radius},
                                   {x + radius, y + h - radius},
                                   {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi * 0.5f + corner * kPi * 0.5f;
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + kPi * 0.5f * static_cast<float>(i) / steps;
            points.push_back({centers[corner].x + std::cos(angle) * radius,
                              centers[corner].y + std::sin(angle) * radius});
        }
    }
    return GxArtPath().AddContour(std::move(points));
}

GxArtPath Polygon(const std::vector<GxArtPoint>& points) {
    return GxArtPath().AddContour(points);
}

std::vector<GxArtPoint> Cubic(GxArtPoint p0, GxArtPoint p1, GxArtPoint p2, GxArtPoint p3,
                              int steps) {
    std::vector<GxArtPoint> out;
    // Produces steps + 1 points, including both end points; steps must be at least 1.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps, u = 1.f - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(
            {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return out;
}

GxArtPath Stroke(const std::vector<GxArtPoint>& line, float startWidth, float endWidth) {
    if (line.size() < 2)
        return {};
    std::vector<float> along(line.size(), 0.f);
    for (size_t i = 1; i < line.size(); ++i)
        along[i] = along[i - 1] + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    // The floor of 1e-3 keeps a zero-length line from dividing by zero when the width is tapered
    // by distance.
    const float total = std::max(along.back(), 1e-3f);
    std::vector<GxArtPoint> left, right;
    std::vector<float> angles;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inner points take their direction from the chord between their two neighbours; each end
        // uses its only segment.
        const GxArtPoint a = line[i == 0 ? 0 : i - 1];
        const GxArtPoint b = line[std::min(i + 1, line.size() - 1)];
        const float angle = std::atan2(b.y - a.y, b.x - a.x);
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * along[i] / total);
        // The normal (−sin, cos) points in the direction angle + π/2 and is scaled by half the
        // local width.
        const float nx = -std::sin(angle) * half, ny = std::cos(angle) * half;
        left.push_back({line[i].x + nx, line[i].y + ny});
        right.push_back({line[i].x - nx, line[i].y - ny});
        angles.push_back(angle);
    }
    // The single contour walks forward along the left side, around the end cap, back along the
    // right side, then around the start cap.
    std::vector<GxArtPoint> outline = left;
    // The end cap goes from the left side through the forward direction to the right side. The
    // start cap below does the same from the right side through the backward direction.
    AddCap(outline, line.back(), 0.5f * endWidth, angles.back() + kPi * 0.5f);
    outline.insert(outline.end(), right.rbegin(), right.rend());
    AddCap(outline, line.front(), 0.5f * startWidth, angles.front() - kPi * 0.5f);
    return GxArtPath().AddContour(std::move(outline));
}

GxArtPath StrokeSegments(const std::vector<GxArtPoint>& line, float width) {
    GxArtPath out;
    for (size_t i = 1; i < line.size(); ++i)
        out.Add(Stroke({line[i - 1], line[i]}, width, width));
    return out;
}

GxArtMask Rasterize(const GxArtPath& path, int canvasWidth, int canvasHeight) {
    struct Edge {
        float x0, y0, x1, y1;
        int direction;
    };
    std::vector<Edge> edges;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& contour : path.Contours()) {
        if (contour.size() < 3)
            continue;
        // Each edge's direction is multiplied by its contour's orientation, so every contour winds
        // the same way and overlapping contours add rather than cancel.
        const int orientation = SignedArea(contour) >= 0.f ? 1 : -1;
        for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            const GxArtPoint a = contour[j], b = contour[i];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // A horizontal edge never crosses a sample row, but its points have already widened
            // the bounds.
            if (a.y == b.y)
                continue;
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, orientation});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -orientation});
        }
    }
    GxArtMask mask;
    if (edges.empty())
        return mask;
    // A margin beyond the canvas keeps blurred shapes from fading at its edges.
    const int margin = 48;
    // The bounds are the path plus one pixel, limited to the canvas plus a 48-pixel margin on
    // every side. The mask's origin (left, top) can therefore be negative.
    const int left = std::max(static_cast<int>(std::floor(minX)), -margin);
    const int top = std::max(static_cast<int>(std::floor(minY)), -margin);
    const int right = std::min(static_cast<int>(std::ceil(maxX)) + 1, canvasWidth + margin);
    const int bottom = std::min(static_cast<int>(std::ceil(maxY)) + 1, canvasHeight + margin);
    if (right <= left || bottom <= top)
        return mask;
    mask.left = left;
    mask.top = top;
    mask.width = right - left;
    mask.height = bottom - top;
    mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0.f);

    // Sorting by top y lets the scan stop at the first edge that starts below the sample row.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    struct Crossing {
        float x;
        int direction;
    };
    std::vector<Crossing> crossings;
    // One extra slot is needed because a span's end index ib can equal the mask width.
    std::vector<float> runs(static_cast<size_t>(mask.width) + 1);
    const float weight = 1.f / kSubRows;
    for (int y = top; y < bottom; ++y) {
        float* row = mask.coverage.data() + static_cast<size_t>(y - top) * mask.width;
        std::fill(runs.begin(), runs.end(), 0.f);
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Samples at y + 0.125, 0.375, 0.625 and 0.875, each worth a quarter of full coverage.
            const float sy = y + (sub + 0.5f) / kSubRows;
            crossings.clear();
            for (const Edge& e : edges) {
                if (e.y0 > sy)
                    break;
                // The half-open test y0 ≤ sy < y1 counts a vertex shared by two edges only once.
                if (sy >= e.y1)
                    continue;
                const float t = (sy - e.y0) / (e.y1 - e.y0);
                crossings.push_back({e.x0 + (e.x1 - e.x0) * t, e.direction});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].direction;
                if (winding == 0)
                    continue;
                const float xa = std::clamp(crossings[i].x - left, 0.f, float(mask.width));
                const float xb = std::clamp(crossings[i + 1].x - left, 0.f, float(mask.width));
                if (xb <= xa)
                    continue;
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    row[std::min(ia, mask.width - 1)] += weight * (xb - xa);
                    continue;
                }
                // A span covers a partial first pixel, full middle pixels through the difference
                // array, and a partial last pixel. For xa = 2.3 and xb = 5.6, the quarter weight
                // adds 0.175 to pixel 2, 0.25 to pixels 3 and 4, and 0.15 to pixel 5.
                row[ia] += weight * (ia + 1 - xa);
                runs[ia + 1] += weight;
                runs[ib] -= weight;
                if (ib < mask.width)
                    row[ib] += weight * (xb - ib);
            }
        }
        // The running sum turns the difference array into full-pixel coverage, which is added to
        // the partial values and capped at 1.
        float run = 0.f;
        for (int x = 0; x < mask.width; ++x) {
            run += runs[x];
            row[x] = std::min(row[x] + run, 1.f);
        }
    }
    return mask;
}

namespace {

// A moving average over 2 × radius + 1 samples along each row or column. Samples outside count as
// zero, so edges fade.
void BoxPass(std::vector<float>& data, int width, int height, int radius, bool horizontal) {
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<float> line(length);
    const float scale = 1.f / (2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? data[static_cast<size_t>(l) * width + i]
                              : data[static_cast<size_t>(i) * width + l];
        };
        // Copies the line first, because results are written back in place while later sums still
        // need the original values.
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        float sum = 0.f;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.f;
        for (int i = 0; i < length; ++i) {
            at(i) = sum * scale;
            const int add = i + radius + 1, drop = i - radius;
            sum += (add < length ? line[add] : 0.f) - (drop >= 0 ? line[drop] : 0.f);
        }
    }
}

}  // namespace

GxArtMask Blur(const GxArtMask& mask, float radius) {
    // The box radius is about 0.6 × radius, at least 1. Three passes spread coverage by up to 3 ×
    // box pixels, so the mask grows that much on each side. For radius 10, box is 6 and grow is
    // 18.
    const int box = std::max(1, static_cast<int>(std::lround(radius * 0.6f)));
    const int grow = box * 3;
    GxArtMask out;
    out.left = mask.left - grow;
    out.top = mask.top - grow;
    out.width = mask.width + 2 * grow;
    out.height = mask.height + 2 * grow;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0.f);
    for (int y = 0; y < mask.height; ++y)
        std::copy_n(mask.coverage.data() + static_cast<size_t>(y) * mask.width, mask.width,
                    out.coverage.data() + static_cast<size_t>(y + grow) * out.width + grow);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(out.coverage, out.width, out.height, box, true);
        BoxPass(out.coverage, out.width, out.height, box, false);
    }
    return out;
}

void FillPath(GxArtCanvas& canvas, const GxArtPath& path, const GxArtPaint& paint, GxArtBlend blend,
              const GxArtMask* clip) {
    canvas.Fill(Rasterize(path, canvas.Width(), canvas.Height()), paint, blend, clip);
}

void FillPath(GxArtCanvas& canvas, const GxArtPath& path, GxArtColor color, GxArtBlend blend) {
    FillPath(canvas, path, Solid(color), blend);
}

void FillSoft(GxArtCanvas& canvas, const GxArtPath& path, const GxArtPaint& paint, float radius,
              GxArtBlend blend, const GxArtMask* clip) {
    canvas.Fill(Blur(Rasterize(path, canvas.Width(), canvas.Height()), radius), paint, blend, clip);
}

}  // namespace gx
