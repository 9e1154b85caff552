#pragma once

#include <functional>
#include <string_view>

#include "base/gx_types.h"

class GxCommandStage;
class GxCommandDialogs;
class GxCommandSoundOut;
class GxUserData;
class GxUserDataPerman;
class GxUserConfig;
struct GxDatabase;

// The system configuration's switches and default times that the commands read.
struct GxCommandSettings {
    bool errorStopNotFoundBG = false;
    bool errorStopNotFoundEV = false;
    bool errorStopNotFoundBGM = false;
    bool errorStopNotFoundBGV = false;
    bool errorStopNotFoundSE = false;
    bool errorStopNotFoundVO = false;
    // Background, event picture, fade and flash commands.
    GxS32 pictureTransitionTime = 1000;
    // Stands and shakes.
    GxS32 standTransitionTime = 800;
};

// Everything the scenario commands reach; nothing is owned. A null pointer leaves the part of
// a command that needs it undone (a command that cannot do its main work without it fails).
struct GxCommandContext {
    GxCommandSettings settings;
    GxCommandStage* stage = nullptr;
    GxCommandDialogs* dialogs = nullptr;
    GxUserData* userData = nullptr;
    GxUserDataPerman* perman = nullptr;
    const GxUserConfig* config = nullptr;
    const GxDatabase* database = nullptr;
    GxCommandSoundOut* sound = nullptr;
    // The music restraint in percent (100: none); unset means 100.
    std::function<GxS32()> musicRestraint;
    // Whether a game file exists (loose or packed); unset means the file layer's FileExists.
    std::function<bool(std::u16string_view)> fileExists;

    bool FileExists(std::u16string_view path) const;
};
