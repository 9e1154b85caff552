#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/gx_types.h"

class GxUserConfig;
class GxUserData;
class GxUserDataPerman;
struct GxImage;

// The system configuration's values that the front-end screens read.
struct GxFrontEndSettings {
    static constexpr int kSystemSoundCount = 10;

    // Absolute, with a trailing '/'; empty leaves the save screens without files.
    std::u16string saveFolder;
    std::u16string uiPictureFolder = u"cg/ui/";
    std::u16string uiImageSetFolder = u"uigis/";
    std::u16string musicFolder = u"bgms/";
    std::u16string movieFolder = u"movies/";
    std::u16string openingMovie;
    std::u16string titleMusic;
    GxU32 titleMusicLoop = 0;
    std::u16string extraLabel;
    std::u16string quickSaveName = u"gamedata_quick.gd";
    bool binarySaves = true;
    GxU32 systemShadowColor = 0x80000000;
    GxS32 backlogStep = 5;
    // Font index of the save slots' texts.
    int slotFontIndex = 1;
    // File names below the system sound folder, as the configuration lists them.
    std::array<std::u16string, kSystemSoundCount> systemSounds;
};

// The sound calls of the front end (the sound manager's, or a recorder in tests).
class GxFrontEndSound {
public:
    virtual ~GxFrontEndSound() = default;
    virtual void PlayMusic(const std::u16string& path, GxS32 loop, GxU32 startMs, GxU32 fadeMs,
                           GxS32 volume, GxU32 loopStartMs) = 0;
    virtual void StopMusic(GxU32 fadeMs) = 0;
    virtual void PlayOneShot(const std::u16string& path, GxS32 volume) = 0;
    virtual void PlayStream(GxU32 channel, const std::u16string& path, GxS32 volume) = 0;
    virtual void SetStreamVolume(GxU32 channel, GxS32 volume) = 0;
    virtual bool IsStreamPlaying(GxU32 channel) = 0;
};

// The sound manager's channels.
class GxManagerFrontEndSound final : public GxFrontEndSound {
public:
    void PlayMusic(const std::u16string& path, GxS32 loop, GxU32 startMs, GxU32 fadeMs,
                   GxS32 volume, GxU32 loopStartMs) override;
    void StopMusic(GxU32 fadeMs) override;
    void PlayOneShot(const std::u16string& path, GxS32 volume) override;
    void PlayStream(GxU32 channel, const std::u16string& path, GxS32 volume) override;
    void SetStreamVolume(GxU32 channel, GxS32 volume) override;
    bool IsStreamPlaying(GxU32 channel) override;
};

// What the front-end screens reach outside themselves; nothing is owned. Every member may stay
// empty: the part that needs it then does nothing.
struct GxFrontEndHost {
    GxFrontEndSettings settings;
    GxUserConfig* config = nullptr;
    GxUserData* userData = nullptr;
    GxUserDataPerman* perman = nullptr;
    GxFrontEndSound* sound = nullptr;
    std::function<bool()> isCtrlHeld;
    // Whether a game file exists (loose or packed).
    std::function<bool(const std::u16string&)> fileExists;
    // The script worker cleared and set at the global label "MAIN"; false when it is missing.
    std::function<bool()> jumpToMain;
    // The scenario's operations (false when the label or the sequence is missing, logged).
    std::function<bool(const std::u16string& label)> startScenario;
    std::function<void(bool stopMusic)> resetScenario;
    // The save picture the scenario took before it opened the save screen (null: none).
    std::function<const GxImage*()> saveThumbnail;
    // Forgets the time spent so far in this frame (a long load is not a late frame).
    std::function<void()> resetFrameTimer;
};

namespace gx {
// The host of every front-end screen, process-wide.
void SetFrontEndHost(GxFrontEndHost host);
GxFrontEndHost& GetFrontEndHost();

// Plays system sound `index` once at the system-sound volume.
void PlaySystemSound(GxS32 index);
// Starts the menu music `name` (below the music folder) unless it already plays; an empty name
// stops the music.
void PlayMenuMusic(const std::u16string& name, GxU32 loopPosition);
// The user's volumes on every channel that plays: music (0, 1) with the restraint, ambient (2),
// sound effects (4 to 7) and voices (8 to 11, by their recorded characters).
void ApplyUserVolumes(GxS32 restraintRatio, bool voicePlaying);
// The voice attenuation of a character of the character table; an unknown character plays at
// the voice master level.
GxS32 GetCharacterVoiceVolume(const GxUserConfig& config, GxS32 characterId);
// Writes the user configuration and the permanent data into the save folder.
void SaveUserFiles();
}  // namespace gx
