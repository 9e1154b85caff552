#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/gx_log.h"
#include "core/gx_autoplay.h"

class GxCore;
class SeqAvgMain;

// The autoplay driver on the game's scenario sequence: it watches SeqAvgMain as its observer,
// clicks and chooses through the sequence's own operations, and saves and takes pictures as the
// player's buttons do. Made once the task tree stands; removed before the tree goes.
class GxSeqAvgMainAutoplay final : public GxAutoplayScene, private GxDebugListenerBase {
public:
    GxSeqAvgMainAutoplay(GxCore& core, SeqAvgMain& sequence, GxAutoplaySettings settings,
                         std::function<void(const std::string&)> printLine);
    ~GxSeqAvgMainAutoplay() override;
    GxSeqAvgMainAutoplay(const GxSeqAvgMainAutoplay&) = delete;
    GxSeqAvgMainAutoplay& operator=(const GxSeqAvgMainAutoplay&) = delete;

    // The game was loaded from a save: once the scenario is current again, the message or the
    // choices the save shows are reported as shown, so the run goes on from them.
    void ExpectRestoredGame() { m_RestorePending = true; }
    // Once a pass, after the frame. True when it acted, so the next frame shows the result.
    bool Tick();
    const GxAutoplayDriver& GetDriver() const { return m_Driver; }

    bool CanAdvance() override;
    bool IsWaitingForClick() override;
    void Advance() override;
    bool IsHeldForClick() override;
    bool CanChoose() override;
    void Choose(GxS32 index) override;
    bool QuickSave() override;
    bool SlotSave(GxS32 slot) override;
    bool HasReachedLabel(const std::u16string& label) override;
    bool SaveScreenshot(const std::u16string& path) override;
    std::string DescribeScriptPosition() override;

private:
    // Script diagnostics name the failing statement; the last one is kept for the report.
    void OnDebugOutput(std::u16string_view text, int level) override;
    // The scenario sequence is current and takes the player's input.
    bool TakesInput();
    void ReportRestoredGame();

    GxCore& m_Core;
    SeqAvgMain& m_Sequence;
    GxAutoplayDriver m_Driver;
    GxDebugListenerBase* m_PreviousListener = nullptr;
    std::string m_ScriptError;  // the first since the script last ran: "script:line: message"
    bool m_ScenarioSeen = false;
    bool m_RestorePending = false;
};
