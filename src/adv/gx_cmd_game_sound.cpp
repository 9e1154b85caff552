/*
 * Carries out the sound side of the scenario commands for one game state. Each play or stop first
 * rewrites the matching record in the state: the music, the ambient sound, or one of the
 * sound-effect or voice slots. Only then, and only when the context has a sound output, does it
 * drive the stream, so the records stay correct even with no output. Volumes are read at play time
 * from the user configuration, or from a default-built one when the context has none.
 * FindVoiceFile searches the character table's voice folders for a voice name.
 */
#include "adv/gx_cmd_game_sound.h"

#include <algorithm>

#include "adv/gx_cmd_sound_out.h"
#include "db/gx_db_tables.h"
#include "save/gx_game_state.h"
#include "save/gx_user_config.h"

namespace {

const GxUserConfig& ConfigOf(const GxCommandContext& context) {
    // A function-local default, built once on first use, so the volume getters work without a
    // configuration.
    static const GxUserConfig kDefaults;
    return context.config ? *context.config : kDefaults;
}

GxSoundRecord MakeRecord(std::u16string_view file, GxS32 loop, GxU32 start, GxU32 loopPos,
                         GxS32 fadeTime) {
    GxSoundRecord record;
    record.m_FileName = file;
    record.m_Loop = loop;
    record.m_StartSeekPosTime = start;
    record.m_LoopPosTime = loopPos;
    record.m_FadeInTime = fadeTime;
    return record;
}

GxU32 FadeOf(GxS32 fadeTime) {
    // Negative fade times become 0. For example, -500 gives 0 ms and 300 stays 300.
    return static_cast<GxU32>(std::max<GxS32>(fadeTime, 0));
}

bool IsChannelIndex(int n) {
    // Rejects negative and too-large slots before they index the record arrays or are added to a
    // channel number.
    return n >= 0 && n < GxGameState::kSoundEffectCount;
}

}  // namespace

GxS32 GxGameSound::GetMusicVolume() const {
    const GxS32 restraint = m_Context.musicRestraint ? m_Context.musicRestraint() : 100;
    return ConfigOf(m_Context).GetMusicVolume(restraint);
}

GxS32 GxGameSound::GetAmbientVolume() const {
    return ConfigOf(m_Context).GetAmbientVolume();
}

GxS32 GxGameSound::GetSoundEffectVolume() const {
    return ConfigOf(m_Context).GetSoundVolume();
}

GxS32 GxGameSound::GetVoiceVolume(GxS32 character) const {
    GxS32 volumeId = -1;
    // The volume ID comes from the character's row only when a database exists and the row is in
    // range. Otherwise -1 is passed to the configuration.
    if (m_Context.database && character >= 0 && character < GxGameState::kCharacterCount)
        volumeId = m_Context.database->avgChar.GetRow(character)->VoiceVolumeID;
    return ConfigOf(m_Context).GetVoiceVolume(volumeId);
}

void GxGameSound::PlayBGM(std::u16string_view file, GxS32 loopCount, GxU32 start, GxS32 fadeTime,
                          GxU32 loopPos, bool keepIfSame) {
    // With keepIfSame, the same file name leaves both the current music and its record untouched.
    // Only the name is compared, not the loop, start or fade.
    if (keepIfSame && m_State.m_MusicRecord.m_FileName == file)
        return;
    m_State.m_MusicRecord = MakeRecord(file, loopCount, start, loopPos, fadeTime);
    if (m_Context.sound) {
        // The record keeps the script's loop count, but the output receives one less. For example,
        // loopCount 1 passes 0, and 0 passes -1.
        m_Context.sound->PlayMusic(file, loopCount - 1, start, FadeOf(fadeTime), GetMusicVolume(),
                                   0, loopPos);
    }
}

void GxGameSound::PlayBGV(std::u16string_view file, GxS32 loopCount, GxU32 start, GxS32 fadeTime,
                          GxU32 loopPos) {
    m_State.m_AmbientRecord = MakeRecord(file, loopCount, start, loopPos, fadeTime);
    if (m_Context.sound) {
        m_Context.sound->PlayStream(kAmbientChannel, file, loopCount - 1, start, FadeOf(fadeTime),
                                    GetAmbientVolume(), 0, loopPos);
    }
}

void GxGameSound::PlaySE(std::u16string_view file, int n, GxS32 loopCount, GxU32 start,
                         GxS32 fadeTime, GxU32 loopPos) {
    if (!IsChannelIndex(n))
        return;
    m_State.m_SoundEffectRecords[static_cast<size_t>(n)] =
        MakeRecord(file, loopCount, start, loopPos, fadeTime);
    if (m_Context.sound) {
        const GxU32 channel = kFirstSoundEffectChannel + static_cast<GxU32>(n);
        // The slot's old stream is stopped at once before the new one starts on the same channel.
        // The channel is 4 + n, so slot 2 uses channel 6.
        m_Context.sound->StopStreamNow(channel);
        m_Context.sound->PlayStream(channel, file, loopCount - 1, start, FadeOf(fadeTime),
                                    GetSoundEffectVolume(), 0, loopPos);
    }
}

void GxGameSound::PlayVoice(std::u16string_view file, int n, GxS32 character) {
    if (!IsChannelIndex(n))
        return;
    // A record with a character outside the table would make the save unreadable.
    const GxS32 recorded =
        character >= 0 && character < GxGameState::kCharacterCount ? character : 0;
    // Only the record is clamped. The volume lookup below still receives the original character,
    // so a character outside the table plays at the voice master level.
    GxSoundRecord record = MakeRecord(file, 1, 0, 0, 0);
    record.m_CharID = recorded;
    m_State.m_VoiceRecords[static_cast<size_t>(n)] = record;
    if (m_Context.sound) {
        const GxU32 channel = kFirstVoiceChannel + static_cast<GxU32>(n);
        m_Context.sound->StopStreamNow(channel);
        // A voice is played once from the start, with no fade and no loop position, whatever the
        // record holds.
        m_Context.sound->PlayStream(channel, file, 0, 0, 0, GetVoiceVolume(character), 0, 0);
    }
}

void GxGameSound::StopBGM(GxS32 fadeTime) {
    // Because the record is cleared before the stream fades out, a save taken during the fade does
    // not name this music.
    m_State.m_MusicRecord = GxSoundRecord{};
    if (m_Context.sound)
        m_Context.sound->StopMusic(FadeOf(fadeTime));
}

void GxGameSound::StopBGV(GxS32 fadeTime) {
    m_State.m_AmbientRecord = GxSoundRecord{};
    if (m_Context.sound)
        m_Context.sound->StopStream(kAmbientChannel, FadeOf(fadeTime));
}

void GxGameSound::StopSE(int n, GxS32 fadeTime) {
    if (!IsChannelIndex(n))
        return;
    m_State.m_SoundEffectRecords[static_cast<size_t>(n)] = GxSoundRecord{};
    if (m_Context.sound)
        m_Context.sound->StopStream(kFirstSoundEffectChannel + static_cast<GxU32>(n),
                                    FadeOf(fadeTime));
}

void GxGameSound::StopAllSE() {
    // Each slot is stopped with no fade.
    for (int n = 0; n < GxGameState::kSoundEffectCount; ++n)
        StopSE(n, 0);
}

void GxGameSound::StopVoice(int n) {
    if (!IsChannelIndex(n))
        return;
    m_State.m_VoiceRecords[static_cast<size_t>(n)] = GxSoundRecord{};
    if (m_Context.sound)
        m_Context.sound->StopStream(kFirstVoiceChannel + static_cast<GxU32>(n), 0);
}

void GxGameSound::StopAllVoices() {
    for (int n = 0; n < GxGameState::kVoiceCount; ++n)
        StopVoice(n);
}

void GxGameSound::ClearVoiceRecords() {
    // Only the records are emptied; streams still playing on the voice channels keep playing.
    m_State.m_VoiceRecords.fill(GxSoundRecord{});
}

GxS32 gx::FindVoiceFile(const GxCommandContext& context, std::u16string& name) {
    if (!context.database)
        return 0;
    // Row 0 is never searched, so 0 can mean that nothing was found.
    for (GxS32 id = 1; id < GxGameState::kCharacterCount; ++id) {
        const DBAvgCharRow& row = *context.database->avgChar.GetRow(id);
        if (row.VoicePath.empty() || row.VoicePath == u"*")
            continue;
        const std::u16string candidate = row.VoicePath + name;
        // For name "a01" in folder "voice/x/", this tries "voice/x/a01", then "voice/x/a01.ogg",
        // then "voice/x/a01.wav", before moving on to the next row.
        for (std::u16string_view extension : {u"", u".ogg", u".wav"}) {
            std::u16string path = candidate + std::u16string(extension);
            if (context.FileExists(path)) {
                name = std::move(path);
                return id;
            }
        }
    }
    return 0;
}
