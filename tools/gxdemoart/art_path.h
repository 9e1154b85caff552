#pragma once

#include <vector>

#include "art_canvas.h"

struct GxArtPoint {
    float x = 0, y = 0;
};

// Closed outlines made of straight segments (curves are flattened as they are added),
// filled with the non-zero rule.
class GxArtPath {
public:
    GxArtPath& MoveTo(float x, float y);
    GxArtPath& LineTo(float x, float y);
    GxArtPath& QuadTo(float cx, float cy, float x, float y);
    GxArtPath& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    // Adds another path's outlines.
    GxArtPath& Add(const GxArtPath& other);
    GxArtPath& AddContour(std::vector<GxArtPoint> points);

    // Moves, scales about (ox, oy), or mirrors about the vertical line x = axis.
    GxArtPath Translated(float dx, float dy) const;
    GxArtPath Scaled(float ox, float oy, float sx, float sy) const;
    GxArtPath MirroredX(float axis) const;

    const std::vector<std::vector<GxArtPoint>>& Contours() const { return m_Contours; }

private:
    std::vector<std::vector<GxArtPoint>> m_Contours;
};

namespace gx {

GxArtPath Ellipse(float cx, float cy, float rx, float ry);
GxArtPath Circle(float cx, float cy, float r);
GxArtPath Rect(float x, float y, float w, float h);
GxArtPath RoundRect(float x, float y, float w, float h, float radius);
GxArtPath Polygon(const std::vector<GxArtPoint>& points);
// A stroke along a polyline whose width goes from `startWidth` to `endWidth`, with round ends.
GxArtPath Stroke(const std::vector<GxArtPoint>& line, float startWidth, float endWidth);
// Each segment as its own round-ended bar: crisp corners for letters and icons.
GxArtPath StrokeSegments(const std::vector<GxArtPoint>& line, float width);
// Points along a cubic curve.
std::vector<GxArtPoint> Cubic(GxArtPoint p0, GxArtPoint p1, GxArtPoint p2, GxArtPoint p3,
                              int steps = 24);

// Coverage of the path's inside on a canvas of the given size (4 sub-rows per pixel,
// exact horizontal coverage).
GxArtMask Rasterize(const GxArtPath& path, int canvasWidth, int canvasHeight);
// A soft edge: a box blur repeated three times, growing the mask by about `radius`.
GxArtMask Blur(const GxArtMask& mask, float radius);

}  // namespace gx

// Short hands for the drawing code.
namespace gx {
void FillPath(GxArtCanvas& canvas, const GxArtPath& path, const GxArtPaint& paint,
              GxArtBlend blend = GxArtBlend::Over, const GxArtMask* clip = nullptr);
void FillPath(GxArtCanvas& canvas, const GxArtPath& path, GxArtColor color,
              GxArtBlend blend = GxArtBlend::Over);
// A blurred fill: shadows, glows, mist.
void FillSoft(GxArtCanvas& canvas, const GxArtPath& path, const GxArtPaint& paint, float radius,
              GxArtBlend blend = GxArtBlend::Over, const GxArtMask* clip = nullptr);
}  // namespace gx
