#pragma once

#include <vector>

#include "asset_output.h"
#include "audio_voice.h"

namespace gx {
// Draws every picture of the demo into `out`.
void WriteDemoPictures(GxAssetOutput& out);
// Makes the music, the ambient loops, the effects and the system sounds.
void WriteDemoSounds(GxAssetOutput& out);
// One voice file per line of the list, as voices/FILE.ogg.
void WriteDemoVoices(GxAssetOutput& out, const std::vector<GxVoiceLine>& lines);
// A sheet of every picture written (those kept by `out`), on a checkerboard.
GxArtCanvas PaintContactSheet(const GxAssetOutput& out);
}  // namespace gx
