#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adv/gx_seq_avg_main_context.h"
#include "graphics/gx_image.h"
#include "save/gx_save_scene_block.h"
#include "task/gx_seq_base.h"

class GxTaskLayer;
class GxTaskUIBase;
class GxTaskUIMessageWindowFx;
class GxTaskUITextPanelFx;
class GxTaskUITextButtonIs;
class GxRuleTransition;
class GxTexture;

// What an outside observer (the autoplay driver, tests) learns from the scenario.
class SeqAvgMainObserver {
public:
    virtual ~SeqAvgMainObserver() = default;
    virtual void OnMessageShown(const std::u16string& /*name*/, const std::u16string& /*text*/) {}
    // Texts of the visible choices, with their choice indexes (1 to N).
    virtual void OnChoicesShown(const std::vector<std::u16string>& /*texts*/,
                                const std::vector<GxS32>& /*indexes*/) {}
    virtual void OnChoiceTaken(GxS32 /*index*/) {}
    // The script worker ran out of statements.
    virtual void OnScenarioEnded() {}
    // A statement failed and the scenario stands still at it.
    virtual void OnScriptError() {}
};

// The sequence in which the scenario plays: it owns the scene (picture layers, stand layers,
// the message, name and choice windows and the rule-transition overlay), steps the script
// worker while nothing holds it, and ends the holds, the message waits and the choices by
// clicks, time, auto and skip modes.
class SeqAvgMain : public GxSeqTransitBase, public GxSaveSceneBlock {
public:
    SeqAvgMain(GxTaskBase* root, GxScenarioContext context);
    ~SeqAvgMain() override;

    // The sequence lifecycle.
    void OnSequenceStart() override;
    void OnSequenceEnd() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame while the script can run, a mode or transition runs, a hold waits on a
    // sound or is about to end, or the wait icon lags the window; a time hold and the auto
    // countdown are timed; else it waits for a click (gx_seq_avg_main_rest.cpp).
    GxS64 GetNextChangeDelay() const override;
    GxS32 Render(GxS32 value, GxS32 layer) override;
    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override;
    GxS32 OnKeyDown(GxU32 virtualKey, GxU32 keyData) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnRButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32 keys) override;

    // Queries of the widgets and the commands.
    bool IsWidgetDrawn(const GxTaskBase* widget) override;
    bool IsSequenceAvailable() override { return CanUseScenarioFeatures(); }
    bool CanAdvanceByUser() override { return CanUseScenarioFeatures(); }
    bool CanOpenMenu() override { return CanUseScenarioFeatures(); }
    bool CanSaveNow() override { return CanUseScenarioFeatures(); }
    virtual bool CanRunScript();

    // Own operations.
    virtual void SkipStep();
    virtual void AutoStep(GxS32 elapsedMs);
    virtual void CaptureScreen();
    // `ruleImage` empty: a blank rule; `time` in milliseconds.
    virtual void StartBGTransition(const GxString& backgroundFile, const GxString& ruleImage,
                                   GxS32 time, bool hideStands);
    virtual bool IsBGTransiting() const;
    virtual bool EndBGTransition();
    virtual void ShowMessage(const GxString& text, bool readed, bool ignoreKinsoku,
                             bool disableAutoNewline);
    virtual void ClearMessageAndName();
    // Modes: 0 keeps what is shown, 1 text, 2 picture, 3 picture or else text.
    virtual void SetName(const GxString& name, GxS32 mode);
    virtual void ClearName();
    virtual void ShowSelect();
    virtual void Select(GxS32 index);
    // Ends the first hold (in the fixed order) whose mask shares a bit with `mask`.
    virtual bool SkipHold(GxS32 mask);
    virtual void UpdateHolds(GxS32 elapsedMs);
    virtual void ResetPresentation();
    virtual void ResetScene();
    virtual bool QuickSave();
    // The save picture: the screen averaged over 8 x 8 blocks (w / 8 x h / 8, 0xAARRGGBB).
    virtual bool MakeSaveThumbnail();

    // Helpers of the commands and the other screens.
    void ScreenFadeOut(GxS32 time);
    void ScreenFadeIn(GxS32 time);
    // Sets the script at `label` with the scenario's first background fading in, for the
    // screen that changes to the scenario itself; false when the label is missing (logged).
    bool PrepareScenario(const GxString& label);
    // PrepareScenario, then the change to the scenario; false when the label or the sequence
    // is missing (logged).
    bool StartScenario(const GxString& label);
    void ResetScenario(bool stopMusic);
    void StopAutoMode();
    void StopSkipMode();
    // The left-button action (also the wheel toward the user and the advance keys).
    void PressAdvance();
    // Takes a shown choice as a click on its button would; false when it cannot be taken.
    bool Choose(GxS32 index);
    // Whether the name folder holds a picture for the name (any picture extension).
    bool NamePictureExists(const GxString& name) const;
    // The speaker's name now shown (empty without one).
    const GxString& GetShownName() const { return m_ShownName; }

    // The scene's tasks (null before they exist).
    GxTaskLayer* GetVisualLayer() const { return m_Visual; }
    GxTaskLayer* GetBackgroundLayer() const { return m_BgLayer; }
    GxTaskLayer* GetBackgroundThumbnailLayer() const { return m_BgwLayer; }
    GxTaskLayer* GetMovieLayer() const { return m_MovieLayer; }
    GxTaskLayer* GetFlashLayer() const { return m_Flash; }
    GxTaskLayer* GetFadeLayer() const { return m_Fade; }
    GxTaskFolder* GetStandFolder() const { return m_StandFolder; }
    GxTaskLayer* GetRuleTransitionLayer() const { return m_BgTransit; }
    GxTaskUIMessageWindowFx* GetMessageWindow() const { return m_MessageWindow; }
    GxTaskUITextPanelFx* GetNameWindow() const { return m_NameWindow; }
    GxTaskLayer* GetNameImage() const { return m_NameImage; }
    GxTaskFolder* GetSelectFolder() const { return m_SelectFolder; }
    // Button 1 to N; null outside.
    GxTaskUITextButtonIs* GetChoiceButton(GxS32 index) const;
    GxS32 GetChoiceButtonCount() const { return static_cast<GxS32>(m_ChoiceButtons.size()); }
    // A stand layer by its local name, or a layer by its full task name when the name begins
    // with "$"; null when there is none.
    GxTaskLayer* FindLayer(const GxString& name) const;
    // A widget of the message window by its local name.
    GxTaskUIBase* FindMessageWindowWidget(const GxString& localName) const;

    GxScenarioContext& GetContext() { return m_Context; }
    const GxScenarioSettings& GetSettings() const { return m_Context.settings; }
    const GxTransitParam& GetRuleTransitParam() const { return m_RuleTransit; }
    // The last capture and thumbnail (0xAARRGGBB, rows top-down).
    const GxImage& GetCapture() const { return m_Capture; }
    const GxImage& GetSaveThumbnail() const { return m_Thumbnail; }

    // Not owned; null removes it.
    void SetObserver(SeqAvgMainObserver* observer) { m_Observer = observer; }

    // The scene block of a saved game: layers, windows and choice buttons.
    bool WriteSceneBlock(GxContentWriterBase& writer) override;
    std::unique_ptr<GxSceneBlockState> ReadSceneBlock(GxContentReaderBase& reader) override;
    void RestoreSceneBlock(std::unique_ptr<GxSceneBlockState> state) override;
    bool WriteWindowsBlock(GxContentWriterBase& writer) const;
    bool ReadWindowsBlock(GxContentReaderBase& reader);
    bool WriteChoiceButtonsBlock(GxContentWriterBase& writer) const;
    bool ReadChoiceButtonsBlock(GxContentReaderBase& reader);

private:
    void BuildTree();
    void BuildStandLayers();
    // The render target of the rule-transition overlay, made on first use.
    GxTexture* EnsureRuleTarget();
    bool CanUseScenarioFeatures();
    void RunScript();
    void UpdateRuleTransition(GxS32 elapsedMs);
    void LeaveHideWindowMode();
    void OnMessageFinished();
    void SetChoiceTextColor(GxS32 index);
    void ApplyWindowTables();
    bool AnyChoiceButtonVisible() const;
    bool ChangeSequenceOrLog(const GxString& name);
    bool HandleWidgetEvent(GxTaskUIBase& widget);
    void ClickWidgetIfAble(const char16_t* localName);
    bool MaySkipMessage() const;
    bool AnyChannelPlaying(int first) const;
    void StopChannels(int first);
    bool LayerActionsIdle(GxTaskBase& task) const;
    void CompleteLayerActions(GxTaskBase& task);
    void SkipTransitions(GxTaskBase& task);
    std::vector<GxString> StandNames() const;
    bool ReadSceneBlockLive(GxContentReaderBase& reader);
    std::vector<std::uint8_t> SnapshotScene();
    void RestoreSnapshot(const std::vector<std::uint8_t>& bytes);

    GxScenarioContext m_Context;
    SeqAvgMainObserver* m_Observer = nullptr;
    GxTaskFolder* m_Root = nullptr;
    GxTaskLayer* m_Visual = nullptr;
    GxTaskLayer* m_BgLayer = nullptr;
    GxTaskLayer* m_BgwLayer = nullptr;
    GxTaskLayer* m_MovieLayer = nullptr;
    GxTaskLayer* m_Flash = nullptr;
    GxTaskLayer* m_Fade = nullptr;
    GxTaskFolder* m_StandFolder = nullptr;
    std::vector<GxTaskLayer*> m_StandLayers;
    GxTaskFolder* m_UI = nullptr;
    GxTaskUIMessageWindowFx* m_MessageWindow = nullptr;
    GxTaskUITextPanelFx* m_NameWindow = nullptr;
    GxTaskLayer* m_NameImage = nullptr;
    GxTaskFolder* m_SelectFolder = nullptr;
    std::vector<GxTaskUITextButtonIs*> m_ChoiceButtons;
    GxTaskLayer* m_BgTransit = nullptr;
    GxTransitParam m_RuleTransit;
    std::unique_ptr<GxRuleTransition> m_RuleRenderer;
    GxImage m_Capture;
    GxImage m_Thumbnail;
    GxString m_ShownName;
    bool m_ReportedEnd = false;
    bool m_ReportedError = false;
};

namespace gx {
// The save picture of a capture: every 8 x 8 block averaged per channel into one pixel.
GxImage MakeThumbnail(const GxImage& capture);
}  // namespace gx
