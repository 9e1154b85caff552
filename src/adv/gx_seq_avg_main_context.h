#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/gx_types.h"

class GxRill;
class GxRillWorker;
class GxRillBuiltinBase;
class GxUserData;
class GxUserDataPerman;
class GxUserConfig;

// The system configuration's values that the scenario reads.
struct GxScenarioSettings {
    GxS32 choiceCount = 10;
    GxS32 defaultEffectTime = 800;
    std::u16string defaultBackground = u"cg/bg/黒.png";
    std::u16string nameFolder = u"cg/name/";
    std::u16string ruleFolder = u"cg/tr/";
    std::u16string nameBrackets = u"「（";
    std::u16string quickSaveName = u"gamedata_quick.gd";
    // Absolute, with a trailing '/'; empty leaves saves unwritten.
    std::u16string saveFolder;
    bool binarySaves = true;
    GxU32 selectTextColor0 = 0xFFFFFFFF;
    GxU32 selectTextColor1 = 0xFFA0A0A0;
    GxS32 letterMarginWidth = 0;
    GxU32 clearColor = 0xFF000000;
    // Push sound index of widgets whose kind carries 0x80.
    GxS32 pushSoundIndex = 0;
};

// The sound channels the scenario watches and stops (channels: music 0 and 1, ambient 2, sound
// effects 4 to 7, voices 8 to 11).
class GxScenarioSound {
public:
    virtual ~GxScenarioSound() = default;
    virtual bool IsChannelPlaying(int channel) = 0;
    virtual int GetCurrentMusicChannel() = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void StopMusic() = 0;
    // The music volume restraint in percent (100: none).
    virtual void SetMusicRestraint(GxS32 /*percent*/) {}
    virtual void StopMovies() {}
    virtual void PlaySystemSound(GxS32 /*index*/) {}
    // Plays the voices of the current message again (channels 8 to 11 stopped first).
    virtual void ReplayVoices() {}
};

// A scenario sound that plays nothing (tests, headless runs).
class GxSilentScenarioSound final : public GxScenarioSound {
public:
    bool IsChannelPlaying(int channel) override;
    int GetCurrentMusicChannel() override { return 0; }
    void StopChannel(int channel) override;
    void StopMusic() override;
    // Tests: a channel reported as playing until it is stopped.
    void SetPlaying(int channel, bool playing);

private:
    GxU32 m_Playing = 0;
};

// What the scenario reaches outside its own scene; nothing is owned. Every pointer may be null:
// the part that needs it then does nothing.
struct GxScenarioContext {
    GxScenarioSettings settings;
    GxRill* engine = nullptr;
    GxRillWorker* worker = nullptr;
    // The game's built-in dispatcher the worker steps with.
    GxRillBuiltinBase* dispatcher = nullptr;
    GxUserData* userData = nullptr;
    GxUserDataPerman* perman = nullptr;
    GxUserConfig* config = nullptr;
    GxScenarioSound* sound = nullptr;
    // The character table rows: one stand layer per named row.
    std::function<std::vector<std::u16string>()> standNames;
    // Whether the game window is active with the Ctrl key held (skips while held).
    std::function<bool()> isCtrlHeld;
    // Whether the quit dialog is shown (Space then does not hide the windows).
    std::function<bool()> isShutdownDialogShown;
    // Whether a file exists through the file layer (loose or packed).
    std::function<bool(const std::u16string&)> fileExists;
};

// The mode flags shared by the scenario and the screens around it.
struct GxScenarioModes {
    bool hideWindow = false;
    bool skip = false;
    bool autoMode = false;
    GxS32 autoCountdown = 0;
};

namespace gx {
GxScenarioModes& GetScenarioModes();
}  // namespace gx
