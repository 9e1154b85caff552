#pragma once

#include <memory>
#include <string_view>

#include "base/gx_mutex.h"
#include "base/gx_types.h"
#include "file/gx_file_handle.h"

struct AVIOContext;

// The bytes of a movie file, loose or inside a pack archive, read through the
// engine's file handle. Reads are serialised by the source's own lock.
class GxMovieSourceFilterFile : private GxObjectNotCopyable {
public:
    // The rate the player passes: no throttling.
    static constexpr GxU32 kUnthrottled = 0xFFFFFFFFu;

    GxMovieSourceFilterFile() = default;
    ~GxMovieSourceFilterFile() = default;

    // False when the file does not open.
    bool Open(std::u16string_view path, GxU32 bytesPerMillisecond = kUnthrottled);
    bool IsOpen() const { return m_File.IsOpen(); }

    // Succeeds when the file is open, `position` lies within 0..size and the seek works.
    bool SetPointer(GxS64 position);
    // Reads at the current position; the count is cut to the bytes left.
    bool Read(void* buffer, GxU32 bytes, GxU32* bytesRead);
    // The total size; `available` equals it (the time-based limit is inactive
    // at the unthrottled rate).
    GxS64 Size(GxS64* available);
    GxU32 Alignment() const { return 1; }
    GxS64 GetPosition() const { return m_Position; }
    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

private:
    GxFileHandle m_File;
    GxMutex m_Mutex;
    GxS64 m_Position = 0;
    GxU64 m_CreatedMs = 0;
    GxU32 m_BytesPerMillisecond = kUnthrottled;
};

struct GxAvioContextDeleter {
    void operator()(AVIOContext* context) const;
};
using GxAvioContextPtr = std::unique_ptr<AVIOContext, GxAvioContextDeleter>;

namespace gx {
// The codec library's I/O context reading from `source` (not owned; it must
// outlive the context): reads, seeks from the start, the current position and
// the end, and answers the size query.
GxAvioContextPtr CreateMovieIoContext(GxMovieSourceFilterFile& source);
}  // namespace gx
