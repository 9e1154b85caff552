/*
 * Implements the process-wide sound manager and the gx:: functions that forward to it. Start
 * creates the device, falling back to a silent output when asked, then builds every static and
 * stream player and marks the manager initialized. Service, called from the main loop, pumps the
 * output and updates every player, dropping one-shots that have ended. Shutdown drops players
 * before destroying the device and then clears the cache. PlayStream, StopStream and several
 * others lock m_Mutex and then call GetStreamPlayer, which locks it again, so they rely on the
 * mutex allowing the same thread to lock it twice.
 */
#include "sound/gx_sound_manager.h"

#include "base/gx_log.h"
#include "platform/gx_clock.h"
#include "sound/gx_audio_output_memory.h"
#include "sound/gx_sound_device.h"

namespace {
// A one-shot of the same name is refused unless more than this has passed.
constexpr GxU64 kOneShotRepeatMs = 3;
}  // namespace

GxSoundManager& GxSoundManager::Get() {
    // A function-local static: created on the first call to Get and destroyed at program exit.
    static GxSoundManager manager;
    return manager;
}

// The window argument is ignored; this path always falls back to silent output, while
// InitializeWithOutput fails instead.
bool GxSoundManager::Initialize(void*) {
    return Start(gx::CreateSdlAudioOutput(), true);
}

bool GxSoundManager::InitializeWithOutput(std::unique_ptr<GxAudioOutput> output) {
    return Start(std::move(output), false);
}

bool GxSoundManager::Start(std::unique_ptr<GxAudioOutput> output, bool fallBackToSilence) {
    // Restarting first tears down any running device, players and cache, so a second Initialize
    // does not stack on the first.
    Shutdown();
    GxMutexScopedLock lock(m_Mutex);
    std::u16string failure;
    // On failure, failure receives the reason that goes into the warning below.
    if (!GxSoundDevice::Create(std::move(output), &failure)) {
        if (!fallBackToSilence)
            return false;
        gx::LogDevice(u"Warning/GxSound オーディオデバイスが開けません。音を出さずに続けます(%s)\n",
                      failure);
        // If even the silent output cannot be created, m_Initialized stays false and every other
        // call fails quietly.
        if (!GxSoundDevice::Create(std::make_unique<GxAudioOutputSilent>()))
            return false;
    } else {
        // Capabilities are logged only for a real device, not for the silent fallback.
        LogCapabilities(gx::GetSoundDevice()->GetOutput());
    }
    // Every slot is filled here; GetStreamPlayer, GetStaticPlayer and CurrentMusicChannelLocked
    // dereference slots without a null check, relying on m_Initialized meaning all slots exist.
    for (auto& player : m_Statics)
        player = std::make_unique<GxSoundPlayerStatic>();
    for (auto& player : m_Streams)
        player = std::make_unique<GxSoundPlayerStream>();
    m_OneShots.clear();
    m_Initialized = true;
    return true;
}

void GxSoundManager::LogCapabilities(const GxAudioOutput& output) {
    gx::LogDevice(u"サウンドデバイスの能力情報\n");
    gx::LogDevice(u"\t・出力先:%s\n", output.GetDescription());
    // The output format line reports a fixed 16-bit stereo format at the mixer's output rate.
    gx::LogDevice(u"\t・出力フォーマット:%dHz %dbit %dch\n", GxMixer::kOutputRate, 16, 2);
    gx::LogDevice(u"\t・セカンダリバッファ最小サンプリングレート:%d\n", GxMixer::kMinFrequency);
    gx::LogDevice(u"\t・セカンダリバッファ最大サンプリングレート:%d\n", GxMixer::kMaxFrequency);
    gx::LogDevice(u"\t・ストリーミングバッファ最大数:%d\n", kStreamCount);
    // The static count includes the one-shot slots: 16 static players plus 16 one-shots gives 32.
    gx::LogDevice(u"\t・スタティックバッファ最大数:%d\n", kStaticCount + kOneShotLimit);
}

void GxSoundManager::Shutdown() {
    GxMutexScopedLock lock(m_Mutex);
    if (!m_Initialized)
        return;
    // Players free their buffers while the device still exists.
    for (auto& player : m_Statics)
        player.reset();
    for (auto& player : m_Streams)
        player.reset();
    m_OneShots.clear();
    GxSoundDevice::Destroy();
    // The cache is cleared after the device is gone, so the next Start begins with no decoded
    // sounds.
    m_Cache.Clear();
    m_Initialized = false;
}

void GxSoundManager::Service() {
    GxMutexScopedLock lock(m_Mutex);
    if (!m_Initialized)
        return;
    gx::GetSoundDevice()->GetOutput().Pump();
    for (auto& player : m_Statics)
        player->Update();
    for (auto& player : m_Streams)
        player->Update();
    // Update returns false once a player has stopped; erase_if then destroys those one-shots,
    // freeing their slots for PlayOneShot.
    std::erase_if(m_OneShots, [](const std::unique_ptr<GxSoundPlayerStatic>& player) {
        return !player->Update();
    });
}

GxSoundPlayerStream* GxSoundManager::GetStreamPlayer(GxU32 channel) {
    GxMutexScopedLock lock(m_Mutex);
    return m_Initialized && channel < kStreamCount ? m_Streams[channel].get() : nullptr;
}

GxSoundPlayerStatic* GxSoundManager::GetStaticPlayer(GxU32 index) {
    GxMutexScopedLock lock(m_Mutex);
    return m_Initialized && index < kStaticCount ? m_Statics[index].get() : nullptr;
}

bool GxSoundManager::PlayStream(GxU32 channel, std::u16string_view name, GxS32 loop, GxU32 startMs,
                                GxU32 fadeInMs, GxS32 volume, GxS32 pan, GxU32 loopStartMs) {
    GxMutexScopedLock lock(m_Mutex);
    GxSoundPlayerStream* player = GetStreamPlayer(channel);
    // Stream players take no priority, so 0 is passed.
    return player &&
           player->PlayFromFile(name, loop, 0, startMs, fadeInMs, volume, pan, loopStartMs);
}

// Expects the lock to be held. Channel 1 is current when only it plays, or when both play and
// channel 0 is fading out while 1 is not; every other case, including neither playing, gives 0.
// Example: after PlayMusic moved a track to 1, channel 0 is fading out, so 1 is current.
GxU32 GxSoundManager::CurrentMusicChannelLocked() {
    const bool first = m_Streams[0]->IsPlaying();
    const bool second = m_Streams[1]->IsPlaying();
    if (second && !first)
        return 1;
    if (first && second && m_Streams[0]->GetFadeState() == SOUND_FADE_OUT &&
        m_Streams[1]->GetFadeState() != SOUND_FADE_OUT) {
        return 1;
    }
    return 0;
}

GxU32 GxSoundManager::GetCurrentMusicChannel() {
    GxMutexScopedLock lock(m_Mutex);
    return m_Initialized ? CurrentMusicChannelLocked() : 0;
}

bool GxSoundManager::PlayMusic(std::u16string_view name, GxS32 loop, GxU32 startMs, GxU32 fadeMs,
                               GxS32 volume, GxS32 pan, GxU32 loopStartMs) {
    GxMutexScopedLock lock(m_Mutex);
    if (!m_Initialized)
        return false;
    GxU32 channel = 0;
    // With neither music channel playing, the new track goes on channel 0 with nothing to fade
    // out.
    if (m_Streams[0]->IsPlaying() || m_Streams[1]->IsPlaying()) {
        const GxU32 current = CurrentMusicChannelLocked();
        m_Streams[current]->StopWithFade(fadeMs);
        // 1 - current picks the other channel of the pair: 0 becomes 1 and 1 becomes 0.
        channel = 1 - current;
    }
    // fadeMs also serves as the new track's fade-in, so the outgoing and incoming tracks cross
    // over the same span.
    return m_Streams[channel]->PlayFromFile(name, loop, 0, startMs, fadeMs, volume, pan,
                                            loopStartMs);
}

void GxSoundManager::StopStream(GxU32 channel, GxU32 fadeMs) {
    GxMutexScopedLock lock(m_Mutex);
    if (GxSoundPlayerStream* player = GetStreamPlayer(channel))
        player->StopWithFade(fadeMs);
}

void GxSoundManager::StopMusic(GxU32 fadeMs) {
    GxMutexScopedLock lock(m_Mutex);
    if (!m_Initialized)
        return;
    // Only playing channels are stopped; a fadeMs of 0 stops them at once.
    for (GxU32 channel : {0u, 1u}) {
        if (m_Streams[channel]->IsPlaying())
            m_Streams[channel]->StopWithFade(fadeMs);
    }
}

void GxSoundManager::SetStreamVolume(GxU32 channel, GxS32 volume) {
    GxMutexScopedLock lock(m_Mutex);
    if (GxSoundPlayerStream* player = GetStreamPlayer(channel))
        player->SetVolume(volume);
}

bool GxSoundManager::IsStreamPlaying(GxU32 channel) {
    GxMutexScopedLock lock(m_Mutex);
    GxSoundPlayerStream* player = GetStreamPlayer(channel);
    return player && player->IsPlaying();
}

bool GxSoundManager::StopStreamNow(GxU32 channel) {
    GxMutexScopedLock lock(m_Mutex);
    GxSoundPlayerStream* player = GetStreamPlayer(channel);
    if (!player)
        return false;
    // Stops at once, with no fade.
    player->Stop();
    return true;
}

bool GxSoundManager::PlayOneShot(GxU32* id, std::u16string_view name, GxS32 loop, GxU32 priority,
                                 GxU32 startMs, GxU32 fadeInMs, GxS32 volume, GxS32 pan) {
    GxMutexScopedLock lock(m_Mutex);
    // At most kOneShotLimit (16) one-shots play at the same time; further requests fail.
    if (!m_Initialized || m_OneShots.size() >= kOneShotLimit)
        return false;
    const GxU64 now = gx::TimeGetTime();
    // Example: last played at 1000 and now 1003 gives 3, which is refused; at 1004 it plays. The
    // min makes a last play time later than now count as 0, which is refused too.
    if (m_Cache.Contains(name) &&
        now - std::min(now, m_Cache.GetLastPlayTime(name)) <= kOneShotRepeatMs) {
        return false;
    }
    // Get hands back a reference that this method releases below, whether or not the play
    // succeeds.
    GxWavData* sound = m_Cache.Get(name);
    if (!sound)
        return false;
    auto player = std::make_unique<GxSoundPlayerStatic>();
    // The id is written before the play attempt, so it is set even when the call returns false.
    if (id)
        *id = player->GetId();
    // The static buffer holds its own copy, so the cache's reference ends here.
    const bool playing =
        player->PlayFromMemory(sound, loop, priority, startMs, fadeInMs, volume, pan);
    // Touch and Release run for every sound that reached this point, including those that then
    // failed to play.
    sound->Touch();
    sound->Release();
    if (!playing)
        return false;
    // The player stays here until Service sees it end or StopAllOneShots clears the list.
    m_OneShots.push_back(std::move(player));
    return true;
}

void GxSoundManager::StopAllOneShots() {
    GxMutexScopedLock lock(m_Mutex);
    m_OneShots.clear();
}

GxU32 GxSoundManager::GetOneShotCount() {
    GxMutexScopedLock lock(m_Mutex);
    return static_cast<GxU32>(m_OneShots.size());
}

// Each gx:: function forwards to the singleton, which takes its own lock.
bool gx::InitializeSound(void* window) {
    return GxSoundManager::Get().Initialize(window);
}
void gx::ShutdownSound() {
    GxSoundManager::Get().Shutdown();
}
void gx::UpdateSound() {
    GxSoundManager::Get().Service();
}
bool gx::PlayStream(GxU32 channel, std::u16string_view name, GxS32 loop, GxU32 startMs,
                    GxU32 fadeInMs, GxS32 volume, GxS32 pan, GxU32 loopStartMs) {
    return GxSoundManager::Get().PlayStream(channel, name, loop, startMs, fadeInMs, volume, pan,
                                            loopStartMs);
}
bool gx::PlayMusic(std::u16string_view name, GxS32 loop, GxU32 startMs, GxU32 fadeMs, GxS32 volume,
                   GxS32 pan, GxU32 loopStartMs) {
    return GxSoundManager::Get().PlayMusic(name, loop, startMs, fadeMs, volume, pan, loopStartMs);
}
void gx::StopStream(GxU32 channel, GxU32 fadeMs) {
    GxSoundManager::Get().StopStream(channel, fadeMs);
}
void gx::StopMusic(GxU32 fadeMs) {
    GxSoundManager::Get().StopMusic(fadeMs);
}
void gx::SetStreamVolume(GxU32 channel, GxS32 volume) {
    GxSoundManager::Get().SetStreamVolume(channel, volume);
}
bool gx::IsStreamPlaying(GxU32 channel) {
    return GxSoundManager::Get().IsStreamPlaying(channel);
}
bool gx::StopStreamNow(GxU32 channel) {
    return GxSoundManager::Get().StopStreamNow(channel);
}
GxU32 gx::GetCurrentMusicChannel() {
    return GxSoundManager::Get().GetCurrentMusicChannel();
}
bool gx::PlayOneShot(GxU32* id, std::u16string_view name, GxS32 loop, GxU32 priority, GxU32 startMs,
                     GxU32 fadeInMs, GxS32 volume, GxS32 pan) {
    return GxSoundManager::Get().PlayOneShot(id, name, loop, priority, startMs, fadeInMs, volume,
                                             pan);
}
void gx::StopAllOneShots() {
    GxSoundManager::Get().StopAllOneShots();
}
