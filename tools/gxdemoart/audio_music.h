#pragma once

#include "audio_buffer.h"

// The demo's music: whole loops, 44.1 kHz stereo, that end where they begin.
namespace gx {
// "lantern": the title theme, D major, flute over plucked strings.
GxAudioBuffer ComposeTitleTheme();
// "seawind": a calm theme, F major, electric piano and a soft flute.
GxAudioBuffer ComposeCalmTheme();
// "omen": a tense theme, A minor, strings over a plucked ostinato and drums.
GxAudioBuffer ComposeTenseTheme();
}  // namespace gx
