/*
 * Checks a save folder by loading each save file with the same parsers a game load uses, without
 * starting a game. ReadBuffer copies a whole file into a GxBinBuffer, and IsSaveName picks out
 * save files by name. CheckSaveFolder lists the folder, then reads and parses every candidate. It
 * keeps going after a failure, so one call reports every damaged file, not just the first.
 */
#include "core/gx_save_check.h"

#include <cstring>

#include "base/gx_bin_buffer.h"
#include "base/gx_string.h"
#include "platform/gx_file_system.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"

namespace {

bool ReadBuffer(const std::string& path, GxBinBuffer& buffer, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!gx::ReadWholeFile(path, bytes, &error))
        return false;
    // The buffer takes a 32-bit size, so a file of 4 GiB or more is refused here rather than
    // silently cut short by the cast below.
    if (bytes.size() > 0xFFFFFFFFu) {
        error = "too large";
        return false;
    }
    // A failed Alloc counts only when there are bytes to copy, so an empty file passes with an
    // empty buffer and is left to the parser.
    if (!buffer.Alloc(static_cast<std::uint32_t>(bytes.size())) && !bytes.empty()) {
        error = "out of memory";
        return false;
    }
    if (!bytes.empty())
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
    return true;
}

bool IsSaveName(const std::string& name) {
    const std::string prefix = "gamedata";
    const std::string suffix = ".gd";
    // The name must be longer than prefix and suffix together (8 + 3 = 11), so "gamedata.gd" is
    // rejected while "gamedata01.gd" (13 characters) is accepted.
    return name.size() > prefix.size() + suffix.size() &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

namespace gx {

bool CheckSaveFolder(const std::string& folder, std::vector<std::string>& faults) {
    std::vector<GxFolderEntry> entries;
    if (!ListFolder(folder, entries)) {
        faults.push_back(folder + ": cannot be read");
        return false;
    }
    // A slash is added only when one is missing, so "saves" and "saves/" give the same paths, and
    // an empty folder gives bare names.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    bool allWhole = true;
    for (const GxFolderEntry& entry : entries) {
        const bool isSave = IsSaveName(entry.name);
        // Folders and every other file are skipped, including leftover temporary files.
        if (entry.kind != GxPathKind::File || (!isSave && entry.name != "permanent.dat"))
            continue;
        const std::string path = base + entry.name;
        GxBinBuffer buffer;
        std::string error;
        bool whole = ReadBuffer(path, buffer, error);
        if (whole && isSave) {
            GxUserData game;
            whole = game.LoadFromBuffer(buffer, false, Utf8ToUtf16(path));
        } else if (whole) {
            GxUserDataPerman perman;
            whole = perman.LoadFromBuffer(buffer);
        }
        if (!whole) {
            // A read failure names its cause; a parse failure leaves `error` empty and is reported
            // as "damaged".
            faults.push_back(path + (error.empty() ? ": damaged" : ": " + error));
            allWhole = false;
        }
    }
    return allWhole;
}

}  // namespace gx
