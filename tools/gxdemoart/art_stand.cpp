// The characters' stands, drawn from shapes: back hair, body and clothes, face, eyes, front
// hair, then a soft outline and light from the upper left over the whole figure.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art_figures.h"
#include "art_path.h"

namespace {

// One character's palette, plus the flag that picks between the male and female shapes. The draw
// helpers read it by const reference.
struct Look {
    GxArtColor skin, skinShade, blush;
    GxArtColor hair, hairShade, hairLight;
    GxArtColor iris, irisDark, line;
    GxArtColor cloth, clothShade, trim, inner, accent;
    // When true: coat, short zigzag back hair, smaller smile, thicker brows and short side locks.
    // When false: kimono, long back hair and the lantern hairpin.
    bool male;
};

// Mio gets the warm kimono palette. Any other character falls through to the blue, male palette.
// The brace lists must follow the field order of Look.
Look LookOf(GxCharacter who) {
    if (who == GxCharacter::Mio)
        return {gx::Rgb(0xFFEADF), gx::Rgb(0xF2C2B4), gx::Rgb(0xFF8A90),
                gx::Rgb(0x4E2E42), gx::Rgb(0x2E1A2A), gx::Rgb(0xA07090),
                gx::Rgb(0xE8962E), gx::Rgb(0x7A2E16), gx::Rgb(0x3A2028),
                gx::Rgb(0xC8384E), gx::Rgb(0x8A2036), gx::Rgb(0xF4CC84),
                gx::Rgb(0xFFF6EC), gx::Rgb(0xF08A3A), false};
    return {gx::Rgb(0xFBE2D2), gx::Rgb(0xE6B6A2), gx::Rgb(0xF09A8A),
            gx::Rgb(0x283850), gx::Rgb(0x141C2A), gx::Rgb(0x6A8CB0),
            gx::Rgb(0x3AA2BC), gx::Rgb(0x164A5E), gx::Rgb(0x1E2430),
            gx::Rgb(0x34466C), gx::Rgb(0x1E2A44), gx::Rgb(0x4AB0C2),
            gx::Rgb(0xEEF0F2), gx::Rgb(0x9A6A40), true};
}

// Every shape below uses these canvas pixels. Paired features are mirrored about the centre column
// x = 240.
constexpr float kCx = 240.f;
constexpr int kWidth = 480, kHeight = 720;

// A full-canvas coverage mask. It lets later fills be clipped to a part already drawn.
GxArtMask MaskOf(const GxArtPath& path) {
    return gx::Rasterize(path, kWidth, kHeight);
}

// A part with a soft dark outline under it, as line art.
void Part(GxArtCanvas& c, const GxArtPath& path, const GxArtPaint& paint, const Look& look,
          float line = 1.4f) {
    // The part is first drawn blurred by `line` in the line colour at 0.8 alpha, then filled sharp
    // on top. Only the soft rim outside the edge stays visible, and it reads as line art.
    gx::FillSoft(c, path, gx::Solid(gx::WithAlpha(look.line, 0.8f)), line);
    gx::FillPath(c, path, paint);
}

// A darker tone over `shade`, only where `where` covers.
void Shade(GxArtCanvas& c, const GxArtPath& shade, GxArtColor color, const GxArtMask& where,
           float softness = 0.f) {
    // Softness blurs the shade's mask before filling. The fill is clipped to `where`, so a shade
    // shape larger than its part never spills out of it.
    const GxArtMask mask = softness > 0.f ? gx::Blur(MaskOf(shade), softness) : MaskOf(shade);
    c.Fill(mask, gx::Solid(color), GxArtBlend::Over, &where);
}

// A two-stop vertical gradient between rows `top` and `bottom`.
GxArtPaint VerticalPaint(float top, float bottom, GxArtColor a, GxArtColor b) {
    return gx::LinearGradient(0, top, 0, bottom, {{0.f, a}, {1.f, b}});
}

// Front hair: the skull and a fringe of locks between `points` (valley, tip, valley, ...).
GxArtPath Fringe(GxArtPoint leftTemple, GxArtPoint rightTemple, float crown,
                 const std::vector<GxArtPoint>& points, float bow) {
    // The outline rises from the left temple over the crown at height `crown`, centred on kCx, and
    // down to the right temple. It then walks back through the lock points, and the last curve
    // closes it at the left temple.
    GxArtPath hair;
    hair.MoveTo(leftTemple.x, leftTemple.y)
        .CubicTo(leftTemple.x - 18, leftTemple.y - 100, kCx - 76, crown, kCx, crown)
        .CubicTo(kCx + 76, crown, rightTemple.x + 18, rightTemple.y - 100, rightTemple.x,
                 rightTemple.y);
    GxArtPoint previous = rightTemple;
    for (size_t i = 0; i < points.size(); ++i) {
        const GxArtPoint p = points[i];
        // Each control point is the midpoint of its curve pushed sideways by ±bow, alternating
        // with each point. With bow 5, the first curve bends +5 px and the next −5 px, so
        // neighbouring locks bulge opposite ways.
        const float side = (i % 2 == 0) ? bow : -bow;
        hair.QuadTo((previous.x + p.x) * 0.5f + side, (previous.y + p.y) * 0.5f, p.x, p.y);
        previous = p;
    }
    hair.QuadTo((previous.x + leftTemple.x) * 0.5f, (previous.y + leftTemple.y) * 0.5f,
                leftTemple.x, leftTemple.y);
    return hair;
}

// Drawn first so everything else covers it. The long version ends in a scalloped hem around y
// 640–664; the male version ends in a zigzag near y 286–318.
void DrawBackHair(GxArtCanvas& c, const Look& look) {
    GxArtPath back;
    if (!look.male) {
        back.MoveTo(kCx, 78)
            .CubicTo(118, 78, 106, 200, 118, 300)
            .CubicTo(128, 420, 92, 520, 100, 640)
            .QuadTo(140, 618, 164, 664)
            .QuadTo(200, 628, 240, 656)
            .QuadTo(280, 628, 316, 664)
            .QuadTo(340, 618, 380, 640)
            .CubicTo(388, 520, 352, 420, 362, 300)
            .CubicTo(374, 200, 362, 78, kCx, 78);
    } else {
        back.MoveTo(kCx, 80)
            .CubicTo(140, 80, 128, 200, 150, 296)
            .LineTo(172, 286)
            .LineTo(186, 312)
            .LineTo(210, 296)
            .LineTo(kCx, 318)
            .LineTo(270, 296)
            .LineTo(294, 312)
            .LineTo(308, 286)
            .LineTo(330, 296)
            .CubicTo(352, 200, 340, 80, kCx, 80);
    }
    // The gradient runs from the shade colour at y 90 to halfway between shade and hair at y 650.
    // It stays darker than the front hair.
    Part(c, back, VerticalPaint(90, 650, look.hairShade, gx::Mix(look.hairShade, look.hair, 0.5f)),
         look);
}

// Shoulders, chest and a skirt that runs past the canvas bottom (730 > 720), so no lower edge
// shows. The male version pushes every side point 10 px outward and keeps the neckline.
GxArtPath TorsoPath(bool male) {
    const float s = male ? 10.f : 0.f;
    GxArtPath torso;
    torso.MoveTo(160 - s, 372)
        .QuadTo(200, 352, kCx, 356)
        .QuadTo(280, 352, 320 + s, 372)
        .CubicTo(372 + s, 386, 398 + s, 430, 402 + s, 500)
        .LineTo(418 + s, 730)
        .LineTo(62 - s, 730)
        .LineTo(78 - s, 500)
        .CubicTo(82 - s, 430, 108 - s, 386, 160 - s, 372);
    return torso;
}

// Order sets the layering: torso, blossoms, folds, collar, sash, then a shadow above the sash.
// Most fills after the torso are clipped to its mask `body`, so they stay inside the silhouette.
void DrawKimono(GxArtCanvas& c, const Look& look) {
    const GxArtPath torso = TorsoPath(false);
    Part(c, torso,
         gx::LinearGradient(60, 0, 420, 0,
                            {{0.f, look.cloth}, {0.7f, look.cloth}, {1.f, look.clothShade}}),
         look);
    const GxArtMask body = MaskOf(torso);
    // Blossoms on the cloth.
    for (int i = 0; i < 14; ++i) {
        // Centres step by 97 modulo 300 and by 53 modulo 100. That scatters 14 blossoms over x
        // 90–389 and y 620–719 with no randomness; i = 4 gives (178, 632).
        const float x = 90 + static_cast<float>((i * 97) % 300);
        const float y = 620 + static_cast<float>((i * 53) % 100);
        for (int petal = 0; petal < 5; ++petal) {
            // Petals are 1.2566 rad apart, a fifth of a turn. Adding i turns each blossom's ring
            // to a different angle.
            const float a = petal * 1.2566f + i;
            gx::FillPath(c, gx::Circle(x + std::cos(a) * 6, y + std::sin(a) * 6, 4.5f),
                         gx::WithAlpha(look.trim, 0.55f));
        }
    }
    // Sleeve folds.
    for (float side : {-1.f, 1.f}) {
        // One fold per side, 128 px from the centre. It drifts 14 px towards the middle between y
        // 420 and 730.
        const float x = kCx + side * 128;
        gx::FillPath(c,
                     gx::Stroke(gx::Cubic({x, 420}, {x - side * 6, 520}, {x - side * 10, 620},
                                          {x - side * 14, 730}, 16),
                                3.f, 2.f),
                     gx::WithAlpha(look.clothShade, 0.8f));
    }
    // The collar: the inner robe in the V, then the two bands crossing.
    gx::FillPath(c, gx::Polygon({{204, 350}, {276, 350}, {240, 450}}), look.inner);
    c.Fill(MaskOf(gx::Stroke({{206, 346}, {268, 560}}, 20, 20)), gx::Solid(look.clothShade),
           GxArtBlend::Over, &body);
    // The right-hand band is drawn after the left one and crosses on top of it. Its soft
    // line-colour edge goes down before its fill, and a thin inner-colour stripe runs along it.
    // All three fills are clipped to the torso.
    const GxArtPath over = gx::Stroke({{274, 346}, {212, 560}}, 20, 20);
    gx::FillSoft(c, over, gx::Solid(gx::WithAlpha(look.line, 0.6f)), 1.f, GxArtBlend::Over, &body);
    c.Fill(MaskOf(over), gx::Solid(look.clothShade), GxArtBlend::Over, &body);
    c.Fill(MaskOf(gx::Stroke({{267, 348}, {208, 552}}, 4, 4)),
           gx::Solid(gx::WithAlpha(look.inner, 0.6f)), GxArtBlend::Over, &body);
    // The sash and its cord.
    const GxArtPath obi = gx::Rect(70, 540, 340, 70);
    // The sash covers y 540–610. Its cord runs across at about y 576, with a knot right of the
    // centre and two hanging ends.
    c.Fill(MaskOf(obi),
           VerticalPaint(540, 610, look.trim, gx::Mix(look.trim, look.clothShade, 0.3f)),
           GxArtBlend::Over, &body);
    c.Fill(MaskOf(gx::Stroke({{70, 576}, {410, 572}}, 8, 8)), gx::Solid(look.accent),
           GxArtBlend::Over, &body);
    Part(c, gx::Circle(272, 574, 11), gx::Solid(look.accent), look, 1.f);
    gx::FillPath(c, gx::Stroke({{272, 580}, {266, 640}}, 5, 3), look.accent);
    gx::FillPath(c, gx::Stroke({{276, 580}, {286, 636}}, 5, 3), look.accent);
    // A blurred band at y 532–542, clipped to the torso, shades the cloth just above the sash.
    Shade(c, gx::Rect(70, 532, 340, 10), gx::WithAlpha(look.clothShade, 0.5f), body, 3.f);
}

// Same scheme as the kimono. Shirt and strap are fills clipped to the torso mask. Lapels, buttons,
// buckle and scarf are outlined parts that may reach past the silhouette.
void DrawCoat(GxArtCanvas& c, const Look& look) {
    const GxArtPath torso = TorsoPath(true);
    Part(c, torso,
         gx::LinearGradient(50, 0, 430, 0,
                            {{0.f, gx::Mix(look.cloth, gx::Rgb(0xFFFFFF), 0.08f)},
                             {0.65f, look.cloth},
                             {1.f, look.clothShade}}),
         look);
    const GxArtMask body = MaskOf(torso);
    // The shirt in the opening and the lapels.
    c.Fill(MaskOf(gx::Polygon({{206, 352}, {274, 352}, {266, 730}, {214, 730}})),
           VerticalPaint(350, 730, look.inner, gx::Mix(look.inner, look.cloth, 0.25f)),
           GxArtBlend::Over, &body);
    // Mirrored per side: a lapel, then three buttons 44 px apart starting at y 600.
    for (float side : {-1.f, 1.f}) {
        const GxArtPath lapel = gx::Polygon({{kCx + side * 30, 352},
                                             {kCx + side * 62, 362},
                                             {kCx + side * 70, 470},
                                             {kCx + side * 26, 560}});
        Part(c, lapel, gx::Solid(gx::Mix(look.cloth, gx::Rgb(0xFFFFFF), 0.1f)), look, 1.f);
        for (int b = 0; b < 3; ++b)
            Part(c, gx::Circle(kCx + side * 36, 600 + b * 44.f, 5), gx::Solid(look.accent), look,
                 1.f);
    }
    // A travelling bag's strap across the chest.
    const GxArtPath strap = gx::Stroke({{150, 368}, {404, 660}}, 20, 20);
    c.Fill(MaskOf(strap), gx::Solid(look.accent), GxArtBlend::Over, &body);
    c.Fill(MaskOf(gx::Stroke({{150, 368}, {404, 660}}, 3, 3).Translated(0, 7)),
           gx::Solid(gx::Mix(look.accent, gx::Rgb(0), 0.35f)), GxArtBlend::Over, &body);
    // The buckle plate sits on the strap's lower run and is not clipped.
    Part(c, gx::RoundRect(340, 578, 30, 26, 4), gx::Solid(gx::Rgb(0xD8C08A)), look, 1.f);
    // The scarf, wound once, one end hanging.
    Part(c, gx::Stroke(gx::Cubic({286, 366}, {300, 420}, {296, 470}, {304, 540}, 16), 42, 36),
         VerticalPaint(360, 540, look.trim, gx::Mix(look.trim, look.clothShade, 0.35f)), look);
    // Six fringe strands 5.6 px apart hang below the scarf's loose end, from y 552 to 568.
    for (int f = 0; f < 6; ++f)
        gx::FillPath(c, gx::Stroke({{291 + f * 5.6f, 552}, {292 + f * 5.6f, 568}}, 3, 2),
                     look.trim);
    // The wrap around the neck is drawn after the hanging end, so it covers that end's top. Two
    // inner-colour stripes cross it.
    Part(c, gx::Ellipse(kCx, 350, 70, 26),
         gx::LinearGradient(170, 0, 310, 0,
                            {{0.f, gx::Mix(look.trim, gx::Rgb(0xFFFFFF), 0.2f)},
                             {1.f, gx::Mix(look.trim, look.clothShade, 0.3f)}}),
         look);
    for (int stripe = 0; stripe < 2; ++stripe)
        gx::FillPath(
            c,
            gx::Stroke(gx::Cubic({174, 344.f + stripe * 10}, {210, 356.f + stripe * 10},
                                 {270, 356.f + stripe * 10}, {306, 344.f + stripe * 10}, 16),
                       3, 3),
            gx::WithAlpha(look.inner, 0.7f));
}

// `side` mirrors every horizontal offset, so one set of formulas serves both eyes.
struct Eye {
    float x, y, w, h, side;  // side: -1 the left eye on the picture, 1 the right one
};

// The outer corner sits 8% of the eye height above the centre and the inner corner 8% below, which
// tilts the eye. The right eye at (280, 236), 48 × 40, gets its outer corner at (304, 232.8) and
// its inner corner at (256, 239.2).
GxArtPoint Outer(const Eye& e) {
    return {e.x + e.side * e.w * 0.5f, e.y - e.h * 0.08f};
}
GxArtPoint Inner(const Eye& e) {
    return {e.x - e.side * e.w * 0.5f, e.y + e.h * 0.08f};
}

void DrawOpenEye(GxArtCanvas& c, const Look& look, const Eye& e, bool surprised) {
    const GxArtPoint outer = Outer(e), inner = Inner(e);
    // The upper lid is kept as a point list. It serves as the white's top edge and later as the
    // lash stroke, so lid and lashes line up.
    const std::vector<GxArtPoint> top =
        gx::Cubic(inner, {e.x - e.side * e.w * 0.28f, e.y - e.h * 0.66f},
                  {e.x + e.side * e.w * 0.3f, e.y - e.h * 0.7f}, outer, 20);
    GxArtPath white;
    white.AddContour(top);
    // The lower curve closes the white back at the inner corner.
    white.CubicTo(e.x + e.side * e.w * 0.34f, e.y + e.h * 0.6f, e.x - e.side * e.w * 0.3f,
                  e.y + e.h * 0.6f, inner.x, inner.y);
    gx::FillPath(
        c, white,
        VerticalPaint(e.y - e.h * 0.5f, e.y + e.h * 0.5f, gx::Rgb(0xE4E6F0), gx::Rgb(0xFFFFFF)));
    // Iris, pupil and lid shadow are clipped to this mask, so they never spill past the lids.
    const GxArtMask eye = MaskOf(white);
    // Surprise shrinks the iris to 0.22 × 0.36 of the eye, down from 0.3 × 0.5, so more white
    // shows around it.
    const float rx = e.w * (surprised ? 0.22f : 0.3f), ry = e.h * (surprised ? 0.36f : 0.5f);
    // The iris centre moves 1.5 px towards the outer corner and 6% of the eye height down.
    const float ix = e.x + e.side * 1.5f, iy = e.y + e.h * 0.06f;
    c.Fill(MaskOf(gx::Ellipse(ix, iy, rx, ry)),
           gx::LinearGradient(0, iy - ry, 0, iy + ry,
                              {{0.f, look.irisDark},
                               {0.55f, look.iris},
                               {1.f, gx::Mix(look.iris, gx::Rgb(0xFFF4D0), 0.45f)}}),
           GxArtBlend::Over, &eye);
    // The pupil is a darker ellipse 45% as wide and 50% as tall as the iris.
    c.Fill(MaskOf(gx::Ellipse(ix, iy + ry * 0.05f, rx * 0.45f, ry * 0.5f)),
           gx::Solid(gx::WithAlpha(look.irisDark, 0.9f)), GxArtBlend::Over, &eye);
    // The lid's shadow on the eye, and the light in it.
    c.Fill(gx::Blur(MaskOf(gx::Polygon({{e.x - e.w, e.y - e.h},
                                        {e.x + e.w, e.y - e.h},
                                        {e.x + e.w, e.y - e.h * 0.25f},
                                        {e.x - e.w, e.y - e.h * 0.25f}})),
                    3.f),
           gx::Solid(gx::WithAlpha(look.irisDark, 0.35f)), GxArtBlend::Over, &eye);
    // The highlights are not clipped. A large one sits up and towards the inner side, a small
    // round one low on the outer side.
    gx::FillPath(c, gx::Ellipse(ix - e.side * rx * 0.35f, iy - ry * 0.35f, rx * 0.32f, ry * 0.22f),
                 gx::WithAlpha(gx::Rgb(0xFFFFFF), 0.95f));
    gx::FillPath(c, gx::Circle(ix + e.side * rx * 0.4f, iy + ry * 0.45f, 2.5f),
                 gx::WithAlpha(gx::Rgb(0xFFFFFF), 0.8f));
    // Lashes: a heavy upper line growing to the outer corner, a flick, a faint lower line.
    gx::FillPath(c, gx::Stroke(top, look.male ? 2.5f : 2.f, look.male ? 4.5f : 6.5f), look.line);
    // The flick runs 7 px outward and 4 px down from the outer corner. The male version is
    // slightly thinner.
    gx::FillPath(
        c, gx::Stroke({outer, {outer.x + e.side * 7, outer.y + 4}}, look.male ? 4.f : 5.f, 1.5f),
        look.line);
    // The lower lash starts 3 px inside the outer corner and stops short of the inner one. It is
    // drawn at 0.55 alpha.
    const std::vector<GxArtPoint> lower =
        gx::Cubic({outer.x - e.side * 3, outer.y + e.h * 0.2f},
                  {e.x + e.side * e.w * 0.3f, e.y + e.h * 0.55f},
                  {e.x - e.side * e.w * 0.05f, e.y + e.h * 0.56f},
                  {e.x - e.side * e.w * 0.2f, e.y + e.h * 0.5f}, 12);
    gx::FillPath(c, gx::Stroke(lower, 1.6f, 0.8f), gx::WithAlpha(look.line, 0.55f));
}

// A closed, smiling eye: an upward arch whose ends sit 6 and 8 px below the corners, plus a small
// outer flick. No white or iris is drawn.
void DrawHappyEye(GxArtCanvas& c, const Look& look, const Eye& e) {
    const GxArtPoint outer = Outer(e), inner = Inner(e);
    const auto arc =
        gx::Cubic({inner.x, inner.y + 6}, {e.x - e.side * e.w * 0.25f, e.y - e.h * 0.35f},
                  {e.x + e.side * e.w * 0.25f, e.y - e.h * 0.35f}, {outer.x, outer.y + 8}, 20);
    gx::FillPath(c, gx::Stroke(arc, 3.f, 5.5f), look.line);
    gx::FillPath(
        c, gx::Stroke({{outer.x, outer.y + 8}, {outer.x + e.side * 6, outer.y + 3}}, 4.f, 1.5f),
        look.line);
}

void DrawBrow(GxArtCanvas& c, const Look& look, const Eye& e, float raise) {
    // The brow sits 0.95 × the eye height above the eye's centre. `raise` lifts it further, 9 px
    // when surprised.
    const float y = e.y - e.h * 0.95f - raise;
    const auto brow =
        gx::Cubic({e.x - e.side * e.w * 0.42f, y + 4}, {e.x - e.side * e.w * 0.1f, y - 5},
                  {e.x + e.side * e.w * 0.3f, y - 5}, {e.x + e.side * e.w * 0.58f, y + 3}, 14);
    // The brow colour is hair mixed 40% towards the line colour, at 0.85 alpha. Male brows are 5
    // px thick, female ones 3.5.
    gx::FillPath(c, gx::Stroke(brow, look.male ? 5.f : 3.5f, 1.5f),
                 gx::WithAlpha(gx::Mix(look.hair, look.line, 0.4f), 0.85f));
}

// Normal gets a thin curved line. Smile gets an open mouth with a tongue. Any other expression
// falls through to a small round open mouth.
void DrawMouth(GxArtCanvas& c, const Look& look, GxExpression expression) {
    const GxArtColor lip = gx::Mix(look.line, gx::Rgb(0xC04A50), 0.5f);
    // The mouth row lies between the nose mark (y 264–272) and the chin (y 322 or 328).
    const float y = 296;
    if (expression == GxExpression::Normal) {
        gx::FillPath(c,
                     gx::Stroke(gx::Cubic({kCx - 9, y - 1}, {kCx - 3, y + 2.5f},
                                          {kCx + 3, y + 2.5f}, {kCx + 9, y - 1.5f}, 12),
                                2.2f, 2.2f),
                     lip);
        return;
    }
    if (expression == GxExpression::Smile) {
        // The top edge dips slightly in the middle; the bottom curve has controls h below. For the
        // female look (w 16, h 17), the mouth is 32 px wide and its lowest point is about y 308.
        const float w = look.male ? 12.f : 16.f, h = look.male ? 12.f : 17.f;
        GxArtPath mouth;
        mouth.MoveTo(kCx - w, y - 4)
            .QuadTo(kCx, y - 1, kCx + w, y - 4)
            .CubicTo(kCx + w * 0.7f, y + h, kCx - w * 0.7f, y + h, kCx - w, y - 4);
        Part(c, mouth, gx::Solid(gx::Rgb(0x8A2C3C)), look, 1.f);
        const GxArtMask inside = MaskOf(mouth);
        // The tongue ellipse reaches past the mouth, so clipping to `inside` keeps only the part
        // within the lips.
        c.Fill(MaskOf(gx::Ellipse(kCx, y + h * 0.75f, w * 0.6f, h * 0.35f)),
               gx::Solid(gx::Rgb(0xF08A90)), GxArtBlend::Over, &inside);
        return;
    }
    const GxArtPath mouth = gx::Ellipse(kCx, y + 3, 7, 9);
    Part(c, mouth, gx::Solid(gx::Rgb(0x8A2C3C)), look, 1.f);
}

}  // namespace

namespace gx {

// Paint order sets the layering: back hair, neck, clothes, ears, face, fringe shadow, blush, eyes,
// nose, mouth, front hair, brows, extras, then one lighting pass. The brows come after the hair,
// so they stay visible over the fringe.
GxArtCanvas PaintStand(GxCharacter who, GxExpression expression) {
    const Look look = LookOf(who);
    GxArtCanvas c(kWidth, kHeight);
    DrawBackHair(c, look);
    // Neck, shadowed under the chin; the clothes cover its base.
    const GxArtPath neck = RoundRect(kCx - 22, 280, 44, 90, 14);
    Part(c, neck, Solid(look.skin), look);
    // The chin's shadow is an ellipse centred at y 306, softened by 2 and clipped to the neck.
    Shade(c, Ellipse(kCx, 306, 44, 34), look.skinShade, MaskOf(neck), 2.f);
    // The clothes go on after the neck so the collar covers its base.
    if (look.male)
        DrawCoat(c, look);
    else
        DrawKimono(c, look);
    // Ears and face.
    for (float side : {-1.f, 1.f}) {
        // Ears sit 80 px each side of the centre. A darker inner ellipse lies 1 px further out.
        Part(c, Ellipse(kCx + side * 80, 240, 11, 19), Solid(look.skin), look);
        FillPath(c, Ellipse(kCx + side * 81, 242, 5, 10), look.skinShade);
    }
    // The male jaw ends lower (328 against 322), and its side controls sit closer to the centre
    // (196/284 against 188/292).
    const float chin = look.male ? 328.f : 322.f;
    GxArtPath face;
    face.MoveTo(160, 170)
        .CubicTo(158, 250, look.male ? 196.f : 188.f, 300, kCx, chin)
        .CubicTo(look.male ? 284.f : 292.f, 300, 322, 250, 320, 170)
        .QuadTo(kCx, 70, 160, 170);
    Part(c, face,
         RadialGradient(kCx - 20, 220, 150,
                        {{0.f, look.skin}, {1.f, Mix(look.skin, look.skinShade, 0.5f)}}),
         look);
    // The fringe's shadow is clipped to this mask, so it lands only on skin.
    const GxArtMask faceMask = MaskOf(face);

    // Hair in front, built first so its shadow can fall on the forehead.
    const std::vector<GxArtPoint> locks =
        look.male ? std::vector<GxArtPoint>{{320, 178}, {318, 234}, {300, 172}, {284, 224},
                                            {266, 160}, {250, 218}, {232, 160}, {210, 228},
                                            {196, 170}, {176, 238}, {164, 178}}
                  : std::vector<GxArtPoint>{{316, 168}, {304, 238}, {288, 170}, {270, 226},
                                            {256, 162}, {238, 214}, {222, 165}, {205, 230},
                                            {190, 168}, {172, 244}, {160, 175}};
    // Both temples are at y 250. The lock points run right to left, alternating valley and tip, to
    // match Fringe's walk from the right temple.
    const GxArtPath fringe =
        Fringe({look.male ? 150.f : 146.f, 250}, {look.male ? 330.f : 334.f, 250},
               look.male ? 74.f : 70.f, locks, look.male ? 7.f : 5.f);
    // The shadow is the fringe moved 5 px right and 12 px down, in skin shade with a touch of
    // blush. The fringe itself is painted over it later.
    Shade(c, fringe.Translated(5, 12), Mix(look.skinShade, look.blush, 0.15f), faceMask, 2.f);

    const float eyeY = look.male ? 240.f : 236.f;
    const float eyeW = look.male ? 44.f : 48.f;
    float eyeH = look.male ? 30.f : 40.f;
    // Surprise makes the eyes 15% taller; the female eyes go from 40 to 46 px.
    if (expression == GxExpression::Surprised)
        eyeH *= 1.15f;
    const Eye left{kCx - 40, eyeY, eyeW, eyeH, -1.f}, right{kCx + 40, eyeY, eyeW, eyeH, 1.f};
    // Blush alpha is 0.45 when smiling, otherwise 0.28, or 0.12 for the male look. It is drawn
    // before the eyes, 34 px below each eye centre and blurred by 6.
    const float blush = expression == GxExpression::Smile ? 0.45f : look.male ? 0.12f : 0.28f;
    for (const Eye& e : {left, right})
        FillSoft(c, Ellipse(e.x + e.side * 6, e.y + 34, 22, 8), Solid(WithAlpha(look.blush, blush)),
                 6.f);
    for (const Eye& e : {left, right}) {
        if (expression == GxExpression::Smile)
            DrawHappyEye(c, look, e);
        else
            DrawOpenEye(c, look, e, expression == GxExpression::Surprised);
    }
    // The nose is one short stroke just right of the centre.
    FillPath(c, Stroke({{kCx + 4, 264}, {kCx + 1, 272}}, 2.f, 1.5f),
             WithAlpha(look.skinShade, 0.9f));
    DrawMouth(c, look, expression);

    // Side locks, the fringe, and the shine on the hair.
    GxArtPath side;
    // Male side locks are short strands ending near y 276, plus a small spike on the crown. Female
    // locks hang down to y 430.
    if (look.male) {
        side.Add(Stroke(Cubic({156, 180}, {146, 220}, {148, 250}, {144, 276}, 12), 24, 4));
        side.Add(Stroke(Cubic({324, 180}, {334, 220}, {332, 250}, {338, 276}, 12), 24, 4));
        side.Add(Polygon({{226, 82}, {246, 50}, {256, 84}}));
    } else {
        side.Add(Stroke(Cubic({154, 186}, {136, 260}, {150, 330}, {126, 430}, 20), 34, 5));
        side.Add(Stroke(Cubic({326, 186}, {344, 260}, {330, 330}, {354, 430}, 20), 34, 5));
    }
    // Side locks and fringe form one path, so Part gives them a single outline and one gradient.
    side.Add(fringe);
    Part(c, side, VerticalPaint(70, 430, look.hair, Mix(look.hair, look.hairShade, 0.6f)), look);
    const GxArtMask hairMask = MaskOf(side);
    // The shine: a soft arc across the crown, broken where the locks part.
    const auto shine = Cubic({170, 140}, {200, 100}, {280, 100}, {310, 140}, 30);
    // Each piece takes five consecutive points, starting every sixth point. The skipped segment
    // between pieces breaks the shine into five strokes.
    for (int i = 0; i < 5; ++i) {
        const std::vector<GxArtPoint> piece(shine.begin() + i * 6, shine.begin() + i * 6 + 5);
        // Each shine stroke is blurred by 1.2 and clipped to the hair mask.
        c.Fill(Blur(MaskOf(Stroke(piece, 7.f, 3.f)), 1.2f), Solid(WithAlpha(look.hairLight, 0.6f)),
               GxArtBlend::Over, &hairMask);
    }
    for (const Eye& e : {left, right})
        DrawBrow(c, look, e, expression == GxExpression::Surprised ? 9.f : 0.f);
    // Only the female look gets the lantern hairpin: a glowing ellipse with dark caps above and
    // below, and a short cord hanging from it.
    if (!look.male) {
        // A hairpin shaped like a small lantern.
        Part(c, Ellipse(322, 150, 11, 14),
             RadialGradient(320, 146, 14, {{0.f, Rgb(0xFFE0A0)}, {1.f, look.accent}}), look, 1.f);
        FillPath(c, Rect(314, 134, 16, 4), look.line);
        FillPath(c, Rect(314, 162, 16, 4), look.line);
        FillPath(c, Stroke({{322, 166}, {326, 190}}, 2, 2), look.cloth);
    }
    // Surprise adds three short strokes fanning out above the right side of the head.
    if (expression == GxExpression::Surprised)
        for (int i = 0; i < 3; ++i)
            FillPath(c,
                     Stroke({{340.f + i * 10, 120.f - i * 6}, {350.f + i * 14, 100.f - i * 10}}, 3,
                            1.5f),
                     look.line);

    // Light from the upper left over the whole figure.
    const GxArtMask all = c.AlphaMask();
    // The figure's own alpha limits the pass to painted pixels. The gradient is clear up to 60% of
    // the way from (120, 100) to (420, 500), then multiplies a lavender tone up to 0.6 alpha,
    // darkening the lower right.
    c.Fill(all,
           LinearGradient(
               120, 100, 420, 500,
               {{0.f, Rgb(0x9A8AB8, 0.f)}, {0.6f, Rgb(0x9A8AB8, 0.f)}, {1.f, Rgb(0x9A8AB8, 0.6f)}}),
           GxArtBlend::Multiply);
    return c;
}

}  // namespace gx
