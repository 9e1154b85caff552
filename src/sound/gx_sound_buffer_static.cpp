/*
 * Plays a whole sound from one mixer voice. Create decodes all of the loader's data, creates a
 * voice of exactly that size and copies the bytes in. Play restarts from a sample offset, and
 * Release stops and destroys the voice. Each method takes m_Mutex. PlayEx holds it while calling
 * SetVolume, SetPan and Play, which take it again.
 */
#include "sound/gx_sound_buffer_static.h"

#include <vector>

#include "base/gx_log.h"
#include "sound/gx_sound_decode_all.h"
#include "sound/gx_sound_device.h"
#include "sound/gx_sound_loader.h"

GxSoundBufferStatic::~GxSoundBufferStatic() {
    Release();
}

void GxSoundBufferStatic::Release() {
    GxMutexScopedLock lock(m_Mutex);
    if (HasVoice()) {
        // The voice is stopped before it is removed from the mixer.
        m_Voice->Stop();
        m_Device->GetMixer().DestroyVoice(m_Voice);
    }
    m_Voice.reset();
    m_Device = nullptr;
    m_Size = 0;
    m_Format = {};
    m_Loop = 0;
}

bool GxSoundBufferStatic::Create(GxSoundLoaderBase* loader) {
    GxSoundDevice* device = gx::GetSoundDevice();
    if (!device || !loader || !loader->IsOpen())
        return false;
    // Called before the lock is taken, because Release takes it itself. Any previous sound is gone
    // even if this creation fails.
    Release();
    GxMutexScopedLock lock(m_Mutex);
    const GxPcmFormat format = loader->GetFormat();
    std::vector<GxU8> data;
    const bool decoded = gx::DecodeAll(*loader, data);
    // Sizes of 2^31 bytes or more get no voice, so the GxU32 casts below keep the full size.
    auto voice = decoded && data.size() < 0x80000000u
                     ? device->GetMixer().CreateVoice(format, static_cast<GxU32>(data.size()))
                     : nullptr;
    if (!voice) {
        gx::LogSlightError(
            decoded ? u"Error/GxSoundBufferStatic::Create セカンダリバッファ作成に失敗しました\n"
                    : u"Error/GxSoundBufferStatic::Create ファイルの読み込みに失敗しました\n");
        return false;
    }
    m_Device = device;
    m_Voice = voice;
    m_Format = format;
    m_Size = static_cast<GxU32>(data.size());
    // The size equals the buffer size, so the write starts at 0 and does not wrap.
    voice->Write(0, data.data(), m_Size);
    return true;
}

bool GxSoundBufferStatic::Play(GxS32 loop, GxU32, GxU32 startSample) {
    GxMutexScopedLock lock(m_Mutex);
    if (!HasVoice())
        return false;
    m_Voice->Stop();
    m_Loop = loop;
    // The multiply is done in 64 bits. SetCurrentPosition rewinds to 0 when the offset is past the
    // end.
    m_Voice->SetCurrentPosition(static_cast<GxU32>(GxU64{startSample} * m_Format.blockAlign));
    // Only -1 loops. Any other value plays once, though m_Loop keeps it for GetLoopMode.
    m_Voice->Play(loop == -1);
    return true;
}

bool GxSoundBufferStatic::PlayEx(GxS32 loop, GxU32 priority, GxU32 startSample, GxS32 volume,
                                 GxS32 pan) {
    GxMutexScopedLock lock(m_Mutex);
    SetVolume(volume);
    SetPan(pan);
    return Play(loop, priority, startSample);
}

bool GxSoundBufferStatic::SetVolume(GxS32 volume) {
    GxMutexScopedLock lock(m_Mutex);
    if (!HasVoice())
        return false;
    m_Voice->SetVolume(volume);
    return true;
}

bool GxSoundBufferStatic::SetPan(GxS32 pan) {
    GxMutexScopedLock lock(m_Mutex);
    if (!HasVoice())
        return false;
    m_Voice->SetPan(pan);
    return true;
}

GxU32 GxSoundBufferStatic::GetSize() {
    GxMutexScopedLock lock(m_Mutex);
    return m_Size;
}

GxS32 GxSoundBufferStatic::GetLoopMode() {
    GxMutexScopedLock lock(m_Mutex);
    return m_Loop;
}
