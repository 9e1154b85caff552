/*
 * Answers questions about the native file tree through POSIX stat, opendir and read, and keeps no
 * state between calls. Every kind comes from stat or fstat via KindOfMode, so symbolic links are
 * followed, and ListFolder and MakeFolders call GetPathKind once per entry or path prefix.
 */
#include "platform/gx_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Sockets, devices and pipes all come out as Other; only regular files and directories get their
// own kind.
gx::GxPathKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return gx::GxPathKind::File;
    if (S_ISDIR(mode))
        return gx::GxPathKind::Folder;
    return gx::GxPathKind::Other;
}

std::string FolderOrCurrent(const std::string& path) {
    return path.empty() ? std::string(".") : path;
}

}  // namespace

namespace gx {

GxPathKind GetPathKind(const std::string& nativePath) {
    struct stat info {};
    // A missing path, a broken symbolic link and an empty path all give None.
    if (nativePath.empty() || stat(nativePath.c_str(), &info) != 0)
        return GxPathKind::None;
    return KindOfMode(info.st_mode);
}

bool GetFileSize(const std::string& nativePath, std::uint64_t& size) {
    struct stat info {};
    if (nativePath.empty() || stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool ListFolder(const std::string& nativePath, std::vector<GxFolderEntry>& entries) {
    entries.clear();
    const std::string folder = FolderOrCurrent(nativePath);
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return false;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        GxFolderEntry item;
        item.name = std::string(name);
        // Avoids a doubled separator: folder "a/" or "a" with entry "b" both give "a/b".
        const std::string full =
            folder.back() == '/' ? folder + item.name : folder + "/" + item.name;
        // A second stat per entry, following links, so a link to a folder is listed as Folder; an
        // entry removed in between comes out as None.
        item.kind = GetPathKind(full);
        entries.push_back(std::move(item));
    }
    closedir(directory);
    // Byte-wise order of the UTF-8 names, so "B" sorts before "a".
    std::sort(entries.begin(), entries.end(),
              [](const GxFolderEntry& a, const GxFolderEntry& b) { return a.name < b.name; });
    return true;
}

bool MakeFolders(const std::string& nativePath) {
    if (nativePath.empty())
        return true;
    std::string partial;
    partial.reserve(nativePath.size());
    // Runs one past the end so the whole path is handled like each prefix: "a/b/c" tries "a", then
    // "a/b", then "a/b/c".
    for (std::size_t i = 0; i <= nativePath.size(); ++i) {
        if (i == nativePath.size() || nativePath[i] == '/') {
            // Skips the empty prefix before a leading '/' and the root itself; EEXIST is accepted
            // because another process may create the same folder in between.
            if (!partial.empty() && partial != "/" && GetPathKind(partial) != GxPathKind::Folder &&
                mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
                return false;
            }
        }
        if (i < nativePath.size())
            partial.push_back(nativePath[i]);
    }
    // A prefix that exists as a file makes a later mkdir fail, so only this final check says
    // whether the whole path is a folder.
    return GetPathKind(nativePath) == GxPathKind::Folder;
}

bool ReadWholeFile(const std::string& nativePath, std::vector<std::uint8_t>& bytes,
                   std::string* error) {
    bytes.clear();
    const int handle = nativePath.empty() ? -1 : open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (handle < 0 || fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error)
            *error = "cannot open " + nativePath + ": " +
                     (handle < 0 ? std::strerror(errno) : "not a regular file");
        if (handle >= 0)
            close(handle);
        return false;
    }
    // The size is a hint only: the file may change while it is read.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = read(handle, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (error)
                *error = "cannot read " + nativePath + ": " + std::strerror(errno);
            close(handle);
            // Clears what was gathered so a failed read never leaves partial contents.
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    close(handle);
    return true;
}

}  // namespace gx
