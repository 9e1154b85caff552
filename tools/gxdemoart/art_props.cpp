#include "art_props.h"

#include "art_path.h"
#include "art_scenery.h"

namespace gx {

GxArtCanvas PaintHandLantern() {
    GxArtCanvas c(80, 120);
    // The halo first, inside the picture, so that its edge never shows over the stand.
    AddGlow(c, 40, 78, 39, Rgb(0xFFB45A), 0.55f);
    // The stick comes down from the upper left, where her hand holds it; the cord hangs from
    // its tip to the lantern's cap.
    FillPath(c, Stroke(Cubic({4, 6}, {20, 14}, {34, 20}, {44, 30}, 16), 4.f, 3.f), Rgb(0x6A4A26));
    FillPath(c, Stroke({{42, 30}, {40, 46}}, 1.4f, 1.4f), Rgb(0x2A1A14));
    DrawPaperLantern(c, 40, 78, 56, Rgb(0xFF9A48), 0.f);
    AddGlow(c, 40, 80, 14, Rgb(0xFFF2C0), 0.8f);
    return c;
}

GxArtCanvas PaintStreetLanternFrames() {
    constexpr int kWidth = 96, kHeight = 176;
    GxArtCanvas sheet(kWidth * 2, kHeight);
    for (int f = 0; f < 2; ++f) {
        const bool lit = f == 1;
        GxArtCanvas frame(kWidth, kHeight);
        const float cx = kWidth * 0.5f, cy = 110.f;
        if (lit)
            AddGlow(frame, cx, cy, kWidth * 0.5f - 1.f, Rgb(0xFFB45A), 0.6f);
        FillPath(frame, Stroke({{cx, 0}, {cx, cy - 40}}, 2.f, 2.f), Rgb(0x2A1A14));
        DrawPaperLantern(frame, cx, cy, 84, lit ? Rgb(0xFF8A3A) : Rgb(0x8A6A58), 0.f);
        if (lit)
            AddGlow(frame, cx, cy + 4, 18, Rgb(0xFFF2C0), 0.9f);
        sheet.Draw(frame, kWidth * f, 0);
    }
    return sheet;
}

}  // namespace gx
