/*
 * Paints the demo's interface pictures, each on its own fixed-size canvas that the function
 * returns. Most frames and buttons are built from the shared kit's DrawPanel and DrawDiamond, so
 * they share its shadow, gradient body and border. Button functions only pick a size and letter
 * height and leave the per-state look to PaintPillButton. Shapes are filled in call order, so a
 * later call paints over an earlier one; a glow is always laid down before the shape it surrounds.
 */
#include "art_ui.h"

#include <cmath>

#include "art_letters.h"
#include "art_path.h"
#include "art_scenery.h"
#include "art_ui_kit.h"

namespace {

// Read once during static initialisation and reused for borders and ornaments, often with a
// lowered alpha.
const GxArtColor kGold = gx::UiGold();

}  // namespace

namespace gx {

GxArtCanvas PaintMessageWindow() {
    GxArtCanvas c(1000, 200);
    // The panel is inset from the 1000 × 200 canvas to leave room for the soft shadow, which
    // DrawPanel offsets 2 px right and 4 px down. Opacity 0.72 keeps the body see-through.
    DrawPanel(c, 4, 8, 992, 188, 18, 0.72f, Rgb(0x1E2450), Rgb(0x0E1230), WithAlpha(kGold, 0.75f));
    // An ornament on the top edge: a small lantern between two lines.
    FillPath(c, Rect(420, 7, 60, 2), WithAlpha(kGold, 0.9f));
    // The two 60-wide bars span 420–480 and 520–580, leaving a 40-pixel gap centred on x = 500 for
    // the lantern.
    FillPath(c, Rect(520, 7, 60, 2), WithAlpha(kGold, 0.9f));
    // The glow goes first so that the lantern body filled next covers its bright centre.
    AddGlow(c, 500, 8, 40, Rgb(0xFFB860), 0.6f);
    FillPath(c, Ellipse(500, 8, 9, 11),
             RadialGradient(498, 6, 11, {{0.f, Rgb(0xFFF0C0)}, {1.f, Rgb(0xF08A3A)}}));
    // The diamonds at 410 and 590 sit 10 px beyond the outer ends of the bars.
    DrawDiamond(c, 410, 8, 3.5f, kGold);
    DrawDiamond(c, 590, 8, 3.5f, kGold);
    return c;
}

GxArtCanvas PaintNameBox() {
    GxArtCanvas c(240, 52);
    DrawPanel(c, 2, 4, 236, 44, 22, 0.85f, Rgb(0x3A2E60), Rgb(0x1A1A3A), WithAlpha(kGold, 0.8f));
    return c;
}

GxArtCanvas PaintWaitCursor(int frames) {
    // Frame f is centred at x = 32f + 16 in a strip of `frames` cells, each 32 px wide.
    GxArtCanvas c(32 * frames, 32);
    for (int f = 0; f < frames; ++f) {
        // One full cycle spreads over all frames, so the last frame leads back into the first.
        // With frames = 4, frame 1 has phase π/2, which gives x = 48, y = 18 and glow 0.55.
        const float phase = 6.2831853f * f / frames;
        const float x = 32.f * f + 16.f, y = 15.f + 3.f * std::sin(phase);
        const float glow = 0.55f + 0.35f * std::cos(phase);
        AddGlow(c, x, y, 14, Rgb(0xFFC070), glow);
        FillPath(c, Polygon({{x, y - 8}, {x + 6, y}, {x, y + 8}, {x - 6, y}}),
                 LinearGradient(0, y - 8, 0, y + 8, {{0.f, Rgb(0xFFF6DC)}, {1.f, Rgb(0xF2B860)}}));
        // The shadow stays at y = 28 while the diamond moves. Its half-width, 5 - sin(phase),
        // ranges from 4 to 6.
        FillPath(c, Ellipse(x, 28, 5 - std::sin(phase), 1.5f), Rgb(0x000000, 0.3f));
    }
    return c;
}

GxArtCanvas PaintTitleButton(std::string_view label, GxButtonState state) {
    return PaintPillButton(240, 60, label, 18, state);
}

GxArtCanvas PaintChoiceButton(GxButtonState state) {
    // With an empty label, PaintPillButton keeps the inner line and draws neither text nor label
    // diamonds. The two diamonds added here use the same state look, so they drop with the panel
    // by the Pressed shift of 2 px.
    GxArtCanvas c = PaintPillButton(640, 60, "", 0, state);
    const GxButtonLook k = ButtonLookFor(state);
    // The diamonds are placed symmetrically: 640 - 34 = 606.
    DrawDiamond(c, 34, 29 + k.shift, 5, WithAlpha(k.border, 0.9f));
    DrawDiamond(c, 606, 29 + k.shift, 5, WithAlpha(k.border, 0.9f));
    return c;
}

GxArtCanvas PaintDialogFrame() {
    GxArtCanvas c(520, 240);
    DrawPanel(c, 6, 6, 508, 226, 16, 0.9f, Rgb(0x262C5A), Rgb(0x12163A), WithAlpha(kGold, 0.8f));
    // A faint 400-wide line centred on x = 260, with a diamond drawn over its middle.
    FillPath(c, Rect(60, 150, 400, 1.5f), WithAlpha(kGold, 0.35f));
    DrawDiamond(c, 260, 150, 4, WithAlpha(kGold, 0.8f));
    return c;
}

GxArtCanvas PaintDialogButton(std::string_view label, GxButtonState state) {
    return PaintPillButton(140, 52, label, 15, state);
}

GxArtCanvas PaintWindowButton(std::string_view label, GxButtonState state) {
    // Passing false removes the side diamonds. With h = 32 the panel is 18 tall, and 18 - 12 = 6
    // is not above 9 + 2, so no inner line is drawn either.
    return PaintPillButton(80, 32, label, 9, state, false);
}

GxArtCanvas PaintVoiceIcon() {
    GxArtCanvas c(16, 16);
    FillPath(c, Polygon({{2, 6}, {5, 6}, {9, 2}, {9, 14}, {5, 10}, {2, 10}}), kGold);
    // Two bars to the right of the speaker, both centred on y = 8. For i = 0, r = 3 gives a
    // 3.6-tall bar at x = 10.5 with alpha 0.9. For i = 1, r = 5.5 gives a 6.6-tall bar at x = 13
    // with alpha 0.6.
    for (int i = 0; i < 2; ++i) {
        const float r = 3.f + 2.5f * i;
        FillPath(c, Rect(10.5f + 2.5f * i, 8 - r * 0.6f, 1.2f, r * 1.2f),
                 WithAlpha(kGold, 0.9f - 0.3f * i));
    }
    return c;
}

GxArtCanvas PaintTipFrame() {
    GxArtCanvas c(64, 64);
    DrawPanel(c, 2, 2, 60, 60, 10, 0.92f, Rgb(0x2A2C50), Rgb(0x161A36), WithAlpha(kGold, 0.8f));
    return c;
}

GxArtCanvas PaintSliderTrack() {
    GxArtCanvas c(300, 16);
    FillPath(c, RoundRect(2, 5, 296, 7, 3.5f), Rgb(0x0A0C20, 0.7f));
    // The gradient runs across the whole canvas width (0 to 300), so the fill colour follows
    // horizontal position.
    FillPath(c, RoundRect(3, 6, 294, 5, 2.5f),
             LinearGradient(0, 0, 300, 0, {{0.f, Rgb(0x6A5A9A)}, {1.f, Rgb(0xF2C080)}}));
    // Eleven ticks, one every 29.1 px from x = 4 to x = 295, in the strip below the track.
    for (int i = 0; i <= 10; ++i)
        FillPath(c, Rect(4 + i * 29.1f, 13, 1, 3), WithAlpha(kGold, 0.6f));
    return c;
}

GxArtCanvas PaintSliderKnob() {
    GxArtCanvas c(28, 28);
    // The soft shadow sits 1 px below the knob and is filled before it.
    FillSoft(c, Circle(14, 15, 10), Solid(Rgb(0, 0.4f)), 2.f);
    // The gradient centre (11, 10) is offset up and left from the knob centre (14, 14), so the
    // light part falls toward the top left.
    FillPath(c, Circle(14, 14, 10),
             RadialGradient(11, 10, 14, {{0.f, Rgb(0xFFF6DC)}, {1.f, Rgb(0xE0A860)}}));
    FillPath(c, Circle(14, 14, 4), Rgb(0xF08A3A));
    return c;
}

GxArtCanvas PaintNamePlate(std::string_view name, std::uint32_t colour) {
    GxArtCanvas c(240, 56);
    const GxArtColor tone = Rgb(colour);
    FillSoft(c, RoundRect(8, 10, 224, 38, 6), Solid(Rgb(0, 0.4f)), 4.f);
    // A slanted band: the top edge runs from 14 to 232 and the bottom edge from 4 to 222. At 70%
    // of the width the colour is mixed 0.3 toward a dark tone, and it fades to transparent at the
    // right edge.
    FillPath(
        c, Polygon({{14, 8}, {232, 8}, {222, 46}, {4, 46}}),
        LinearGradient(
            0, 0, 240, 0,
            {{0.f, tone}, {0.7f, Mix(tone, Rgb(0x101020), 0.3f)}, {1.f, WithAlpha(tone, 0.f)}}));
    FillPath(c, Rect(14, 8, 200, 2), WithAlpha(Rgb(0xFFFFFF), 0.5f));
    // The text shadow sits 1 px right and 1 px down, with a larger last argument than the letters
    // drawn over it.
    FillSoft(c, Lettering(name, 30, 38, 20, 3.2f), Solid(Rgb(0, 0.5f)), 1.5f);
    FillPath(c, Lettering(name, 29, 37, 20, 3.f), Rgb(0xFFFAF0));
    return c;
}

}  // namespace gx
