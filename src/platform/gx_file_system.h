#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Queries on the operating system's file tree, for the file layer and the tools. Paths are
// native (UTF-8 bytes, '/' separators); an empty path means the current folder where a folder
// is expected.
namespace gx {

enum class GxPathKind { None, File, Folder, Other };

// What a path names, following symbolic links.
GxPathKind GetPathKind(const std::string& nativePath);
inline bool IsRegularFile(const std::string& nativePath) {
    return GetPathKind(nativePath) == GxPathKind::File;
}
inline bool IsFolder(const std::string& nativePath) {
    return GetPathKind(nativePath) == GxPathKind::Folder;
}
// The size of a regular file; false when the path is not one.
bool GetFileSize(const std::string& nativePath, std::uint64_t& size);

struct GxFolderEntry {
    std::string name;
    GxPathKind kind = GxPathKind::None;
};
// The entries of a folder ("." and ".." left out), sorted by name; false when it cannot be read.
bool ListFolder(const std::string& nativePath, std::vector<GxFolderEntry>& entries);
// Creates the folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& nativePath);
// Reads a whole regular file; false (with the reason in `error` when given) when it cannot.
bool ReadWholeFile(const std::string& nativePath, std::vector<std::uint8_t>& bytes,
                   std::string* error = nullptr);

}  // namespace gx
