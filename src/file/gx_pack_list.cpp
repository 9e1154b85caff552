/*
 * Keeps the process-wide list of open pack archives, owned by the list and searched in the order
 * they were opened. Each function holds the file lock around the list, so entry pointers from
 * FindInPackFiles stay valid only until CloseAllPackFiles clears it.
 */
#include <memory>
#include <vector>

#include "file/gx_file.h"
#include "file/gx_file_lock.h"
#include "file/gx_pack_file.h"

namespace {

std::vector<std::unique_ptr<GxPackFileHeaderCache>>& GetPackFiles() {
    static std::vector<std::unique_ptr<GxPackFileHeaderCache>> packFiles;
    return packFiles;
}

}  // namespace

bool gx::OpenPackFile(std::u16string_view path) {
    GxMutexScopedLock lock(gx::GetFileLock());
    auto archive = std::make_unique<GxPackFileHeaderCache>();
    // A failed archive is never appended, so the list holds only archives that loaded.
    if (!archive->Load(path))
        return false;
    GetPackFiles().push_back(std::move(archive));
    return true;
}

void gx::CloseAllPackFiles() {
    GxMutexScopedLock lock(gx::GetFileLock());
    GetPackFiles().clear();
}

namespace gx {

const GxPackEntry* FindInPackFiles(std::u16string_view path,
                                   const GxPackFileHeaderCache** archive) {
    // Callers such as FileExists already hold this lock, so it must allow re-entry.
    GxMutexScopedLock lock(GetFileLock());
    for (const auto& packFile : GetPackFiles()) {
        if (const GxPackEntry* entry = packFile->FindEntry(path)) {
            if (archive)
                *archive = packFile.get();
            return entry;
        }
    }
    return nullptr;
}

}  // namespace gx
