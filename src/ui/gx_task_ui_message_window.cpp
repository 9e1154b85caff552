/*
 * Implements two text panels on top of GxTextLayout. The message window advances its layout by the
 * elapsed time on every update, records whether it stopped, and shortens the next-change delay so
 * the next character appears on time; its layout is written and read after the panel's own data.
 * The text window lays its text out in one go in SetText, and after a read rebuilds the layout
 * from the panel's restored text. Both draw through DrawLayoutText with a style built from the
 * widget's world position, scale, alpha and blend mode, plus colours taken from the layout's
 * settings.
 */
#include "ui/gx_task_ui_message_window.h"

#include <algorithm>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "db/gx_db_tables.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_text_layout_fonts.h"
#include "ui/gx_ui_fonts.h"

namespace {

// The fonts the windows draw with: the widgets' glyph atlases and the message font.
GxTextFonts WidgetFonts() {
    // Starts from the shared text fonts and replaces each slot that has a UI font map; slots
    // without one keep the shared font.
    GxTextFonts fonts = gx::GetTextFonts();
    for (int i = 0; i < static_cast<int>(fonts.fontMaps.size()); ++i) {
        if (GxGDIFontMap* fontMap = gx::GetUIFontMap(i))
            fonts.fontMaps[static_cast<size_t>(i)] = fontMap;
    }
    return fonts;
}

// Copies only placement and blending; each DrawContent fills in the colours itself.
GxTextDrawStyle StyleOf(const GxTaskUIBase& widget) {
    GxTextDrawStyle style;
    const GxVector4 world = widget.GetWorldPosition();
    const GxVector4 scale = widget.GetScale();
    style.worldX = world.x;
    style.worldY = world.y;
    style.scaleX = scale.x;
    style.scaleY = scale.y;
    style.alpha = widget.GetAlpha();
    style.blendMode = widget.GetBlendMode();
    return style;
}

}  // namespace

GxTaskUIMessageWindowFx::GxTaskUIMessageWindowFx(GxTaskBase* parent, const GxString& name,
                                                 const GxString& localName, GxS32 localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex),
      m_EdgeColor(m_Layout.GetSettings().meswinEdgeColor) {
    SetTag(GX_UI_MESSAGE_WINDOW_FX);
}

GxS32 GxTaskUIMessageWindowFx::Update(GxS32 step, GxS64 elapsedMicroseconds) {
    GxTaskUIPanelFx::Update(step, elapsedMicroseconds);
    // The layout's result is kept for ReachedStopInLastUpdate; the panel's return value is dropped
    // and 0 is returned.
    m_ReachedStop = m_Layout.Update(elapsedMicroseconds);
    return 0;
}

GxS64 GxTaskUIMessageWindowFx::GetNextChangeDelay() const {
    const GxS64 panel = GxTaskUIPanelFx::GetNextChangeDelay();
    // With nothing left to reveal, or with a click pending, only the panel's delay counts.
    if (m_Layout.GetRemainingChars() == 0 || m_Layout.IsClickWaiting())
        return panel;
    // The layout's wait time is multiplied by 1000 before the comparison, e.g. 30 left becomes
    // 30000, and the smaller value wins.
    return std::min(panel, static_cast<GxS64>(m_Layout.GetWaitTimeLeft()) * 1000);
}

void GxTaskUIMessageWindowFx::ApplyModule(const DBUIModuleRow& module) {
    GxTaskUIPanelFx::ApplyModule(module);
    SetTextFontIndex(module.FontIndex);
    // A module without a client rectangle leaves the region as it was.
    if (module.ClientWidth > 0 && module.ClientHeight > 0)
        SetTextRegion(module.ClientLeft, module.ClientTop, module.ClientWidth, module.ClientHeight);
}

void GxTaskUIMessageWindowFx::SetText(const GxString& text) {
    // The message lives in the layout (and its saved form) only.
    m_Layout.SetMessage(text, true, false, false, false);
}

bool GxTaskUIMessageWindowFx::Write(GxContentWriterBase& writer) const {
    const bool ok = GxTaskUIPanelFx::Write(writer);
    // The layout is written whatever the panel's result was; a failure in either part makes the
    // whole write false.
    return m_Layout.Write(writer) && ok;
}

bool GxTaskUIMessageWindowFx::Read(GxContentReaderBase& reader) {
    // Cleared before the panel read, so an early return on failure leaves no old message behind.
    m_Layout.ClearMessage();
    if (!GxTaskUIPanelFx::Read(reader))
        return false;
    return m_Layout.Read(reader, u"GxTaskUIMessageWindowFx");
}

void GxTaskUIMessageWindowFx::DrawContent() {
    if (!m_Layout.IsVisibleText())
        return;
    const GxTextLayoutSettings& settings = m_Layout.GetSettings();
    GxTextDrawStyle style = StyleOf(*this);
    style.edgeColor = m_EdgeColor;
    style.plainColor = settings.meswinTextColor0;
    style.readColor = settings.meswinTextColor1;
    style.useReadColor = settings.changeColorReadedText;
    // The builtin font is used whenever the settings give it a name.
    style.useBuiltinFont = !settings.meswinBuiltinFontName.empty();
    gx::DrawLayoutText(m_Layout, style, WidgetFonts());
}

// ---- text window

GxTaskUITextWindowFx::GxTaskUITextWindowFx(GxTaskBase* parent, const GxString& name,
                                           const GxString& localName, GxS32 localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex) {
    SetTag(GX_UI_TEXT_WINDOW_FX);
}

void GxTaskUITextWindowFx::SetText(const GxString& text) {
    // The panel keeps the text as well, and Read lays the layout out again from it.
    GxTaskUIPanelFx::SetText(text);
    m_Layout.SetLayoutText(text, false, false);
}

bool GxTaskUITextWindowFx::Read(GxContentReaderBase& reader) {
    if (!GxTaskUIPanelFx::Read(reader))
        return false;
    // The window keeps no layout of its own in saves: it lays its text out anew.
    m_Layout.SetLayoutText(m_Text, false, false);
    return true;
}

void GxTaskUITextWindowFx::DrawContent() {
    if (!m_Layout.IsVisibleText())
        return;
    GxTextDrawStyle style = StyleOf(*this);
    // Uses the system text colour and draws ruby only if the layout enables it; no edge colour is
    // set.
    style.plainColor = m_Layout.GetSettings().systemTextColor0;
    style.drawRuby = m_Layout.IsRubyEnabled();
    gx::DrawLayoutText(m_Layout, style, WidgetFonts());
}
