#pragma once

#include <string>
#include <string_view>

#include "base/gx_bin_buffer.h"
#include "base/gx_types.h"
#include "platform/gx_environment.h"

// The files of the save folder: reading them whole, their names and the time stamp of a save.
namespace gx {

// Version number written into every file of the save folder.
inline constexpr GxU32 kSaveFileVersion = 100;
inline constexpr int kFirstSaveSlot = 1;
inline constexpr int kLastSaveSlot = 80;

// Reads a whole file of the save folder (a path on disk, never an archive entry). False when it
// is not a regular file, cannot be read or is empty.
bool ReadSaveFolderFile(std::u16string_view path, GxBinBuffer& buffer);
bool SaveFolderFileExists(std::u16string_view path);

// "gamedata%03d.gd" for slots 1 to 80; empty for any other number.
std::u16string GetGameDataFileName(int slot);
inline constexpr char16_t kQuickSaveFileName[] = u"gamedata_quick.gd";

// "%04d/%02d/%02d %02d:%02d:%02d": the time stamp a save carries.
std::u16string FormatSaveTime(const GxCalendarTime& time);
// The local time now.
GxCalendarTime GetLocalTimeNow();

}  // namespace gx
