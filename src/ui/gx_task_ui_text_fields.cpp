/*
 * Holds the text style of a text widget: font index and size, text and edge colours, the edge flag
 * and auto alignment. The style is written to and read from content. Read applies a set of values
 * only when all of them were read and the font values are in range. DrawWidgetPanelText lays the
 * widget's text out in its client frame with this style. It then draws the glyphs with the chosen
 * font, with both colours faded by the widget's alpha.
 */
#include "ui/gx_task_ui_text_fields.h"

#include "base/gx_log.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_text_layout_panel.h"
#include "ui/gx_ui_fonts.h"

namespace {

// Valid font indices are 0..5.
constexpr GxS32 kFontCount = 6;
// Upper bound for a font size read from content; sizes must be 1..1024.
constexpr GxS32 kMaxFontSize = 1024;

}  // namespace

GxUITextFields::GxUITextFields(GxS32 fontIndex)
    : m_TextFontIndex(fontIndex),
      m_TextFontSize(gx::GetUIFontSize(fontIndex)),
      m_EdgeColor(gx::GetUISystemEdgeColor()) {}

bool GxUITextFields::SetTextFontIndex(GxS32 index) {
    // An out-of-range index is rejected and leaves both index and size unchanged.
    if (index < 0 || index >= kFontCount)
        return false;
    m_TextFontIndex = index;
    // Choosing a font resets the size to that font's own size, dropping any size read before.
    m_TextFontSize = gx::GetUIFontSize(index);
    return true;
}

void GxUITextFields::Write(GxContentWriterBase& writer, bool withAutoAlign) const {
    writer.WriteValue("m_TextFontIndex", m_TextFontIndex);
    writer.WriteValue("m_TextFontSize", m_TextFontSize);
    writer.WriteValue("m_TextColor", m_TextColor);
    writer.WriteValue("m_EdgeColor", m_EdgeColor);
    writer.WriteValue("m_UseEdge", m_UseEdge);
    // Read must be called with the same flag, or the fields would be read under the wrong names.
    if (withAutoAlign)
        writer.WriteValue("m_AutoAlign", m_AutoAlign);
}

bool GxUITextFields::Read(GxContentReaderBase& reader, bool withAutoAlign,
                          const char16_t* ownerName) {
    const int errorsBefore = reader.GetErrorCount();
    // The values are read into a copy so that a failed or out-of-range read leaves this object
    // unchanged.
    GxUITextFields read(*this);
    read.m_TextFontIndex = reader.ReadS32("m_TextFontIndex");
    read.m_TextFontSize = reader.ReadS32("m_TextFontSize");
    read.m_TextColor = reader.ReadU32("m_TextColor");
    read.m_EdgeColor = reader.ReadU32("m_EdgeColor");
    read.m_UseEdge = reader.ReadBool("m_UseEdge");
    if (withAutoAlign)
        read.m_AutoAlign = reader.ReadS32("m_AutoAlign");
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    if (read.m_TextFontIndex < 0 || read.m_TextFontIndex >= kFontCount ||
        read.m_TextFontSize <= 0 || read.m_TextFontSize > kMaxFontSize) {
        // Logs the owner's name with the rejected index and size.
        gx::LogError(u"Error/%s::Read フォントの値が範囲外です(Index:%d Size:%d)\n", ownerName,
                     read.m_TextFontIndex, read.m_TextFontSize);
        return false;
    }
    *this = read;
    return true;
}

GxU32 GxUITextFields::TextColorFor(const GxTaskUIBase& widget) const {
    // Fades the stored colour by the widget's current alpha.
    return gx::MultiplyAlpha(m_TextColor, widget.GetAlpha());
}

GxU32 GxUITextFields::EdgeColorFor(const GxTaskUIBase& widget) const {
    return gx::MultiplyAlpha(m_EdgeColor, widget.GetAlpha());
}

void gx::DrawWidgetPanelText(const GxTaskUIBase& widget, const GxString& text,
                             const GxUITextFields& fields) {
    GxPanelTextFrame frame;
    frame.fontSize = fields.m_TextFontSize;
    frame.clientLeft = widget.GetClientLeft();
    frame.clientTop = widget.GetClientTop();
    frame.clientWidth = widget.GetClientWidth();
    frame.autoAlign = fields.m_AutoAlign;
    // The layout places the text inside the client area, starting at the client offset and
    // wrapping within the client width.
    frame.lineBreakMark = gx::GetUILineBreakMark();
    const GxVector4 world = widget.GetWorldPosition();
    const GxVector4 scale = widget.GetScale();
    GxPanelTextStyle style;
    style.worldX = world.x;
    style.worldY = world.y;
    style.scaleX = scale.x;
    style.scaleY = scale.y;
    style.textColor = fields.TextColorFor(widget);
    style.edgeColor = fields.EdgeColorFor(widget);
    style.useEdge = fields.m_UseEdge;
    style.blendMode = widget.GetBlendMode();
    // Icons in the text are drawn at the font size, so they scale with it.
    style.iconSize = fields.m_TextFontSize;
    gx::DrawPlacedGlyphs(gx::PlacePanelText(text, frame, gx::GetFontGlyphMetrics()),
                         gx::GetUIFontMap(fields.m_TextFontIndex), style);
}
