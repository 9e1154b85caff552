/*
 * Implements a push button and its toggle and radio variants, each drawn from up to six pictures
 * that an image set holds under fixed suffixes. LoadImages attaches the set and looks up one
 * picture per slot. It requires the off picture, lets the virtual ResolveFallbacks fill empty
 * slots, and sizes the widget from the off picture. Each Update settles a pending mouse leave and
 * picks m_ImageIndex from the click state, or else from the hover state, then clears that state.
 * CurrentPicture turns the index, the enabled state and, for toggles, the checked state into the
 * picture DrawPictures renders. Read stores new image names and releases the loaded pictures.
 */
#include "ui/gx_task_ui_button_is.h"

#include <algorithm>

#include "base/gx_log.h"
#include "nc/gx_nc_pattern_draw.h"

namespace {

// Indexed by the Slot enum, so the order here must stay kOff, kOn, kOver, kNa, kOnOver, kOnNa.
const char16_t* const kSuffixes[GxTaskUIButtonIs::kSlotCount] = {
    u"_off.png", u"_on.png", u"_over.png", u"_na.png", u"_onover.png", u"_onna.png"};

}  // namespace

GxTaskUIButtonIs::GxTaskUIButtonIs(GxTaskBase* parent, const GxString& name,
                                   const GxString& localName, GxS32 localIndex)
    : GxTaskUIImageWidget(parent, name, localName, localIndex) {
    SetTag(GX_UI_BUTTON_IS);
    SetKindFlags(GX_KIND_BUTTON);
}

bool GxTaskUIButtonIs::LoadImages() {
    ReleaseImages();
    // Set before the attempt, so the flag stays set even when the attach or the off lookup below
    // fails.
    m_ImagesLoaded = true;
    if (!m_Pictures.Attach(ClassName(), GetTaskPath()))
        return false;
    for (int slot = 0; slot < kSlotCount; ++slot)
        m_Slots[slot] = m_Pictures.Find(kSuffixes[slot]);
    // Off is the one required picture: it gives the widget its size and is the last fallback in
    // CurrentPicture.
    if (!m_Slots[kOff]) {
        gx::LogError(u"%s/Image not found:%s [%s]\n", ClassName(),
                     m_Pictures.m_ImageName + u"_off.png", GetTaskPath());
        ReleaseImages();
        return false;
    }
    // For the plain button, a missing on picture borrows over and a missing na borrows off. Over,
    // on-over and on-na stay null when absent; CurrentPicture covers those by falling back to off.
    ResolveFallbacks();
    TakeSizeFrom(m_Slots[kOff]);
    return true;
}

void GxTaskUIButtonIs::ResolveFallbacks() {
    if (!m_Slots[kOn])
        m_Slots[kOn] = m_Slots[kOver];
    if (!m_Slots[kNa])
        m_Slots[kNa] = m_Slots[kOff];
}

void GxTaskUIButtonIs::ReleaseImages() {
    // Slots are cleared before the set is detached, so no slot keeps pointing at a picture of the
    // detached set.
    m_Slots.fill(nullptr);
    m_Pictures.Detach();
}

void GxTaskUIButtonIs::ResetHover() {
    GxTaskUIBase::ResetHover();
    // Index 0 is kOff, the resting picture.
    m_ImageIndex = 0;
}

GxS32 GxTaskUIButtonIs::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    // Truncating division: 16,667 microseconds become 16 ms.
    const GxS32 elapsedMs = static_cast<GxS32>(elapsedMicroseconds / 1000);
    UpdateActions(elapsedMs);
    const GxVector2 cursor = gx::GetWidgetCursor();
    const GxVector4 world = GetWorldPosition();
    // A hover count of 1 means the cursor was inside. Once it is outside the client rectangle, the
    // count and state are reset even when input is blocked; only the leave event itself needs
    // CanTakeInput.
    if (m_HoverCount == 1 && !HitTestClient(world, cursor.x, cursor.y)) {
        m_HoverCount = 0;
        m_EventState = GX_UI_EVENT_MOUSE_LEAVE;
        if (CanTakeInput())
            ProduceEvent(GX_UI_EVENT_MOUSE_LEAVE, cursor);
    }
    // A click seen since the last Update shows the on picture for one frame. Clearing m_EventState
    // afterwards makes the next frame fall back to over or off.
    m_ImageIndex = m_EventState == GX_UI_EVENT_CLICK ? kOn : ShowsHover() ? kOver : kOff;
    m_EventState = 0;
    AdvanceAutoHelp(elapsedMs, cursor);
    return 0;
}

GxS64 GxTaskUIButtonIs::GetNextChangeDelay() const {
    const GxS64 widget = GxTaskUIBase::GetNextChangeDelay();
    // Any picture other than the resting one for the current hover state means the next Update
    // will change it, so frames are requested continuously.
    if (widget == kGxChangesEveryFrame || m_ImageIndex != (ShowsHover() ? kOver : kOff))
        return kGxChangesEveryFrame;
    const GxVector2 cursor = gx::GetWidgetCursor();
    const bool inside = HitTestClient(GetWorldPosition(), cursor.x, cursor.y);
    // At rest, the earlier of the base delay and the hover delay for where the cursor is now.
    return std::min(widget, HoverNextChangeDelay(inside));
}

GxS32 GxTaskUIButtonIs::OnMouseMove(const GxVector2& point, GxU32) {
    if (!CanTakeInput())
        return 0;
    return TrackMouseEnter(HitTestClient(GetWorldPosition(), point.x, point.y), point);
}

GxS32 GxTaskUIButtonIs::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    if (!CanTakeInput() || !HitTestClient(GetWorldPosition(), point.x, point.y))
        return 0;
    OnPressed();
    ProduceEvent(GX_UI_EVENT_CLICK, point);
    // OnPressed runs before the click event, so a handler already sees the new checked state. The
    // press is consumed (1) only when the click is reported and event blocking is on.
    return IsEventReported(GX_UI_EVENT_CLICK) && m_EventBlockFlag ? 1 : 0;
}

const GxNcOriginImage* GxTaskUIButtonIs::CurrentPicture() {
    if (!IsEnabled())
        return m_Slots[kNa];
    // An index outside 0..kSlotCount-1, such as one read from content, is treated as off.
    const int slot = m_ImageIndex >= 0 && m_ImageIndex < kSlotCount ? m_ImageIndex : kOff;
    return m_Slots[slot] ? m_Slots[slot] : m_Slots[kOff];
}

void GxTaskUIButtonIs::DrawPictures() {
    const GxNcOriginImage* picture = CurrentPicture();
    // Both alphas are 0..255 and are scaled into 0..1: 128 and 255 give 128*255/255/255, about
    // 0.50.
    const GxF32 alpha =
        static_cast<GxF32>(m_ImageAlpha) * static_cast<GxF32>(GetAlpha()) / 255.0f / 255.0f;
    gx::DrawPatternFrame(gx::WidgetMatrix(*this), picture, m_PatternIndex, alpha, Color0(),
                         Color1(), GetBlendMode());
}

bool GxTaskUIButtonIs::Write(GxContentWriterBase& writer) const {
    // Only errors added by this call count; errors already in the writer do not fail it.
    const int errorsBefore = writer.GetErrorCount();
    GxTaskUIBase::Write(writer);
    writer.WriteValue("m_ImageName", m_Pictures.m_ImageName.c_str());
    writer.WriteValue("m_ImageSetName", m_Pictures.m_ImageSetName.c_str());
    writer.WriteValue("m_ImageIndex", m_ImageIndex);
    writer.WriteValue("m_PatternIndex", m_PatternIndex);
    return writer.GetErrorCount() == errorsBefore;
}

bool GxTaskUIButtonIs::Read(GxContentReaderBase& reader) {
    if (!GxTaskUIBase::Read(reader))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    // All four values go into locals and are committed only if no read error was added, so a
    // failed read leaves these members unchanged.
    GxString imageName = reader.ReadWString("m_ImageName");
    GxString imageSetName = reader.ReadWString("m_ImageSetName");
    const GxS32 imageIndex = reader.ReadS32("m_ImageIndex");
    const GxS32 patternIndex = reader.ReadS32("m_PatternIndex");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_Pictures.m_ImageName = std::move(imageName);
    m_Pictures.m_ImageSetName = std::move(imageSetName);
    m_ImageIndex = imageIndex;
    m_PatternIndex = patternIndex;
    // The names may have changed, so the pictures are dropped and marked unloaded. ResetHover then
    // puts m_ImageIndex back to 0, so the index just read is replaced.
    ReleaseImages();
    m_ImagesLoaded = false;
    ResetHover();
    return true;
}

// ---- toggle

GxTaskUIToggleButtonIs::GxTaskUIToggleButtonIs(GxTaskBase* parent, const GxString& name,
                                               const GxString& localName, GxS32 localIndex)
    : GxTaskUIButtonIs(parent, name, localName, localIndex) {
    SetTag(GX_UI_TOGGLE_BUTTON_IS);
}

void GxTaskUIToggleButtonIs::ResolveFallbacks() {
    // Without an on picture, on takes the over picture and over takes off, so a hovered unchecked
    // toggle looks like an unhovered one. kOn must copy kOver before kOver is overwritten.
    if (!m_Slots[kOn]) {
        m_Slots[kOn] = m_Slots[kOver];
        m_Slots[kOver] = m_Slots[kOff];
    }
    if (!m_Slots[kNa])
        m_Slots[kNa] = m_Slots[kOff];
    // The checked fallbacks come after kOn and kNa are resolved, so they copy the resolved
    // pictures.
    if (!m_Slots[kOnOver])
        m_Slots[kOnOver] = m_Slots[kOn];
    if (!m_Slots[kOnNa])
        m_Slots[kOnNa] = m_Slots[kNa];
}

void GxTaskUIToggleButtonIs::OnPressed() {
    // With auto toggle off, the click event is still produced and the checked state is left alone.
    if (m_AutoToggleFlag)
        SetChecked(!IsChecked());
}

const GxNcOriginImage* GxTaskUIToggleButtonIs::CurrentPicture() {
    const bool hovered = ShowsHover();
    // The index is recomputed from checked and hover state on every draw, so the value Update
    // stored is replaced here.
    m_ImageIndex = IsChecked() ? (hovered ? kOnOver : kOn) : (hovered ? kOver : kOff);
    if (!IsEnabled())
        return IsChecked() ? m_Slots[kOnNa] : m_Slots[kNa];
    return m_Slots[m_ImageIndex] ? m_Slots[m_ImageIndex] : m_Slots[kOff];
}

bool GxTaskUIToggleButtonIs::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    GxTaskUIButtonIs::Write(writer);
    writer.WriteValue("m_AutoToggleFlag", m_AutoToggleFlag);
    return writer.GetErrorCount() == errorsBefore;
}

bool GxTaskUIToggleButtonIs::Read(GxContentReaderBase& reader) {
    if (!GxTaskUIButtonIs::Read(reader))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    const bool autoToggle = reader.ReadBool("m_AutoToggleFlag");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_AutoToggleFlag = autoToggle;
    return true;
}

// ---- radio

GxTaskUIRadioButtonIs::GxTaskUIRadioButtonIs(GxTaskBase* parent, const GxString& name,
                                             const GxString& localName, GxS32 localIndex)
    : GxTaskUIToggleButtonIs(parent, name, localName, localIndex) {
    SetTag(GX_UI_RADIO_BUTTON_IS);
}

void GxTaskUIRadioButtonIs::OnPressed() {
    if (m_AutoToggleFlag)
        SelectInGroup();
}

void GxTaskUIRadioButtonIs::SelectInGroup() {
    // Every sibling tagged as a radio button with this group id is unchecked, this one included,
    // and then this one is checked. Widgets with other tags in the same group are skipped. Without
    // a parent, only this button is checked.
    if (GxTaskBase* parent = GetParent()) {
        for (GxTaskBase* sibling = parent->GetFirstChild(); sibling;
             sibling = sibling->GetNextSibling()) {
            if (sibling->GetTag() != GX_UI_RADIO_BUTTON_IS)
                continue;
            if (auto* radio = gx::AsWidget(sibling); radio && radio->GetGroupID() == m_GroupID)
                radio->SetChecked(false);
        }
    }
    SetChecked(true);
}
