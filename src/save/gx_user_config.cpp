/*
 * Holds the player's settings, their file form and the volume arithmetic. VisitFields names each
 * persisted field once, in file order, and both Write and Read walk it, so reordering or adding a
 * field there changes the file layout. Loading reads into a copy, clamps levels and opacity, and
 * copies the result back only when the reader reported no error. The volume getters multiply a
 * channel level by the master level as percentages and convert the product to an attenuation.
 */
#include "save/gx_user_config.h"

#include <algorithm>

#include "base/gx_log.h"
#include "base/gx_path.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_file.h"
#include "save/gx_save_file.h"
#include "save/gx_volume.h"

template <class Self, class Visit>
void GxUserConfig::VisitFields(Self& self, Visit&& visit) {
    visit("m_ScreenMode", self.m_ScreenMode);
    visit("m_TextWaitTime", self.m_TextWaitTime);
    visit("m_TextLongWaitTime", self.m_TextLongWaitTime);
    visit("m_AutoWaitTime", self.m_AutoWaitTime);
    visit("m_TextWindowOpacity", self.m_TextWindowOpacity);
    visit("m_AllowSkipUnreadText", self.m_AllowSkipUnreadText);
    visit("m_FastShowReadedText", self.m_FastShowReadedText);
    visit("m_ChangeColorReadedText", self.m_ChangeColorReadedText);
    visit("m_ChangeColorSelectedMenu", self.m_ChangeColorSelectedMenu);
    visit("m_KeepAutoModeAfterSelect", self.m_KeepAutoModeAfterSelect);
    visit("m_KeepSkipModeAfterSelect", self.m_KeepSkipModeAfterSelect);
    visit("m_StopScreenSaver", self.m_StopScreenSaver);
    visit("m_VoiceStopTiming", self.m_VoiceStopTiming);
    visit("m_WaitVoiceEndOnAutoMode", self.m_WaitVoiceEndOnAutoMode);
    visit("m_GameDataPage", self.m_GameDataPage);
    visit("m_LastGameDataFileNum", self.m_LastGameDataFileNum);
    visit("m_Volume_Master", self.m_Volume_Master);
    visit("m_Volume_BGM", self.m_Volume_BGM);
    visit("m_Volume_BGV", self.m_Volume_BGV);
    visit("m_Volume_System", self.m_Volume_System);
    visit("m_Volume_Sound", self.m_Volume_Sound);
    visit("m_Volume_Movie", self.m_Volume_Movie);
    visit("m_Volume_RestrainBGM", self.m_Volume_RestrainBGM);
    visit("m_Volume_VoiceMaster", self.m_Volume_VoiceMaster);
    // Each of the 32 voice levels is visited under the same name, in index order.
    for (auto& volume : self.m_Volume_Voice)
        visit("m_Volume_Voice", volume);
    visit("m_Game_SkipBattleEffect", self.m_Game_SkipBattleEffect);
    visit("m_Game_SkipSpecialAttackEffect", self.m_Game_SkipSpecialAttackEffect);
    visit("m_Game_SkipBattleVoice", self.m_Game_SkipBattleVoice);
    visit("m_Game_MapScrollSpeed_ScreenEdge", self.m_Game_MapScrollSpeed_ScreenEdge);
    visit("m_Game_MapScrollSpeed_CursorKey", self.m_Game_MapScrollSpeed_CursorKey);
}

void GxUserConfig::ResetToDefaults() {
    // Starts from a default-constructed object, carries over the three kept fields, then replaces
    // everything in one assignment.
    GxUserConfig defaults;
    defaults.m_ScreenMode = m_ScreenMode;
    defaults.m_GameDataPage = m_GameDataPage;
    defaults.m_LastGameDataFileNum = m_LastGameDataFileNum;
    *this = defaults;
}

bool GxUserConfig::Write(GxContentWriterBase& writer) const {
    VisitFields(*this,
                [&](const char* name, const auto& field) { writer.WriteValue(name, field); });
    return writer.GetErrorCount() == 0;
}

bool GxUserConfig::Read(GxContentReaderBase& reader) {
    // ReadValue runs for every field even after an error; the error count alone decides the
    // result.
    VisitFields(*this, [&](const char* name, auto& field) { reader.ReadValue(name, field); });
    // Clamping runs even on a failed read, but LoadFromBuffer then throws the copy away.
    ClampRanges();
    return reader.GetErrorCount() == 0;
}

void GxUserConfig::ClampRanges() {
    for (GxS32* level :
         {&m_Volume_Master, &m_Volume_BGM, &m_Volume_BGV, &m_Volume_System, &m_Volume_Sound,
          &m_Volume_Movie, &m_Volume_RestrainBGM, &m_Volume_VoiceMaster}) {
        *level = gx::ClampVolumeLevel(*level);
    }
    for (GxS32& level : m_Volume_Voice)
        level = gx::ClampVolumeLevel(level);
    m_TextWindowOpacity = std::clamp<GxS32>(m_TextWindowOpacity, 0, 255);
}

bool GxUserConfig::Save(std::u16string_view saveFolder) const {
    const std::u16string path = gx::EnsureTrailingSeparator(saveFolder) + gx::kUserConfigFileName;
    return gx::SaveContentFile(path, gx::ContentForm::Binary, [&](GxContentWriterBase& writer) {
        // Write runs only if the header was written.
        return writer.WriteFileHeader(gx::kUserConfigTag, gx::kSaveFileVersion) && Write(writer);
    });
}

bool GxUserConfig::Load(std::u16string_view saveFolder) {
    const std::u16string path = gx::EnsureTrailingSeparator(saveFolder) + gx::kUserConfigFileName;
    GxBinBuffer buffer;
    // Nothing is logged here when the file cannot be read; only a damaged body is logged, in
    // LoadFromBuffer.
    return gx::ReadSaveFolderFile(path, buffer) && LoadFromBuffer(buffer, path);
}

bool GxUserConfig::LoadFromBuffer(const GxBinBuffer& buffer, std::u16string_view source) {
    GxContentBinaryReader reader(buffer);
    GxU32 version = 0;
    // A wrong tag or unreadable header returns false with nothing changed; the version is not used
    // further here.
    if (!reader.ReadFileHeader(gx::kUserConfigTag, &version))
        return false;
    // The copy starts from the current settings, and this object changes only through the
    // assignment below, so a damaged file leaves it as it was.
    GxUserConfig loaded(*this);
    if (!loaded.Read(reader)) {
        gx::LogError(u"Error/GxUserConfig/Damaged settings ignored:%s\n", source);
        return false;
    }
    *this = loaded;
    return true;
}

namespace {
GxS32 Percent(GxS32 level, GxS32 scale) {
    // Both factors are clamped to the level range and then multiplied as percentages: level 80 at
    // scale 50 gives 80 * 50 / 100 = 40.
    return gx::ClampVolumeLevel(level) * gx::ClampVolumeLevel(scale) / 100;
}
}  // namespace

GxS32 GxUserConfig::GetMusicVolume(GxS32 restraintRatio) const {
    // Between full music (ratio 100) and m_Volume_RestrainBGM percent of it (ratio 0):
    // trunc((R*B/10^4 * (1 - r) + r * B/100) * 100) with r = ratio / 100, in integers.
    const GxS64 ratio = gx::ClampVolumeLevel(restraintRatio);
    const GxS64 music = gx::ClampVolumeLevel(m_Volume_BGM);
    const GxS64 restrained = gx::ClampVolumeLevel(m_Volume_RestrainBGM);
    // With BGM 80, restraint 50 and ratio 40: (50*80*60 + 100*40*80) / 10000 = (240000 + 320000) /
    // 10000 = 56, between 40 at ratio 0 and 80 at ratio 100.
    const auto level =
        static_cast<GxS32>((restrained * music * (100 - ratio) + 100 * ratio * music) / 10000);
    // The master level then scales it: master 100 keeps 56, master 50 gives 28.
    return gx::VolumeLevelToAttenuation(Percent(level, m_Volume_Master));
}

GxS32 GxUserConfig::GetAmbientVolume(bool silent) const {
    // The silent case skips the levels entirely.
    if (silent)
        return gx::kSilentAttenuation;
    return gx::VolumeLevelToAttenuation(Percent(m_Volume_BGV, m_Volume_Master));
}

GxS32 GxUserConfig::GetSoundVolume() const {
    return gx::VolumeLevelToAttenuation(Percent(m_Volume_Sound, m_Volume_Master));
}

GxS32 GxUserConfig::GetMovieVolume() const {
    return gx::VolumeLevelToAttenuation(Percent(m_Volume_Movie, m_Volume_Master));
}

GxS32 GxUserConfig::GetVoiceVolume(GxS32 voiceVolumeId) const {
    // ID 40 counts as 100; with voice master 80 and master 50 the level is 100 * 80 * 50 / 10000 =
    // 40.
    const GxS32 character = voiceVolumeId >= 0 && voiceVolumeId < kVoiceVolumeCount
                                ? m_Volume_Voice[static_cast<std::size_t>(voiceVolumeId)]
                                : 100;
    const GxS32 level = gx::ClampVolumeLevel(character) *
                        gx::ClampVolumeLevel(m_Volume_VoiceMaster) *
                        gx::ClampVolumeLevel(m_Volume_Master) / 10000;
    return gx::VolumeLevelToAttenuation(level);
}
