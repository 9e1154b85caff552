/*
 * Implements the float canvas: pixels are stored premultiplied, and shapes are painted through
 * coverage masks by a paint function sampled at pixel centres, then blended as Over, Add or
 * Multiply. Draw composites one canvas onto another, and Shrink box-filters a canvas down. ToRgba8
 * turns the canvas into dithered 8-bit straight-alpha bytes by un-premultiplying through Get. The
 * gx helpers build colours and paints: gradients map a point to a parameter t, and SampleStops
 * eases between the two stops around it.
 */
#include "art_canvas.h"

#include <algorithm>
#include <cmath>

#include "art_noise.h"

GxArtCanvas::GxArtCanvas(int width, int height, GxArtColor clear)
    : m_Width(width), m_Height(height) {
    // The clear colour arrives in straight alpha and is premultiplied once, so every stored pixel
    // has the same form; {1, 0, 0, 0.5} is stored as {0.5, 0, 0, 0.5}.
    const GxArtColor premultiplied{clear.r * clear.a, clear.g * clear.a, clear.b * clear.a,
                                   clear.a};
    m_Pixels.assign(static_cast<size_t>(width) * height, premultiplied);
}

void GxArtCanvas::BlendPixel(GxArtColor& dst, const GxArtColor& src, float coverage,
                             GxArtBlend blend) {
    // The source is straight alpha and dst is premultiplied, so src times a is already the
    // premultiplied contribution. Zero or negative coverage leaves the pixel untouched.
    const float a = src.a * coverage;
    if (a <= 0.f)
        return;
    switch (blend) {
        case GxArtBlend::Over:
            dst.r = src.r * a + dst.r * (1.f - a);
            dst.g = src.g * a + dst.g * (1.f - a);
            dst.b = src.b * a + dst.b * (1.f - a);
            dst.a = a + dst.a * (1.f - a);
            break;
        case GxArtBlend::Add:
            dst.r = std::min(dst.r + src.r * a, 1.f);
            dst.g = std::min(dst.g + src.g * a, 1.f);
            dst.b = std::min(dst.b + src.b * a, 1.f);
            // Alpha grows by the brightest source channel times a, so adding black adds no
            // opacity; src {1, 0.5, 0, 1} at a = 0.5 raises alpha by 0.5.
            dst.a = std::min(dst.a + a * std::max({src.r, src.g, src.b}), 1.f);
            break;
        // The factor runs from 1 at a = 0 to the source channel at a = 1, and alpha is kept; at a
        // = 0.5 with src.r = 0.2, dst.r is scaled by 0.6.
        case GxArtBlend::Multiply:
            dst.r *= 1.f - a + a * src.r;
            dst.g *= 1.f - a + a * src.g;
            dst.b *= 1.f - a + a * src.b;
            break;
    }
}

void GxArtCanvas::Fill(const GxArtMask& mask, const GxArtPaint& paint, GxArtBlend blend,
                       const GxArtMask* clip) {
    // The mask rectangle is cut to the canvas, while rows are still indexed from the mask's own
    // origin.
    const int x0 = std::max(mask.left, 0), y0 = std::max(mask.top, 0);
    const int x1 = std::min(mask.left + mask.width, m_Width);
    const int y1 = std::min(mask.top + mask.height, m_Height);
    for (int y = y0; y < y1; ++y) {
        const float* row = mask.coverage.data() + static_cast<size_t>(y - mask.top) * mask.width;
        for (int x = x0; x < x1; ++x) {
            float c = row[x - mask.left];
            // The clip is looked up only where there is coverage, and At gives 0 outside the
            // clip's rectangle, so anything outside it is dropped.
            if (clip && c > 0.f)
                c *= clip->At(x, y);
            if (c <= 0.f)
                continue;
            BlendPixel(Raw(x, y), paint(x + 0.5f, y + 0.5f), c, blend);
        }
    }
}

void GxArtCanvas::FillAll(const GxArtPaint& paint, GxArtBlend blend) {
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            BlendPixel(Raw(x, y), paint(x + 0.5f, y + 0.5f), 1.f, blend);
}

// Source pixels are already premultiplied, so their colour is scaled by opacity directly while dst
// is weighted by 1 minus s.a times opacity; pixels landing off the canvas are skipped.
void GxArtCanvas::Draw(const GxArtCanvas& other, int left, int top, float opacity) {
    for (int y = 0; y < other.m_Height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= m_Height)
            continue;
        for (int x = 0; x < other.m_Width; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= m_Width)
                continue;
            const GxArtColor& s = other.Raw(x, y);
            GxArtColor& d = Raw(tx, ty);
            const float a = s.a * opacity;
            d.r = s.r * opacity + d.r * (1.f - a);
            d.g = s.g * opacity + d.g * (1.f - a);
            d.b = s.b * opacity + d.b * (1.f - a);
            d.a = a + d.a * (1.f - a);
        }
    }
}

// Divides out alpha to recover straight colour; a fully transparent pixel returns all zeros rather
// than dividing by zero.
GxArtColor GxArtCanvas::Get(int x, int y) const {
    const GxArtColor& p = Raw(x, y);
    if (p.a <= 0.f)
        return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

GxArtMask GxArtCanvas::AlphaMask() const {
    GxArtMask mask{0, 0, m_Width, m_Height, {}};
    mask.coverage.resize(m_Pixels.size());
    for (size_t i = 0; i < m_Pixels.size(); ++i)
        mask.coverage[i] = m_Pixels[i].a;
    return mask;
}

GxArtCanvas GxArtCanvas::Shrink(int width, int height) const {
    GxArtCanvas out(width, height);
    // Each output pixel averages the source block from floor(x*sx) to floor((x+1)*sx); going from
    // 1024 to 256 gives sx = 4, so output x = 1 reads source x 4 to 7. The block always holds at
    // least one pixel, and it is cut at the source edge.
    const double sx = static_cast<double>(m_Width) / width;
    const double sy = static_cast<double>(m_Height) / height;
    for (int y = 0; y < height; ++y) {
        const int ya = static_cast<int>(y * sy),
                  yb = std::max(ya + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < width; ++x) {
            const int xa = static_cast<int>(x * sx);
            const int xb = std::max(xa + 1, static_cast<int>((x + 1) * sx));
            GxArtColor sum{0, 0, 0, 0};
            for (int v = ya; v < std::min(yb, m_Height); ++v)
                for (int u = xa; u < std::min(xb, m_Width); ++u) {
                    const GxArtColor& p = Raw(u, v);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            const float n =
                static_cast<float>((std::min(yb, m_Height) - ya) * (std::min(xb, m_Width) - xa));
            out.Raw(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    }
    return out;
}

std::vector<std::uint8_t> GxArtCanvas::ToRgba8() const {
    std::vector<std::uint8_t> out(m_Pixels.size() * 4);
    auto quantise = [](float v, float dither) {
        return static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(std::floor(v * 255.f + dither)), 0, 255));
    };
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const GxArtColor c = Get(x, y);
            // A per-pixel offset from Hash01 with seed 7 takes the place of the usual +0.5 before
            // floor, so neighbouring pixels round differently; alpha keeps plain rounding.
            const float dither = gx::Hash01(x, y, 7) * 0.98f + 0.01f;
            std::uint8_t* o = &out[(static_cast<size_t>(y) * m_Width + x) * 4];
            o[0] = quantise(c.r, dither);
            o[1] = quantise(c.g, dither);
            o[2] = quantise(c.b, dither);
            o[3] = quantise(c.a, 0.5f);
        }
    return out;
}

namespace gx {

GxArtColor Rgb(std::uint32_t rgb, float alpha) {
    // Unpacks 0xRRGGBB into 0–1 channels; 0xFF8000 gives r = 1, g ≈ 0.502, b = 0.
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

GxArtColor Mix(const GxArtColor& a, const GxArtColor& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

GxArtColor WithAlpha(GxArtColor color, float alpha) {
    color.a = alpha;
    return color;
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    // Hermite easing of the clamped t: 0 at edge0, 1 at edge1, 0.5 halfway.
    return t * t * (3.f - 2.f * t);
}

GxArtPaint Solid(GxArtColor color) {
    return [color](float, float) { return color; };
}

GxArtColor SampleStops(const std::vector<GxArtStop>& stops, float t) {
    // Expects at least one stop, ordered by `at`; t before the first or after the last stop holds
    // that stop's colour.
    if (t <= stops.front().at)
        return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            // Two stops at the same position give a hard edge with the later colour. Between stops
            // at 0 and 1, t = 0.25 eases to 0.15625.
            const float f = span > 0.f ? (t - stops[i - 1].at) / span : 1.f;
            return Mix(stops[i - 1].color, stops[i].color, f * f * (3.f - 2.f * f));
        }
    }
    return stops.back().color;
}

GxArtPaint LinearGradient(float x0, float y0, float x1, float y1, std::vector<GxArtStop> stops) {
    const float dx = x1 - x0, dy = y1 - y0;
    // t is the projection onto the direction divided by the squared length, giving 0 at (x0, y0)
    // and 1 at (x1, y1). The floor on the length keeps coincident points from dividing by zero.
    const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=, stops = std::move(stops)](float x, float y) {
        return SampleStops(stops, ((x - x0) * dx + (y - y0) * dy) / length2);
    };
}

GxArtPaint RadialGradient(float cx, float cy, float radius, std::vector<GxArtStop> stops) {
    return [=, stops = std::move(stops)](float x, float y) {
        // t is the distance over the radius, so it reaches 1 on the rim.
        return SampleStops(stops, std::hypot(x - cx, y - cy) / radius);
    };
}

}  // namespace gx
