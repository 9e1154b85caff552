/*
 * Builds the scenario the game runs and hooks it into the rest of the program. Create takes the
 * script engine, main worker and dispatcher from the core's script service and the game state from
 * the user-data service. It makes a SeqAvgMain under the given root, passing a context of
 * settings, callbacks and a sound adapter, then points the worker, dispatcher, user data and
 * front-end host at it. AttachCommands installs the layer picture, label font, text layout and
 * scenario commands, and only when the commands attach does it add the dialogs, music restraint
 * and save sound. The destructor takes back every hook that these global objects were given.
 */
#include "core/gx_core_scenario.h"

#include "adv/gx_cmd_dispatcher.h"
#include "adv/gx_cmd_register.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_game_host.h"
#include "adv/gx_layer_settings.h"
#include "adv/gx_save_game_sound.h"
#include "adv/gx_scenario_host.h"
#include "adv/gx_seq_avg_main.h"
#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "core/gx_text_settings.h"
#include "core/services/gx_atlas_font_service.h"
#include "core/services/gx_user_data_service.h"
#include "db/gx_db_tables.h"
#include "frontend/gx_front_end_host.h"
#include "frontend/gx_seq_system.h"
#include "platform/gx_window.h"
#include "platform/gx_window_messages.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "script/gx_rill.h"
#include "script/gx_rill_builtin_ex.h"
#include "script/gx_rill_worker_ex.h"
#include "sound/gx_sound_manager.h"
#include "task/gx_task_manage.h"
#include "ui/gx_text_layout_fonts.h"
#include "ui/gx_text_layout_settings.h"
#include "ui/gx_ui_factory.h"

namespace {

// The channels StopMusic halts.
constexpr int kMusicChannels[] = {0, 1};

// The scenario's channels on the sound manager.
class GxMixerScenarioSound final : public GxScenarioSound {
public:
    // A negative channel counts as not playing, and the sound manager is not asked about it.
    bool IsChannelPlaying(int channel) override {
        return channel >= 0 && gx::IsStreamPlaying(static_cast<GxU32>(channel));
    }
    int GetCurrentMusicChannel() override { return static_cast<int>(gx::GetCurrentMusicChannel()); }
    // A negative channel is ignored.
    void StopChannel(int channel) override {
        if (channel >= 0)
            gx::StopStreamNow(static_cast<GxU32>(channel));
    }
    // Stops both music channels at once, whichever of them is the current one.
    void StopMusic() override {
        for (int channel : kMusicChannels)
            gx::StopStreamNow(static_cast<GxU32>(channel));
    }
};

// Null when the core has no task manager, or when its system sequence is not a SeqSystem (the
// dynamic_cast fails).
SeqSystem* FindSystemSequence(const GxCore& core) {
    GxTaskManage* tasks = core.GetTaskManage();
    return tasks ? dynamic_cast<SeqSystem*>(tasks->GetSystemSequence()) : nullptr;
}

// The question dialog of the system sequence, for the commands that ask the player.
class GxSystemCommandDialogs final : public GxCommandDialogs {
public:
    // The system sequence is looked up on every call, not stored, so only the core must outlive
    // this object.
    explicit GxSystemCommandDialogs(const GxCore& core) : m_Core(core) {}
    // False when there is no system sequence to ask.
    bool IsUserDialogShown() override {
        SeqSystem* system = FindSystemSequence(m_Core);
        return system && system->IsUserDialogOpen();
    }
    // Does nothing when there is no system sequence. The dialog opens under the name USERDIALOG
    // with the caller's text and type.
    void OpenUserDialog(const GxString& text, GxS32 type) override {
        if (SeqSystem* system = FindSystemSequence(m_Core))
            system->OpenUserDialog(u"USERDIALOG", text, type);
    }

private:
    const GxCore& m_Core;
};

// With no configuration the command settings stay default-constructed.
GxCommandSettings MakeCommandSettings(const GxSystemConfig* config) {
    GxCommandSettings settings;
    if (!config)
        return settings;
    settings.errorStopNotFoundBG = config->IsErrorStopNotFoundBG();
    settings.errorStopNotFoundEV = config->IsErrorStopNotFoundEV();
    settings.errorStopNotFoundBGM = config->IsErrorStopNotFoundBGM();
    settings.errorStopNotFoundBGV = config->IsErrorStopNotFoundBGV();
    settings.errorStopNotFoundSE = config->IsErrorStopNotFoundSE();
    settings.errorStopNotFoundVO = config->IsErrorStopNotFoundVO();
    settings.pictureTransitionTime = config->GetPictureTransitionTime();
    settings.standTransitionTime = config->GetStandTransitionTime();
    return settings;
}

// Text layout from the game's configuration and the player's settings, with the system fonts.
void InstallTextLayout(const GxSystemConfig* config, const GxUserConfig* user) {
    GxTextLayoutSettings& layout = gx::GetTextLayoutSettings();
    // The player's settings are applied after the game's, so any field that both write ends with
    // the player's value.
    if (config)
        gx::ApplySystemTextSettings(*config, layout);
    if (user)
        gx::ApplyUserTextSettings(*user, layout);
    GxTextFonts& fonts = gx::GetTextFonts();
    // Each font-map slot is replaced by the system font map with the same index.
    for (size_t i = 0; i < fonts.fontMaps.size(); ++i)
        fonts.fontMaps[i] = gx::GetSystemFontMap(static_cast<int>(i));
}

// The save folder is always filled; every other field keeps its default when the core has no
// system configuration.
GxScenarioSettings MakeSettings(const GxCore& core) {
    GxScenarioSettings settings;
    settings.saveFolder = core.GetSaveFolder();
    const GxSystemConfig* config = core.GetSystemConfig();
    if (!config)
        return settings;
    settings.choiceCount = config->GetCountSettingA();
    // The default effect time reuses the stand transition time.
    settings.defaultEffectTime = config->GetStandTransitionTime();
    settings.defaultBackground = config->GetDefaultBackgroundFile();
    settings.nameFolder = config->GetFolder(FOLDER_CG_NAME);
    settings.ruleFolder = config->GetFolder(FOLDER_CG_TR);
    settings.nameBrackets = config->GetNameBrackets();
    settings.quickSaveName = config->GetQuickSaveFileName();
    settings.selectTextColor0 = config->GetSelectTextColor0();
    settings.selectTextColor1 = config->GetSelectTextColor1();
    settings.letterMarginWidth = config->GetMeswinLetterMarginWidth();
    settings.clearColor = config->GetBackgroundColor();
    return settings;
}

// Yields one entry per avgChar row, in table order, pairing the character name with its sub-layer
// count. It is handed over as a function, so the table is read each time the scenario calls it.
std::vector<GxScenarioStand> StandRows() {
    std::vector<GxScenarioStand> stands;
    for (const DBAvgCharRow& row : gx::GetDatabase().avgChar.GetRows())
        stands.push_back({row.CharName, row.SubLayerNum});
    return stands;
}

}  // namespace

// Private: scenarios come only from Create.
GxCoreScenario::GxCoreScenario(GxCore& core) : m_Core(core) {}

// Returns null without a script engine or a root. It expects the service set to hold a script
// service and a user-data service.
std::unique_ptr<GxCoreScenario> GxCoreScenario::Create(GxCore& core, GxTaskBase* root) {
    GxCoreServiceSet& services = core.GetServices();
    GxRillEx* engine = services.script->GetScriptEngine();
    if (!engine || !root)
        return nullptr;
    std::unique_ptr<GxCoreScenario> scenario(new GxCoreScenario(core));
    GxRillWorkerEx* worker = services.script->GetMainWorker();
    GxRillBuiltinEx* dispatcher = services.script->GetDispatcher();
    GxUserDataService& userData = *services.userData;
    // The sound adapter is made first because the context keeps a raw pointer to it; the scenario
    // object owns it.
    scenario->m_Sound = std::make_unique<GxMixerScenarioSound>();

    GxScenarioContext context;
    context.settings = MakeSettings(core);
    context.engine = engine;
    context.worker = worker;
    context.dispatcher = dispatcher;
    context.userData = userData.GetUserData();
    context.perman = userData.GetPermanentData();
    context.config = userData.GetUserConfig();
    context.sound = scenario->m_Sound.get();
    context.stands = StandRows;
    // These callbacks hold the core by reference and are called from inside the sequence, so the
    // core must outlive the sequence.
    context.isCtrlHeld = [&core] { return core.IsActive() && gx::IsVirtualKeyDown(VK_CONTROL); };
    context.isShutdownDialogShown = [&core] {
        const SeqSystem* system = FindSystemSequence(core);
        return system && system->IsShutdownDialogOpen();
    };
    // The scenario builds its windows' buttons from the tables as it is made, before the front
    // end exists.
    gx::SetWidgetBuilder(&gx::GetTableWidgetBuilder());
    // Plain new: the sequence belongs to the task tree under root, and this object keeps only a
    // pointer.
    auto* sequence = new SeqAvgMain(root, std::move(context));
    scenario->m_Sequence = sequence;

    // The hosts need the sequence, so they are built after it.
    scenario->m_ScenarioHost = std::make_unique<GxScenarioHost>(sequence, userData.GetUserData(),
                                                                userData.GetPermanentData());
    GxGameHost::Parts parts;
    parts.saveFolder = core.GetSaveFolder();
    // The task manager is fetched on each call, not captured at this point.
    parts.tasks = [&core] { return core.GetTaskManage(); };
    parts.userData = userData.GetUserData();
    parts.perman = userData.GetPermanentData();
    scenario->m_GameHost = std::make_unique<GxGameHost>(std::move(parts));
    // The worker and the dispatcher may each be absent; the hook is set only on the ones present.
    if (worker)
        worker->SetScenarioHost(scenario->m_ScenarioHost.get());
    if (dispatcher) {
        dispatcher->SetGameHost(scenario->m_GameHost.get());
        const GxSystemConfig* config = core.GetSystemConfig();
        dispatcher->SetDebugMode(config && config->IsDebugMode());
    }
    if (GxUserData* data = userData.GetUserData())
        data->SetScene(sequence);
    // The commands attach after the dispatcher has its game host, and the front end connects last.
    scenario->AttachCommands(dispatcher);
    ConnectFrontEnd(*sequence, userData);
    return scenario;
}

// Every callback holds the sequence by reference; the destructor clears them all before the
// sequence can go.
void GxCoreScenario::ConnectFrontEnd(SeqAvgMain& sequence, GxUserDataService& userData) {
    GxFrontEndHost& host = gx::GetFrontEndHost();
    host.config = userData.GetUserConfig();
    host.userData = userData.GetUserData();
    host.perman = userData.GetPermanentData();
    host.jumpToMain = [&sequence] { return sequence.PrepareScenario(u"MAIN"); };
    host.startScenario = [&sequence](const std::u16string& label) {
        return sequence.StartScenario(label);
    };
    host.resetScenario = [&sequence](bool stopMusic) { sequence.ResetScenario(stopMusic); };
    // A thumbnail of zero width counts as none taken and yields null.
    host.saveThumbnail = [&sequence]() -> const GxImage* {
        const GxImage& thumbnail = sequence.GetSaveThumbnail();
        return thumbnail.width > 0 ? &thumbnail : nullptr;
    };
}

void GxCoreScenario::AttachCommands(GxRillBuiltinEx* dispatcher) {
    const GxSystemConfig* config = m_Core.GetSystemConfig();
    // Without a configuration the layers keep whatever error picture they had.
    if (config)
        gx::SetLayerErrorPicture(config->GetErrorPictureFile());
    // This object owns the label font, while the layers get only a raw pointer, which the
    // destructor resets to null.
    m_LabelFont = std::make_unique<GxFontMapLabelFont>(gx::GetSystemFontMap(kLabelFontIndex));
    gx::SetLayerLabelFont(m_LabelFont.get());
    // The label font and the text layout are installed even when attaching the commands fails
    // below.
    InstallTextLayout(config, m_Core.GetServices().userData->GetUserConfig());

    // On failure the dialogs, music restraint and save sound are not installed.
    if (!gx::AttachScenarioCommands(dispatcher, *m_Sequence, MakeCommandSettings(config)))
        return;
    m_Dialogs = std::make_unique<GxSystemCommandDialogs>(m_Core);
    // Relies on the dispatcher being a GxRillBuiltinScenario once the scenario commands have
    // attached.
    GxCommandContext& context = static_cast<GxRillBuiltinScenario*>(dispatcher)->GetContext();
    context.dialogs = m_Dialogs.get();
    // The restraint ratio is read afresh on each call.
    context.musicRestraint = [] { return gx::GetMusicRestraintRatio(); };
    if (GxUserData* data = m_Core.GetServices().userData->GetUserData()) {
        // The save sound is built on the command context; the user data holds only a raw pointer
        // to it, cleared in the destructor.
        m_SaveSound = std::make_unique<GxGameSaveSound>(context, *data);
        data->SetSound(m_SaveSound.get());
    }
}

// Undoes, in order, the front-end host, the commands, the label font, the text fonts, the worker's
// and dispatcher's hosts and the user data's links. After that no global object points into this
// one's members or the sequence.
GxCoreScenario::~GxCoreScenario() {
    GxFrontEndHost& host = gx::GetFrontEndHost();
    host.config = nullptr;
    host.userData = nullptr;
    host.perman = nullptr;
    host.jumpToMain = nullptr;
    host.startScenario = nullptr;
    host.resetScenario = nullptr;
    host.saveThumbnail = nullptr;
    GxCoreServiceSet& services = m_Core.GetServices();
    gx::DetachScenarioCommands(services.script->GetDispatcher());
    gx::SetLayerLabelFont(nullptr);
    // The text fonts go back to a default-constructed set, dropping the system font maps that
    // InstallTextLayout copied in.
    gx::GetTextFonts() = GxTextFonts();
    if (GxRillWorkerEx* worker = services.script->GetMainWorker())
        worker->SetScenarioHost(nullptr);
    if (GxRillBuiltinEx* dispatcher = services.script->GetDispatcher())
        dispatcher->SetGameHost(nullptr);
    if (GxUserData* data = services.userData->GetUserData()) {
        data->SetScene(nullptr);
        data->SetSound(nullptr);
    }
}
