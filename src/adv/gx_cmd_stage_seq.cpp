// The commands' view of the scenario sequence and the context built around it. The layers stay
// incomplete types here: the sequence hands them out as pointers.
#include "adv/gx_cmd_register.h"
#include "adv/gx_cmd_sound_out.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_seq_avg_main.h"
#include "db/gx_db_tables.h"

namespace {

// Holds a reference to the sequence and forwards every call to it, so the stage must not outlive
// that sequence.
class SeqAvgMainStage final : public GxCommandStage {
public:
    explicit SeqAvgMainStage(SeqAvgMain& sequence) : m_Sequence(sequence) {}

    GxTaskLayer* GetVisualLayer() override { return m_Sequence.GetVisualLayer(); }
    GxTaskLayer* GetBackgroundLayer() override { return m_Sequence.GetBackgroundLayer(); }
    GxTaskLayer* GetBackgroundThumbnailLayer() override {
        return m_Sequence.GetBackgroundThumbnailLayer();
    }
    GxTaskLayer* GetMovieLayer() override { return m_Sequence.GetMovieLayer(); }
    GxTaskLayer* GetFlashLayer() override { return m_Sequence.GetFlashLayer(); }
    // The sequence looks names beginning with "$" up as task names: a stand has none such.
    GxTaskLayer* FindStandLayer(const GxString& name) override {
        return name.starts_with(u'$') ? nullptr : m_Sequence.FindLayer(name);
    }
    GxTaskLayer* FindLayer(const GxString& name) override { return m_Sequence.FindLayer(name); }
    // Walks the stand folder's children in sibling order and looks each one up through
    // FindStandLayer by its local name. Children whose names begin with "$", or that have no
    // layer, are left out. Without a folder the list is empty.
    std::vector<GxTaskLayer*> GetStandLayers() override {
        std::vector<GxTaskLayer*> stands;
        if (GxTaskFolder* folder = m_Sequence.GetStandFolder()) {
            for (GxTaskBase* child = folder->GetFirstChild(); child;
                 child = child->GetNextSibling()) {
                if (GxTaskLayer* layer = FindStandLayer(child->GetTaskLocalName()))
                    stands.push_back(layer);
            }
        }
        return stands;
    }
    void CaptureScreen() override { m_Sequence.CaptureScreen(); }
    void StartBGTransition(const GxString& background, const GxString& rule, GxS32 time,
                           bool hideStands) override {
        m_Sequence.StartBGTransition(background, rule, time, hideStands);
    }
    void ScreenFadeIn(GxS32 time) override { m_Sequence.ScreenFadeIn(time); }
    void ScreenFadeOut(GxS32 time) override { m_Sequence.ScreenFadeOut(time); }
    void ShowMessage(const GxString& text, bool readed, bool ignoreKinsoku,
                     bool disableAutoNewline) override {
        m_Sequence.ShowMessage(text, readed, ignoreKinsoku, disableAutoNewline);
    }
    void ClearMessageAndName() override { m_Sequence.ClearMessageAndName(); }
    void SetName(const GxString& name, GxS32 mode) override { m_Sequence.SetName(name, mode); }
    void ClearName() override { m_Sequence.ClearName(); }
    void ShowSelect() override { m_Sequence.ShowSelect(); }

private:
    SeqAvgMain& m_Sequence;
};

}  // namespace

std::unique_ptr<GxCommandStage> gx::MakeSeqAvgMainStage(SeqAvgMain& sequence) {
    return std::make_unique<SeqAvgMainStage>(sequence);
}

// Settings are copied in and stage is stored as a pointer. userData, perman and config are the
// pointers held by the sequence's context, while database and sound are the process-wide
// instances.
GxCommandContext gx::MakeScenarioCommandContext(SeqAvgMain& sequence, GxCommandStage& stage,
                                                const GxCommandSettings& settings) {
    GxScenarioContext& scenario = sequence.GetContext();
    GxCommandContext context;
    context.settings = settings;
    context.stage = &stage;
    context.userData = scenario.userData;
    context.perman = scenario.perman;
    context.config = scenario.config;
    context.database = &gx::GetDatabase();
    context.sound = &gx::GetSoundManagerOut();
    // The wrapper copies the sequence's callable into its capture and turns the string_view into
    // the u16string that callable takes. Without a callable, fileExists stays empty.
    if (scenario.fileExists)
        context.fileExists = [exists = scenario.fileExists](std::u16string_view path) {
            return exists(std::u16string(path));
        };
    return context;
}

bool gx::AttachScenarioCommands(GxRillBuiltinEx* dispatcher, SeqAvgMain& sequence,
                                const GxCommandSettings& settings) {
    // Only a scenario dispatcher can carry this context; any other dispatcher gets false and is
    // left unchanged.
    auto* scenario = dynamic_cast<GxRillBuiltinScenario*>(dispatcher);
    if (!scenario)
        return false;
    std::unique_ptr<GxCommandStage> stage = MakeSeqAvgMainStage(sequence);
    // The context takes the stage's address before ownership moves. Moving the unique_ptr does not
    // move the stage, so that pointer still refers to the object the dispatcher now owns.
    scenario->GetContext() = MakeScenarioCommandContext(sequence, *stage, settings);
    scenario->SetOwnedStage(std::move(stage));
    return true;
}
