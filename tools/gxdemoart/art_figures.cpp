/*
 * Paints a small silhouette seen from behind by joining simple shapes into one path: a head
 * circle, a neck bar, a curved torso, two leg bars, a hair outline, and either a scarf end or a
 * raised arm. The path is rasterized twice. The first fill is light; the second is dark, shifted
 * down and right, and clipped to the first mask, so that a thin light rim stays along the top and
 * left edges.
 */
#include "art_figures.h"

#include <cmath>

#include "art_path.h"

namespace gx {

void DrawFigureFromBehind(GxArtCanvas& canvas, float x, float ground, float s, bool shortHair) {
    GxArtPath body;
    // Every coordinate scales with s and is measured from the ground line. At s = 1 the head's
    // centre sits 176 units above the ground, and the legs fill the bottom 46.
    const float head = ground - 176 * s;
    body.Add(Circle(x, head, 17 * s));
    body.Add(RoundRect(x - 6 * s, head + 12 * s, 12 * s, 16 * s, 4 * s));
    GxArtPath torso;
    torso.MoveTo(x - 26 * s, head + 30 * s)
        .QuadTo(x, head + 22 * s, x + 26 * s, head + 30 * s)
        .QuadTo(x + 34 * s, head + 60 * s, x + 28 * s, head + 100 * s)
        .LineTo(shortHair ? x + 22 * s : x + 36 * s, ground - 40 * s)
        .LineTo(shortHair ? x - 22 * s : x - 36 * s, ground - 40 * s)
        .LineTo(x - 28 * s, head + 100 * s)
        .QuadTo(x - 34 * s, head + 60 * s, x - 26 * s, head + 30 * s);
    body.Add(torso);
    body.Add(RoundRect(x - 15 * s, ground - 46 * s, 11 * s, 46 * s, 4 * s));
    body.Add(RoundRect(x + 4 * s, ground - 46 * s, 11 * s, 46 * s, 4 * s));
    if (shortHair) {
        GxArtPath hair;
        hair.MoveTo(x - 20 * s, head + 6 * s)
            .QuadTo(x - 22 * s, head - 22 * s, x, head - 21 * s)
            .QuadTo(x + 22 * s, head - 22 * s, x + 20 * s, head + 6 * s)
            .LineTo(x + 12 * s, head + 14 * s)
            .LineTo(x + 6 * s, head + 8 * s)
            .LineTo(x, head + 16 * s)
            .LineTo(x - 8 * s, head + 9 * s)
            .LineTo(x - 14 * s, head + 15 * s);
        body.Add(hair);
        // A scarf end in the wind.
        body.Add(Stroke(Cubic({x + 8 * s, head + 28 * s}, {x + 30 * s, head + 30 * s},
                              {x + 40 * s, head + 40 * s}, {x + 58 * s, head + 34 * s}, 12),
                        9 * s, 4 * s));
    } else {
        GxArtPath hair;
        hair.MoveTo(x - 20 * s, head)
            .QuadTo(x - 20 * s, head - 22 * s, x, head - 20 * s)
            .QuadTo(x + 20 * s, head - 22 * s, x + 20 * s, head)
            .CubicTo(x + 26 * s, head + 40 * s, x + 30 * s, head + 80 * s, x + 20 * s,
                     head + 96 * s)
            .QuadTo(x, head + 104 * s, x - 20 * s, head + 96 * s)
            .CubicTo(x - 30 * s, head + 80 * s, x - 26 * s, head + 40 * s, x - 20 * s, head);
        body.Add(hair);
        body.Add(Stroke(
            {{x + 24 * s, head + 40 * s}, {x + 40 * s, head + 10 * s}, {x + 44 * s, head - 30 * s}},
            11 * s, 8 * s));  // the raised arm
    }
    // The parts are separate contours. The rasterizer counts every contour the same way round, so
    // where they overlap they add up into one solid silhouette.
    const GxArtMask mask = Rasterize(body, canvas.Width(), canvas.Height());
    canvas.Fill(mask, Solid(Rgb(0xFFC890, 0.9f)));
    // The shift by (1.6, 2.2) stops the dark fill short of the first mask's top and left edges.
    // That mask is passed as the clip, so only that strip keeps the light colour.
    const GxArtMask inner = Rasterize(body.Translated(1.6f, 2.2f), canvas.Width(), canvas.Height());
    canvas.Fill(inner, Solid(Rgb(0x120E1C)), GxArtBlend::Over, &mask);
}

}  // namespace gx
