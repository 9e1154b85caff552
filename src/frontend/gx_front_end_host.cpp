/*
 * Holds one process-wide GxFrontEndHost and the helpers that act through it, plus an adapter that
 * passes the GxFrontEndSound calls on to the sound manager's functions. The host is a
 * function-local static, so SetFrontEndHost overwrites that same object, and references taken
 * earlier through GetFrontEndHost see the new contents. Each helper first checks the pointers it
 * needs and returns without effect when one is null. With the default host, which has no pointers
 * and no save folder, sound, music, volume and save calls do nothing.
 */
#include "frontend/gx_front_end_host.h"

#include "db/gx_db_tables.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "sound/gx_sound_manager.h"

namespace {

GxFrontEndHost& Host() {
    static GxFrontEndHost host;
    return host;
}

constexpr GxU32 kMusicFadeIn = 500;
constexpr GxU32 kMusicStopFade = 1000;
constexpr GxU32 kSystemSoundPriority = 0;
constexpr GxU32 kFirstVoiceChannel = 8;
constexpr GxU32 kChannelsPerGroup = 4;

}  // namespace

void GxManagerFrontEndSound::PlayMusic(const std::u16string& path, GxS32 loop, GxU32 startMs,
                                       GxU32 fadeMs, GxS32 volume, GxU32 loopStartMs) {
    gx::PlayMusic(path, loop, startMs, fadeMs, volume, 0, loopStartMs);
}

void GxManagerFrontEndSound::StopMusic(GxU32 fadeMs) {
    gx::StopMusic(fadeMs);
}

void GxManagerFrontEndSound::PlayOneShot(const std::u16string& path, GxS32 volume) {
    GxU32 id = 0;
    // The sound manager writes a one-shot ID into id, which is not used afterwards.
    gx::PlayOneShot(&id, path, 0, kSystemSoundPriority, 0, 0, volume, 0);
}

void GxManagerFrontEndSound::PlayStream(GxU32 channel, const std::u16string& path, GxS32 volume) {
    gx::PlayStream(channel, path, 0, 0, 0, volume, 0, 0);
}

void GxManagerFrontEndSound::SetStreamVolume(GxU32 channel, GxS32 volume) {
    gx::SetStreamVolume(channel, volume);
}

bool GxManagerFrontEndSound::IsStreamPlaying(GxU32 channel) {
    return gx::IsStreamPlaying(channel);
}

namespace gx {

void SetFrontEndHost(GxFrontEndHost host) {
    Host() = std::move(host);
}

GxFrontEndHost& GetFrontEndHost() {
    return Host();
}

void PlaySystemSound(GxS32 index) {
    const GxFrontEndHost& host = Host();
    // Indices outside 0 to kSystemSoundCount - 1 play nothing, and so does a configured empty
    // name; without a config the volume passed is 0.
    if (!host.sound || index < 0 || index >= GxFrontEndSettings::kSystemSoundCount)
        return;
    const std::u16string& name = host.settings.systemSounds[static_cast<size_t>(index)];
    if (name.empty())
        return;
    host.sound->PlayOneShot(name, host.config ? host.config->GetSoundVolume() : 0);
}

void PlayMenuMusic(const std::u16string& name, GxU32 loopPosition) {
    GxFrontEndHost& host = Host();
    if (!host.userData)
        return;
    GxSoundRecord& record = host.userData->m_MusicRecord;
    // An empty name clears the whole record, so the next non-empty name cannot match it and starts
    // anew; the music fades out over kMusicStopFade.
    if (name.empty()) {
        record.m_FileName.clear();
        record.m_Loop = 0;
        record.m_StartSeekPosTime = 0;
        record.m_LoopPosTime = 0;
        record.m_FadeInTime = 0;
        record.m_CharID = 0;
        if (host.sound)
            host.sound->StopMusic(kMusicStopFade);
        return;
    }
    const std::u16string path = host.settings.musicFolder + name;
    // Asking again for the music the record already holds leaves it playing instead of restarting
    // it; with the default folder, "title.ogg" compares as "bgms/title.ogg".
    if (path == record.m_FileName)
        return;
    // The record is updated even without a sound interface; m_Loop stays 0, so the play call
    // receives m_Loop - 1, that is -1.
    record.m_FileName = path;
    record.m_Loop = 0;
    record.m_StartSeekPosTime = 0;
    record.m_LoopPosTime = loopPosition;
    record.m_FadeInTime = static_cast<GxS32>(kMusicFadeIn);
    if (host.sound)
        host.sound->PlayMusic(path, record.m_Loop - 1, 0, kMusicFadeIn,
                              host.config ? host.config->GetMusicVolume() : 0, loopPosition);
}

GxS32 GetCharacterVoiceVolume(const GxUserConfig& config, GxS32 characterId) {
    const DBAvgCharRow* row = GetDatabase().avgChar.GetRow(characterId);
    // The master level alone for an ID the table does not know.
    return config.GetVoiceVolume(row ? row->VoiceVolumeID : -1);
}

void ApplyUserVolumes(GxS32 restraintRatio, bool voicePlaying) {
    const GxFrontEndHost& host = Host();
    if (!host.sound || !host.config)
        return;
    GxFrontEndSound& sound = *host.sound;
    const GxUserConfig& config = *host.config;
    // Only channels that are playing are touched: music channels 0 and 1 take the restraint ratio,
    // and the ambient channel takes the voice-playing flag.
    for (GxU32 channel : {0u, 1u}) {
        if (sound.IsStreamPlaying(channel))
            sound.SetStreamVolume(channel, config.GetMusicVolume(restraintRatio));
    }
    if (sound.IsStreamPlaying(kAmbientChannel))
        sound.SetStreamVolume(kAmbientChannel, config.GetAmbientVolume(voicePlaying));
    // Both groups have kChannelsPerGroup channels; voice channel kFirstVoiceChannel + i takes the
    // character of voice record i, so channel 10 uses record 2. Without user data the ID is -1,
    // which is looked up like any other.
    for (GxU32 i = 0; i < kChannelsPerGroup; ++i) {
        if (sound.IsStreamPlaying(kFirstSoundEffectChannel + i))
            sound.SetStreamVolume(kFirstSoundEffectChannel + i, config.GetSoundVolume());
        if (!sound.IsStreamPlaying(kFirstVoiceChannel + i))
            continue;
        const GxS32 character = host.userData ? host.userData->m_VoiceRecords[i].m_CharID : -1;
        sound.SetStreamVolume(kFirstVoiceChannel + i, GetCharacterVoiceVolume(config, character));
    }
}

void SaveUserFiles() {
    const GxFrontEndHost& host = Host();
    if (host.settings.saveFolder.empty())
        return;
    if (host.config)
        host.config->Save(host.settings.saveFolder);
    if (host.perman)
        host.perman->Save(host.settings.saveFolder + u"permanent.dat", true);
}

}  // namespace gx
