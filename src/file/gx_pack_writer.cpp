/*
 * Builds pack archives. CollectPackSources gathers every regular file below a folder as sorted
 * UTF-16 names with their native paths, and WritePackFile writes them in the layout
 * GxPackFileHeaderCache reads. WritePackFile works in two passes. The first opens each source to
 * record its size, time stamp, encoded name and running data offset, so the header and whole
 * directory can be written before any data. The second copies each file's bytes in the same order.
 * Output goes through an atomic file writer that is committed when every step succeeded and
 * abandoned otherwise.
 */
#include "file/gx_pack_writer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

#include "base/gx_byte_order.h"
#include "base/gx_string.h"
#include "file/gx_pack_file.h"
#include "file/gx_pack_format.h"
#include "file/gx_pack_scramble.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_file_system.h"
#include "platform/gx_native_file.h"

using namespace gx::pack;

namespace gx {
namespace {

// `offset` counts from the start of the data area: the sum of the sizes of all earlier entries.
struct PendingEntry {
    std::vector<GxU8> name;  // encoded, with its terminator
    GxU32 size = 0;
    GxU64 fileTime = 0;
    GxU64 offset = 0;
};

bool EncodeName(const std::u16string& path, bool utf16, std::vector<GxU8>& name,
                std::string& error) {
    name.clear();
    if (utf16) {
        for (char16_t unit : path) {
            // Each UTF-16 unit is written low byte first, the order ReadLE16 expects in the
            // reader.
            name.push_back(static_cast<GxU8>(unit));
            name.push_back(static_cast<GxU8>(unit >> 8));
        }
        name.insert(name.end(), {0, 0});
        return true;
    }
    const std::string ansi = Utf16ToAnsi(path);
    // A name that does not come back unchanged from the narrow encoding is refused rather than
    // stored altered.
    if (AnsiToUtf16(ansi) != path) {
        error = "the name " + Utf16ToUtf8(path) + " cannot be stored in CP932 (use --utf16)";
        return false;
    }
    name.assign(ansi.begin(), ansi.end());
    name.push_back(0);
    return true;
}

bool WriteBytes(GxOutputStream& out, const void* data, size_t size) {
    // An empty write succeeds without calling the stream.
    return size == 0 || out.Write(data, size);
}

// Copies one source file into the archive, scrambling it when asked.
bool CopyData(GxOutputStream& out, const GxNativeFile& file, GxU32 size, bool scramble) {
    // One 1 MiB buffer is reused for every chunk of the file.
    std::vector<GxU8> chunk(1 << 20);
    for (GxU64 done = 0; done < size;) {
        const GxU64 want = std::min<GxU64>(chunk.size(), size - done);
        if (file.ReadAt(chunk.data(), want, done) != want)
            return false;
        if (scramble)
            ScramblePackBytes(chunk.data(), want, done);
        if (!WriteBytes(out, chunk.data(), want))
            return false;
        done += want;
    }
    return true;
}

// Every regular file below `root`/`relative`, folders nested past any real game left out.
bool CollectFolder(const std::string& root, const std::string& relative, int depth,
                   std::vector<GxPackSource>& sources, std::string& error) {
    constexpr int kMaxFolderDepth = 64;
    const std::string folder = relative.empty() ? root : root + "/" + relative;
    std::vector<GxFolderEntry> entries;
    if (!ListFolder(folder, entries)) {
        error = "cannot read the folder " + folder;
        return false;
    }
    // The depth check comes after the listing, so an unreadable folder still fails even past the
    // limit; deeper contents are skipped without an error.
    if (depth > kMaxFolderDepth)
        return true;
    for (const GxFolderEntry& entry : entries) {
        const std::string path = relative.empty() ? entry.name : relative + "/" + entry.name;
        if (entry.kind == GxPathKind::Folder) {
            if (!CollectFolder(root, path, depth + 1, sources, error))
                return false;
            continue;
        }
        // Entries that are neither files nor folders are skipped.
        if (entry.kind != GxPathKind::File)
            continue;
        // A name that is not UTF-8 would turn into U+FFFD and could share its
        // name with another file.
        if (!IsValidUtf8(path)) {
            error = "the file name " + path + " is not valid UTF-8";
            return false;
        }
        // Names keep "/" between folders from the root: root "game" and path "img/a.png" give the
        // native path "game/img/a.png".
        sources.push_back({Utf8ToUtf16(path), root + "/" + path});
    }
    return true;
}

}  // namespace

bool CollectPackSources(const std::string& folder, std::vector<GxPackSource>& sources,
                        std::string& error) {
    std::string root = folder;
    // Trailing slashes are trimmed but a lone "/" is kept, so "data//" becomes "data".
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (!CollectFolder(root, "", 0, sources, error))
        return false;
    // Sorting by UTF-16 path fixes the entry order, whatever order the folder listings came in.
    std::sort(sources.begin(), sources.end(),
              [](const GxPackSource& a, const GxPackSource& b) { return a.path < b.path; });
    return true;
}

bool WritePackFile(const std::string& outPath, const std::vector<GxPackSource>& sources,
                   const GxPackOptions& options, std::string& error) {
    // The entry count must fit the header's 32-bit field.
    if (sources.size() > std::numeric_limits<GxU32>::max()) {
        error = "too many files";
        return false;
    }
    // The archive looks names up without regard to ASCII case: of two names that
    // differ only in case, one would hide the other.
    std::unordered_map<std::u16string, size_t> keys;
    for (size_t i = 0; i < sources.size(); ++i) {
        // "A.png" and "a.png" both key to "a.png"; the error then names both files.
        const auto [it, added] = keys.emplace(MakeFileKey(sources[i].path), i);
        if (!added) {
            error = Utf16ToUtf8(sources[it->second].path) + " and " + Utf16ToUtf8(sources[i].path) +
                    " differ only in letter case; an archive can hold only one of them";
            return false;
        }
    }
    std::vector<PendingEntry> entries(sources.size());
    GxU64 directorySize = 0;
    GxU64 dataSize = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        GxNativeFile file;
        if (!file.Open(sources[i].nativePath)) {
            error = "cannot open " + sources[i].nativePath;
            return false;
        }
        const GxU64 size = file.GetSize();
        // An entry's size field is 32 bits.
        if (size > std::numeric_limits<GxU32>::max()) {
            error = sources[i].nativePath + " is larger than 4 GiB - 1";
            return false;
        }
        PendingEntry& entry = entries[i];
        if (!EncodeName(sources[i].path, options.utf16Names, entry.name, error))
            return false;
        entry.size = static_cast<GxU32>(size);
        entry.fileTime = file.GetWriteTime();
        entry.offset = dataSize;
        // dataSize is 64-bit, so the total data may pass 4 GiB even though each file is smaller.
        dataSize += size;
        // Each entry is its fixed fields plus the encoded name with terminator; the same sum is
        // written into the entry's size field below.
        directorySize += kEntryName + entry.name.size();
    }
    if (directorySize > std::numeric_limits<GxU32>::max()) {
        error = "the directory is larger than 4 GiB - 1";
        return false;
    }

    GxU8 header[kHeaderSize] = {};
    WriteLE32(header + kHeaderNameEncoding, options.utf16Names ? 1 : 0);
    WriteLE32(header + kHeaderScrambled, options.scramble ? 1 : 0);
    WriteLE32(header + kHeaderEntryCount, static_cast<GxU32>(entries.size()));
    WriteLE32(header + kHeaderDirectorySize, static_cast<GxU32>(directorySize));
    // File data begins right after the header and the directory.
    WriteLE64(header + kHeaderDataOffset, kHeaderSize + directorySize);

    GxAtomicFileWriter out(Utf8ToUtf16(outPath));
    if (!out.Open()) {
        error = out.GetError();
        return false;
    }
    bool ok = WriteBytes(out, header, kHeaderSize);
    std::vector<GxU8> bytes;
    for (const PendingEntry& entry : entries) {
        bytes.assign(kEntryName, 0);
        WriteLE32(bytes.data() + kEntrySize, static_cast<GxU32>(kEntryName + entry.name.size()));
        WriteLE32(bytes.data() + kEntryFileSize, entry.size);
        WriteLE64(bytes.data() + kEntryFileTime, entry.fileTime);
        WriteLE64(bytes.data() + kEntryOffset, entry.offset);
        bytes.insert(bytes.end(), entry.name.begin(), entry.name.end());
        if (options.scramble)
            ScramblePackBytes(bytes.data(), bytes.size(), 0);
        // After a failure `ok` stays false, so no further writes are attempted.
        ok = ok && WriteBytes(out, bytes.data(), bytes.size());
    }
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        GxNativeFile file;
        // Sources are reopened here. CopyData reads exactly the recorded size, so a file that
        // shrank since the first pass fails the read.
        ok = file.Open(sources[i].nativePath) &&
             CopyData(out, file, entries[i].size, options.scramble);
    }
    // Any write, copy or commit failure abandons the output.
    if (!ok || !out.Commit()) {
        error = "cannot write " + outPath + (out.HasFailed() ? ": " + out.GetError() : "");
        out.Abandon();
        return false;
    }
    return true;
}

}  // namespace gx
