/*
 * Runs the scenario screen as a sequence task. It builds a task tree of visual layers, stand
 * layers, windows, choice buttons and a rule transition layer. Each update then steps the skip and
 * auto modes, the rule transition and the holds, and after that either dispatches UI events or
 * runs the script. The script runs through the worker only while CanRunScript finds no dialog,
 * transition, visible choice, running fade, message wait or hold, and for at most
 * kMaxStatementsPerUpdate statements per update. Script errors and the scenario's end reach the
 * observer once each time they begin.
 */
#include "adv/gx_seq_avg_main.h"

#include "adv/gx_rule_transition.h"
#include "adv/gx_task_layer.h"
#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "script/gx_rill.h"
#include "script/gx_rill_worker.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_task_ui_text_panel.h"
#include "ui/gx_ui_factory.h"
#include "ui/gx_ui_types.h"

namespace {

// Choice buttons sit above the flash (10000) and fade (10001) layers, and the rule transition
// layer sits above them all.
constexpr GxF32 kChoiceButtonZ = 16000;
constexpr GxF32 kRuleTransitionZ = 20000;
// Statements one update may run at most: a script that loops without waiting cannot freeze
// the game, it only runs on in the next frame.
constexpr int kMaxStatementsPerUpdate = 100000;

GxTaskLayer* MakeLayer(GxTaskBase* parent, const GxString& name, GxF32 z, GxS32 blend) {
    auto* layer = new GxTaskLayer(parent, name);
    layer->SetOrderZ(z);
    layer->SetBlendMode(blend);
    return layer;
}

}  // namespace

SeqAvgMain::SeqAvgMain(GxTaskBase* root, GxScenarioContext context)
    : GxSeqTransitBase(root, u"SeqAvgMain"),
      m_Context(std::move(context)),
      m_RuleRenderer(std::make_unique<GxRuleTransition>()) {
    SetAcceptUIEvents(true);
    BuildTree();
}

SeqAvgMain::~SeqAvgMain() = default;

void SeqAvgMain::BuildTree() {
    const GxScenarioSettings& settings = m_Context.settings;
    m_Root = new GxTaskFolder(this, u"$ROOT:SeqAvgMain");
    m_Visual = new GxTaskLayer(m_Root, u"$VISUAL:SeqAvgMain");
    // The background window layer hangs under the background layer rather than under the visual
    // layer, and it starts hidden.
    m_BgLayer = MakeLayer(m_Visual, u"$BGLAYER:SeqAvgMain", -100, 2);
    m_BgwLayer = MakeLayer(m_BgLayer, u"$BGWLAYER:SeqAvgMain", -10, 2);
    m_BgwLayer->Hide();
    m_MovieLayer = MakeLayer(m_Visual, u"$MOVIELAYER:SeqAvgMain", -20, 2);
    m_MovieLayer->SetMovieAutoDisappearTime(settings.defaultEffectTime);
    m_Flash = MakeLayer(m_Visual, u"$GLOBALFLASH:SeqAvgMain", 10000, 3);
    // Flash and fade are full white and black colour layers, kept at alpha 0 until a flash or
    // ScreenFadeOut raises them.
    m_Flash->LoadColor(0xFFFFFFFF, 0);
    m_Flash->SetAlpha(0);
    m_Fade = MakeLayer(m_Visual, u"$GLOBALFADE:SeqAvgMain", 10001, 2);
    m_Fade->LoadColor(0xFF000000, 0);
    m_Fade->SetAlpha(0);
    m_StandFolder = new GxTaskFolder(m_Visual, u"$STAND:SeqAvgMain");
    BuildStandLayers();

    m_UI = new GxTaskFolder(m_Root, u"$UI:SeqAvgMain");
    m_MessageWindow = new GxTaskUIMessageWindowFx(m_UI, u"$MESWIN:SeqAvgMain");
    m_NameWindow = new GxTaskUITextPanelFx(m_UI, u"$NAMEWIN:SeqAvgMain");
    m_NameImage = new GxTaskLayer(m_NameWindow, u"$NAMEIMAGE:SeqAvgMain");
    m_SelectFolder = new GxTaskFolder(m_UI, u"$SELECT:SeqAvgMain");
    // The first layout row named btn_select0, and the module it names, are shared by every choice
    // button; a missing row or module leaves the buttons as constructed.
    const DBUILayoutRow* choiceRow = nullptr;
    for (const DBUILayoutRow& row : gx::GetDatabase().uiLayout.GetRows()) {
        if (row.TaskName == u"btn_select0") {
            choiceRow = &row;
            break;
        }
    }
    const DBUIModuleRow* choiceModule = nullptr;
    if (choiceRow) {
        for (const DBUIModuleRow& module : gx::GetDatabase().uiModule.GetRows()) {
            if (module.ModuleName == choiceRow->ModuleName) {
                choiceModule = &module;
                break;
            }
        }
    }
    // Buttons are numbered from 1, matching GetChoiceButton; a choice count of 0 or less makes
    // none.
    for (GxS32 i = 1; i <= settings.choiceCount; ++i) {
        auto* button = new GxTaskUITextButtonIs(m_SelectFolder, GxString(), u"btn_select", i);
        if (choiceRow)
            button->ApplyLayout(*choiceRow);
        if (choiceModule)
            button->ApplyModule(*choiceModule);
        button->SetOrderZ(kChoiceButtonZ);
        button->Hide();
        m_ChoiceButtons.push_back(button);
    }
    // Runs after both windows exist; the message window's children are then created from the
    // layout table under its task name.
    ApplyWindowTables();
    gx::CreateUIFromDBUILayout(*this, u"$MESWIN:SeqAvgMain");
    m_NameWindow->Hide();
    // The name picture is drawn one Z step above the name window that contains it.
    m_NameImage->SetOrderZ(m_NameWindow->GetOrderZ() + 1);
    m_NameImage->Hide();

    m_BgTransit = MakeLayer(m_Root, u"$BGTRANSIT:SeqAvgMain", kRuleTransitionZ, 2);
    // The transition layer holds a render target of the virtual screen's size, which RenderInto
    // fills while a rule transition runs; the rule picture must be at least that large or nothing
    // is drawn.
    m_BgTransit->LoadRenderTarget(GxTaskLayer::kVirtualScreenWidth,
                                  GxTaskLayer::kVirtualScreenHeight, 0);
    m_BgTransit->Hide();
}

void SeqAvgMain::BuildStandLayers() {
    if (!m_Context.stands)
        return;
    for (const GxScenarioStand& stand : m_Context.stands()) {
        const std::u16string& name = stand.name;
        // Skips the same names the save skips, so every stand layer has a name the save can write.
        if (name.empty() || name == u"*")
            continue;
        // With duplicate names only the first gets a layer; later ones are logged and dropped.
        if (m_StandFolder->FindTaskLocal(name, 0)) {
            gx::LogDebug(u"立ち絵レイヤー名 [%s] は既に使用されているため作成できません", name);
            continue;
        }
        auto* layer = new GxTaskLayer(m_StandFolder, GxString(), name, 0);
        layer->SetSubLayerCount(stand.subLayerCount);
        layer->SetBlendMode(2);
        m_StandLayers.push_back(layer);
    }
}

// Both windows take their look from the tables by their task names; their picture opacity is
// the player's.
void SeqAvgMain::ApplyWindowTables() {
    // Without a user config the window pictures are fully opaque.
    const GxS32 opacity = m_Context.config ? m_Context.config->m_TextWindowOpacity : 255;
    struct Window {
        GxTaskUIBase* widget;
        const char16_t* layout;
        const char16_t* module;
    };
    for (const Window& window : {Window{m_MessageWindow, u"$MESWIN:SeqAvgMain", u"tip_msgwindow"},
                                 Window{m_NameWindow, u"$NAMEWIN:SeqAvgMain", u"tip_namewindow"}}) {
        // Visibility is read before the tables are applied, and a window that was visible is shown
        // again afterwards; a hidden one is left as it is.
        const bool visible = window.widget->IsVisible();
        for (const DBUILayoutRow& row : gx::GetDatabase().uiLayout.GetRows()) {
            if (row.TaskName == window.layout) {
                window.widget->ApplyLayout(row);
                break;
            }
        }
        for (const DBUIModuleRow& module : gx::GetDatabase().uiModule.GetRows()) {
            if (module.ModuleName == window.module) {
                window.widget->ApplyModule(module);
                break;
            }
        }
        window.widget->LoadImages();
        window.widget->SetImageAlpha(opacity);
        if (visible)
            window.widget->Show();
    }
    m_MessageWindow->SetLetterMarginWidth(m_Context.settings.letterMarginWidth);
}

GxTaskUITextButtonIs* SeqAvgMain::GetChoiceButton(GxS32 index) const {
    // One-based: with three buttons, index 1 gives slot 0 and index 3 gives slot 2, while 0 and 4
    // give null.
    if (index < 1 || index > static_cast<GxS32>(m_ChoiceButtons.size()))
        return nullptr;
    return m_ChoiceButtons[static_cast<size_t>(index - 1)];
}

GxTaskLayer* SeqAvgMain::FindLayer(const GxString& name) const {
    // A name starting with '$' is a full task name looked up across the whole manager; any other
    // name is a stand layer's local name.
    if (!name.empty() && name[0] == u'$') {
        // A full task name counts only when it names a layer: widgets and folders are actors
        // or tasks of other kinds.
        GxTaskManage* manager = GetManager();
        GxTaskBase* task = manager ? manager->FindTask(name) : nullptr;
        if (!task || (task->GetKindFlags() & GX_KIND_LAYER) == 0)
            return nullptr;
        return dynamic_cast<GxTaskLayer*>(task);
    }
    return dynamic_cast<GxTaskLayer*>(m_StandFolder->FindTaskLocal(name, 0));
}

GxTaskUIBase* SeqAvgMain::FindMessageWindowWidget(const GxString& localName) const {
    return dynamic_cast<GxTaskUIBase*>(m_MessageWindow->FindTaskLocal(localName, 0));
}

// ---- queries

bool SeqAvgMain::IsWidgetDrawn(const GxTaskBase* widget) {
    // Hide-window mode and a running rule transition hide every widget.
    if (gx::GetScenarioModes().hideWindow || m_RuleTransit.m_Transit)
        return false;
    if (m_Context.userData && m_Context.userData->m_HideWindowByCommandFlag) {
        // The command hide flag hides only the two windows and their direct children; deeper
        // widgets fall through to the base check.
        for (const GxTaskBase* window : {static_cast<const GxTaskBase*>(m_MessageWindow),
                                         static_cast<const GxTaskBase*>(m_NameWindow)}) {
            if (widget == window || (widget && widget->GetParent() == window))
                return false;
        }
    }
    return GxSeqTransitBase::IsWidgetDrawn(widget);
}

bool SeqAvgMain::CanUseScenarioFeatures() {
    GxTaskManage* manager = GetManager();
    // Like CanRunScript, but without the choice, fade and message checks, and of the script holds
    // only the timed wait blocks these features.
    return !gx::GetScenarioModes().hideWindow && gx::GetOpenDialogCount() == 0 && manager &&
           !manager->IsChangePending() && manager->IsMainStarted() && !IsTransitioning() &&
           !m_RuleTransit.m_Transit &&
           !(m_Context.userData && m_Context.userData->m_Hold_WaitTime != 0);
}

bool SeqAvgMain::AnyChoiceButtonVisible() const {
    for (const GxTaskUITextButtonIs* button : m_ChoiceButtons) {
        if (button->IsVisible())
            return true;
    }
    return false;
}

bool SeqAvgMain::CanRunScript() {
    GxTaskManage* manager = GetManager();
    if (gx::GetScenarioModes().hideWindow || gx::GetOpenDialogCount() != 0 || !manager ||
        manager->IsChangePending() || !manager->IsMainStarted() || IsTransitioning() ||
        m_RuleTransit.m_Transit || AnyChoiceButtonVisible() || !m_Fade->IsActionIdle())
        return false;
    // A message still printing, waiting for a click or waiting out a time blocks the script even
    // without a hold.
    if (m_MessageWindow->IsClickWaiting() || m_MessageWindow->IsWaitingTime() ||
        m_MessageWindow->GetRemainingChars() > 0)
        return false;
    const GxUserData* data = m_Context.userData;
    // Without user data there are no holds to wait for.
    if (!data)
        return true;
    return !data->m_IsSelecting && data->m_Hold_WaitClick == 0 && data->m_Hold_WaitTime == 0 &&
           data->m_Hold_EndOfMovie == 0 && data->m_Hold_EndOfLayerActionAll == 0 &&
           data->m_Hold_EndOfLayerActionSeparate == 0 && data->m_Hold_EndOfBGM == 0 &&
           data->m_Hold_EndOfBGV == 0 && data->m_Hold_EndOfSE == 0 && data->m_Hold_EndOfVoice == 0;
}

// ---- lifecycle

void SeqAvgMain::OnSequenceStart() {
    GxSeqTransitBase::OnSequenceStart();
    // Clears any rule transition left from the sequence's last run, along with the renderer's
    // textures.
    m_RuleTransit = GxTransitParam{};
    m_RuleRenderer->Stop();
    bool replay = false;
    if (m_Context.userData) {
        m_Context.userData->SetRestoreSequence(u"SeqAvgMain");
        replay = m_Context.userData->IsReplayMode();
    }
    // Replay mode hides the save and load buttons and shows btn_rend; a normal run does the
    // opposite.
    for (const char16_t* name : {u"btn_save", u"btn_load", u"btn_qsave", u"btn_qload"}) {
        if (GxTaskUIBase* button = FindMessageWindowWidget(name))
            replay ? button->Hide() : button->Show();
    }
    if (GxTaskUIBase* button = FindMessageWindowWidget(u"btn_rend"))
        replay ? button->Show() : button->Hide();
    // Lets the scenario's end be reported again in this run.
    m_ReportedEnd = false;
}

void SeqAvgMain::OnSequenceEnd() {
    // Ends the background transition and hides the choices before the base class ends the
    // sequence.
    EndBGTransition();
    for (GxTaskUITextButtonIs* button : m_ChoiceButtons)
        button->Hide();
    GxSeqTransitBase::OnSequenceEnd();
    StopSkipMode();
    StopAutoMode();
    // Hide-window mode is global, so it is cleared here and does not carry over to the next
    // sequence.
    gx::GetScenarioModes().hideWindow = false;
}

GxS32 SeqAvgMain::Update(GxS32 step, GxS64 elapsedMicroseconds) {
    // Truncates to whole milliseconds: 16666 microseconds give 16.
    const GxS32 elapsedMs = static_cast<GxS32>(elapsedMicroseconds / 1000);
    GxScenarioModes& modes = gx::GetScenarioModes();
    const bool ctrlHeld = m_Context.isCtrlHeld && m_Context.isCtrlHeld();
    // Skip advances only at step 0, whether Ctrl is held or skip mode is on.
    if (step == 0 && (ctrlHeld || modes.skip))
        SkipStep();
    if (modes.autoMode)
        AutoStep(elapsedMs);
    UpdateRuleTransition(elapsedMs);
    UpdateHolds(elapsedMs);
    if (GxTaskUIBase* icon = FindMessageWindowWidget(u"icon_wait"))
        m_MessageWindow->IsClickWaiting() ? icon->Show() : icon->Hide();
    GxRillWorker* worker = m_Context.worker;
    // In replay mode a stopped worker sends the game to SeqRPMode, and this update then neither
    // dispatches UI events nor runs the script.
    if (worker && !worker->IsRunning() && m_Context.userData &&
        m_Context.userData->IsReplayMode()) {
        ChangeSequenceOrLog(u"SeqRPMode");
        return 0;
    }
    const GxS32 handled = DispatchUIEvents(this);
    // A UI event handled in this update keeps the script from running until the next one.
    if (handled == 0)
        RunScript();
    return 0;
}

void SeqAvgMain::RunScript() {
    GxRillWorker* worker = m_Context.worker;
    if (!worker)
        return;
    // Each pass checks CanRunScript again, since the statement just run may have started a wait or
    // a transition.
    for (int statements = 0; statements < kMaxStatementsPerUpdate; ++statements) {
        if (!worker->IsRunning() || !CanRunScript())
            break;
        if (!worker->Step(m_Context.dispatcher))
            break;
    }
    // The context's engine is used when set; otherwise the worker's own engine tells whether the
    // script stopped on an error.
    GxRill* engine = m_Context.engine ? m_Context.engine : worker->GetEngine();
    const bool failed = engine && engine->GetErrorStop();
    // Reports only the change into the error state: m_ReportedError holds the last update's state,
    // so a lasting error calls OnScriptError once.
    if (failed && !m_ReportedError && m_Observer)
        m_Observer->OnScriptError();
    m_ReportedError = failed;
    if (!worker->IsRunning()) {
        // The end follows the same rule, and a worker running again clears the flag, so a later
        // end is reported too.
        if (!m_ReportedEnd && m_Observer)
            m_Observer->OnScenarioEnded();
        m_ReportedEnd = true;
    } else {
        m_ReportedEnd = false;
    }
}

GxS32 SeqAvgMain::Render(GxS32 value, GxS32 layer) {
    if (value == 0) {
        // Pass 0 clears the scene with the configured colour and, during a rule transition, draws
        // the old screen into the transition layer's texture; every other pass goes to the base
        // class.
        if (GxTaskManage* manager = GetManager())
            manager->GetSceneRenderer().ClearTarget(m_Context.settings.clearColor, 1.0f, 0);
        if (m_RuleTransit.m_Transit) {
            if (GxTexture* target = m_BgTransit->GetCurrentContent().GetTexture())
                m_RuleRenderer->RenderInto(*target, m_RuleTransit.GetProgress());
        }
        return 0;
    }
    return GxSeqTransitBase::Render(value, layer);
}

bool SeqAvgMain::ChangeSequenceOrLog(const GxString& name) {
    GxTaskManage* manager = GetManager();
    GxTaskBase* target = manager ? manager->FindTask(name) : nullptr;
    if (!target) {
        gx::LogError(u"遷移先のシーケンスが見つかりません(%s)\n", name);
        return false;
    }
    // Returns the manager's own result; a target that cannot be found is logged and gives false.
    return manager->ChangeSequence(target, 0);
}

// ---- modes

void SeqAvgMain::StopAutoMode() {
    gx::GetScenarioModes().autoMode = false;
    if (GxTaskUIBase* toggle = FindMessageWindowWidget(u"btn_auto"))
        toggle->SetChecked(false);
}

void SeqAvgMain::StopSkipMode() {
    gx::GetScenarioModes().skip = false;
    if (GxTaskUIBase* toggle = FindMessageWindowWidget(u"btn_skip"))
        toggle->SetChecked(false);
}

void SeqAvgMain::LeaveHideWindowMode() {
    gx::GetScenarioModes().hideWindow = false;
}

void SeqAvgMain::ScreenFadeOut(GxS32 time) {
    // Clearing the fade layer's actions stops a fade that is already running from undoing this
    // one, and CanRunScript waits while the layer has actions. A time of zero or less sets the end
    // state at once.
    m_Fade->ClearActions();
    if (time <= 0) {
        m_Fade->SetAlpha(255);
    } else {
        // Fading the screen out means fading the black layer in, so the calls look reversed.
        m_Fade->AddFadeIn(time);
    }
}

void SeqAvgMain::ScreenFadeIn(GxS32 time) {
    m_Fade->ClearActions();
    if (time <= 0) {
        m_Fade->SetAlpha(0);
    } else {
        // Fading the screen in fades the black layer out.
        m_Fade->AddFadeOut(time);
    }
}
