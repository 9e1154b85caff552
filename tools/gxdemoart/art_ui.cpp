#include "art_ui.h"

#include <cmath>

#include "art_letters.h"
#include "art_path.h"
#include "art_scenery.h"

namespace {

const GxArtColor kGold = gx::Rgb(0xF2D49A);
const GxArtColor kNight = gx::Rgb(0x141A38);

// A panel: shadow, see-through body, a light border and a thin inner line.
void Panel(GxArtCanvas& c, float x, float y, float w, float h, float radius, float opacity,
           GxArtColor top, GxArtColor bottom, GxArtColor border) {
    gx::FillSoft(c, gx::RoundRect(x + 2, y + 4, w - 4, h - 4, radius),
                 gx::Solid(gx::Rgb(0, 0.35f * opacity)), 4.f);
    gx::FillPath(c, gx::RoundRect(x, y, w, h, radius),
                 gx::LinearGradient(
                     0, y, 0, y + h,
                     {{0.f, gx::WithAlpha(top, opacity)}, {1.f, gx::WithAlpha(bottom, opacity)}}));
    const GxArtMask outer = gx::Rasterize(gx::RoundRect(x, y, w, h, radius), c.Width(), c.Height());
    const GxArtMask inner =
        gx::Rasterize(gx::RoundRect(x + 2, y + 2, w - 4, h - 4, radius - 2), c.Width(), c.Height());
    GxArtMask ring = outer;
    for (size_t i = 0; i < ring.coverage.size(); ++i) {
        const int px = ring.left + static_cast<int>(i % ring.width);
        const int py = ring.top + static_cast<int>(i / ring.width);
        ring.coverage[i] = std::max(0.f, ring.coverage[i] - inner.At(px, py));
    }
    c.Fill(ring, gx::Solid(border));
    const float inset = 6.f;
    const GxArtMask line = gx::Rasterize(
        gx::RoundRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset),
        c.Width(), c.Height());
    const GxArtMask lineInner =
        gx::Rasterize(gx::RoundRect(x + inset + 1, y + inset + 1, w - 2 * inset - 2,
                                    h - 2 * inset - 2, radius - inset - 1),
                      c.Width(), c.Height());
    GxArtMask thin = line;
    for (size_t i = 0; i < thin.coverage.size(); ++i) {
        const int px = thin.left + static_cast<int>(i % thin.width);
        const int py = thin.top + static_cast<int>(i / thin.width);
        thin.coverage[i] = std::max(0.f, thin.coverage[i] - lineInner.At(px, py));
    }
    c.Fill(thin, gx::Solid(gx::WithAlpha(border, border.a * 0.4f)));
}

void Diamond(GxArtCanvas& c, float x, float y, float r, GxArtColor color) {
    gx::FillPath(c, gx::Polygon({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}), color);
}

struct ButtonColours {
    GxArtColor top, bottom, border, label;
    float opacity, glow, shift;
};

ButtonColours ColoursFor(GxButtonState state) {
    switch (state) {
        case GxButtonState::Hover:
            return {gx::Rgb(0x6A4A7A),
                    gx::Rgb(0x3A2A5A),
                    gx::Rgb(0xFFE6B0),
                    gx::Rgb(0xFFF4DC),
                    0.9f,
                    1.f,
                    0.f};
        case GxButtonState::Pressed:
            return {gx::Rgb(0x2A2040),
                    gx::Rgb(0x3A2E58),
                    gx::Rgb(0xC8A870),
                    gx::Rgb(0xE8D4AA),
                    0.95f,
                    0.4f,
                    2.f};
        default:
            return {gx::Rgb(0x28305A),
                    gx::Rgb(0x141A38),
                    gx::WithAlpha(kGold, 0.8f),
                    gx::Rgb(0xF2E6CC),
                    0.75f,
                    0.f,
                    0.f};
    }
}

GxArtCanvas Button(float w, float h, std::string_view label, float letterHeight,
                   GxButtonState state) {
    GxArtCanvas c(static_cast<int>(w), static_cast<int>(h));
    const ButtonColours k = ColoursFor(state);
    if (k.glow > 0.f)
        gx::FillSoft(c, gx::RoundRect(6, 6, w - 12, h - 12, h * 0.4f),
                     gx::Solid(gx::Rgb(0xFFB860, 0.45f * k.glow)), 6.f);
    Panel(c, 6, 6 + k.shift, w - 12, h - 14, (h - 14) * 0.5f, k.opacity, k.top, k.bottom, k.border);
    if (!label.empty()) {
        const float width = gx::LetteringWidth(label, letterHeight);
        const float x = (w - width) * 0.5f, base = h * 0.5f + letterHeight * 0.5f - 1 + k.shift;
        gx::FillSoft(c, gx::Lettering(label, x, base + 1, letterHeight, 2.6f),
                     gx::Solid(gx::Rgb(0, 0.5f)), 1.5f);
        gx::FillPath(c, gx::Lettering(label, x, base, letterHeight, 2.4f), k.label);
        Diamond(c, x - 16, h * 0.5f - 1 + k.shift, 4, gx::WithAlpha(k.border, 0.9f));
        Diamond(c, x + width + 16, h * 0.5f - 1 + k.shift, 4, gx::WithAlpha(k.border, 0.9f));
    }
    return c;
}

}  // namespace

namespace gx {

GxArtCanvas PaintMessageWindow() {
    GxArtCanvas c(1000, 200);
    Panel(c, 4, 8, 992, 188, 18, 0.72f, Rgb(0x1E2450), Rgb(0x0E1230), WithAlpha(kGold, 0.75f));
    // An ornament on the top edge: a small lantern between two lines.
    FillPath(c, Rect(420, 7, 60, 2), WithAlpha(kGold, 0.9f));
    FillPath(c, Rect(520, 7, 60, 2), WithAlpha(kGold, 0.9f));
    AddGlow(c, 500, 8, 40, Rgb(0xFFB860), 0.6f);
    FillPath(c, Ellipse(500, 8, 9, 11),
             RadialGradient(498, 6, 11, {{0.f, Rgb(0xFFF0C0)}, {1.f, Rgb(0xF08A3A)}}));
    Diamond(c, 410, 8, 3.5f, kGold);
    Diamond(c, 590, 8, 3.5f, kGold);
    return c;
}

GxArtCanvas PaintNameBox() {
    GxArtCanvas c(240, 52);
    Panel(c, 2, 4, 236, 44, 22, 0.85f, Rgb(0x3A2E60), Rgb(0x1A1A3A), WithAlpha(kGold, 0.8f));
    return c;
}

GxArtCanvas PaintWaitCursor(int frames) {
    GxArtCanvas c(32 * frames, 32);
    for (int f = 0; f < frames; ++f) {
        const float phase = 6.2831853f * f / frames;
        const float x = 32.f * f + 16.f, y = 15.f + 3.f * std::sin(phase);
        const float glow = 0.55f + 0.35f * std::cos(phase);
        AddGlow(c, x, y, 14, Rgb(0xFFC070), glow);
        FillPath(c, Polygon({{x, y - 8}, {x + 6, y}, {x, y + 8}, {x - 6, y}}),
                 LinearGradient(0, y - 8, 0, y + 8, {{0.f, Rgb(0xFFF6DC)}, {1.f, Rgb(0xF2B860)}}));
        FillPath(c, Ellipse(x, 28, 5 - std::sin(phase), 1.5f), Rgb(0x000000, 0.3f));
    }
    return c;
}

GxArtCanvas PaintTitleButton(std::string_view label, GxButtonState state) {
    return Button(240, 60, label, 18, state);
}

GxArtCanvas PaintChoiceButton(GxButtonState state) {
    GxArtCanvas c = Button(640, 60, "", 0, state);
    const ButtonColours k = ColoursFor(state);
    Diamond(c, 34, 29 + k.shift, 5, WithAlpha(k.border, 0.9f));
    Diamond(c, 606, 29 + k.shift, 5, WithAlpha(k.border, 0.9f));
    return c;
}

GxArtCanvas PaintDialogFrame() {
    GxArtCanvas c(520, 240);
    Panel(c, 6, 6, 508, 226, 16, 0.9f, Rgb(0x262C5A), Rgb(0x12163A), WithAlpha(kGold, 0.8f));
    FillPath(c, Rect(60, 150, 400, 1.5f), WithAlpha(kGold, 0.35f));
    Diamond(c, 260, 150, 4, WithAlpha(kGold, 0.8f));
    return c;
}

GxArtCanvas PaintDialogButton(std::string_view label, GxButtonState state) {
    return Button(140, 52, label, 15, state);
}

GxArtCanvas PaintSliderTrack() {
    GxArtCanvas c(300, 16);
    FillPath(c, RoundRect(2, 5, 296, 7, 3.5f), Rgb(0x0A0C20, 0.7f));
    FillPath(c, RoundRect(3, 6, 294, 5, 2.5f),
             LinearGradient(0, 0, 300, 0, {{0.f, Rgb(0x6A5A9A)}, {1.f, Rgb(0xF2C080)}}));
    for (int i = 0; i <= 10; ++i)
        FillPath(c, Rect(4 + i * 29.1f, 13, 1, 3), WithAlpha(kGold, 0.6f));
    return c;
}

GxArtCanvas PaintSliderKnob() {
    GxArtCanvas c(28, 28);
    FillSoft(c, Circle(14, 15, 10), Solid(Rgb(0, 0.4f)), 2.f);
    FillPath(c, Circle(14, 14, 10),
             RadialGradient(11, 10, 14, {{0.f, Rgb(0xFFF6DC)}, {1.f, Rgb(0xE0A860)}}));
    FillPath(c, Circle(14, 14, 4), Rgb(0xF08A3A));
    return c;
}

GxArtCanvas PaintNamePlate(std::string_view name, std::uint32_t colour) {
    GxArtCanvas c(240, 56);
    const GxArtColor tone = Rgb(colour);
    FillSoft(c, RoundRect(8, 10, 224, 38, 6), Solid(Rgb(0, 0.4f)), 4.f);
    FillPath(
        c, Polygon({{14, 8}, {232, 8}, {222, 46}, {4, 46}}),
        LinearGradient(
            0, 0, 240, 0,
            {{0.f, tone}, {0.7f, Mix(tone, Rgb(0x101020), 0.3f)}, {1.f, WithAlpha(tone, 0.f)}}));
    FillPath(c, Rect(14, 8, 200, 2), WithAlpha(Rgb(0xFFFFFF), 0.5f));
    FillSoft(c, Lettering(name, 30, 38, 20, 3.2f), Solid(Rgb(0, 0.5f)), 1.5f);
    FillPath(c, Lettering(name, 29, 37, 20, 3.f), Rgb(0xFFFAF0));
    return c;
}

}  // namespace gx
