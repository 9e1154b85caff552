#include "art_showcase.h"

#include <cmath>

#include "art_path.h"
#include "art_scenery.h"

namespace gx {

GxArtCanvas PaintTitleLanternFrames(int frames) {
    constexpr int kWidth = 96, kHeight = 160;
    constexpr float kLantern = 52.f;
    GxArtCanvas sheet(kWidth * frames, kHeight);
    for (int f = 0; f < frames; ++f) {
        const float phase = 6.2831853f * static_cast<float>(f) / static_cast<float>(frames);
        // The lantern rises and sinks by a few pixels and sways a little; the flame breathes
        // on a faster beat than the sway, so no two frames look alike.
        const float cx = kWidth * 0.5f + 3.f * std::sin(phase);
        const float cy = 76.f - 8.f * std::sin(phase);
        const float flame = 0.75f + 0.25f * std::sin(2.f * phase + 0.7f);
        GxArtCanvas frame(kWidth, kHeight);
        // Its halo stays inside the frame, so the frame's edge never shows on the sky.
        AddGlow(frame, kWidth * 0.5f, cy + 8.f, kWidth * 0.48f, Rgb(0xFFB45A), 0.45f * flame);
        const float top = kLantern * 0.5f, bottom = kLantern * 0.36f;
        GxArtPath hood;
        hood.MoveTo(cx - top, cy - kLantern * 0.5f)
            .QuadTo(cx, cy - kLantern * 0.62f, cx + top, cy - kLantern * 0.5f)
            .LineTo(cx + bottom, cy + kLantern * 0.5f)
            .QuadTo(cx, cy + kLantern * 0.56f, cx - bottom, cy + kLantern * 0.5f);
        FillPath(
            frame, hood,
            LinearGradient(0, cy - kLantern * 0.55f, 0, cy + kLantern * 0.5f,
                           {{0.f, Rgb(0xE8783A)}, {0.55f, Rgb(0xFFB860)}, {1.f, Rgb(0xFFF0B8)}}));
        AddGlow(frame, cx, cy + kLantern * 0.45f, 14.f + 6.f * flame, Rgb(0xFFF2C0), flame);
        sheet.Draw(frame, kWidth * f, 0);
    }
    return sheet;
}

GxArtCanvas PaintSpark() {
    GxArtCanvas c(48, 48);
    AddGlow(c, 24, 24, 24, Rgb(0xFFC878), 1.f);
    AddGlow(c, 24, 24, 9, Rgb(0xFFF6E0), 1.f);
    FillPath(c, Polygon({{24, 14}, {26, 24}, {24, 34}, {22, 24}}), Rgb(0xFFFFF4, 0.8f));
    FillPath(c, Polygon({{14, 24}, {24, 22}, {34, 24}, {24, 26}}), Rgb(0xFFFFF4, 0.8f));
    return c;
}

}  // namespace gx
