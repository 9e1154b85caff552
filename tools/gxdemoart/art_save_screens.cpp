/*
 * Paints the pictures of the save, load and backlog screens, each on a fresh canvas of fixed size.
 * Most functions take their colours, opacity and press shift from ButtonLookFor for the given
 * state, then layer panels, gradients, diamonds and lettering over them. The round icon buttons
 * start from PaintPillButton with an empty label and draw their icon on top, lowered by the
 * state's shift so it moves with the press. Small local helpers supply shadowed lettering, chevron
 * strokes and arc point lists.
 */
#include "art_save_screens.h"

#include <cmath>
#include <string>
#include <vector>

#include "art_letters.h"
#include "art_path.h"

namespace {

const GxArtColor kWarmLight = gx::Rgb(0xFFB860);
const GxArtColor kNightInk = gx::Rgb(0x141A38);

// Latin letters or digits with a soft shadow below them.
void Letters(GxArtCanvas& c, std::string_view text, float x, float baseline, float height,
             float weight, GxArtColor color) {
    // The shadow is drawn first, one pixel lower and 0.2 heavier, blurred by 1.5, in black at half
    // the text colour's alpha. The sharp letters drawn next cover all of it except a soft rim
    // underneath.
    gx::FillSoft(c, gx::Lettering(text, x, baseline + 1, height, weight + 0.2f),
                 gx::Solid(gx::Rgb(0, 0.5f * color.a)), 1.5f);
    gx::FillPath(c, gx::Lettering(text, x, baseline, height, weight), color);
}

// A chevron centred at (cx, cy), its point up or down.
GxArtPath Chevron(float cx, float cy, float halfWidth, float halfHeight, bool up, float width) {
    // The middle point goes to cy + tip and the two ends to cy − tip. With cy 24, halfHeight 4.5
    // and up true, the ends sit at y 28.5 and the point at 19.5.
    const float tip = up ? -halfHeight : halfHeight;
    return gx::StrokeSegments(
        {{cx - halfWidth, cy - tip}, {cx, cy + tip}, {cx + halfWidth, cy - tip}}, width);
}

// An arc around (cx, cy) from `from` to `to` radians (0 points right, y grows downwards).
std::vector<GxArtPoint> Arc(float cx, float cy, float r, float from, float to) {
    std::vector<GxArtPoint> points;
    // Twelve steps give thirteen points, including both the `from` and the `to` ends.
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / steps;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

}  // namespace

namespace gx {

GxArtCanvas PaintSlotPlate(GxButtonState state) {
    using L = GxSlotPlateLayout;
    GxArtCanvas c(L::kWidth, L::kHeight);
    const GxButtonLook k = ButtonLookFor(state);
    // The panel is inset 2 px at the sides and top and 4 px at the bottom, spanning y 2 to 116 of
    // the plate's 120 rows.
    DrawPanel(c, 2, 2, L::kWidth - 4, L::kHeight - 6, 12, k.opacity, k.top, k.bottom, k.border);
    // Only Hover adds a warm wash. It fades from 0.28 alpha at the left edge to nothing at 70% of
    // the plate's width.
    if (state == GxButtonState::Hover)
        FillPath(c, RoundRect(4, 4, L::kWidth - 8, L::kHeight - 10, 10),
                 LinearGradient(
                     0, 0, L::kWidth, 0,
                     {{0.f, WithAlpha(kWarmLight, 0.28f)}, {0.7f, WithAlpha(kWarmLight, 0.f)}}));

    // The well the thumbnail is drawn into: dark, with a faint lantern mark for an empty slot.
    const float tx = L::kThumbLeft, ty = L::kThumbTop, tw = L::kThumbWidth, th = L::kThumbHeight;
    FillPath(c, Rect(tx, ty, tw, th),
             LinearGradient(0, ty, 0, ty + th, {{0.f, Rgb(0x0C1030)}, {1.f, Rgb(0x060818)}}));
    // Two faint concentric diamonds mark the centre of the well. The thumbnail drawn later covers
    // them whenever a slot holds a save.
    DrawDiamond(c, tx + tw * 0.5f, ty + th * 0.5f, 9, WithAlpha(k.border, 0.25f));
    DrawDiamond(c, tx + tw * 0.5f, ty + th * 0.5f, 4, WithAlpha(k.border, 0.35f));
    // The frame sits 3 px outside the well. The corner diamonds are centred 2 px outside it, on
    // the frame's line.
    DrawRoundFrame(c, tx - 3, ty - 3, tw + 6, th + 6, 3, 2, k.border);
    for (const GxArtPoint corner :
         {GxArtPoint{tx - 2, ty - 2}, GxArtPoint{tx + tw + 2, ty - 2},
          GxArtPoint{tx - 2, ty + th + 2}, GxArtPoint{tx + tw + 2, ty + th + 2}})
        DrawDiamond(c, corner.x, corner.y, 3.5f, k.border);

    // A rule between the date line and the message text, and a closing ornament.
    const float ruleY = L::kTextTop + 23.5f, ruleLeft = L::kTextLeft - 4;
    const float ruleRight = L::kWidth - 18;
    // The rule sits at y 37.5 (kTextTop 14 + 23.5) and runs from x 166 to 432, fading to
    // transparent at its right end. It starts 6 px after ruleLeft to leave room for the diamond
    // centred there.
    FillPath(c, Rect(ruleLeft + 6, ruleY, ruleRight - ruleLeft - 6, 1.2f),
             LinearGradient(ruleLeft, 0, ruleRight, 0,
                            {{0.f, WithAlpha(k.border, 0.7f)}, {1.f, WithAlpha(k.border, 0.f)}}));
    DrawDiamond(c, ruleLeft, ruleY + 0.6f, 3, k.border);
    DrawDiamond(c, L::kWidth - 24, L::kHeight - 18, 2.5f, WithAlpha(k.border, 0.6f));
    return c;
}

GxArtCanvas PaintPageButton(int page, GxButtonState state) {
    GxArtCanvas c(44, 36);
    const bool current = state == GxButtonState::Pressed;
    // Pressed marks the page on show. That page is painted in fixed cream and gold with night-ink
    // digits, so Plain's look is used only for what the override leaves, such as the shift.
    const GxButtonLook k = ButtonLookFor(current ? GxButtonState::Plain : state);
    if (state == GxButtonState::Hover)
        FillSoft(c, RoundRect(5, 5, 34, 26, 7), Solid(WithAlpha(kWarmLight, 0.5f)), 4.f);
    if (current)
        DrawPanel(c, 4, 4, 36, 28, 7, 1.f, Rgb(0xFFE8B8), Rgb(0xD8A860), Rgb(0xFFF4DC), false);
    else
        DrawPanel(c, 4, 4, 36, 28, 7, k.opacity, k.top, k.bottom, k.border, false);
    const std::string number = std::to_string(page);
    const float height = 12.f;
    // Centres the number horizontally. Its baseline is half a letter height below row 18, so 12-px
    // digits end at y 24.
    const float x = (44 - LetteringWidth(number, height)) * 0.5f;
    Letters(c, number, x, 18 + height * 0.5f, height, 2.2f, current ? kNightInk : k.label);
    return c;
}

GxArtCanvas PaintBackButton(GxButtonState state) {
    return PaintPillButton(120, 48, "BACK", 13, state);
}

GxArtCanvas PaintNewMark() {
    GxArtCanvas c(36, 18);
    FillSoft(c, RoundRect(2, 3, 32, 14, 4), Solid(Rgb(0, 0.4f)), 1.5f);
    FillPath(c, RoundRect(1, 1, 34, 15, 4),
             LinearGradient(0, 1, 0, 16, {{0.f, Rgb(0xFFD27A)}, {1.f, Rgb(0xE0803A)}}));
    DrawRoundFrame(c, 1, 1, 34, 15, 4, 1, Rgb(0xFFF4DC, 0.8f));
    const float height = 8.f;
    FillPath(c,
             Lettering("NEW", (36 - LetteringWidth("NEW", height)) * 0.5f, 8.5f + height * 0.5f,
                       height, 1.6f),
             Rgb(0x2A1630));
    return c;
}

GxArtCanvas PaintVoiceReplayButton(GxButtonState state) {
    GxArtCanvas c = PaintPillButton(40, 40, "", 0, state, false);
    const GxButtonLook k = ButtonLookFor(state);
    // The icon's centre drops by the state's shift, so it moves together with the pill underneath
    // it.
    const float cx = 19, cy = 19 + k.shift;
    // A speaker: a 3-px box from cx − 7 to cx − 4, widening into a cone that reaches cx.
    FillPath(c,
             Polygon({{cx - 7, cy - 3},
                      {cx - 4, cy - 3},
                      {cx, cy - 7},
                      {cx, cy + 7},
                      {cx - 4, cy + 3},
                      {cx - 7, cy + 3}}),
             k.label);
    // Two sound arcs of radius 4 and 7, each spanning ±0.9 rad to the right of the speaker. The
    // outer arc is drawn at 0.7 alpha.
    for (int i = 0; i < 2; ++i)
        FillPath(c, Stroke(Arc(cx + 1, cy, 4.f + 3.f * i, -0.9f, 0.9f), 1.5f, 1.5f),
                 WithAlpha(k.label, 1.f - 0.3f * i));
    return c;
}

GxArtCanvas PaintScrollButton(GxScrollKind kind, GxButtonState state) {
    GxArtCanvas c = PaintPillButton(60, 52, "", 0, state, false);
    const GxButtonLook k = ButtonLookFor(state);
    // The up kinds point their chevrons upward. The two page kinds get two chevrons 8 px apart
    // instead of one.
    const bool up = kind == GxScrollKind::PageUp || kind == GxScrollKind::LineUp;
    const bool page = kind == GxScrollKind::PageUp || kind == GxScrollKind::PageDown;
    const float cx = 30, cy = 24 + k.shift;
    if (page) {
        FillPath(c, Chevron(cx, cy - 4, 9, 4.5f, up, 2.6f), k.label);
        FillPath(c, Chevron(cx, cy + 4, 9, 4.5f, up, 2.6f), k.label);
    } else {
        FillPath(c, Chevron(cx, cy, 9, 4.5f, up, 2.6f), k.label);
    }
    return c;
}

GxArtCanvas PaintScreenBackdrop(const GxArtCanvas& scene, std::string_view heading) {
    const float width = static_cast<float>(scene.Width());
    const float height = static_cast<float>(scene.Height());
    // The black base matters only where the scene leaves pixels transparent. The veil is laid over
    // the whole picture, darkening from 0.72 alpha at the top to 0.86 at the bottom.
    GxArtCanvas c(scene.Width(), scene.Height(), Rgb(0x000000));
    c.Draw(scene, 0, 0);
    c.FillAll(LinearGradient(0, 0, 0, height,
                             {{0.f, Rgb(0x0A0E24, 0.72f)}, {1.f, Rgb(0x05071A, 0.86f)}}));
    const float letterHeight = 24.f, left = 40.f, baseline = 58.f;
    Letters(c, heading, left, baseline, letterHeight, 3.2f, UiGold());
    // The rule starts 20 px after the heading and stops 40 px short of the right edge, level with
    // the middle of the letters. Its diamond is drawn 8 px to the left of its start, centred on
    // the rule's 1.5-px thickness.
    const float ruleLeft = left + LetteringWidth(heading, letterHeight) + 20;
    FillPath(c, Rect(ruleLeft, baseline - letterHeight * 0.5f, width - 40 - ruleLeft, 1.5f),
             LinearGradient(ruleLeft, 0, width - 40, 0,
                            {{0.f, WithAlpha(UiGold(), 0.8f)}, {1.f, WithAlpha(UiGold(), 0.f)}}));
    DrawDiamond(c, ruleLeft - 8, baseline - letterHeight * 0.5f + 0.75f, 4, UiGold());
    return c;
}

}  // namespace gx
