/*
 * Implements GxFileHandle, which reads either a whole loose file or one entry's byte range inside
 * a pack archive, through a GxNativeFile the handle opens itself. Open resolves the path under the
 * file lock and prefers a loose file; otherwise it hands the found archive and entry to OpenEntry.
 * Both open paths reset the handle through Close first. After opening, Read and Seek use only the
 * handle's own size, base, position and scramble flag, mapping a logical position to m_Base +
 * position in the operating-system file.
 */
#include "file/gx_file_handle.h"

#include <limits>
#include <string>

#include "base/gx_log.h"
#include "file/gx_file_lock.h"
#include "file/gx_loose_file.h"
#include "file/gx_pack_file.h"
#include "file/gx_pack_scramble.h"

bool GxFileHandle::Open(std::u16string_view path) {
    GxMutexScopedLock lock(gx::GetFileLock());
    // Close first, so a failed open leaves a closed handle rather than the previous file.
    Close();
    std::string native;
    // A folder resolves to Folder, not File, so it falls through to the archives.
    if (gx::FindLooseFile(path, &native) == GxLooseKind::File) {
        GxNativeFile file;
        if (!file.Open(native))
            return false;
        const GxU64 size = file.GetSize();
        // Sizes are 32-bit; a larger loose file is readable up to 4 GiB - 1.
        m_Size = size > std::numeric_limits<GxU32>::max() ? std::numeric_limits<GxU32>::max()
                                                          : static_cast<GxU32>(size);
        m_FileTime = file.GetWriteTime();
        m_File = std::move(file);
        m_Open = true;
        return true;
    }
    const GxPackFileHeaderCache* archive = nullptr;
    const GxPackEntry* entry = gx::FindInPackFiles(path, &archive);
    // The lock is still held here, so the archive pointer stays valid while OpenEntry copies what
    // it needs.
    return entry && OpenEntry(*archive, *entry);
}

bool GxFileHandle::OpenEntry(const GxPackFileHeaderCache& archive, const GxPackEntry& entry) {
    Close();
    // A damaged entry is refused at open time, so Read never checks reads against the archive
    // length.
    if (entry.dataPastEnd) {
        gx::LogError(u"Error/GxFileHandle: the data of %s runs past the end of the archive %s\n",
                     entry.path, archive.GetPath());
        return false;
    }
    GxNativeFile file;
    if (!file.Open(archive.GetNativePath()))
        return false;
    m_Size = entry.size;
    m_FileTime = entry.fileTime;
    // Entry offsets count from the data area: a data offset of 4096 and an entry offset of 100 put
    // the first byte at 4196 in the archive file.
    m_Base = archive.GetDataOffset() + entry.offset;
    m_Scrambled = archive.IsScrambled();
    m_File = std::move(file);
    m_Open = true;
    return true;
}

GxU32 GxFileHandle::Read(void* buffer, GxU32 count) {
    if (!m_Open || m_Eof)
        return 0;
    // Seek and Read keep the position within 0..size, so `left` cannot go negative. At position 90
    // in a 100-byte file, a 50-byte request is cut to 10.
    const GxU64 left = m_Size - static_cast<GxU64>(m_Position);
    if (count > left)
        count = static_cast<GxU32>(left);
    GxU32 got = 0;
    if (!m_Scrambled) {
        got = static_cast<GxU32>(m_File.ReadAt(buffer, count, m_Base + m_Position));
    } else {
        // Unscramble in pieces that are still in the processor cache.
        constexpr GxU32 kPiece = 256 * 1024;
        auto* out = static_cast<GxU8*>(buffer);
        while (got < count) {
            const GxU32 want = count - got < kPiece ? count - got : kPiece;
            const GxU64 at = static_cast<GxU64>(m_Position) + got;
            const auto piece = static_cast<GxU32>(m_File.ReadAt(out + got, want, m_Base + at));
            // Unscrambling is keyed by the offset from the entry's first byte, which is the same
            // offset the writer used when it scrambled that byte.
            gx::ScramblePackBytes(out + got, piece, at);
            got += piece;
            // A short piece means the operating-system read ended early; stop and report only what
            // arrived.
            if (piece < want)
                break;
        }
    }
    m_Position += got;
    // Once the position reaches the size, the next Read returns 0 without touching the file.
    if (static_cast<GxU64>(m_Position) >= m_Size)
        m_Eof = true;
    return got;
}

bool GxFileHandle::Seek(GxS64 offset, int origin) {
    if (!m_Open)
        return false;
    GxS64 from = 0;
    if (origin == 1) {
        from = m_Position;
    } else if (origin == 2) {
        from = m_Size;
    } else if (origin != 0) {
        return false;
    }
    // Saturate instead of overflowing on absurd offsets.
    GxS64 target;
    // On overflow, a negative offset can only have gone below zero and a positive one past the
    // end, so clamp to that side. Seeking INT64_MAX from the end of a 100-byte file lands at 100.
    if (__builtin_add_overflow(from, offset, &target))
        target = offset < 0 ? 0 : m_Size;
    if (target < 0)
        target = 0;
    if (target > static_cast<GxS64>(m_Size))
        target = m_Size;
    m_Position = target;
    // Reaching or clamping to the end sets Eof, and seeking back before it clears Eof again.
    m_Eof = static_cast<GxU64>(m_Position) >= m_Size;
    return true;
}

void GxFileHandle::Close() {
    // Resets every field to its default, which both open paths rely on before filling them.
    m_File.Close();
    m_Size = 0;
    m_FileTime = 0;
    m_Position = 0;
    m_Base = 0;
    m_Scrambled = false;
    m_Open = false;
    m_Eof = false;
}
