/*
 * Drawing pieces shared by the backgrounds and event pictures, each painting straight onto the
 * canvas it is given. Lights are added with AddGlow, a radial falloff that the stars and both
 * lantern kinds reuse. ReflectWater reads only rows above the horizon, which must already hold the
 * sky and land. AddGrain and AddVignette act on whatever has been painted, so they work as
 * finishing passes. Randomness comes from GxArtRandom or noise, seeded by the caller.
 */
#include "art_scenery.h"

#include <algorithm>
#include <cmath>

#include "art_noise.h"

namespace gx {

void FillVertical(GxArtCanvas& canvas, std::vector<GxArtStop> stops) {
    canvas.FillAll(LinearGradient(0, 0, 0, static_cast<float>(canvas.Height()), std::move(stops)));
}

void AddGlow(GxArtCanvas& canvas, float cx, float cy, float radius, GxArtColor color,
             float strength) {
    // Falloff goes with the square of the remaining distance. At half the radius the alpha is
    // strength × 0.25, and at the edge it is 0. Added light only brightens.
    const GxArtPaint paint = [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / radius;
        const float f = std::max(0.f, 1.f - d);
        return WithAlpha(color, strength * f * f);
    };
    FillPath(canvas, Circle(cx, cy, radius), paint, GxArtBlend::Add);
}

void DrawStars(GxArtCanvas& canvas, float horizon, int count, std::uint32_t seed) {
    GxArtRandom random(seed);
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(0.f, static_cast<float>(canvas.Width()));
        const float depth = random.Range(0.f, 1.f);
        // Squaring the depth crowds the stars towards the top: about 71% of them land in the upper
        // half of the sky. `fade` goes from 1 at the top to 0 at the horizon.
        const float y = horizon * depth * depth;
        const float fade = 1.f - y / horizon;
        // One star in about 25 gets 0.8 added to its size. Since plain sizes stay at or below 1.3,
        // only those enlarged stars can pass 1.6 and get a halo.
        const float size = random.Range(0.5f, 1.3f) + (random.Range(0.f, 1.f) > 0.96f ? 0.8f : 0.f);
        const float bright = random.Range(0.3f, 1.f) * fade;
        const GxArtColor tint = Mix(Rgb(0xFFF4D8), Rgb(0xCFE0FF), random.Range(0.f, 1.f));
        FillPath(canvas, Circle(x, y, size), WithAlpha(tint, bright));
        if (size > 1.6f)
            AddGlow(canvas, x, y, size * 6.f, tint, 0.25f * bright);
    }
}

GxArtPath Ridge(float width, float top, float height, float scale, std::uint32_t seed,
                float bottom) {
    std::vector<GxArtPoint> points;
    // The outline starts and ends at `bottom`, 10 px beyond each side, so the filled area covers
    // the full width. It samples noise every 4 px; noise 1 puts the ridge at `top` and noise 0 at
    // top + height.
    points.push_back({-10.f, bottom});
    for (float x = -10.f; x <= width + 10.f; x += 4.f) {
        const float n = FractalNoise(x / scale, 0.5f, 4, seed);
        points.push_back({x, top + height * (1.f - n)});
    }
    points.push_back({width + 10.f, bottom});
    return Polygon(points);
}

void ReflectWater(GxArtCanvas& canvas, float horizon, GxArtColor tint, float tintAmount,
                  std::uint32_t seed) {
    // Source rows are clamped to 0 through start − 1. Rows are written from `start` down the
    // canvas, so a reflected pixel never reads one that was already overwritten.
    const int start = static_cast<int>(std::ceil(horizon));
    const int width = canvas.Width();
    for (int y = start; y < canvas.Height(); ++y) {
        // depth runs from 0 at the horizon to 1 at the bottom. The sideways ripple grows from 2 to
        // 16 px. The source row is mirrored and stretched by 1.1: with the horizon at 400, row 410
        // reads near row 388 plus the wave term.
        const float depth = (y - horizon) / (canvas.Height() - horizon);
        for (int x = 0; x < width; ++x) {
            const float wave = std::sin(y * 0.9f + FractalNoise(x / 60.f, y / 6.f, 2, seed) * 6.f);
            const float shift = wave * (2.f + depth * 14.f);
            const float sy = horizon - (y - horizon) * 1.1f - 1.f + wave * (1.f + depth * 4.f);
            const int sx = std::clamp(static_cast<int>(x + shift), 0, width - 1);
            const int syi = std::clamp(static_cast<int>(sy), 0, start - 1);
            const GxArtColor above = canvas.Get(sx, syi);
            // The tint grows by 0.35 towards the bottom, capped at 1, so deeper water shows less
            // of the mirrored image.
            const float amount = std::min(1.f, tintAmount + depth * 0.35f);
            GxArtColor mixed = Mix(above, tint, amount);
            // Bright streaks where the ripples face the sky.
            const float sheen = SmoothStep(0.75f, 1.f, wave) * (0.06f + 0.1f * (1.f - depth));
            mixed.r += sheen * above.r;
            mixed.g += sheen * above.g;
            mixed.b += sheen * above.b;
            canvas.Raw(x, y) = {mixed.r, mixed.g, mixed.b, 1.f};
        }
    }
}

void AddGrain(GxArtCanvas& canvas, float amount, std::uint32_t seed) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            GxArtColor& p = canvas.Raw(x, y);
            // The noise is centred on zero and scaled by the pixel's alpha, so transparent pixels
            // stay unchanged. Channels are floored at 0 but not capped above.
            const float n = (ValueNoise(x * 0.7f, y * 0.7f, seed) - 0.5f) * amount * p.a;
            p.r = std::max(0.f, p.r + n);
            p.g = std::max(0.f, p.g + n);
            p.b = std::max(0.f, p.b + n);
        }
}

void DrawCloud(GxArtCanvas& canvas, float cx, float cy, float width, GxArtColor light,
               GxArtColor shade, std::uint32_t seed) {
    GxArtRandom random(seed);
    GxArtPath body;
    const int puffs = 7;
    for (int i = 0; i < puffs; ++i) {
        // Seven puffs spread evenly over the width. Radii peak in the middle at about 0.22 ×
        // width, vary by ±20% at random and are raised by half their size. A flat rounded base
        // evens the bottom, and the whole body is blurred by 3.
        const float t = (i + 0.5f) / puffs;
        const float r = width * (0.12f + 0.1f * std::sin(t * 3.14159f)) * random.Range(0.8f, 1.2f);
        body.Add(Circle(cx - width * 0.5f + width * t, cy - r * 0.5f + random.Range(-4.f, 4.f), r));
    }
    body.Add(RoundRect(cx - width * 0.5f, cy - width * 0.05f, width, width * 0.12f, width * 0.06f));
    const float top = cy - width * 0.3f, bottom = cy + width * 0.08f;
    FillSoft(canvas, body, LinearGradient(0, top, 0, bottom, {{0.f, light}, {1.f, shade}}), 3.f);
}

void DrawPaperLantern(GxArtCanvas& canvas, float cx, float cy, float height, GxArtColor paper,
                      float glow) {
    // The lantern body is 0.42 × height wide. The wide glow is added first so the body paints over
    // its centre.
    const float w = height * 0.42f;
    AddGlow(canvas, cx, cy, height * 2.2f, paper, 0.35f * glow);
    const GxArtColor lit = Mix(paper, Rgb(0xFFF6D0), 0.6f);
    FillPath(canvas, Ellipse(cx, cy, w, height * 0.5f),
             RadialGradient(cx, cy - height * 0.05f, height * 0.55f,
                            {{0.f, lit}, {0.6f, paper}, {1.f, Mix(paper, Rgb(0x501808), 0.5f)}}));
    // Ribs of the paper.
    for (int i = -2; i <= 2; ++i) {
        const float y = cy + i * height * 0.16f;
        // Five ribs 0.16 × height apart. Each half-width follows the ellipse: 0.16h over a
        // half-height of 0.5h is a step of 0.32. For i = ±2 that gives sqrt(1 − 0.4096) ≈ 0.77 of
        // w.
        const float half = w * std::sqrt(std::max(0.f, 1.f - std::pow(i * 0.32f, 2.f)));
        FillPath(canvas,
                 Stroke(Cubic({cx - half, y}, {cx - half * 0.5f, y + 3}, {cx + half * 0.5f, y + 3},
                              {cx + half, y}, 12),
                        1.2f, 1.2f),
                 WithAlpha(Rgb(0x7A3010), 0.35f));
    }
    const GxArtColor cap = Rgb(0x2A1A14);
    // The caps are w wide and span ±0.46h to ±0.56h, overlapping the ellipse's ends at ±0.5h.
    FillPath(canvas, RoundRect(cx - w * 0.5f, cy - height * 0.56f, w, height * 0.1f, 2.f), cap);
    FillPath(canvas, RoundRect(cx - w * 0.5f, cy + height * 0.46f, w, height * 0.1f, 2.f), cap);
}

void DrawSkyLantern(GxArtCanvas& canvas, float cx, float cy, float height, float glow) {
    // The hood is 0.5 × height across the top and 0.36 × height at the bottom. A small bright glow
    // near the lower opening stands for the flame.
    const float top = height * 0.5f, bottom = height * 0.36f;
    AddGlow(canvas, cx, cy + height * 0.2f, height * 2.6f, Rgb(0xFFB45A), 0.3f * glow);
    GxArtPath hood;
    hood.MoveTo(cx - top, cy - height * 0.5f)
        .QuadTo(cx, cy - height * 0.62f, cx + top, cy - height * 0.5f)
        .LineTo(cx + bottom, cy + height * 0.5f)
        .QuadTo(cx, cy + height * 0.56f, cx - bottom, cy + height * 0.5f);
    FillPath(canvas, hood,
             LinearGradient(0, cy - height * 0.55f, 0, cy + height * 0.5f,
                            {{0.f, Rgb(0xE8783A)}, {0.55f, Rgb(0xFFB860)}, {1.f, Rgb(0xFFF0B8)}}));
    AddGlow(canvas, cx, cy + height * 0.45f, height * 0.5f, Rgb(0xFFF2C0), 0.9f * glow);
}

void AddVignette(GxArtCanvas& canvas, float strength) {
    const float cx = canvas.Width() * 0.5f, cy = canvas.Height() * 0.5f;
    const float reach = std::hypot(cx, cy);
    canvas.FillAll(
        [=](float x, float y) {
            // Nothing is added within 55% of the half-diagonal. The darkening then rises smoothly
            // and reaches full strength only past the corners, at 1.05. The tint leans slightly
            // blue.
            const float d = std::hypot(x - cx, y - cy) / reach;
            return GxArtColor{0, 0, 0.02f, strength * SmoothStep(0.55f, 1.05f, d)};
        },
        GxArtBlend::Over);
}

}  // namespace gx
