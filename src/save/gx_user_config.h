#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/gx_bin_buffer.h"
#include "base/gx_types.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"

// The player's settings: text speed, auto mode, window opacity, read-text and choice options,
// the volumes and the page of the save screens. Kept in "userconf.dat" in the save folder, always
// in the binary form, and turned into the attenuations the sound and movie code plays at.
class GxUserConfig {
public:
    static constexpr int kVoiceVolumeCount = 32;

    GxUserConfig() = default;
    virtual ~GxUserConfig() = default;
    GxUserConfig(const GxUserConfig&) = default;
    GxUserConfig& operator=(const GxUserConfig&) = default;
    bool operator==(const GxUserConfig&) const = default;

    // Every setting back to its default except the screen mode and the save screens' page and
    // last slot (the configuration screen's default button).
    void ResetToDefaults();

    // Save folder + "userconf.dat". Saving goes through the atomic writer, so a failed write
    // leaves the previous file whole. A missing, unreadable or damaged file loads nothing: the
    // settings stay as they were and the result is false.
    bool Save(std::u16string_view saveFolder) const;
    bool Load(std::u16string_view saveFolder);
    // The same on the file's bytes; `source` names it in the message.
    bool LoadFromBuffer(const GxBinBuffer& buffer, std::u16string_view source);

    // The stream after its header, in the file's order.
    bool Write(GxContentWriterBase& writer) const;
    // Reads into this object; false on any reader error (the caller keeps a copy to go back to).
    bool Read(GxContentReaderBase& reader);

    // Attenuations in hundredths of a decibel (0 full, -9600 silent). `restraintRatio` is the
    // music restraint in percent (100 no restraint, 0 music at m_Volume_RestrainBGM percent).
    GxS32 GetMusicVolume(GxS32 restraintRatio = 100) const;
    GxS32 GetAmbientVolume(bool silent = false) const;
    GxS32 GetSoundVolume() const;
    GxS32 GetMovieVolume() const;
    // The voice of a character whose table row has this VoiceVolumeID; an ID outside the 32
    // voice volumes plays at the voice master level alone.
    GxS32 GetVoiceVolume(GxS32 voiceVolumeId) const;

    GxS32 m_ScreenMode = 0;
    GxS32 m_TextWaitTime = 60;
    GxS32 m_TextLongWaitTime = 480;
    GxS32 m_AutoWaitTime = 3000;
    GxS32 m_TextWindowOpacity = 255;
    bool m_AllowSkipUnreadText = false;
    bool m_FastShowReadedText = true;
    bool m_ChangeColorReadedText = true;
    bool m_ChangeColorSelectedMenu = true;
    bool m_KeepAutoModeAfterSelect = false;
    bool m_KeepSkipModeAfterSelect = false;
    bool m_StopScreenSaver = true;
    bool m_VoiceStopTiming = false;
    bool m_WaitVoiceEndOnAutoMode = true;
    GxS32 m_GameDataPage = 0;
    GxS32 m_LastGameDataFileNum = -1;
    GxS32 m_Volume_Master = 100;
    GxS32 m_Volume_BGM = 80;
    GxS32 m_Volume_BGV = 100;
    GxS32 m_Volume_System = 100;
    GxS32 m_Volume_Sound = 100;
    GxS32 m_Volume_Movie = 100;
    GxS32 m_Volume_RestrainBGM = 100;
    GxS32 m_Volume_VoiceMaster = 100;
    std::array<GxS32, kVoiceVolumeCount> m_Volume_Voice = DefaultVoiceVolumes();
    bool m_Game_SkipBattleEffect = false;
    bool m_Game_SkipSpecialAttackEffect = false;
    bool m_Game_SkipBattleVoice = false;
    GxS32 m_Game_MapScrollSpeed_ScreenEdge = 50;
    GxS32 m_Game_MapScrollSpeed_CursorKey = 50;

private:
    static constexpr std::array<GxS32, kVoiceVolumeCount> DefaultVoiceVolumes() {
        std::array<GxS32, kVoiceVolumeCount> volumes{};
        volumes.fill(100);
        return volumes;
    }
    // Calls `visit(name, field)` for every persisted field in the file's order.
    template <class Self, class Visit>
    static void VisitFields(Self& self, Visit&& visit);
    // Levels and the opacity back into their ranges.
    void ClampRanges();
};

namespace gx {
inline constexpr char16_t kUserConfigFileName[] = u"userconf.dat";
inline constexpr char kUserConfigTag[] = "BCD";
}  // namespace gx
