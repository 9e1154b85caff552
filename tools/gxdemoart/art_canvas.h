#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A colour with straight (not premultiplied) alpha, channels from 0 to 1.
struct GxArtColor {
    float r = 0, g = 0, b = 0, a = 1;
};

// The colour of a paint at a point of the canvas.
using GxArtPaint = std::function<GxArtColor(float x, float y)>;

enum class GxArtBlend { Over, Add, Multiply };

// Coverage of a shape, from 0 to 1, over the rectangle it touches.
struct GxArtMask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> coverage;

    float At(int x, int y) const {
        x -= left;
        y -= top;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0.f;
        return coverage[static_cast<size_t>(y) * width + x];
    }
};

// A picture being drawn: premultiplied float RGBA.
class GxArtCanvas {
public:
    GxArtCanvas(int width, int height, GxArtColor clear = {0, 0, 0, 0});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // Paints the masked area; `clip` (when given) multiplies the coverage.
    void Fill(const GxArtMask& mask, const GxArtPaint& paint, GxArtBlend blend = GxArtBlend::Over,
              const GxArtMask* clip = nullptr);
    // Paints every pixel.
    void FillAll(const GxArtPaint& paint, GxArtBlend blend = GxArtBlend::Over);
    // Draws another canvas over this one at (x, y), scaled by `opacity`.
    void Draw(const GxArtCanvas& other, int x, int y, float opacity = 1.f);

    // Straight-alpha colour of a pixel.
    GxArtColor Get(int x, int y) const;
    // Premultiplied value of a pixel.
    const GxArtColor& Raw(int x, int y) const {
        return m_Pixels[static_cast<size_t>(y) * m_Width + x];
    }
    GxArtColor& Raw(int x, int y) { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }

    // The alpha of every pixel as a mask (for clipping to what was drawn).
    GxArtMask AlphaMask() const;
    // A smaller copy: each pixel the average of the block it covers.
    GxArtCanvas Shrink(int width, int height) const;

    // 8-bit RGBA rows, lightly dithered so gradients do not band.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    void BlendPixel(GxArtColor& dst, const GxArtColor& src, float coverage, GxArtBlend blend);

    int m_Width;
    int m_Height;
    std::vector<GxArtColor> m_Pixels;
};

namespace gx {

GxArtColor Rgb(std::uint32_t rgb, float alpha = 1.f);
GxArtColor Mix(const GxArtColor& a, const GxArtColor& b, float t);
GxArtColor WithAlpha(GxArtColor color, float alpha);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float x);

// Paints.
GxArtPaint Solid(GxArtColor color);
struct GxArtStop {
    float at;
    GxArtColor color;
};
GxArtPaint LinearGradient(float x0, float y0, float x1, float y1, std::vector<GxArtStop> stops);
GxArtPaint RadialGradient(float cx, float cy, float radius, std::vector<GxArtStop> stops);
GxArtColor SampleStops(const std::vector<GxArtStop>& stops, float t);

}  // namespace gx
