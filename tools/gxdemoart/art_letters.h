#pragma once

#include <string_view>

#include "art_path.h"

namespace gx {
// Capital Latin letters but J and Z, digits (and space) drawn as strokes, `height` tall, starting
// at (x, baseline); letters without a drawing are left out. Returns the outline.
GxArtPath Lettering(std::string_view text, float x, float baseline, float height, float weight);
// The width `Lettering` takes for `text`.
float LetteringWidth(std::string_view text, float height);
}  // namespace gx
