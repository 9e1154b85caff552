#pragma once

#include <cstdint>

#include "art_canvas.h"
#include "art_path.h"

// Pieces the backgrounds and event pictures share.
namespace gx {

// A vertical gradient over the whole canvas.
void FillVertical(GxArtCanvas& canvas, std::vector<GxArtStop> stops);
// A soft light: brightness falling off with the square of the distance, added on.
void AddGlow(GxArtCanvas& canvas, float cx, float cy, float radius, GxArtColor color,
             float strength);
// Small stars above `horizon`, denser and brighter towards the top.
void DrawStars(GxArtCanvas& canvas, float horizon, int count, std::uint32_t seed);
// A ridge line from noise: the area below it, between `top` and `top + height`.
GxArtPath Ridge(float width, float top, float height, float scale, std::uint32_t seed,
                float bottom);
// Mirrors what lies above `horizon` into the rows below it, rippled and tinted.
void ReflectWater(GxArtCanvas& canvas, float horizon, GxArtColor tint, float tintAmount,
                  std::uint32_t seed);
// Grain: a light noise over everything, for a painted feel.
void AddGrain(GxArtCanvas& canvas, float amount, std::uint32_t seed);
// Soft cloud: a cluster of blurred ellipses, lit from above.
void DrawCloud(GxArtCanvas& canvas, float cx, float cy, float width, GxArtColor light,
               GxArtColor shade, std::uint32_t seed);
// A hanging paper lantern (body centred at cx, cy) with its glow.
void DrawPaperLantern(GxArtCanvas& canvas, float cx, float cy, float height, GxArtColor paper,
                      float glow);
// A sky lantern rising: a glowing paper hood.
void DrawSkyLantern(GxArtCanvas& canvas, float cx, float cy, float height, float glow);
// Darkens the corners.
void AddVignette(GxArtCanvas& canvas, float strength);

}  // namespace gx
