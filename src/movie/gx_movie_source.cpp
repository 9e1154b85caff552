/*
 * Serves movie bytes to FFmpeg through an AVIOContext whose read and seek callbacks call into
 * GxMovieSourceFilterFile. The source tracks its own position under its mutex, so Read and
 * SetPointer agree on it. Size also reports how many bytes a throttled source has made available,
 * which grows with the milliseconds since Open.
 */
#include "movie/gx_movie_source.h"

#include <algorithm>
#include <limits>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "platform/gx_clock.h"

namespace {

constexpr int kIoBufferBytes = 32 * 1024;

// A short read still returns the bytes it got; zero bytes means end of file when nothing was left
// to read, otherwise an I/O error.
int ReadPacket(void* opaque, uint8_t* buffer, int size) {
    auto* source = static_cast<GxMovieSourceFilterFile*>(opaque);
    if (size <= 0)
        return 0;
    GxU32 got = 0;
    const bool whole = source->Read(buffer, static_cast<GxU32>(size), &got);
    if (got > 0)
        return static_cast<int>(got);
    return whole ? AVERROR_EOF : AVERROR(EIO);
}

int64_t SeekTo(void* opaque, int64_t offset, int whence) {
    auto* source = static_cast<GxMovieSourceFilterFile*>(opaque);
    GxS64 size = source->Size(nullptr);
    // AVSEEK_FORCE is dropped from whence; AVSEEK_SIZE asks only for the total size and does not
    // move.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return size;
    GxS64 target = 0;
    switch (whence) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = source->GetPosition() + offset;
            break;
        case SEEK_END:
            // Example: size 1000 with offset -100 gives 900; a target outside 0..size is refused
            // by SetPointer.
            target = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (!source->SetPointer(target))
        return AVERROR(EINVAL);
    return target;
}

}  // namespace

bool GxMovieSourceFilterFile::Open(std::u16string_view path, GxU32 bytesPerMillisecond) {
    GxMutexScopedLock lock(m_Mutex);
    m_Position = 0;
    m_CreatedMs = gx::TimeGetTime();
    m_BytesPerMillisecond = bytesPerMillisecond;
    return m_File.Open(path);
}

bool GxMovieSourceFilterFile::SetPointer(GxS64 position) {
    GxMutexScopedLock lock(m_Mutex);
    if (!m_File.IsOpen() || position < 0 || position > GxS64{m_File.GetSize()})
        return false;
    if (!m_File.Seek(position, 0))
        return false;
    m_Position = position;
    return true;
}

bool GxMovieSourceFilterFile::Read(void* buffer, GxU32 bytes, GxU32* bytesRead) {
    GxMutexScopedLock lock(m_Mutex);
    if (bytesRead)
        *bytesRead = 0;
    if (!m_File.IsOpen())
        return false;
    // Clamped at 0 so a position past the end reads nothing; 32768 bytes asked with 100 left reads
    // 100.
    const GxS64 left = std::max<GxS64>(GxS64{m_File.GetSize()} - m_Position, 0);
    const GxU32 wanted = static_cast<GxU32>(std::min<GxS64>(bytes, left));
    const GxU32 got = wanted ? m_File.Read(buffer, wanted) : 0;
    m_Position += got;
    if (bytesRead)
        *bytesRead = got;
    // True when every byte that could be read was, including zero bytes at end of file.
    return got == wanted;
}

GxS64 GxMovieSourceFilterFile::Size(GxS64* available) {
    GxMutexScopedLock lock(m_Mutex);
    const GxS64 total = m_File.IsOpen() ? GxS64{m_File.GetSize()} : 0;
    GxS64 ready = total;
    if (m_BytesPerMillisecond != kUnthrottled) {
        // At 1000 bytes per millisecond, 250 ms after Open makes 250000 bytes available, capped at
        // the total.
        const GxU64 elapsed = gx::TimeGetTime() - m_CreatedMs;
        ready = static_cast<GxS64>(
            std::min<GxU64>(static_cast<GxU64>(total), elapsed * m_BytesPerMillisecond));
    }
    if (available)
        *available = ready;
    return total;
}

void GxAvioContextDeleter::operator()(AVIOContext* context) const {
    if (!context)
        return;
    // Freed through context->buffer, since the library may have replaced the buffer it was given
    // and avio_context_free does not free it.
    av_freep(&context->buffer);
    avio_context_free(&context);
}

namespace gx {

GxAvioContextPtr CreateMovieIoContext(GxMovieSourceFilterFile& source) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    if (!buffer)
        return nullptr;
    AVIOContext* context =
        avio_alloc_context(buffer, kIoBufferBytes, 0, &source, ReadPacket, nullptr, SeekTo);
    if (!context) {
        // No context owns the buffer yet, so it is freed here.
        av_free(buffer);
        return nullptr;
    }
    context->seekable = AVIO_SEEKABLE_NORMAL;
    return GxAvioContextPtr(context);
}

}  // namespace gx
