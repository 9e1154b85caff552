#pragma once

#include <memory>

class GxCore;
class GxTaskBase;
class SeqAvgMain;
class GxScenarioHost;
class GxGameHost;
class GxScenarioSound;
class GxRillBuiltinEx;
class GxCommandDialogs;
class GxSaveSoundHost;
class GxLayerLabelFont;
class GxUserDataService;

// The scenario as the game runs it: SeqAvgMain built from the core's script engine, user
// data, system configuration and sound, and the hosts through which the main worker and the
// game's dispatcher reach it. Made when the task tree is built; released before the tree goes.
class GxCoreScenario {
public:
    // Null when the core has no script engine (runs without scripts build no scenario).
    static std::unique_ptr<GxCoreScenario> Create(GxCore& core, GxTaskBase* root);
    ~GxCoreScenario();
    GxCoreScenario(const GxCoreScenario&) = delete;
    GxCoreScenario& operator=(const GxCoreScenario&) = delete;

    SeqAvgMain* GetSequence() const { return m_Sequence; }

private:
    // The system font that labels a missing picture.
    static constexpr int kLabelFontIndex = 1;

    explicit GxCoreScenario(GxCore& core);
    // The scenario commands on the dispatcher, and the layers' and text's settings.
    void AttachCommands(GxRillBuiltinEx* dispatcher);
    // The front-end screens reach the scenario and the user data through their host.
    static void ConnectFrontEnd(SeqAvgMain& sequence, GxUserDataService& userData);

    GxCore& m_Core;
    SeqAvgMain* m_Sequence = nullptr;  // owned by the task tree
    std::unique_ptr<GxScenarioSound> m_Sound;
    std::unique_ptr<GxScenarioHost> m_ScenarioHost;
    std::unique_ptr<GxGameHost> m_GameHost;
    std::unique_ptr<GxCommandDialogs> m_Dialogs;
    // Saves drop the records of ended streams, loads restart the recorded ones.
    std::unique_ptr<GxSaveSoundHost> m_SaveSound;
    std::unique_ptr<GxLayerLabelFont> m_LabelFont;
};
