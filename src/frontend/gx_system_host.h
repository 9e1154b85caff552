#pragma once

#include <functional>
#include <string>

#include "base/gx_types.h"

// What the system sequence needs from the rest of the game. Every member may stay empty: the
// sequence then does without (no sound, no debug keys, no dumps).
struct GxSystemHost {
    // The save folder with its trailing separator; dumps go there.
    std::u16string saveFolder;
    std::function<bool()> isDebugMode;
    std::function<void(GxS32 sound)> playSystemSound;
    // The scenario's hide-window mode.
    std::function<bool()> isHideWindowMode;
    std::function<void()> leaveHideWindowMode;
    std::function<void()> toggleDebugConsole;
    std::function<void()> openScriptInEditor;
    // The script worker's and the script engine's variables as text.
    std::function<void(std::u16string& out)> dumpWorker;
    std::function<void(std::u16string& out)> dumpEngine;
    // Whether a voice channel (8 to 11) plays, and the music and ambient volumes to apply for
    // a restraint ratio (0 to 100, 100 unrestrained) with or without a voice.
    std::function<bool()> isVoicePlaying;
    std::function<void(GxS32 restraintRatio, bool voicePlaying)> applySoundVolumes;
    // Asks the main window to close (as the window's close button does).
    std::function<void()> requestWindowClose;
};
