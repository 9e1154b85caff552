#pragma once

#include <functional>
#include <string>
#include <vector>

#include "adv/gx_seq_avg_main.h"
#include "base/gx_types.h"

// What the autoplay driver needs of the playing scenario; the game's adapter forwards to
// SeqAvgMain, tests give their own.
class GxAutoplayScene {
public:
    virtual ~GxAutoplayScene() = default;
    // A click now would advance the message (its text appearing or waiting for the click).
    virtual bool CanAdvance() = 0;
    // The message is shown up to its click wait and waits: what a screenshot or a save keeps.
    virtual bool IsWaitingForClick() = 0;
    virtual void Advance() = 0;
    // The script waits, without a message, on a hold that a click ends and the game's clock
    // does not: a click wait, or the end of a movie or a sound (they play in real time, so a
    // run on the virtual clock would not repeat).
    virtual bool IsHeldForClick() = 0;
    // The choice buttons are shown and take input.
    virtual bool CanChoose() = 0;
    virtual void Choose(GxS32 index) = 0;
    virtual bool QuickSave() = 0;
    // Saves the game to slot 1 to 80 as the save screen does, with its picture.
    virtual bool SlotSave(GxS32 slot) = 0;
    // Whether the script has reached `label` (stands at its first statement or beyond it).
    virtual bool HasReachedLabel(const std::u16string& label) = 0;
    virtual bool SaveScreenshot(const std::u16string& path) = 0;
    // Where the script stands, as "script:line", for the error report.
    virtual std::string DescribeScriptPosition() = 0;
};

struct GxAutoplaySettings {
    // Choice numbers to take in order (1 based); once used up, the first visible choice.
    std::vector<GxS32> choices;
    GxS32 screenshotEvery = 0;   // messages between screenshots; 0: none
    std::u16string shotsFolder;  // with a trailing '/'
    std::u16string untilLabel;
    GxS32 quickSaveEvery = 0;  // messages between quick saves; 0: none
    GxS32 slotSaveEvery = 0;   // messages between slot saves (slots 1 to 80 in turn); 0: none
};

// Advances every message and takes choices until the scenario ends, and prints the
// transcript: "MSG<TAB>speaker<TAB>text" for each message shown and "CHOICE<TAB>n<TAB>text"
// for each choice taken, one line each.
class GxAutoplayDriver final : public SeqAvgMainObserver {
public:
    enum class State { Playing, Ended, ReachedLabel, Failed };

    GxAutoplayDriver(GxAutoplaySettings settings, GxAutoplayScene& scene,
                     std::function<void(const std::string&)> printLine);

    void OnMessageShown(const std::u16string& name, const std::u16string& text) override;
    void OnChoicesShown(const std::vector<std::u16string>& texts,
                        const std::vector<GxS32>& indexes) override;
    void OnChoiceTaken(GxS32 index) override;
    void OnScenarioEnded() override;
    void OnScriptError() override;

    // Once a pass, after the frame: acts on what the scenario waits for. True when it acted,
    // so that the next frame shows the result.
    bool Tick();

    State GetState() const { return m_State; }
    bool IsFinished() const { return m_State != State::Playing; }
    GxS32 GetMessageCount() const { return m_MessageCount; }
    // Why the run failed (a quick save or screenshot that was not written); empty otherwise.
    const std::string& GetFailure() const { return m_Failure; }

private:
    GxS32 NextChoice();
    // Ends the run once the script has reached the label it runs until; true when finished.
    bool StopAtLabel();
    void Fail(const std::string& reason);

    GxAutoplaySettings m_Settings;
    GxAutoplayScene& m_Scene;
    std::function<void(const std::string&)> m_PrintLine;
    State m_State = State::Playing;
    std::string m_Failure;
    GxS32 m_MessageCount = 0;
    size_t m_ChoicesUsed = 0;
    bool m_MessagePending = false;
    bool m_ShotPending = false;
    bool m_SavePending = false;
    bool m_SlotSavePending = false;
    GxS32 m_SlotSaves = 0;
    std::vector<std::u16string> m_ChoiceTexts;
    std::vector<GxS32> m_ChoiceIndexes;
    GxS32 m_ChoicePending = 0;
};

namespace gx {

// A message as one transcript field: markup removed, ruby groups as their base text, line
// breaks, tabs and other control characters dropped.
std::u16string PlainMessageText(std::u16string_view text);

}  // namespace gx
