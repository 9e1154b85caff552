#pragma once

#include "content/gx_content_types.h"
#include "script/gx_rill_builtin_args.h"

// What a wait command reads from its hold arguments.
struct GxCommandHold {
    bool hideWindow = false;
    GxS32 mask = 15;
};

namespace gx {
// int(i) when argument i is present, else `fallback` (the 32- and 64-bit forms).
GxS32 CommandIntOr(GxRillArgs& args, int i, GxS32 fallback);
GxS64 CommandLongOr(GxRillArgs& args, int i, GxS64 fallback);
// The colour argument: present, the low 32 bits with the alpha forced to 0xFF; else white.
GxFColor CommandColor(GxRillArgs& args, int i);
// Arguments i (hideWindow) and i + 1 (mask): a given mask is made non-zero by | 1; 15 without.
GxCommandHold ReadCommandHold(GxRillArgs& args, int i);
// A level argument of the volume kind taken into 0 to 100.
GxS32 ClampCommandLevel(GxS64 level);

// The placement of a stand on the 1024 x 768 screen. Horizontal: a number as it is, "L" 0,
// "M" trunc(1024 - width) / 2, "R" trunc(1024 - width), anything else `fallback`.
double PlaceStandX(const GxRillVariable& argument, double fallback, double width);
// Vertical: a number as it is, "T" 0, "M" trunc(768 - height) / 2, "B" trunc(768 - height),
// anything else the bottom line 768 - height.
double PlaceStandY(const GxRillVariable& argument, double height);
}  // namespace gx
