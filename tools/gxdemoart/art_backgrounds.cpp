/*
 * Paints fixed background pictures as 1024x768 canvases, plus a 256x256 error picture. Each Paint
 * function builds one scene back to front: a vertical gradient sky first, then far shapes, then
 * nearer ones, and last the vignette and grain passes over the whole canvas. The local helpers
 * DrawBeam, DrawLighthouse and DrawPier build the compound objects, and DrawLighthouse serves both
 * the harbour and the beacon scenes. Every GxArtRandom and every seed argument is a constant
 * written in the code. Later fills cover earlier ones, so reordering the calls changes what lies
 * in front.
 */
#include "art_backgrounds.h"

#include <algorithm>
#include <cmath>

#include "art_figures.h"
#include "art_noise.h"
#include "art_path.h"
#include "art_scenery.h"

namespace {

// These equal the canvas size used by the full-size scenes, so full-width shapes and bottom edges
// follow them. They must change together with that size.
constexpr float kW = 1024.f, kH = 768.f;

// A beam of light from (x, y) towards `angle` (radians), widening and fading.
void DrawBeam(GxArtCanvas& canvas, float x, float y, float angle, float length, float spread,
              GxArtColor color, float strength) {
    // (dx, dy) is the unit direction of the beam, and (nx, ny) is that direction turned by 90
    // degrees. For angle 0: d = (1, 0) and n = (0, 1).
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float nx = -dy, ny = dx;
    // A quad 8 px wide at the source that widens to `spread` on each side at distance `length`.
    // For x = y = 0, angle 0, length 700 and spread 90, the corners are (0, 4), (700, 90), (700,
    // -90) and (0, -4).
    GxArtPath beam = gx::Polygon({{x + nx * 4, y + ny * 4},
                                  {x + dx * length + nx * spread, y + dy * length + ny * spread},
                                  {x + dx * length - nx * spread, y + dy * length - ny * spread},
                                  {x - nx * 4, y - ny * 4}});
    const GxArtPaint paint = [=](float px, float py) {
        // `along` is the projection of the point on the beam axis as a fraction of the length: 0
        // at the source, 1 at the far end. `across` is the distance from the axis divided by the
        // half-width there. With spread 90 at along 0.5, the half-width is 49, so a point 24.5 px
        // off the axis has across 0.5.
        const float along = ((px - x) * dx + (py - y) * dy) / length;
        const float across = std::fabs((px - x) * nx + (py - y) * ny) / (4.f + spread * along);
        // Strength falls linearly along the beam and through SmoothStep across it. The max keeps f
        // from going negative past the far end.
        const float f = std::max(0.f, 1.f - along) * (1.f - gx::SmoothStep(0.3f, 1.f, across));
        return gx::WithAlpha(color, strength * f);
    };
    gx::FillSoft(canvas, beam, paint, 6.f, GxArtBlend::Add);
}

// A tapered tower from `base` up to `base - height`, with a half-width of 26 at the foot and 17 at
// the top. Three bands, a gallery, a lantern room, a roof, the beam and a glow are then added from
// bottom to top.
void DrawLighthouse(GxArtCanvas& canvas, float cx, float base, float height, float beamAngle) {
    const float bottom = 26.f, top = 17.f;
    const float topY = base - height;
    GxArtPath tower =
        gx::Polygon({{cx - bottom, base}, {cx - top, topY}, {cx + top, topY}, {cx + bottom, base}});
    const GxArtPaint body = gx::LinearGradient(
        cx - bottom, 0, cx + bottom, 0,
        {{0.f, gx::Rgb(0x8088A8)}, {0.45f, gx::Rgb(0xD8DCE8)}, {1.f, gx::Rgb(0x4A4E70)}});
    gx::FillPath(canvas, tower, body);
    for (int band = 0; band < 3; ++band) {
        // The bottoms of the bands sit at 18%, 46% and 74% of the height above the base, and each
        // band is 12% of the height tall. For height 190 the bottoms are at base - 34.2, base -
        // 87.4 and base - 140.6.
        const float y0 = base - height * (0.18f + band * 0.28f);
        const float y1 = y0 - height * 0.12f;
        // The half-width is interpolated between the foot and the top so that the bands follow the
        // tapered sides. For band 0 at height 190, (base - y0) / height = 0.18, so w0 = 26 - 9 *
        // 0.18 = 24.38.
        const float w0 = bottom + (top - bottom) * (base - y0) / height;
        const float w1 = bottom + (top - bottom) * (base - y1) / height;
        // The Multiply blend darkens the body's gradient under the band instead of replacing it.
        gx::FillPath(canvas,
                     gx::Polygon({{cx - w0, y0}, {cx - w1, y1}, {cx + w1, y1}, {cx + w0, y0}}),
                     gx::WithAlpha(gx::Rgb(0xB03040), 0.85f), GxArtBlend::Multiply);
    }
    // The gallery reaches 6 px beyond the top of the tower on each side, from topY - 4 to topY +
    // 3.
    gx::FillPath(canvas, gx::RoundRect(cx - top - 6, topY - 4, 2 * top + 12, 7, 2),
                 gx::Rgb(0x2A2840));
    // The lantern room spans topY - 28 to topY - 4. The roof triangle sits on top of it with its
    // apex at topY - 50.
    gx::FillPath(canvas, gx::Rect(cx - top + 2, topY - 28, 2 * top - 4, 24), gx::Rgb(0xFFF4C8));
    gx::FillPath(
        canvas,
        gx::Polygon({{cx - top - 4, topY - 28}, {cx, topY - 50}, {cx + top + 4, topY - 28}}),
        gx::Rgb(0x3A2A40));
    // The beam and the glow start at topY - 16, inside the lantern room.
    DrawBeam(canvas, cx, topY - 16, beamAngle, 700.f, 90.f, gx::Rgb(0xFFF0C0), 0.45f);
    gx::AddGlow(canvas, cx, topY - 16, 120.f, gx::Rgb(0xFFE8A8), 0.9f);
}

// A boardwalk pier coming from the lower left, with lanterns on posts.
void DrawPier(GxArtCanvas& canvas, float horizon) {
    // The deck runs from beyond the left edge at the bottom to a narrow end just below the
    // horizon.
    const GxArtColor wood = gx::Rgb(0x221A2C);
    GxArtPath deck = gx::Polygon(
        {{-20, kH}, {-20, kH - 150}, {330, horizon + 70}, {380, horizon + 74}, {250, kH}});
    gx::FillPath(canvas, deck,
                 gx::LinearGradient(0, horizon + 70, 0, kH,
                                    {{0.f, gx::Rgb(0x3A2E44)}, {1.f, gx::Rgb(0x1A1420)}}));
    // Seven posts at t = 0, 1/6, ..., 1 run along the deck from (-10, kH - 150) towards (330,
    // horizon + 70), shrinking from 130 to 30 px high and from 8 to 4 px wide. For i = 3 and
    // horizon 470: t = 0.5, x = 160, y = 579, h = 80.
    for (int i = 0; i < 7; ++i) {
        const float t = i / 6.f;
        const float x = -10 + t * 340, y = kH - 150 + t * (horizon + 70 - (kH - 150));
        const float h = 130 - t * 100;
        gx::FillPath(canvas,
                     gx::RoundRect(x - 4 + 6 * (1 - t), y - h, 8 - 4 * t, h + 40 * (1 - t), 2),
                     wood);
        // Only the odd posts (i = 1, 3, 5) carry a lantern, sized 42 - 26t, so farther lanterns
        // are smaller.
        if (i % 2 == 1)
            gx::DrawPaperLantern(canvas, x + 2, y - h - 14 + 20 * t, 42 - 26 * t, gx::Rgb(0xF08A3C),
                                 1.f);
    }
}

}  // namespace

namespace gx {

GxArtCanvas PaintHarbourNight() {
    GxArtCanvas c(1024, 768, Rgb(0x000000));
    const float horizon = 470.f;
    FillVertical(c, {{0.f, Rgb(0x070B22)},
                     {0.35f, Rgb(0x18204A)},
                     {0.55f, Rgb(0x3A3868)},
                     {0.61f, Rgb(0x8A6478)},
                     {0.64f, Rgb(0x2A2A50)},
                     {1.f, Rgb(0x0C1028)}});
    DrawStars(c, horizon - 40, 260, 11);
    FillPath(c, Circle(240, 120, 34),
             RadialGradient(230, 112, 40, {{0.f, Rgb(0xFFFBEA)}, {1.f, Rgb(0xE8DCC0)}}));
    AddGlow(c, 240, 120, 260, Rgb(0xC8D0FF), 0.35f);
    FillPath(c, Ridge(kW, horizon - 60, 60, 140, 4, horizon + 2), Rgb(0x232650));
    FillSoft(c, Rect(0, horizon - 30, kW, 30), Solid(WithAlpha(Rgb(0x8A6A8A), 0.25f)), 12.f);
    // The headland with the lighthouse.
    GxArtPath cliff;
    // The path ends at x = 1040, past the right edge of the canvas, so the headland fills up to
    // that edge.
    cliff.MoveTo(640, horizon + 2)
        .CubicTo(700, horizon - 40, 760, horizon - 70, 830, horizon - 78)
        .CubicTo(900, horizon - 84, 980, horizon - 70, 1040, horizon - 90)
        .LineTo(1040, horizon + 2);
    FillPath(
        c, cliff,
        LinearGradient(0, horizon - 90, 0, horizon, {{0.f, Rgb(0x1A1A38)}, {1.f, Rgb(0x10122A)}}));
    // The base at horizon - 78 matches the height of the cliff path around x = 830. The angle of
    // about 3.39 rad gives cos ≈ -0.97 and sin ≈ -0.25, so with y growing downwards the beam
    // points left and slightly up.
    DrawLighthouse(c, 860, horizon - 78, 190, 3.14159f * 1.08f);
    // Everything drawn after this call lies on top of its result: the pier and the lantern light
    // on the water.
    ReflectWater(c, horizon, Rgb(0x0E1434), 0.45f, 21);
    DrawPier(c, horizon);
    // Lantern light on the water.
    for (int i = 0; i < 3; ++i) {
        // Three streaks under the pier lanterns: centres move up and right from (90, 708), and
        // sizes shrink from 14x70 to 8x40.
        const float x = 60 + i * 115.f, y = kH - 120 - i * 70.f;
        FillSoft(c, Ellipse(x + 30, y + 60, 14 - 3 * i, 70 - 15 * i),
                 Solid(WithAlpha(Rgb(0xF09040), 0.35f)), 8.f, GxArtBlend::Add);
    }
    AddVignette(c, 0.55f);
    AddGrain(c, 0.025f, 5);
    return c;
}

GxArtCanvas PaintRiversideDusk() {
    GxArtCanvas c(1024, 768, Rgb(0));
    const float horizon = 420.f;
    FillVertical(c, {{0.f, Rgb(0x2E3A7A)},
                     {0.25f, Rgb(0x6A5A9E)},
                     {0.42f, Rgb(0xE08A8A)},
                     {0.53f, Rgb(0xFFC48A)},
                     {0.56f, Rgb(0xFFE0A8)},
                     {1.f, Rgb(0x403060)}});
    // The glow and the sun disc at x = 610 sit just above the horizon at 420.
    AddGlow(c, 610, 385, 420, Rgb(0xFFB070), 0.55f);
    FillPath(c, Circle(610, 392, 34),
             RadialGradient(610, 392, 34, {{0.f, Rgb(0xFFFBE0)}, {1.f, Rgb(0xFFE0A0)}}));
    // One generator seeded 3 supplies the cloud placement and later the grass. Any new draw from
    // it in between shifts every blade that follows.
    GxArtRandom random(3);
    for (int i = 0; i < 6; ++i) {
        const float x = random.Range(60, 980), y = random.Range(70, 250);
        // Each cloud gets its own seed argument, 30 + i, so no two of the six share one.
        DrawCloud(c, x, y, random.Range(160, 300), Rgb(0xFFC8B0, 0.9f), Rgb(0x9A6A9A, 0.85f),
                  30 + i);
    }
    FillPath(c, Ridge(kW, horizon - 95, 80, 180, 8, horizon + 2), Rgb(0x8A6A9A));
    FillPath(c, Ridge(kW, horizon - 55, 55, 110, 9, horizon + 2), Rgb(0x5A4478));
    // A far bridge over the river.
    const GxArtColor bridge = Rgb(0x3A2C58);
    // The deck of the bridge sits at horizon - 34, just above the tops of the arch blocks at
    // horizon - 30.
    FillPath(c, Rect(330, horizon - 34, 360, 6), bridge);
    for (int i = 0; i < 5; ++i) {
        const float x = 340 + i * 85.f;
        GxArtPath arch;
        // Each arch is a block 85 wide from horizon - 30 down to horizon + 2. The quadratic cuts
        // an opening between x + 10 and x + 75, whose control point sits at horizon - 40.
        arch.MoveTo(x, horizon - 30)
            .LineTo(x + 85, horizon - 30)
            .LineTo(x + 85, horizon + 2)
            .LineTo(x + 75, horizon + 2)
            .QuadTo(x + 42, horizon - 40, x + 10, horizon + 2)
            .LineTo(x, horizon + 2);
        FillPath(c, arch, bridge);
    }
    ReflectWater(c, horizon, Rgb(0x3A2E5A), 0.3f, 8);
    // Banks.
    GxArtPath left;
    // Both banks end 10 px past the canvas edges, so no seam shows at the borders.
    left.MoveTo(-10, 560).CubicTo(110, 560, 220, 630, 270, kH + 10).LineTo(-10, kH + 10);
    FillPath(c, left, LinearGradient(0, 560, 0, kH, {{0.f, Rgb(0x4A3A5A)}, {1.f, Rgb(0x1E1826)}}));
    GxArtPath right;
    right.MoveTo(1034, 580).CubicTo(910, 580, 810, 650, 780, kH + 10).LineTo(1034, kH + 10);
    FillPath(c, right, LinearGradient(0, 580, 0, kH, {{0.f, Rgb(0x44364E)}, {1.f, Rgb(0x1A1420)}}));
    // Grass and reeds, rim-lit by the sun.
    for (int i = 0; i < 220; ++i) {
        // Even values of i go to the left bank and odd ones to the right bank, 110 blades each.
        const bool onLeft = i % 2 == 0;
        const float t = random.Range(0, 1);
        // Left roots run from x = -10 to 240, and right roots from 1034 down to 794.
        const float baseX = onLeft ? t * 250 - 10 : 1034 - t * 240;
        // The bank top falls quadratically towards the edge of the water. On the left, t = 0 gives
        // 570 and t = 1 gives 760.
        const float bankTop = onLeft ? 570 + 190 * t * t : 590 + 170 * t * t;
        // The root lies between kH + 5 (a random value of 0) and bankTop + 5 (a random value of
        // 1).
        const float baseY = kH + 5 - random.Range(0, 1) * (kH - bankTop);
        // The comparison becomes 1 or 0, so blades rooted above y = 600 get a factor of 0.7 and
        // the others 1.2. A random value of 100 at baseY 590 gives a blade 70 px tall.
        const float h = random.Range(30, 110) * (1.2f - 0.5f * (baseY < 600));
        const float lean = random.Range(-25, 25);
        // The first control point stands straight above the root, and the tip leans sideways by
        // `lean`, so each blade bends only near its top.
        const auto blade =
            Cubic({baseX, baseY}, {baseX, baseY - h * 0.5f},
                  {baseX + lean * 0.5f, baseY - h * 0.8f}, {baseX + lean, baseY - h}, 10);
        FillPath(c, Stroke(blade, random.Range(2.5f, 5.f), 0.6f),
                 Mix(Rgb(0x2A1E30), Rgb(0x6A4A50), random.Range(0, 1)));
    }
    AddVignette(c, 0.45f);
    AddGrain(c, 0.025f, 9);
    return c;
}

GxArtCanvas PaintCafe() {
    GxArtCanvas c(1024, 768, Rgb(0));
    FillVertical(c, {{0.f, Rgb(0xC8A27C)}, {0.6f, Rgb(0xE6CCA6)}, {1.f, Rgb(0xD0B08A)}});
    // Wallpaper stripes.
    for (int i = 0; i < 26; ++i)
        FillPath(c, Rect(i * 40.f + 18, 0, 4, 470), WithAlpha(Rgb(0xFFF4DE), 0.22f));
    // Window with the evening outside.
    const float wx = 110, wy = 100, ww = 360, wh = 320;
    FillSoft(c, RoundRect(wx - 6, wy - 6, ww + 12, wh + 24, 8),
             Solid(WithAlpha(Rgb(0x5A3A20), 0.35f)), 10.f);
    // The view outside is painted on a separate full-size canvas, then copied into the room only
    // where the glass mask covers.
    GxArtCanvas outside(1024, 768, Rgb(0));
    FillVertical(outside, {{0.f, Rgb(0x40509A)},
                           {0.25f, Rgb(0xB07AA8)},
                           {0.45f, Rgb(0xFFB88A)},
                           {1.f, Rgb(0xFFD8A0)}});
    FillPath(outside, Ridge(kW, 300, 90, 60, 12, 500), Rgb(0x5A4868));
    // Eight buildings 48 px apart, their tops stepping 300, 270, 240 and then repeating.
    for (int i = 0; i < 8; ++i)
        FillPath(outside, Rect(110 + i * 48.f, 300 - (i % 3) * 30.f, 40, 200), Rgb(0x4A3A5A));
    // (i * 37) % 360 scatters the lit windows over x = 120..479. For i = 10: 370 % 360 = 10, so x
    // = 130, and y = 320 - 30 + 36 = 326.
    for (int i = 0; i < 14; ++i)
        FillPath(outside, Rect(120 + (i * 37 % 360), 320 - (i % 3) * 30.f + (i % 4) * 18, 8, 10),
                 Rgb(0xFFD890));
    const GxArtMask glass = Rasterize(Rect(wx, wy, ww, wh), 1024, 768);
    // The lookup truncates the canvas coordinates to integers. Both canvases are 1024x768, so the
    // outside shows through at the same position it was painted.
    c.Fill(glass,
           [&](float x, float y) { return outside.Get(static_cast<int>(x), static_cast<int>(y)); });
    const GxArtColor frame = Rgb(0x6A4428);
    // The frame's top, bottom, left and right bars come first, then the vertical mullion in the
    // middle and the crossbar at 45% of the window height.
    FillPath(c, Rect(wx - 10, wy - 10, ww + 20, 12), frame);
    FillPath(c, Rect(wx - 10, wy + wh, ww + 20, 18), frame);
    FillPath(c, Rect(wx - 10, wy - 10, 12, wh + 20), frame);
    FillPath(c, Rect(wx + ww - 2, wy - 10, 12, wh + 20), frame);
    FillPath(c, Rect(wx + ww * 0.5f - 4, wy, 8, wh), frame);
    FillPath(c, Rect(wx, wy + wh * 0.45f, ww, 7), frame);
    // Curtains.
    for (int side = 0; side < 2; ++side) {
        // The left curtain starts 50 px left of the window and the right one 30 px inside its
        // right edge. Both are 80 px wide.
        const float x0 = side == 0 ? wx - 50 : wx + ww - 30;
        GxArtPath curtain;
        curtain.MoveTo(x0, wy - 30)
            .LineTo(x0 + 80, wy - 30)
            .CubicTo(x0 + 70, wy + 100, x0 + (side == 0 ? 20 : 60), wy + 200,
                     x0 + (side == 0 ? 40 : 50), wy + wh + 40)
            .LineTo(x0 + (side == 0 ? 0 : 80), wy + wh + 40)
            .LineTo(x0, wy - 30);
        FillPath(c, curtain, [&](float x, float) {
            // The folds repeat every 2π / 0.22 ≈ 28.6 px across the curtain, blending between the
            // two tones.
            const float fold = 0.5f + 0.5f * std::sin((x - x0) * 0.22f);
            return Mix(Rgb(0xD8B8A8), Rgb(0xF6E6DA), fold);
        });
    }
    FillPath(c, RoundRect(wx - 70, wy - 38, ww + 140, 10, 5), Rgb(0x4A3020));
    // Wainscot and floor.
    FillPath(c, Rect(0, 470, kW, 200),
             LinearGradient(0, 470, 0, 670, {{0.f, Rgb(0x8A5A3A)}, {1.f, Rgb(0x6A4028)}}));
    FillPath(c, Rect(0, 466, kW, 10), Rgb(0x5A3820));
    for (int i = 0; i < 22; ++i)
        FillPath(c, Rect(i * 48.f + 20, 480, 3, 190), WithAlpha(Rgb(0x4A2C18), 0.5f));
    FillPath(c, Rect(0, 660, kW, 108), [](float x, float y) {
        // Shifting x by 1.8 px per row below 660 slants the plank joints. Every 90 px, a 3 px
        // stripe is darkened to 0.7.
        const float plank = std::fmod(x + (y - 660) * 1.8f, 90.f) < 3.f ? 0.7f : 1.f;
        const float grain = 0.9f + 0.1f * FractalNoise(x / 40.f, y / 4.f, 3, 5);
        return Mix(Rgb(0x000000), Rgb(0x5A3A26), plank * grain);
    });
    // Shelf with cups, jars and a plant.
    FillSoft(c, Rect(600, 262, 380, 14), Solid(WithAlpha(Rgb(0x3A2010), 0.4f)), 6.f);
    FillPath(c, RoundRect(590, 250, 390, 12, 3), Rgb(0x6A4428));
    const std::uint32_t colours[] = {0xE8E4DC, 0x9AB8C8, 0xE8B8A0, 0xF2E6C8, 0xA8C0A0, 0xD8A890};
    for (int i = 0; i < 6; ++i) {
        const float x = 610 + i * 52.f;
        // Jar heights cycle 30, 42, 54, and each jar stands on the shelf top at y = 250.
        const float h = 30 + (i % 3) * 12.f;
        const GxArtColor tone = Rgb(colours[i]);
        FillPath(c, RoundRect(x, 250 - h, 34, h, 6),
                 LinearGradient(x, 0, x + 34, 0,
                                {{0.f, Mix(tone, Rgb(0xFFFFFF), 0.3f)},
                                 {1.f, Mix(tone, Rgb(0x604030), 0.3f)}}));
    }
    FillPath(c, RoundRect(928, 214, 36, 36, 6), Rgb(0xC07850));
    for (int i = 0; i < 9; ++i) {
        // Nine leaves fan out from -2.6 to -0.44 rad at a radius of 40 around the pot top. The
        // sines are negative, so every tip points upwards.
        const float angle = -2.6f + i * 0.27f;
        const float lx = 946 + std::cos(angle) * 40, ly = 214 + std::sin(angle) * 40;
        FillPath(c, Stroke(Cubic({946, 216}, {946, 200}, {lx, ly + 10}, {lx, ly}, 10), 2.f, 9.f),
                 Mix(Rgb(0x4A7A4A), Rgb(0x8AB870), (i % 3) / 2.f));
    }
    // Pendant lamps.
    for (int i = 0; i < 2; ++i) {
        // Two lamps, at x = 640 and x = 880, hang at y = 150 and y = 170. Each cord runs from the
        // top of the canvas down to y - 30.
        const float x = 640 + i * 240.f, y = 150 + i * 20.f;
        FillPath(c, Rect(x - 1, 0, 2, y - 30), Rgb(0x2A2020));
        GxArtPath shade;
        shade.MoveTo(x - 14, y - 34)
            .LineTo(x + 14, y - 34)
            .LineTo(x + 48, y)
            .QuadTo(x, y + 8, x - 48, y);
        FillPath(
            c, shade,
            LinearGradient(x - 48, 0, x + 48, 0,
                           {{0.f, Rgb(0x2E4A3A)}, {0.4f, Rgb(0x5A8068)}, {1.f, Rgb(0x1E3428)}}));
        FillPath(c, Ellipse(x, y + 2, 16, 8), Rgb(0xFFF2C0));
        AddGlow(c, x, y + 10, 240, Rgb(0xFFC880), 0.28f);
    }
    // A small table in front with a cup.
    FillSoft(c, Ellipse(512, 742, 230, 30), Solid(WithAlpha(Rgb(0x1A0E08), 0.5f)), 12.f);
    FillPath(c, Ellipse(512, 702, 240, 56), Rgb(0x4A2E1C));
    FillPath(c, Ellipse(512, 690, 240, 56),
             RadialGradient(470, 670, 260, {{0.f, Rgb(0xB07E52)}, {1.f, Rgb(0x6A4428)}}));
    FillPath(c, RoundRect(530, 640, 56, 44, 14),
             LinearGradient(530, 0, 586, 0, {{0.f, Rgb(0xFFFFFF)}, {1.f, Rgb(0xC8C0B8)}}));
    FillPath(c, Ellipse(558, 642, 28, 7), Rgb(0x5A3418));
    FillPath(c, Stroke({{586, 650}, {598, 654}, {598, 668}, {584, 672}}, 5, 5), Rgb(0xD8D0C8));
    FillPath(c, Ellipse(558, 686, 44, 10), WithAlpha(Rgb(0xF0ECE6), 0.9f));
    // Two steam wisps rise from the cup, 18 px apart.
    for (int i = 0; i < 2; ++i) {
        const float x = 548 + i * 18.f;
        FillSoft(c,
                 Stroke(Cubic({x, 630}, {x - 10, 610}, {x + 12, 595}, {x + 2, 570}, 16), 4.f, 1.f),
                 Solid(WithAlpha(Rgb(0xFFFFFF), 0.35f)), 3.f);
    }
    AddGlow(c, 760, 300, 700, Rgb(0xFFB060), 0.12f);
    AddVignette(c, 0.5f);
    AddGrain(c, 0.02f, 13);
    return c;
}

GxArtCanvas PaintNightStreet() {
    GxArtCanvas c(1024, 768, Rgb(0));
    FillVertical(c, {{0.f, Rgb(0x0A0E26)},
                     {0.4f, Rgb(0x1E2248)},
                     {0.62f, Rgb(0x4A3660)},
                     {1.f, Rgb(0x16121E)}});
    DrawStars(c, 300, 120, 23);
    GxArtRandom random(17);
    // Far buildings, then near ones, with lit windows.
    for (int layer = 0; layer < 2; ++layer) {
        // The far layer is drawn first, so the near buildings cover it.
        const GxArtColor wall = layer == 0 ? Rgb(0x2A2848) : Rgb(0x1A1628);
        // Buildings are placed from x = -20 rightwards until x passes the right edge. Widths come
        // from 90..170, scaled by 0.8 in the far layer.
        float x = -20;
        while (x < kW) {
            const float w = random.Range(90, 170) * (layer == 0 ? 0.8f : 1.f);
            // A near building that overlaps x = 380..640 gets a top of 900, below the canvas. `top
            // < kH` then skips it, which leaves the street opening clear. Far buildings ignore
            // this test.
            const bool centre = x + w > 380 && x < 640;
            const float top =
                layer == 0 ? random.Range(160, 330) : (centre ? 900 : random.Range(90, 260));
            if (top < kH) {
                FillPath(c, Rect(x, top, w - 6, 520 - top), wall);
                FillPath(c, Rect(x - 6, top - 8, w + 6, 10), Mix(wall, Rgb(0), 0.3f));
                // Window rows start 20 px below the roof and come every 38 px down to 480; columns
                // come every 30 px. A window is skipped whenever its random value is below 0.55.
                for (float wy = top + 20; wy < 480; wy += 38)
                    for (float wx2 = x + 12; wx2 < x + w - 30; wx2 += 30) {
                        if (random.Range(0, 1) < 0.55f)
                            continue;
                        const GxArtColor light =
                            Mix(Rgb(0xFFC870), Rgb(0xFFE8B0), random.Range(0, 1));
                        FillPath(c, Rect(wx2, wy, 16, 20),
                                 WithAlpha(light, layer == 0 ? 0.6f : 0.9f));
                        AddGlow(c, wx2 + 8, wy + 10, 30, light, 0.2f);
                    }
            }
            x += w;
        }
    }
    // The road, wet and shining.
    GxArtPath road = Polygon({{430, 520}, {594, 520}, {1100, kH}, {-76, kH}});
    FillPath(c, Rect(0, 520, kW, 250), Rgb(0x15121E));
    FillPath(c, road, LinearGradient(0, 520, 0, kH, {{0.f, Rgb(0x3A3050)}, {1.f, Rgb(0x201A2A)}}));
    for (int i = 0; i < 6; ++i) {
        const float t0 = i / 6.f, t1 = t0 + 0.07f;
        // at(t) maps t quadratically to y, so the dashes spread out towards the viewer: at(0) =
        // 520, at(0.5) = 580, at(1) = 768.
        auto at = [](float t) { return 520 + (kH - 520) * t * t; };
        FillPath(
            c,
            Polygon({{510, at(t0)}, {514, at(t0)}, {514 + 6 * t1, at(t1)}, {510 - 6 * t1, at(t1)}}),
            WithAlpha(Rgb(0xC8B890), 0.5f));
    }
    // Lamps along both sides, their light pooled on the road.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            // Depths 1, 0.7 and 0.4 put the nearest lamp first. The two sides mirror each other
            // about x = 512, because 470 - 420d and 554 + 420d always add up to 1024. The ground
            // line is 760, 637.6 and 558.4.
            const float depth = 1.f - i * 0.3f;
            const float x = side == 0 ? 470 - 420 * depth : 554 + 420 * depth;
            const float ground = 520 + 240 * depth * depth;
            const float h = 300 * depth;
            FillPath(c, Rect(x - 3 * depth, ground - h, 6 * depth, h), Rgb(0x14101A));
            FillPath(c, Ellipse(x, ground - h, 12 * depth, 8 * depth), Rgb(0xFFF0C8));
            AddGlow(c, x, ground - h, 150 * depth, Rgb(0xFFD890), 0.6f);
            FillSoft(c, Ellipse(x, ground, 120 * depth, 22 * depth),
                     Solid(WithAlpha(Rgb(0xFFC880), 0.3f)), 10.f, GxArtBlend::Add);
            // A reflection streak sits 30d towards the middle of the road, below each pool of
            // light.
            FillSoft(c,
                     Ellipse(x + (side == 0 ? 30 : -30) * depth, ground + 50 * depth, 8 * depth,
                             60 * depth),
                     Solid(WithAlpha(Rgb(0xFFD890), 0.25f)), 6.f, GxArtBlend::Add);
        }
    // A string of lanterns across the street.
    std::vector<GxArtPoint> rope = Cubic({-10, 170}, {300, 300}, {720, 300}, {1034, 170}, 40);
    FillPath(c, Stroke(rope, 2.f, 2.f), Rgb(0x100C14));
    // A lantern hangs at every fourth rope point from 2 to 38, ten in all. Points with i % 8 == 2
    // (2, 10, 18, 26, 34) get the first colour, so the two colours alternate.
    for (int i = 2; i < 40; i += 4) {
        const GxArtPoint p = rope[i];
        // A 10 px cord hangs from the rope point, and the lantern's centre is 28 px below that
        // point.
        FillPath(c, Rect(p.x - 0.5f, p.y, 1, 10), Rgb(0x100C14));
        DrawPaperLantern(c, p.x, p.y + 28, 38, i % 8 == 2 ? Rgb(0xE84A3A) : Rgb(0xF59A48), 0.9f);
    }
    AddVignette(c, 0.55f);
    AddGrain(c, 0.025f, 31);
    return c;
}

GxArtCanvas PaintSky() {
    GxArtCanvas c(1024, 768, Rgb(0));
    FillVertical(c, {{0.f, Rgb(0x3A78CC)}, {0.55f, Rgb(0x8CC4EE)}, {1.f, Rgb(0xE4F2FC)}});
    AddGlow(c, 860, 90, 520, Rgb(0xFFF8E0), 0.5f);
    FillPath(c, Circle(860, 90, 36), WithAlpha(Rgb(0xFFFFF4), 0.95f));
    GxArtRandom random(41);
    for (int i = 0; i < 11; ++i) {
        const float y = 140 + i * 52.f + random.Range(-20, 20);
        // Lower clouds are drawn larger: y = 140 gives a scale of about 0.78, and y = 660 about
        // 1.46.
        const float scale = 0.6f + y / 768.f;
        DrawCloud(c, random.Range(-40, 1060), y, random.Range(170, 300) * scale,
                  Rgb(0xFFFFFF, 0.95f), Rgb(0xA8BEDC, 0.9f), 60 + i);
    }
    // Three small V-shaped strokes, 40 px apart, at alternating heights.
    for (int i = 0; i < 3; ++i) {
        const float x = 300 + i * 40.f, y = 220 + (i % 2) * 16.f;
        FillPath(c, StrokeSegments({{x - 8, y - 3}, {x, y + 2}, {x + 8, y - 3}}, 2.f),
                 Rgb(0x4A5A7A));
    }
    AddGrain(c, 0.015f, 43);
    return c;
}

GxArtCanvas PaintTitle() {
    GxArtCanvas c(1024, 768, Rgb(0));
    const float horizon = 560.f;
    FillVertical(c, {{0.f, Rgb(0x0E0C2E)},
                     {0.35f, Rgb(0x2E2660)},
                     {0.58f, Rgb(0x8A5A8E)},
                     {0.71f, Rgb(0xF2A27A)},
                     {0.74f, Rgb(0x3A2E58)},
                     {1.f, Rgb(0x141230)}});
    DrawStars(c, 420, 200, 51);
    FillPath(c, Ridge(kW, horizon - 70, 60, 160, 14, horizon + 2), Rgb(0x3E3060));
    FillPath(c, Ridge(kW, horizon - 36, 36, 90, 15, horizon + 2), Rgb(0x2A2148));
    GxArtRandom random(77);
    // Far lanterns first, small and faint; near ones large and bright.
    for (int i = 0; i < 46; ++i) {
        // Depth grows with the order of drawing, so later lanterns are larger (8 up to about 37)
        // and brighter, and they cover the earlier ones. Their lowest allowed y also rises as
        // depth grows.
        const float depth = static_cast<float>(i) / 46.f;
        const float size = 8 + 30 * depth * depth;
        float x = random.Range(20, 1004);
        const float y = random.Range(40, horizon - 60 - 40 * depth);
        // For example, x = 400 moves to 140 and x = 600 moves to 860.
        if (depth > 0.7f && x > 300 && x < 724)  // keep the middle open for the title
            x = x < 512 ? x - 260 : x + 260;
        DrawSkyLantern(c, x, y, size, 0.4f + 0.6f * depth);
    }
    ReflectWater(c, horizon, Rgb(0x1A1838), 0.35f, 61);
    AddGlow(c, 512, horizon, 600, Rgb(0xFF9A60), 0.12f);
    AddVignette(c, 0.5f);
    AddGrain(c, 0.02f, 63);
    return c;
}

GxArtCanvas PaintLanternSkyEvent() {
    GxArtCanvas c(1024, 768, Rgb(0));
    FillVertical(
        c,
        {{0.f, Rgb(0x0C0A2A)}, {0.5f, Rgb(0x2A2460)}, {0.8f, Rgb(0x6A4A7E)}, {1.f, Rgb(0xB07080)}});
    DrawStars(c, 500, 220, 81);
    GxArtRandom random(83);
    for (int i = 0; i < 70; ++i) {
        // As in the title scene, depth grows with draw order. Size grows from 6 to about 40, and
        // the lowest allowed y rises from 560 to about 363.
        const float depth = static_cast<float>(i) / 70.f;
        DrawSkyLantern(c, random.Range(0, 1024), random.Range(20, 560 - 200 * depth),
                       6 + 34 * depth * depth, 0.4f + 0.6f * depth);
    }
    FillPath(c, Ridge(kW, 560, 60, 200, 85, kH + 10), Rgb(0x2A1E40));
    GxArtPath hill;
    hill.MoveTo(-10, kH + 10)
        .LineTo(-10, 650)
        .CubicTo(250, 600, 650, 590, 1034, 680)
        .LineTo(1034, kH + 10);
    FillPath(c, hill, LinearGradient(0, 590, 0, kH, {{0.f, Rgb(0x1E1630)}, {1.f, Rgb(0x0C0A14)}}));
    // The two, seen from behind, looking up; the lanterns light their edges.
    DrawFigureFromBehind(c, 452, 612, 1.0f, false);
    DrawFigureFromBehind(c, 566, 608, 1.12f, true);
    // Mio's hand holds a lantern between them, about to let it go.
    DrawSkyLantern(c, 500, 384, 30, 1.f);
    AddVignette(c, 0.45f);
    AddGrain(c, 0.02f, 87);
    return c;
}

GxArtCanvas PaintBeaconEvent() {
    GxArtCanvas c(1024, 768, Rgb(0));
    const float horizon = 430.f;
    FillVertical(c, {{0.f, Rgb(0x060A20)},
                     {0.45f, Rgb(0x1A2450)},
                     {0.56f, Rgb(0x50487A)},
                     {0.6f, Rgb(0x1A2048)},
                     {1.f, Rgb(0x080A1C)}});
    DrawStars(c, horizon - 30, 300, 91);
    // The lighthouse on its islet.
    GxArtPath islet;
    // The islet spans x = 70..300, under the lighthouse at x = 180.
    islet.MoveTo(70, horizon + 2)
        .QuadTo(110, horizon - 26, 180, horizon - 24)
        .QuadTo(250, horizon - 30, 300, horizon + 2);
    FillPath(c, islet, Rgb(0x141630));
    // An angle of -0.12 rad points the beam right and slightly up, since y grows downwards.
    DrawLighthouse(c, 180, horizon - 20, 220, -0.12f);
    ReflectWater(c, horizon, Rgb(0x0A1030), 0.5f, 93);
    GxArtPath rocks;
    rocks.MoveTo(300, kH + 10)
        .CubicTo(420, 600, 620, 560, 760, 580)
        .CubicTo(880, 590, 980, 640, 1034, 620)
        .LineTo(1034, kH + 10);
    FillPath(c, rocks, LinearGradient(0, 560, 0, kH, {{0.f, Rgb(0x1A1830)}, {1.f, Rgb(0x06060E)}}));
    DrawFigureFromBehind(c, 640, 580, 0.8f, false);
    DrawFigureFromBehind(c, 720, 582, 0.9f, true);
    AddVignette(c, 0.5f);
    AddGrain(c, 0.02f, 95);
    return c;
}

GxArtCanvas PaintBlack() {
    return GxArtCanvas(1024, 768, Rgb(0));
}

GxArtCanvas PaintErrorPicture() {
    GxArtCanvas c(256, 256, Rgb(0x303030));
    // An 8x8 board of 32 px squares on the grey background; squares where x + y is even are
    // filled.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0)
                FillPath(c, Rect(x * 32.f, y * 32.f, 32, 32), Rgb(0xC040A0));
    // Two diagonal strokes between 64 and 192 cross over the board to form an X.
    FillPath(c, StrokeSegments({{64, 64}, {192, 192}}, 18), Rgb(0xFFFFFF));
    FillPath(c, StrokeSegments({{192, 64}, {64, 192}}, 18), Rgb(0xFFFFFF));
    return c;
}

}  // namespace gx
