/*
 * Holds one fully decoded PCM sound in a single buffer, together with its format, its lowercased
 * name, a reference count and a last-use time. Create allocates a zeroed buffer and derives the
 * frame count from the format's block alignment. CreateFromFile picks a loader by the file's
 * lowercased extension, decodes the whole stream into a vector, then calls Create and copies the
 * bytes in. Release only lowers the count; Reset and Destroy are the calls that drop the buffer.
 * GetSample reads 16-bit little-endian frames from the buffer.
 */
#include "sound/gx_wav_data.h"

#include <cstring>
#include <new>
#include <vector>

#include "base/gx_byte_order.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "platform/gx_clock.h"
#include "sound/gx_sound_decode_all.h"
#include "sound/gx_sound_loader_acm.h"
#include "sound/gx_sound_loader_ogg.h"

// Unlike Destroy, this also clears the reference count and the keep flag.
void GxWavData::Reset() {
    Destroy();
    m_RefCount = 0;
    m_Keep = false;
}

// Stops at 0 and never frees the buffer; the caller decides what to do from the returned count.
GxS32 GxWavData::Release() {
    if (m_RefCount > 0)
        --m_RefCount;
    return m_RefCount;
}

void GxWavData::Destroy() {
    m_Data.reset();
    m_Size = 0;
    m_TotalSamples = 0;
    m_Format = {};
    m_Name.clear();
    m_LastUsedTime = 0;
}

// Destroys first, so every failure leaves an empty object. The frame count drops any partial
// frame: 17641 bytes at blockAlign 4 gives 4410 frames. On success a reference is taken through
// AddRef.
bool GxWavData::Create(std::u16string_view name, const GxPcmFormat* format, GxU32 bytes) {
    Destroy();
    if (!format || bytes == 0 || format->blockAlign == 0)
        return false;
    // The trailing () zeroes the buffer; nothrow gives null instead of throwing, which is logged
    // and refused.
    m_Data.reset(new (std::nothrow) GxU8[bytes]());
    if (!m_Data) {
        gx::LogSlightError(u"Error/GxWavData::Create バッファの確保に失敗しました(%s)\n",
                           std::u16string(name));
        return false;
    }
    m_Format = *format;
    m_Size = bytes;
    m_TotalSamples = bytes / format->blockAlign;
    AddRef();
    m_Name = gx::ToLowerAscii(name);
    Touch();
    return true;
}

bool GxWavData::Create(std::string_view name, const GxPcmFormat* format, GxU32 bytes) {
    return Create(gx::Utf8ToUtf16(name), format, bytes);
}

namespace {

// The format is read before decoding, and the loader is closed whether or not decoding worked. The
// decoded size must fit in GxU32, because Create takes a GxU32 size.
bool DecodeWhole(GxWavData& sound, std::u16string_view name, GxSoundLoaderBase& loader) {
    const GxPcmFormat format = loader.GetFormat();
    std::vector<GxU8> pcm;
    const bool decoded = gx::DecodeAll(loader, pcm) && pcm.size() <= 0xFFFFFFFFu;
    loader.Close();
    if (!decoded) {
        gx::LogSlightError(u"Error/GxWavData::Create データを読み込めませんでした(%s)\n",
                           std::u16string(name));
        return false;
    }
    if (!sound.Create(name, &format, static_cast<GxU32>(pcm.size())))
        return false;
    std::memcpy(sound.GetData(), pcm.data(), pcm.size());
    return true;
}

}  // namespace

// The extension is compared in lowercase, so ".WAV" selects the same loader as ".wav". A failed
// Open returns false without logging here.
bool GxWavData::CreateFromFile(std::u16string_view name) {
    const std::u16string fileName(name);
    const std::u16string extension = gx::ToLowerAscii(gx::GetExtension(name));
    if (extension == u".wav") {
        GxSoundLoaderAcm loader;
        return loader.Open(name) && DecodeWhole(*this, name, loader);
    }
    if (extension == u".ogg") {
        GxSoundLoaderOgg loader;
        return loader.Open(name) && DecodeWhole(*this, name, loader);
    }
    gx::LogSlightError(u"Error/GxWavData::Create 未対応の形式です(%s)\n", fileName);
    return false;
}

bool GxWavData::CreateFromFile(std::string_view name) {
    return CreateFromFile(gx::Utf8ToUtf16(name));
}

// The 64-bit product avoids overflow; 4410 frames at 44100 Hz gives 100 ms. An empty object has a
// rate of 0 and gives 0.
GxU32 GxWavData::GetLengthMs() const {
    if (m_Format.samplesPerSec == 0)
        return 0;
    return static_cast<GxU32>(GxU64{m_TotalSamples} * 1000 / m_Format.samplesPerSec);
}

// The index counts frames, not bytes. Stereo reads right from byte 2 of the frame; mono copies
// left into right. Either output pointer may be null.
bool GxWavData::GetSample(GxS16* left, GxS16* right, GxU32 index) const {
    if (!m_Data || m_Format.bitsPerSample != 16 || index >= m_TotalSamples)
        return false;
    const GxU8* p = m_Data.get() + size_t(index) * m_Format.blockAlign;
    GxS16 l = static_cast<GxS16>(gx::ReadLE16(p));
    GxS16 r = m_Format.channels > 1 ? static_cast<GxS16>(gx::ReadLE16(p + 2)) : l;
    if (left)
        *left = l;
    if (right)
        *right = r;
    return true;
}

void GxWavData::Touch() {
    m_LastUsedTime = gx::TimeGetTime();
}
