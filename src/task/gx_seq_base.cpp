/*
 * Gives sequences their default behaviour. A plain sequence starts its main phase in Prepare at
 * once, asks for a single render that clears the screen, and closes the named system widgets when
 * it ends. It gates widget input on visibility, chain enablement, idleness, modal level against a
 * process-wide open-dialog count, and manager state. Widget creation goes through a process-wide
 * builder pointer. A transit sequence that ends while the next sequence is also a transit one
 * renders the capture texture and starts the next one's countdown. That next sequence withholds
 * StartMain until the countdown ends, drawing the captured frame with a falling alpha in a second
 * render request.
 */
#include "task/gx_seq_base.h"

#include <typeinfo>

#include <algorithm>

#include "task/gx_task_manage.h"

GxSeqBase::GxSeqBase(GxTaskBase* root, const GxString& name) : GxTaskFolder(root, name) {
    SetUpdateFlags(GX_UPDATE_BOUNDARY | GX_UPDATE_PREPARATION_MEMBER);
    SetKindFlags(GX_KIND_SEQUENCE);
}

// The event goes to the system sequence only when that sequence implements GxSystemDialogHandler;
// otherwise, or without a manager, the result is 0.
GxS32 GxSeqBase::OnUIEvent0(GxS32, const GxUIEvent& event) {
    GxTaskManage* manager = GetManager();
    auto* handler =
        manager ? dynamic_cast<GxSystemDialogHandler*>(manager->GetSystemSequence()) : nullptr;
    return handler ? handler->HandleSystemDialogEvent(event) : 0;
}

void GxSeqBase::OnSequenceEnd() {
    ClearUIEvents();
    GxTaskManage* manager = GetManager();
    if (!manager)
        return;
    // Each widget is looked up by task name; names not found are skipped.
    for (const char* name : {"tip_help", "dlg_shutdown", "dlg_user"}) {
        if (GxTaskBase* widget = manager->FindTask(name))
            manager->CloseSystemWidget(*widget);
    }
}

GxS32 GxSeqBase::Prepare(GxS32, GxS64) {
    if (GetManager())
        GetManager()->StartMain();
    return 0;
}

// The last argument is the value Render later receives; GxSeqTransitBase uses 0 and 1 to tell its
// two requests apart.
GxS32 GxSeqBase::RequestRender(GxS32, GxS64) {
    if (GetManager())
        GetManager()->AddRenderRequest(0, GX_RENDER_DEFAULT, this, 0.0f, 0);
    return 0;
}

GxS32 GxSeqBase::Render(GxS32, GxS32) {
    ClearScreen();
    return 0;
}

void GxSeqBase::ClearScreen() {
    if (GxTaskManage* manager = GetManager()) {
        // Depth is cleared to 1.0 and stencil to 0.
        manager->GetSceneRenderer().ClearTarget(manager->GetBackgroundColor(), 1.0f, 0);
    }
}

bool GxSeqBase::IsWidgetDrawn(const GxTaskBase* widget) {
    const auto* state = dynamic_cast<const GxWidgetState*>(widget);
    return state && state->IsWidgetVisible();
}

// A null widget or one without GxWidgetState fails the cast and gets false. With 2 dialogs open, a
// widget at modal level 1 is refused and one at level 2 passes; with none open, the level is not
// checked.
bool GxSeqBase::CanWidgetTakeInput(const GxTaskBase* widget) {
    const auto* state = dynamic_cast<const GxWidgetState*>(widget);
    if (!state || !IsWidgetDrawn(widget) || !state->IsEnabledInChain() || !state->IsWidgetIdle())
        return false;
    const GxS32 openDialogs = gx::GetOpenDialogCount();
    if (openDialogs != 0 && state->GetModalLevel() < openDialogs)
        return false;
    const GxTaskManage* manager = GetManager();
    return manager && manager->IsMainStarted() && !manager->IsChangePending();
}

GxTaskBase* GxSeqBase::CreateUIFromModule(GxTaskBase* parent, const DBUIModuleRow* module,
                                          const GxString& name, GxS32 localIndex) {
    GxWidgetBuilder* builder = gx::GetWidgetBuilder();
    return builder ? builder->CreateFromModule(*this, parent, module, name, localIndex) : nullptr;
}

GxTaskBase* GxSeqBase::CreateUIFromLayoutRow(GxTaskBase* parent, const DBUILayoutRow* row,
                                             const GxString& name, GxS32 localIndex) {
    GxWidgetBuilder* builder = gx::GetWidgetBuilder();
    return builder ? builder->CreateFromLayoutRow(*this, parent, row, name, localIndex) : nullptr;
}

namespace {
// The builder is not owned here. The dialog count is shared by every sequence in the process.
GxWidgetBuilder* g_WidgetBuilder = nullptr;
GxS32 g_OpenDialogCount = 0;
}  // namespace

namespace gx {

void SetWidgetBuilder(GxWidgetBuilder* builder) {
    g_WidgetBuilder = builder;
}
GxWidgetBuilder* GetWidgetBuilder() {
    return g_WidgetBuilder;
}
GxS32 GetOpenDialogCount() {
    return g_OpenDialogCount;
}
void AddOpenDialog() {
    ++g_OpenDialogCount;
}
void RemoveOpenDialog() {
    if (g_OpenDialogCount > 0)
        --g_OpenDialogCount;
}
void ResetOpenDialogCount() {
    g_OpenDialogCount = 0;
}

}  // namespace gx

// ---- GxTransitParam

bool GxTransitParam::Write(GxContentWriterBase& writer) const {
    // Success means no write raised the writer's error count.
    const int errorsBefore = writer.GetErrorCount();
    writer.WriteValue("m_Transit", m_Transit);
    writer.WriteValue("m_TransitTimeLeft", m_TransitTimeLeft);
    writer.WriteValue("m_TransitTimeTotal", m_TransitTimeTotal);
    return writer.GetErrorCount() == errorsBefore;
}

// Values are read into locals and assigned only when no error was added, so a failed read leaves
// the object unchanged.
bool GxTransitParam::Read(GxContentReaderBase& reader) {
    const int errorsBefore = reader.GetErrorCount();
    const bool transit = reader.ReadBool("m_Transit");
    const GxS32 left = reader.ReadS32("m_TransitTimeLeft");
    const GxS32 total = reader.ReadS32("m_TransitTimeTotal");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_Transit = transit;
    m_TransitTimeLeft = left;
    m_TransitTimeTotal = total;
    return true;
}

// With a total of 500 and 125 left, progress is 375/500 = 0.75. The clamp keeps a negative time
// left, or one above the total, inside 0..1.
GxF32 GxTransitParam::GetProgress() const {
    if (!m_Transit || m_TransitTimeTotal <= 0)
        return 1.0f;
    const GxF32 progress = static_cast<GxF32>(m_TransitTimeTotal - m_TransitTimeLeft) /
                           static_cast<GxF32>(m_TransitTimeTotal);
    return std::clamp(progress, 0.0f, 1.0f);
}

// ---- GxSeqTransitBase

namespace {
// Set by StartTransition and cleared by EndTransition.
constexpr GxU32 kTransitionInputBits =
    GX_INPUT_SKIP_MOUSE | GX_INPUT_SKIP_KEY | GX_INPUT_TRANSITION;
}

GxSeqTransitBase::GxSeqTransitBase(GxTaskBase* root, const GxString& name) : GxSeqBase(root, name) {
    SetKindFlags(GX_KIND_TRANSIT_SEQUENCE);
}

// The capture is rendered before the next transition starts, so the next sequence fades out this
// sequence's last frame. The kind flag is checked before the cast, and the duration comes from the
// manager.
void GxSeqTransitBase::OnSequenceEnd() {
    GxSeqBase::OnSequenceEnd();
    StopTransition();
    GxTaskManage* manager = GetManager();
    if (!manager)
        return;
    GxSeqBase* next = manager->GetNextSequence();
    if (!next || !(next->GetKindFlags() & GX_KIND_TRANSIT_SEQUENCE))
        return;
    if (auto* transit = dynamic_cast<GxSeqTransitBase*>(next)) {
        manager->RenderToCaptureTexture();
        transit->StartTransition(manager->GetTransitionTime());
    }
}

// Dividing by -1000 turns microseconds into milliseconds, truncated toward zero, and subtracts
// them: 500 ms left with 16667 µs elapsed gives 484. Under 1000 µs subtracts nothing. When the
// time reaches 0 or below, the transition ends and StartMain runs in the same call.
GxS32 GxSeqTransitBase::Prepare(GxS32, GxS64 elapsedMicroseconds) {
    if (m_TransitParam.m_Transit) {
        const GxS64 left = m_TransitParam.m_TransitTimeLeft + elapsedMicroseconds / -1000;
        if (left > 0) {
            m_TransitParam.m_TransitTimeLeft = static_cast<GxS32>(left);
            return 0;
        }
        EndTransition();
    }
    if (GetManager())
        GetManager()->StartMain();
    return 0;
}

GxS32 GxSeqTransitBase::RequestRender(GxS32, GxS64) {
    GxTaskManage* manager = GetManager();
    if (!manager)
        return 0;
    manager->AddRenderRequest(0, GX_RENDER_DEFAULT, this, 0.0f, 0);
    // Layer 9 with value 1 draws the fade only while a transition runs.
    if (IsTransitioning())
        manager->AddRenderRequest(9, GX_RENDER_DEFAULT, this, 0.0f, 1);
    return 0;
}

GxS32 GxSeqTransitBase::Render(GxS32 value, GxS32) {
    if (value == 0) {
        ClearScreen();
    } else if (value == 1) {
        DrawTransition();
    }
    return 0;
}

// Left and total start equal, so progress starts at 0. With 0 ms, progress is already 1 and the
// next Prepare ends the transition.
bool GxSeqTransitBase::StartTransition(GxS32 milliseconds) {
    m_TransitParam.m_TransitTimeLeft = milliseconds;
    m_TransitParam.m_TransitTimeTotal = milliseconds;
    m_TransitParam.m_Transit = true;
    SetInputFlags(kTransitionInputBits);
    return true;
}

// Returns 1 when a running transition was stopped, 0 when none ran.
GxS32 GxSeqTransitBase::StopTransition() {
    if (!m_TransitParam.m_Transit)
        return 0;
    EndTransition();
    return 1;
}

void GxSeqTransitBase::EndTransition() {
    m_TransitParam.m_TransitTimeLeft = 0;
    m_TransitParam.m_Transit = false;
    ClearInputFlags(kTransitionInputBits);
}

// Alpha falls from 1 to 0 as progress rises; at progress 0.75 the captured frame is drawn at 0.25.
void GxSeqTransitBase::DrawTransition() {
    if (!IsTransitioning() || !GetManager())
        return;
    GetManager()->GetSceneRenderer().DrawCaptureFade(1.0f - m_TransitParam.GetProgress());
}

// typeid compares the dynamic type, so only an exact GxSeqBase reports no change; any subclass
// that does not override reports a change every frame.
GxS64 GxSeqBase::GetNextChangeDelay() const {
    return typeid(*this) == typeid(GxSeqBase) ? kGxNoChangeDue : kGxChangesEveryFrame;
}

// Only an exact GxSeqTransitBase uses its transition state; subclasses without an override report
// a change every frame.
GxS64 GxSeqTransitBase::GetNextChangeDelay() const {
    return typeid(*this) == typeid(GxSeqTransitBase) ? TransitionNextChangeDelay()
                                                     : kGxChangesEveryFrame;
}
