#pragma once

#include "script/gx_rill_scenario_host.h"

class SeqAvgMain;
class GxUserData;
class GxUserDataPerman;

// The main worker's view of the scenario: text lines go to SeqAvgMain's windows, their read
// marks to the permanent data and their log entries to the game state. Nothing is owned; a
// missing part makes its operations do nothing.
class GxScenarioHost final : public GxRillScenarioHost {
public:
    GxScenarioHost(SeqAvgMain* sequence, GxUserData* userData, GxUserDataPerman* perman)
        : m_pSequence(sequence), m_pUserData(userData), m_pPerman(perman) {}

    GxS32 GetNameIdentifyMode() override;
    bool GetIgnoreKinsoku() override;
    std::u16string GetNameBrackets() override;
    bool NamePictureExists(std::u16string_view name) override;
    bool IsMessageRead(std::u16string_view scriptName, GxS32 line) override;
    void MarkMessageRead(std::u16string_view scriptName, GxS32 line) override;
    void SetName(std::u16string_view name, GxS32 mode) override;
    void ClearName() override;
    void ShowMessage(std::u16string_view message, bool alreadyRead, bool ignoreKinsoku,
                     bool noAutoBreak) override;
    void AppendMessageLog(std::u16string_view name, std::u16string_view message, bool ignoreKinsoku,
                          bool noAutoBreak) override;

private:
    SeqAvgMain* m_pSequence;
    GxUserData* m_pUserData;
    GxUserDataPerman* m_pPerman;
};
