#pragma once

#include "audio_buffer.h"

// Ambient loops and short sound effects, all made from oscillators and filtered noise.
namespace gx {
// Loops (stereo, seamless).
GxAudioBuffer MakeRainLoop();
GxAudioBuffer MakeWavesLoop();
// Effects for the scenes.
GxAudioBuffer MakeDoor();
GxAudioBuffer MakeChime();
GxAudioBuffer MakeFootsteps();
GxAudioBuffer MakeWhoosh();
// The user interface's sounds.
GxAudioBuffer MakeClick();
GxAudioBuffer MakeHover();
GxAudioBuffer MakeCancel();
GxAudioBuffer MakeOpen();
GxAudioBuffer MakeClose();
GxAudioBuffer MakeDecide();
GxAudioBuffer MakeDrop();
}  // namespace gx
