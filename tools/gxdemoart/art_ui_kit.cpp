/*
 * Shared drawing helpers that give the interface pictures one look. A panel is a soft shadow, a
 * vertical gradient body and a rounded frame. Pill buttons take their colours, glow and vertical
 * shift from a per-state table. A frame is a ring mask, the outer rounded rectangle's coverage
 * minus the inner one's, filled in a single Fill call. PaintPillButton is the top of the chain: it
 * asks ButtonLookFor for the state's look, calls DrawPanel (which calls DrawRoundFrame), then
 * draws the centred label and its diamonds.
 */
#include "art_ui_kit.h"

#include <algorithm>

#include "art_letters.h"
#include "art_path.h"

namespace {

// The coverage of `outer` minus that of `inner`.
GxArtMask Ring(const GxArtPath& outer, const GxArtPath& inner, int width, int height) {
    // Each mask may carry its own left/top bounds, so the hole is read at absolute pixel
    // coordinates rather than at the same index.
    GxArtMask ring = gx::Rasterize(outer, width, height);
    const GxArtMask hole = gx::Rasterize(inner, width, height);
    for (size_t i = 0; i < ring.coverage.size(); ++i) {
        const int px = ring.left + static_cast<int>(i % ring.width);
        const int py = ring.top + static_cast<int>(i / ring.width);
        // Clamped at zero where the hole covers more than the outer shape, so no pixel gets
        // negative coverage.
        ring.coverage[i] = std::max(0.f, ring.coverage[i] - hole.At(px, py));
    }
    return ring;
}

}  // namespace

namespace gx {

GxArtColor UiGold() {
    return Rgb(0xF2D49A);
}

void DrawPanel(GxArtCanvas& c, float x, float y, float w, float h, float radius, float opacity,
               GxArtColor top, GxArtColor bottom, GxArtColor border, bool innerLine) {
    // The shadow is shifted 2 px right and 4 px down, and made 4 px narrower and shorter. Its
    // darkness scales with the panel opacity: at 0.72 the alpha is 0.252.
    FillSoft(c, RoundRect(x + 2, y + 4, w - 4, h - 4, radius), Solid(Rgb(0, 0.35f * opacity)), 4.f);
    // Both gradient ends take the panel opacity, which keeps the body evenly see-through from top
    // to bottom.
    FillPath(c, RoundRect(x, y, w, h, radius),
             LinearGradient(0, y, 0, y + h,
                            {{0.f, WithAlpha(top, opacity)}, {1.f, WithAlpha(bottom, opacity)}}));
    // The border is drawn after the body so it stays on top of the gradient.
    DrawRoundFrame(c, x, y, w, h, radius, 2, border);
    if (!innerLine)
        return;
    const float inset = 6.f;
    // The inset line's radius shrinks by the same 6 px, which keeps the corners concentric. Its
    // alpha is 40% of the border's own alpha, so 0.8 becomes 0.32.
    DrawRoundFrame(c, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset, 1,
                   WithAlpha(border, border.a * 0.4f));
}

void DrawDiamond(GxArtCanvas& c, float x, float y, float r, GxArtColor color) {
    FillPath(c, Polygon({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}), color);
}

void DrawRoundFrame(GxArtCanvas& c, float x, float y, float w, float h, float radius, float width,
                    GxArtColor color) {
    // The inner rectangle is shrunk by `width` on every side. Its radius is clamped at zero, so a
    // width larger than the radius gives square inner corners.
    c.Fill(Ring(RoundRect(x, y, w, h, radius),
                RoundRect(x + width, y + width, w - 2 * width, h - 2 * width,
                          std::max(0.f, radius - width)),
                c.Width(), c.Height()),
           Solid(color));
}

GxButtonLook ButtonLookFor(GxButtonState state) {
    // Fields are given in order: top, bottom, border, label, opacity, glow, shift. Only Pressed
    // shifts the button (2 px down). Hover has full glow, Pressed has 0.4, and the other states
    // have none.
    switch (state) {
        case GxButtonState::Hover:
            return {Rgb(0x6A4A7A), Rgb(0x3A2A5A), Rgb(0xFFE6B0), Rgb(0xFFF4DC), 0.9f, 1.f, 0.f};
        case GxButtonState::Pressed:
            return {Rgb(0x2A2040), Rgb(0x3A2E58), Rgb(0xC8A870), Rgb(0xE8D4AA), 0.95f, 0.4f, 2.f};
        case GxButtonState::Disabled:
            return {Rgb(0x30303A), Rgb(0x1C1C24), Rgb(0x6A6A78), Rgb(0x8A8A96), 0.6f, 0.f, 0.f};
        // Covers Plain and any value not listed above.
        default:
            return {Rgb(0x28305A),
                    Rgb(0x141A38),
                    WithAlpha(UiGold(), 0.8f),
                    Rgb(0xF2E6CC),
                    0.75f,
                    0.f,
                    0.f};
    }
}

GxArtCanvas PaintPillButton(float w, float h, std::string_view label, float letterHeight,
                            GxButtonState state, bool ornaments) {
    GxArtCanvas c(static_cast<int>(w), static_cast<int>(h));
    const GxButtonLook k = ButtonLookFor(state);
    // The warm halo behind the panel is drawn only for states with glow; its alpha is 0.45 × glow.
    if (k.glow > 0.f)
        FillSoft(c, RoundRect(6, 6, w - 12, h - 12, h * 0.4f), Solid(Rgb(0xFFB860, 0.45f * k.glow)),
                 6.f);
    // The inner line would run through a label that fills the panel.
    const float panelHeight = h - 14;
    // The panel is inset 6 px on each side and is h - 14 tall, with a radius of half its height so
    // the ends are fully round. For h = 60 with 18-px letters, 46 - 12 = 34 > 20, so the inner
    // line is kept.
    DrawPanel(c, 6, 6 + k.shift, w - 12, panelHeight, panelHeight * 0.5f, k.opacity, k.top,
              k.bottom, k.border, label.empty() || panelHeight - 12 > letterHeight + 2);
    if (!label.empty()) {
        const float width = LetteringWidth(label, letterHeight);
        // Centres the label horizontally and places the baseline so the letters sit around the
        // middle. For h = 60 and 18-px letters, base is 38, or 40 when pressed.
        const float x = (w - width) * 0.5f, base = h * 0.5f + letterHeight * 0.5f - 1 + k.shift;
        // The shadow copy is drawn first, 1 px lower, so the label covers it.
        FillSoft(c, Lettering(label, x, base + 1, letterHeight, 2.6f), Solid(Rgb(0, 0.5f)), 1.5f);
        FillPath(c, Lettering(label, x, base, letterHeight, 2.4f), k.label);
        if (ornaments) {
            // The diamonds sit 16 px outside each end of the label, level with the panel's middle.
            DrawDiamond(c, x - 16, h * 0.5f - 1 + k.shift, 4, WithAlpha(k.border, 0.9f));
            DrawDiamond(c, x + width + 16, h * 0.5f - 1 + k.shift, 4, WithAlpha(k.border, 0.9f));
        }
    }
    return c;
}

}  // namespace gx
