/*
 * Answers name-level questions about game data and loads whole files, trying a loose file first
 * and then the open pack archives. FileExists and GetFileSizeByName hold the shared file lock
 * while they search both places. LoadFile and LoadTextFile instead open a GxFileHandle and read it
 * in one go through ReadWhole. LoadFile can also answer from, and fill, the shared whole-file
 * cache, keyed by MakeFileKey and matched against the file's time stamp. The cache setters at the
 * end take the same file lock before touching the cache.
 */
#include "file/gx_file.h"

#include <string>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "file/gx_file_cache.h"
#include "file/gx_file_handle.h"
#include "file/gx_file_lock.h"
#include "file/gx_loose_file.h"
#include "file/gx_pack_file.h"
#include "platform/gx_native_file.h"

namespace {

// Reads the open file into `buffer`, which is `extra` zero bytes longer than the
// file. On a short read the buffer keeps what arrived.
bool ReadWhole(GxFileHandle& file, GxBinBuffer& buffer, GxU32 extra) {
    const GxU32 size = file.GetSize();
    // Guards size + extra against wrapping: with extra 2, a size of UINT32_MAX would wrap to 1 and
    // allocate a 1-byte buffer, so it is refused instead.
    if (size > UINT32_MAX - extra || !buffer.Alloc(size + extra))
        return false;
    const GxU32 got = file.Read(buffer.GetData(), size);
    if (got == size)
        return true;
    // After a short read the buffer holds only the `got` bytes that arrived, without the extra
    // tail.
    buffer.Shrink(got);
    return false;
}

}  // namespace

// Loose lookup also matches folders and names that differ only in ASCII case. Both searches run
// under one lock hold, so the archive list cannot change between them.
int gx::FileExists(std::u16string_view path) {
    GxMutexScopedLock lock(gx::GetFileLock());
    if (gx::FindLooseFile(path) != GxLooseKind::None)
        return 1;
    if (gx::FindInPackFiles(path, nullptr))
        return 2;
    return 0;
}

GxU32 gx::GetFileSizeByName(std::u16string_view path) {
    GxMutexScopedLock lock(gx::GetFileLock());
    std::string native;
    if (gx::FindLooseFile(path, &native) == GxLooseKind::File) {
        GxNativeFile file;
        if (!file.Open(native))
            return 0;
        const GxU64 size = file.GetSize();
        // Clamped the same way as GxFileHandle::Open, so a 5 GiB loose file reports 4 GiB - 1
        // rather than a wrapped value.
        return size > UINT32_MAX ? UINT32_MAX : static_cast<GxU32>(size);
    }
    const GxPackEntry* entry = gx::FindInPackFiles(path, nullptr);
    // A loose folder is not a File and falls through to here, so a path that is both a folder and
    // an archive entry reports the entry's size.
    return entry ? entry->size : 0;
}

bool gx::LoadFile(GxBinBuffer& buffer, std::u16string_view path, bool useCache, bool quiet) {
    // The key is computed once, so the cache lookup and the insert use the same normalized name.
    const std::u16string key = gx::MakeFileKey(path);
    GxFileHandle file;
    // The file is opened first, so a cache hit still needs the file to exist; the open also
    // supplies the time stamp the cached copy must match.
    if (!file.Open(path)) {
        if (!quiet)
            LogError(u"File open error or not exist:%s\n", path);
        return false;
    }
    GxFileCache& cache = gx::GetFileCache();
    if (useCache && cache.CopyOut(key, file.GetFileTime(), buffer))
        return true;
    if (!ReadWhole(file, buffer, 0)) {
        if (!quiet)
            LogError(u"File read error:%s\n", path);
        return false;
    }
    // Only a complete read gets this far, so partial contents are never offered to the cache.
    if (useCache)
        cache.Insert(key, buffer, file.GetFileTime());
    return true;
}

bool gx::LoadTextFile(GxBinBuffer& buffer, std::u16string_view path, bool /*reserved*/,
                      bool quiet) {
    GxFileHandle file;
    if (!file.Open(path)) {
        if (!quiet)
            LogError(u"File open error:%s\n", path);
        return false;
    }
    // Two extra bytes end the text for both 8-bit and 16-bit readers; a 10-byte file gives a
    // 12-byte buffer. The cache is not used here.
    if (!ReadWhole(file, buffer, 2)) {
        if (!quiet)
            LogError(u"File read error:%s\n", path);
        return false;
    }
    return true;
}

// Each cache setter changes the shared cache only while holding the file lock.
void gx::SetFileCacheCapacity(GxU32 bytes) {
    GxMutexScopedLock lock(gx::GetFileLock());
    gx::GetFileCache().SetCapacity(bytes);
}

void gx::SetFileCacheFileLimit(GxU32 bytes) {
    GxMutexScopedLock lock(gx::GetFileLock());
    gx::GetFileCache().SetFileLimit(bytes);
}

void gx::SetFileCacheEnabled(bool enabled) {
    GxMutexScopedLock lock(gx::GetFileLock());
    gx::GetFileCache().SetEnabled(enabled);
}

void gx::ClearFileCache() {
    GxMutexScopedLock lock(gx::GetFileLock());
    gx::GetFileCache().Clear();
}
