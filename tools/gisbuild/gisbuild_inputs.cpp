/*
 * Turns the command-line paths into decoded pictures in two passes. The first pass resolves each
 * path into (file path, picture name) pairs: a file stands for itself, and a folder is walked
 * recursively, keeping only `.png` entries and naming each by its path inside that folder. The
 * second pass reads and decodes every pair in that order and parses the frame grid from the name.
 * The first failure of either pass prints one stderr line and stops everything.
 */
#include "gisbuild_inputs.h"

#include <cstdio>

#include "base/gx_string.h"
#include "graphics/gx_image.h"
#include "platform/gx_file_system.h"

namespace {

bool IsPngName(const std::string& name) {
    return gx::HasExtension(gx::Utf8ToUtf16(name), u".png");
}

// Every PNG file below `folder`, as (native path, name inside the folder), in name order.
bool CollectFolder(const std::string& folder, const std::string& prefix,
                   std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<gx::GxFolderEntry> entries;
    if (!gx::ListFolder(folder, entries)) {
        std::fprintf(stderr, "gisbuild: %s: cannot read the folder\n", folder.c_str());
        return false;
    }
    for (const gx::GxFolderEntry& entry : entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.kind == gx::GxPathKind::Folder) {
            // One unreadable subfolder fails the whole walk, even if the files already collected
            // are fine.
            if (!CollectFolder(path, prefix + entry.name + "/", files))
                return false;
        } else if (entry.kind == gx::GxPathKind::File && IsPngName(entry.name)) {
            files.emplace_back(path, prefix + entry.name);
        }
    }
    return true;
}

std::string BaseName(const std::string& path) {
    // Only '/' is treated as a separator. `a/b.png` gives `b.png`, and a path with no slash is
    // returned whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadPicture(const std::string& path, const std::string& name, GxNcPackPicture& picture) {
    // The source path is recorded before any check, so a failed picture still names its file.
    picture.source = path;
    // The grid is parsed from the name, which may carry a folder prefix. This runs before any file
    // I/O, so a badly named picture fails without being read.
    if (!gx::ParseFrameGrid(gx::Utf8ToUtf16(name), picture.name, picture.columns, picture.rows)) {
        std::fprintf(stderr, "gisbuild: %s: the frame grid must read @COLSxROWS\n", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gx::ReadWholeFile(path, bytes, &error)) {
        std::fprintf(stderr, "gisbuild: %s: cannot read (%s)\n", path.c_str(), error.c_str());
        return false;
    }
    if (!gx::DecodePngImage(bytes.data(), bytes.size(), picture.image, error)) {
        std::fprintf(stderr, "gisbuild: %s: not a PNG picture (%s)\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool ReadPackPictures(const std::vector<std::string>& paths,
                      std::vector<GxNcPackPicture>& pictures) {
    std::vector<std::pair<std::string, std::string>> files;
    for (std::string path : paths) {
        // Trailing slashes are dropped, so `art/` becomes `art` and folder names join cleanly. A
        // lone `/` is kept, because the loop stops at one character.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        switch (gx::GetPathKind(path)) {
            case gx::GxPathKind::Folder:
                if (!CollectFolder(path, "", files))
                    return false;
                break;
            case gx::GxPathKind::File:
                // A file named directly is not filtered by extension. A non-PNG file is rejected
                // later, by the decoder.
                files.emplace_back(path, BaseName(path));
                break;
            default:
                std::fprintf(stderr, "gisbuild: %s: no such picture or folder\n", path.c_str());
                return false;
        }
    }
    // This is reached, for example, when every input is a folder containing no `.png` files.
    if (files.empty()) {
        std::fprintf(stderr, "gisbuild: no PNG picture to pack\n");
        return false;
    }
    // Every path is resolved before any picture is decoded, so a missing path fails before any
    // decoding work. Each picture is appended to `pictures` before it is read.
    for (const auto& [path, name] : files) {
        if (!ReadPicture(path, name, pictures.emplace_back()))
            return false;
    }
    return true;
}
