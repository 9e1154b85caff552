/*
 * Writes files through a temporary sibling named target plus kAtomicTemporarySuffix. Open creates
 * it with the target's mode, Write loops over partial writes, Flush calls fsync, and Commit
 * closes, renames over the target and syncs the folder. Fail keeps only the first error and closes
 * and unlinks the temporary file; since HasFailed just tests for a non-empty m_Error, a failed
 * writer refuses later calls. WriteFileAtomically runs Open, Write and Commit in one go, and
 * RemoveStaleTemporaryFiles deletes leftovers by their suffix.
 */
#include "platform/gx_atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/gx_path.h"

namespace {

// Folder for the fsync after rename: "a/b.dat" gives "a", "/b.dat" gives "/", and a bare name
// gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// New files get the usual 0666 less the umask; a replaced file keeps its permissions.
mode_t ModeForTarget(const std::string& target) {
    struct stat info {};
    // Only a regular file's permission bits, including setuid, setgid and sticky, are kept; a
    // missing target or a non-file falls back to the default.
    if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put back at once; for
    // example, a mask of 022 gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

namespace gx {

GxAtomicFileWriter::GxAtomicFileWriter(std::u16string_view path)
    : m_TargetPath(ToNativePath(path)),
      m_TemporaryPath(m_TargetPath + std::string(kAtomicTemporarySuffix)) {}

GxAtomicFileWriter::~GxAtomicFileWriter() {
    CloseAndRemove();
}

bool GxAtomicFileWriter::Fail(const char* step) {
    // Later failures keep the first message, which is the one callers report.
    if (m_Error.empty())
        m_Error = std::string(step) + " " + m_TemporaryPath + ": " + std::strerror(errno);
    CloseAndRemove();
    return false;
}

void GxAtomicFileWriter::CloseAndRemove() {
    // With no open handle there is nothing to remove, so repeated calls are harmless.
    if (m_Handle < 0)
        return;
    close(m_Handle);
    m_Handle = -1;
    unlink(m_TemporaryPath.c_str());
}

bool GxAtomicFileWriter::Open() {
    // A second Open does nothing and returns whether the writer is still usable.
    if (m_Handle >= 0 || HasFailed())
        return !HasFailed();
    // A path ending in '/' names a folder; errno is set so that Fail's message carries the reason.
    if (m_TargetPath.empty() || m_TargetPath.back() == '/') {
        errno = EISDIR;
        return Fail("cannot create");
    }
    const mode_t mode = ModeForTarget(m_TargetPath);
    // O_TRUNC reuses a temporary file left by a killed writer, and the mode applies only when the
    // file is newly created.
    m_Handle = open(m_TemporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (m_Handle < 0)
        return Fail("cannot create");
    return true;
}

bool GxAtomicFileWriter::Write(const void* data, std::size_t size) {
    // Opens lazily, so Open need not be called first.
    if (m_Handle < 0 && !Open())
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(m_Handle, bytes, size);
        // An interrupted call is retried; a write of zero bytes is reported as no space, so that
        // errno is not stale.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return Fail("cannot write");
        }
        // Short writes move past the bytes taken: if 10 are asked and 6 written, 4 are left for
        // the next pass.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    // New bytes mean a later Commit must flush again.
    m_Flushed = false;
    return true;
}

bool GxAtomicFileWriter::Flush() {
    if (m_Handle < 0 && !Open())
        return false;
    if (fsync(m_Handle) != 0)
        return Fail("cannot flush");
    m_Flushed = true;
    return true;
}

bool GxAtomicFileWriter::Commit() {
    // A writer that was never opened gets opened through Flush, so committing it creates an empty
    // target file.
    if (HasFailed() || (!m_Flushed && !Flush()))
        return false;
    // A failing close can carry a delayed write error, so the temporary file is discarded instead
    // of renamed.
    if (close(m_Handle) != 0) {
        m_Handle = -1;
        unlink(m_TemporaryPath.c_str());
        if (m_Error.empty())
            m_Error = "cannot close " + m_TemporaryPath + ": " + std::strerror(errno);
        return false;
    }
    m_Handle = -1;
    // rename replaces the target in one step within a file system, which is why the temporary file
    // sits beside it.
    if (rename(m_TemporaryPath.c_str(), m_TargetPath.c_str()) != 0) {
        m_Error = "cannot replace " + m_TargetPath + ": " + std::strerror(errno);
        unlink(m_TemporaryPath.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on the disk. A folder that cannot be
    // opened or flushed (some file systems refuse) leaves the new file in place: not an error.
    const int folder = open(FolderOf(m_TargetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

void GxAtomicFileWriter::Abandon() {
    CloseAndRemove();
}

bool WriteFileAtomically(std::u16string_view path, const void* data, std::size_t size,
                         std::string* error) {
    GxAtomicFileWriter writer(path);
    // Evaluation stops at the first failing step, and the writer's destructor removes the
    // temporary file if it is still open.
    const bool ok = writer.Open() && writer.Write(data, size) && writer.Commit();
    if (!ok && error)
        *error = writer.GetError();
    return ok;
}

int RemoveStaleTemporaryFiles(std::u16string_view folder) {
    const std::string native = ToNativePath(folder);
    // An empty folder means the current one.
    DIR* directory = opendir(native.empty() ? "." : native.c_str());
    if (!directory)
        return 0;
    int removed = 0;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        // A name that is only the suffix is skipped.
        if (!EndsWith(name, kAtomicTemporarySuffix) || name.size() == kAtomicTemporarySuffix.size())
            continue;
        std::string path = native.empty() ? std::string(name) : native + "/" + std::string(name);
        struct stat info {};
        // lstat does not follow links, so only regular files themselves are unlinked and counted.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(path.c_str()) == 0)
            ++removed;
    }
    closedir(directory);
    return removed;
}

}  // namespace gx
