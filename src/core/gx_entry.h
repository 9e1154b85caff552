#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/gx_types.h"
#include "core/gx_core_service_set.h"

// What the authors' and tests' command line asks for; a shipped game passes none.
struct GxEntryOptions {
    std::u16string gameFolder;  // empty: the current directory is the game folder
    bool headless = false;
    GxS64 frames = 0;            // quit after this many frames; 0 runs until the window closes
    std::u16string screenshot;   // write the last presented frame here as PNG
    std::u16string inputScript;  // events to play, one a line (see ParseInputScript)
    bool virtualClock = false;   // one frame per pass without waiting: runs repeat exactly
    std::u16string recordSound;  // the sound on the game's clock, written here as WAVE at exit
    bool help = false;

    // Starting somewhere else than the title.
    std::u16string label;  // the scenario from this label
    // A save to start from: a slot 1 to 80, the quick save, or a save file.
    enum class LoadKind { None, Slot, Quick, File };
    LoadKind loadKind = LoadKind::None;
    GxS32 loadSlot = 0;
    std::u16string loadPath;

    // Playing by itself (implies the virtual clock).
    bool autoplay = false;
    std::vector<GxS32> choices;  // 1 based, in the order they are met
    GxS32 screenshotEvery = 0;   // messages between screenshots into `shotsFolder`
    std::u16string shotsFolder;
    std::u16string untilLabel;
    GxS64 maxSeconds = 0;  // of game time; 0: no limit
    GxS32 quickSaveEvery = 0;
    GxS32 slotSaveEvery = 0;  // messages between saves to slots 1, 2, ... 80, 1, ...

    // Only reads the saves and permanent.dat of this folder, then exits (0: all whole).
    std::u16string checkSaves;
};

namespace gx {

// Reads the options; false with `error` set for an unknown option or a bad value. --help
// (or -h) ends the reading: the rest is not looked at.
bool ParseEntryOptions(const std::vector<std::string>& arguments, GxEntryOptions& options,
                       std::string& error);
const char* EntryUsage();

// --check-saves: reads every save and permanent.dat of the folder; 0 when all are whole, 1
// after naming each damaged one on stderr.
int RunSaveCheck(const std::u16string& folder);

// The process entry: file cache set-up, system.gxp, the core's start-up, main
// loop and shutdown with `services`, then the file layer's release. 0 after a
// normal run (with --autoplay: the scenario ended, reached its label or its time
// limit); non-zero (after one line on stderr or in the logs) when the game folder,
// the screenshot's folder, the input script, the window system, start-up, the
// start asked for (label with autoplay, save), the graphics device, a scripted
// event, a screenshot, an autoplay save or the script failed.
int RunEntry(const GxEntryOptions& options, GxCoreServiceSet services);

}  // namespace gx
