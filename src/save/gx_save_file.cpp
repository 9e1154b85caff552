/*
 * Reads whole save-folder files into a GxBinBuffer and builds the save names and the time stamp.
 * Each path is converted with ToNativePath before any file-system call.
 */
#include "save/gx_save_file.h"

#include <cstring>
#include <vector>

#include "base/gx_format.h"
#include "base/gx_path.h"
#include "platform/gx_file_system.h"

bool gx::SaveFolderFileExists(std::u16string_view path) {
    return gx::IsRegularFile(gx::ToNativePath(path));
}

bool gx::ReadSaveFolderFile(std::u16string_view path, GxBinBuffer& buffer) {
    // The buffer is freed before any check, so a false return never leaves older contents behind.
    buffer.Free();
    const std::string native = gx::ToNativePath(path);
    if (!gx::IsRegularFile(native))
        return false;
    std::vector<std::uint8_t> bytes;
    // Alloc takes a 32-bit size, so larger files are refused instead of being truncated.
    if (!gx::ReadWholeFile(native, bytes) || bytes.empty() || bytes.size() > 0xFFFFFFFFu)
        return false;
    std::uint8_t* data = buffer.Alloc(static_cast<std::uint32_t>(bytes.size()));
    if (!data)
        return false;
    std::memcpy(data, bytes.data(), bytes.size());
    return true;
}

std::u16string gx::GetGameDataFileName(int slot) {
    if (slot < kFirstSaveSlot || slot > kLastSaveSlot)
        return {};
    // Slot 7 gives "gamedata007.gd"; three digits cover every slot from 1 to 80.
    return gx::Format(u"gamedata%03d.gd", slot);
}

std::u16string gx::FormatSaveTime(const GxCalendarTime& time) {
    return gx::Format(u"%04d/%02d/%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                      time.minute, time.second);
}

gx::GxCalendarTime gx::GetLocalTimeNow() {
    GxCalendarTime now;
    gx::GetLocalCalendarTime(gx::GetUnixTime(), now);
    return now;
}
