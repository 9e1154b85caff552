/*
 * Implements the sound players the manager owns. The base class keeps fade state, ramps the volume
 * linearly with time in Update, stops a player when a fade-out ends, and passes volume and pan
 * through to the buffer. Static players fill a buffer from a loader that lives only for the call,
 * while stream players keep the loader in m_Loader for as long as they play. Decoders are chosen
 * by extension: streams open .wav with the PCM wave loader, statics with the ACM loader, and both
 * open .ogg with the Ogg loader. Every player takes an id from a shared atomic counter.
 */
#include "sound/gx_sound_player.h"

#include <algorithm>
#include <atomic>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "platform/gx_clock.h"
#include "sound/gx_sound_loader_acm.h"
#include "sound/gx_sound_loader_memory.h"
#include "sound/gx_sound_loader_ogg.h"
#include "sound/gx_sound_loader_wav.h"
#include "sound/gx_wav_data.h"

namespace {

// Pre-incremented in the constructor, so the first id is 1 and 0 is not handed out until the
// counter wraps.
std::atomic<GxU32> g_PlayerCounter{0};

enum class FileDecoder { Pcm, AnyWave };

// The decoder for `name` by its extension, opened; null when there is none or it fails.
std::unique_ptr<GxSoundLoaderBase> OpenFileLoader(std::u16string_view name, FileDecoder wave) {
    // The extension is lowered first, so "SONG.OGG" and "song.ogg" both match.
    const std::u16string extension = gx::ToLowerAscii(gx::GetExtension(name));
    if (extension == u".wav") {
        if (wave == FileDecoder::Pcm) {
            auto loader = std::make_unique<GxSoundLoaderWav>();
            if (loader->Open(name))
                return loader;
        } else {
            auto loader = std::make_unique<GxSoundLoaderAcm>();
            if (loader->Open(name))
                return loader;
        }
    } else if (extension == u".ogg") {
        auto loader = std::make_unique<GxSoundLoaderOgg>();
        if (loader->Open(name))
            return loader;
    }
    // An unknown extension and a decoder that fails to open both give null; callers cannot tell
    // which.
    return nullptr;
}

}  // namespace

GxSoundPlayerBase::GxSoundPlayerBase() : m_Id(++g_PlayerCounter) {}

void GxSoundPlayerBase::ClearFade() {
    m_FadeStart = 0;
    m_FadeState = SOUND_FADE_NONE;
    m_FadeTarget = kFadeSilence;
    m_FadeFrom = kFadeSilence;
    m_FadeDuration = 0;
}

void GxSoundPlayerBase::Stop() {
    // ReleaseBuffer is virtual; the stream player's version also frees its decoder.
    ReleaseBuffer();
    ClearFade();
}

void GxSoundPlayerBase::StopWithFade(GxU32 milliseconds) {
    // A zero duration, or a player that is not playing, stops at once instead of fading.
    if (milliseconds == 0 || !IsPlaying()) {
        Stop();
        return;
    }
    GxS32 current = kFadeSilence;
    // If the buffer cannot report its volume, the fade starts from kFadeSilence.
    BufferGetVolume(&current);
    m_FadeState = SOUND_FADE_OUT;
    m_FadeStart = gx::TimeGetTime();
    m_FadeFrom = current;
    // A sound already below the fade's silence fades no higher than it is.
    m_FadeTarget = std::min(current, kFadeSilence);
    m_FadeDuration = milliseconds;
}

void GxSoundPlayerBase::SetVolume(GxS32 volume) {
    // During a fade-in a new volume becomes the fade's destination; during a fade-out it becomes
    // the starting point, so the ramp continues downward from it; otherwise it applies at once.
    if (m_FadeStart && m_FadeState == SOUND_FADE_IN) {
        m_FadeTarget = volume;
    } else if (m_FadeStart && m_FadeState == SOUND_FADE_OUT) {
        m_FadeFrom = volume;
    } else {
        BufferSetVolume(volume);
    }
}

void GxSoundPlayerBase::SetPan(GxS32 pan) {
    BufferSetPan(pan);
}

GxS32 GxSoundPlayerBase::GetVolume() {
    GxS32 volume = 0;
    // Reports 0 when the buffer cannot give its volume.
    return BufferGetVolume(&volume) ? volume : 0;
}

GxS32 GxSoundPlayerBase::GetPan() {
    GxS32 pan = 0;
    return BufferGetPan(&pan) ? pan : 0;
}

GxU32 GxSoundPlayerBase::GetFadeOvertime() const {
    if (!m_FadeStart)
        return 0;
    GxU64 end = m_FadeStart + m_FadeDuration;
    GxU64 now = gx::TimeGetTime();
    // Example: a fade started at 1000 lasting 500 ms, checked at 1700, is 200 ms over; the result
    // is clamped to 32 bits.
    return now > end ? static_cast<GxU32>(std::min<GxU64>(now - end, 0xFFFFFFFFu)) : 0;
}

void GxSoundPlayerBase::FinishFade() {
    if (!m_FadeStart)
        return;
    // Read before ClearFade resets m_FadeState.
    const bool fadingOut = m_FadeState == SOUND_FADE_OUT;
    // The final volume is set before the state is cleared, so a fade-in ends exactly on its
    // target.
    BufferSetVolume(m_FadeTarget);
    ClearFade();
    if (fadingOut)
        Stop();
}

bool GxSoundPlayerBase::Update() {
    // A buffer that finished by itself is released here, and false tells the manager a one-shot
    // may be dropped.
    if (!BufferIsPlaying()) {
        if (HasBuffer())
            Stop();
        return false;
    }
    if (!m_FadeStart)
        return true;
    // The min keeps elapsed at 0 if the clock reads earlier than the fade's start.
    const GxU64 elapsed = gx::TimeGetTime() - std::min<GxU64>(m_FadeStart, gx::TimeGetTime());
    if (elapsed < m_FadeDuration) {
        // Linear in time with 64-bit math so the product cannot overflow. Example: from -10000 to
        // 0 over 1000 ms, at 250 ms elapsed gives -10000 + 10000 * 250 / 1000 = -7500.
        GxS64 volume = m_FadeFrom + (GxS64{m_FadeTarget} - m_FadeFrom) *
                                        static_cast<GxS64>(elapsed) /
                                        static_cast<GxS64>(m_FadeDuration);
        BufferSetVolume(static_cast<GxS32>(volume));
        return true;
    }
    FinishFade();
    // After a fade-out FinishFade has stopped the player, so this returns false.
    return IsPlaying();
}

bool GxSoundPlayerBase::PrepareStart(const GxSoundLoaderBase& loader, GxU32 startMs, GxU32 fadeInMs,
                                     GxS32 volume, GxU32* startSample, GxS32* initialVolume) {
    const GxU64 sample = gx::MillisecondsToSamples(loader.GetFormat().samplesPerSec, startMs);
    // A start at or past the end fails, which includes any start in a sound with no samples.
    if (sample >= loader.GetTotalSamples())
        return false;
    *startSample = static_cast<GxU32>(sample);
    // Timing fields are recorded only once the start position has passed the check.
    m_StartMs = startMs;
    m_LengthMs = loader.GetLengthMs();
    m_TotalSamples = loader.GetTotalSamples();
    m_PlayStartTime = gx::TimeGetTime();
    ClearFade();
    if (fadeInMs) {
        m_FadeState = SOUND_FADE_IN;
        m_FadeStart = gx::TimeGetTime();
        // Never a fade-in that falls: a target below the fade's silence starts there.
        m_FadeFrom = std::min(kFadeSilence, volume);
        m_FadeTarget = volume;
        m_FadeDuration = fadeInMs;
        *initialVolume = m_FadeFrom;
    } else {
        *initialVolume = volume;
    }
    return true;
}

bool GxSoundPlayerStatic::PlayFromLoader(GxSoundLoaderBase& loader, GxS32 loop, GxU32 priority,
                                         GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan,
                                         const char16_t* seekMessage, const std::u16string& name) {
    // m_HasBuffer is set only after Create succeeds, so Stop releases only what was created.
    if (!m_Buffer.Create(&loader))
        return false;
    m_HasBuffer = true;
    GxU32 startSample = 0;
    GxS32 initialVolume = volume;
    if (!PrepareStart(loader, startMs, fadeInMs, volume, &startSample, &initialVolume)) {
        gx::LogSlightError(seekMessage, name);
        // Stop releases the buffer that Create made above.
        Stop();
        return false;
    }
    return m_Buffer.PlayEx(loop, priority, startSample, initialVolume, pan);
}

bool GxSoundPlayerStatic::PlayFromFile(std::u16string_view name, GxS32 loop, GxU32 priority,
                                       GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan) {
    Stop();
    const std::u16string fileName(name);
    // Static players open .wav through the ACM loader rather than the plain PCM one.
    auto loader = OpenFileLoader(name, FileDecoder::AnyWave);
    if (!loader) {
        gx::LogSlightError(u"GxSoundPlayerStatic::PlayFromFile ローダー作成に失敗(%s)\n", fileName);
        return false;
    }
    // The loader is local and is destroyed when this returns, unlike a stream player's, which is
    // kept in m_Loader.
    return PlayFromLoader(
        *loader, loop, priority, startMs, fadeInMs, volume, pan,
        u"GxSoundPlayerStatic::PlayFromFile シーク不可能な位置が指定されました(%s)\n", fileName);
}

bool GxSoundPlayerStatic::PlayFromFile(std::string_view name, GxS32 loop, GxU32 priority,
                                       GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan) {
    // The UTF-8 name is converted to UTF-16 and handled by the overload above.
    return PlayFromFile(gx::Utf8ToUtf16(name), loop, priority, startMs, fadeInMs, volume, pan);
}

bool GxSoundPlayerStatic::PlayFromMemory(GxWavData* sound, GxS32 loop, GxU32 priority,
                                         GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan) {
    Stop();
    GxSoundLoaderMemory loader;
    if (!loader.Open(sound)) {
        gx::LogSlightError(u"GxSoundPlayerStatic::PlayFromMemory ローダー作成に失敗\n");
        return false;
    }
    return PlayFromLoader(
        loader, loop, priority, startMs, fadeInMs, volume, pan,
        u"GxSoundPlayerStatic::PlayFromMemory シーク不可能な位置が指定されました\n", u"");
}

void GxSoundPlayerStream::ReleaseBuffer() {
    m_Buffer.Release();  // no refill uses the decoder after this
    m_Loader.reset();
}

bool GxSoundPlayerStream::Start(std::unique_ptr<GxSoundLoaderBase> loader, GxS32 loop,
                                GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan,
                                GxU32 loopStartMs, const char16_t* loaderMessage,
                                const char16_t* seekMessage, const std::u16string& name) {
    // A missing loader, from an unknown extension or a failed open, and a failed buffer creation
    // are both logged with loaderMessage.
    if (!loader || !m_Buffer.Create(loader.get())) {
        gx::LogSlightError(loaderMessage, name);
        return false;
    }
    // Kept for the whole play, since the stream buffer refills from this decoder; ReleaseBuffer
    // frees it.
    m_Loader = std::move(loader);
    GxU32 startSample = 0;
    GxS32 initialVolume = volume;
    if (!PrepareStart(*m_Loader, startMs, fadeInMs, volume, &startSample, &initialVolume)) {
        gx::LogSlightError(seekMessage, name);
        // Stop runs ReleaseBuffer, which frees both the buffer and the loader just stored.
        Stop();
        return false;
    }
    m_LoopStartMs = loopStartMs;
    // The loop point is converted at the loader's own rate and clamped to 32 bits before it
    // reaches the buffer.
    const GxU64 loopStart =
        gx::MillisecondsToSamples(m_Loader->GetFormat().samplesPerSec, loopStartMs);
    // Streams always play at priority 0; the priority argument of the PlayFrom methods is ignored.
    return m_Buffer.PlayEx(loop, 0, startSample,
                           static_cast<GxU32>(std::min<GxU64>(loopStart, 0xFFFFFFFFu)),
                           initialVolume, pan);
}

bool GxSoundPlayerStream::PlayFromFile(std::u16string_view name, GxS32 loop, GxU32, GxU32 startMs,
                                       GxU32 fadeInMs, GxS32 volume, GxS32 pan, GxU32 loopStartMs) {
    Stop();
    // Streams open .wav with the plain PCM loader, reading from the file as they play.
    return Start(OpenFileLoader(name, FileDecoder::Pcm), loop, startMs, fadeInMs, volume, pan,
                 loopStartMs, u"GxSoundPlayerStatic::PlayFromFile ローダー作成に失敗(%s)\n",
                 u"GxSoundPlayerStream::PlayFromFile シーク不可能な位置が指定されました(%s)\n",
                 std::u16string(name));
}

bool GxSoundPlayerStream::PlayFromFile(std::string_view name, GxS32 loop, GxU32 priority,
                                       GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan,
                                       GxU32 loopStartMs) {
    return PlayFromFile(gx::Utf8ToUtf16(name), loop, priority, startMs, fadeInMs, volume, pan,
                        loopStartMs);
}

bool GxSoundPlayerStream::PlayFromMemory(GxWavData* sound, GxS32 loop, GxU32, GxU32 startMs,
                                         GxU32 fadeInMs, GxS32 volume, GxS32 pan,
                                         GxU32 loopStartMs) {
    Stop();
    auto loader = std::make_unique<GxSoundLoaderMemory>();
    // A failed open becomes a null loader, so Start logs it as a loader failure.
    if (!loader->Open(sound))
        loader.reset();
    return Start(std::move(loader), loop, startMs, fadeInMs, volume, pan, loopStartMs,
                 u"GxSoundPlayerStream::PlayFromMemory ローダー作成に失敗\n",
                 u"GxSoundPlayerStream::PlayFromMemory シーク不可能な位置が指定されました\n", u"");
}

bool GxSoundPlayerStream::PlayFromLoader(std::unique_ptr<GxSoundLoaderBase> loader, GxS32 loop,
                                         GxU32, GxU32 startMs, GxU32 fadeInMs, GxS32 volume,
                                         GxS32 pan, GxU32 loopStartMs) {
    Stop();
    // A loader that is not open is treated like a missing one.
    if (loader && !loader->IsOpen())
        loader.reset();
    return Start(std::move(loader), loop, startMs, fadeInMs, volume, pan, loopStartMs,
                 u"GxSoundPlayerStream::PlayFromMemory ローダー作成に失敗\n",
                 u"GxSoundPlayerStream::PlayFromFile シーク不可能な位置が指定されました(%s)\n",
                 u"");
}
