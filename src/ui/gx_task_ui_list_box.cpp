/*
 * A scrolling list panel of items, each with optional icon text, a label, an id, help text and
 * sub-items drawn in columns. m_Value is the first visible row, clamped to 0..item count minus
 * visible rows, and is mirrored into the optional scroll widget. Mouse moves track the hovered
 * item and put its help text in the help widget, the wheel scrolls one row per event, and a left
 * press selects an item and produces an item-chosen event carrying its index. DrawContent paints
 * the visible rows with selection and hover bars and outlined text.
 */
#include "ui/gx_task_ui_list_box.h"

#include <algorithm>
#include <cmath>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "db/gx_db_tables.h"
#include "graphics/gx_code_point.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_font_data.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_text_layout_fonts.h"
#include "ui/gx_text_layout_glyphs.h"
#include "ui/gx_ui_fonts.h"

namespace {

// Channel by channel, each scaled to 0..255.
GxU32 MultiplyColors(GxU32 a, GxU32 b) {
    GxU32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((a >> shift & 0xFF) * (b >> shift & 0xFF) / 255) << shift;
    return out;
}

}  // namespace

GxTaskUIListBoxFx::GxTaskUIListBoxFx(GxTaskBase* parent, const GxString& name,
                                     const GxString& localName, GxS32 localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex) {
    SetTag(GX_UI_LIST_BOX_FX);
}

void GxTaskUIListBoxFx::ApplyModule(const DBUIModuleRow& module) {
    GxTaskUIPanelFx::ApplyModule(module);
    SetTextFontIndex(module.FontIndex);
}

bool GxTaskUIListBoxFx::LoadImages() {
    const bool loaded = GxTaskUIPanelFx::LoadImages();
    // The row count is derived only when the module left it at 0 and the row height is positive: a
    // client height of 100 with rows of 24 gives 4.
    if (m_VisibleRows == 0 && RowHeight() > 0)
        m_VisibleRows = m_ClientHeight / RowHeight();
    return loaded;
}

void GxTaskUIListBoxFx::OnSequenceStart() {
    GxTaskUIPanelFx::OnSequenceStart();
    SyncScrollWidget();
}

GxS32 GxTaskUIListBoxFx::MaxValue() const {
    // Example: 10 items with 4 visible rows allow 6; with fewer items than rows the result is 0.
    return std::max<GxS32>(0, GetItemCount() - m_VisibleRows);
}

void GxTaskUIListBoxFx::SetValue(GxF64 value) {
    m_Value = std::clamp<GxF64>(value, 0, MaxValue());
}

void GxTaskUIListBoxFx::SetValueInt(GxS32 value) {
    m_Value = std::clamp<GxS32>(value, 0, MaxValue());
}

void GxTaskUIListBoxFx::SetChecked(bool checked) {
    SetValueInt(checked ? 1 : 0);
}

void GxTaskUIListBoxFx::SyncScrollWidget() {
    if (!m_ScrollWidget)
        return;
    m_ScrollWidget->SetMax(MaxValue());
    m_ScrollWidget->SetValue(GetValue());
}

GxUIListItem& GxTaskUIListBoxFx::AddItem(const GxUIListItem& item) {
    m_Items.push_back(item);
    // Only the maximum is updated; an addition never lowers it, so the current value stays valid.
    if (m_ScrollWidget)
        m_ScrollWidget->SetMax(MaxValue());
    return m_Items.back();
}

GxUIListItem& GxTaskUIListBoxFx::AddItem(const GxString& text, const GxString& iconText,
                                         GxS32 iconFont, const GxString& label, GxS32 id,
                                         const GxString& helpText) {
    GxUIListItem item;
    item.m_Text = text;
    item.m_IconText = iconText;
    item.m_IconFont = iconFont;
    item.m_Label = label;
    item.m_ID = id;
    item.m_HelpText = helpText;
    return AddItem(item);
}

void GxTaskUIListBoxFx::ClearItems() {
    m_Items.clear();
    // The indices are reset so none points past the emptied vector.
    m_HoverIndex = m_PressedIndex = m_SelectedIndex = -1;
    if (m_ScrollWidget)
        m_ScrollWidget->SetMax(0);
    SetHelpText(GxString());
}

void GxTaskUIListBoxFx::ClearChecks() {
    for (GxUIListItem& item : m_Items)
        item.m_Checked = false;
    m_HoverIndex = m_PressedIndex = m_SelectedIndex = -1;
    SetHelpText(GxString());
}

// Sub-items remain on the items, but DrawContent draws only as many as there are column widths, so
// none are shown.
void GxTaskUIListBoxFx::ClearColumns() {
    m_ColumnWidths.clear();
    m_HoverIndex = m_PressedIndex = m_SelectedIndex = -1;
}

GxUIListItem* GxTaskUIListBoxFx::GetItem(GxS32 index) {
    return index >= 0 && index < GetItemCount() ? &m_Items[static_cast<size_t>(index)] : nullptr;
}

GxS32 GxTaskUIListBoxFx::GetColumnWidth(GxS32 index) const {
    return index >= 0 && index < GetColumnCount() ? m_ColumnWidths[static_cast<size_t>(index)] : 0;
}

GxString GxTaskUIListBoxFx::GetSelectedLabel() const {
    return m_SelectedIndex >= 0 && m_SelectedIndex < GetItemCount()
               ? m_Items[static_cast<size_t>(m_SelectedIndex)].m_Label
               : GxString();
}

GxS32 GxTaskUIListBoxFx::GetSelectedID() const {
    return m_SelectedIndex >= 0 && m_SelectedIndex < GetItemCount()
               ? m_Items[static_cast<size_t>(m_SelectedIndex)].m_ID
               : -1;
}

void GxTaskUIListBoxFx::SetHelpText(const GxString& text) {
    if (m_HelpWidget)
        m_HelpWidget->SetText(text);
}

GxS32 GxTaskUIListBoxFx::ItemAt(const GxVector2& point) const {
    const GxVector4 world = GetWorldPosition();
    if (!HitTestClient(world, point.x, point.y) || RowHeight() <= 0)
        return -1;
    const GxS32 row = static_cast<GxS32>(
        std::trunc((point.y - world.y - static_cast<GxF32>(m_ClientTop)) / RowHeight()));
    const GxS32 index = GetValueInt() + row;
    // Points below the last visible row, or past the last item, give -1.
    return row >= 0 && row < m_VisibleRows && index < GetItemCount() ? index : -1;
}

GxS32 GxTaskUIListBoxFx::OnMouseMove(const GxVector2& point, GxU32) {
    if (!CanTakeInput())
        return 0;
    const GxS32 index = ItemAt(point);
    if (index < 0) {
        m_HoverIndex = m_PressedIndex = -1;
        SetHelpText(GxString());
        return 0;
    }
    const GxUIListItem& item = m_Items[static_cast<size_t>(index)];
    SetHelpText(item.m_HelpText);
    // A disabled item still shows its help text but takes no hover.
    if (item.m_Enabled) {
        m_HoverIndex = index;
    } else {
        m_HoverIndex = m_PressedIndex = -1;
    }
    return m_EventBlockFlag ? 1 : 0;
}

GxS32 GxTaskUIListBoxFx::OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32) {
    if (!CanTakeInput() || !HitTestBounds(GetWorldPosition(), point.x, point.y))
        return 0;
    // The wheel delta comes in units of 120, and only its sign counts once a whole notch is
    // reached: 240 scrolls up one row, and 60 does nothing. A positive delta lowers the value,
    // which scrolls up.
    const GxS32 notches = delta / 120;
    if (notches != 0) {
        SetValueInt(GetValueInt() + (notches > 0 ? -1 : 1));
        m_HoverIndex = m_PressedIndex = -1;
    }
    // The scroll widget is synced even when no row changed.
    if (m_ScrollWidget)
        m_ScrollWidget->SetValue(GetValue());
    return m_EventBlockFlag ? 1 : 0;
}

GxS32 GxTaskUIListBoxFx::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    if (!CanTakeInput() || !HitTestClient(GetWorldPosition(), point.x, point.y))
        return 0;
    const GxS32 index = ItemAt(point);
    if (index >= 0 && m_Items[static_cast<size_t>(index)].m_Enabled) {
        m_HoverIndex = m_SelectedIndex = index;
    } else {
        // A press on empty space or on a disabled item clears the selection and still produces the
        // event, carrying -1.
        m_SelectedIndex = -1;
    }
    // The record carries the selection where a cursor position would be.
    ProduceEvent(GX_UI_EVENT_ITEM_CHOSEN, GxVector2{-1, static_cast<GxF32>(m_SelectedIndex)});
    return m_EventBlockFlag ? 1 : 0;
}

bool GxTaskUIListBoxFx::Write(GxContentWriterBase& writer) const {
    const bool ok = GxTaskUIPanelFx::Write(writer);
    m_TextStyle.Write(writer, false);
    // Unlike the button classes, any error already in the writer fails this call, not just new
    // ones.
    return ok && writer.GetErrorCount() == 0;
}

bool GxTaskUIListBoxFx::Read(GxContentReaderBase& reader) {
    // The text style is not read when the panel read fails.
    return GxTaskUIPanelFx::Read(reader) && m_TextStyle.Read(reader, false, u"GxTaskUIListBoxFx");
}

void GxTaskUIListBoxFx::DrawItem(const GxUIListItem& item, GxU32 color, float x, float y) const {
    GxSpriteTransform at;
    const GxFontData* iconFont = gx::GetTextFonts().GetBitmapFont(item.m_IconFont);
    float textX = x;
    if (iconFont) {
        at.x = x;
        // Centers the icon against the text size: font size 20 and cell height 16 place it
        // (20-16+2)/2 = 3 below y.
        at.y = y + static_cast<float>(m_TextStyle.m_TextFontSize - iconFont->GetCellHeight() + 2) /
                       2.0f;
        gx::DrawBitmapText(item.m_IconText, iconFont, at, color, 0, GetBlendMode());
        // The text starts after the icon, advancing one space width per icon character.
        textX += static_cast<float>(item.m_IconText.size()) *
                 static_cast<float>(iconFont->GetCharWidth(U' '));
    }
    GxGDIFontMap* fontMap = gx::GetUIFontMap(m_TextStyle.m_TextFontIndex);
    if (!fontMap)
        return;
    // The four diagonal one-pixel offsets draw the edge color under the glyph, giving an outline
    // before the glyph is drawn on top in the item color.
    static constexpr float kEdge[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const GxU32 edge = m_TextStyle.EdgeColorFor(*this);
    float pen = textX;
    gx::ForEachCodePoint(item.m_Text, [&](char32_t code) {
        for (const auto& offset : kEdge)
            gx::DrawAtlasGlyph(*fontMap, code, pen + offset[0], y + offset[1], 1, 1, edge,
                               GetBlendMode());
        gx::DrawAtlasGlyph(*fontMap, code, pen, y, 1, 1, color, GetBlendMode());
        // The advance is the glyph's width class times half the font size, so class 2 at size 20
        // moves the pen 20.
        pen += static_cast<float>(gx::GetFontGlyphMetrics().GetWidthClass(code) *
                                  m_TextStyle.m_TextFontSize / 2);
    });
}

void GxTaskUIListBoxFx::DrawContent() {
    const GxVector4 world = GetWorldPosition();
    const GxU32 textColor = m_TextStyle.TextColorFor(*this);
    const float rowHeight = static_cast<float>(RowHeight());
    // Drawing stops at the first row past the end of the items.
    for (GxS32 row = 0; row < m_VisibleRows; ++row) {
        const GxS32 index = GetValueInt() + row;
        if (index < 0 || index >= GetItemCount())
            break;
        const GxUIListItem& item = m_Items[static_cast<size_t>(index)];
        const float top = world.y + static_cast<float>(row) * rowHeight;
        const float barX = world.x + static_cast<float>(m_ClientLeft);
        const float barY = top + static_cast<float>(m_ClientTop);
        const GxFRect bar{0, 0, static_cast<float>(m_ClientWidth), rowHeight};
        // A disabled item uses the fixed disabled color and gets no bars. A checked or selected
        // item gets the selected color and the selection bar, and the hover bar is drawn over
        // that.
        GxU32 color = MultiplyColors(item.m_Color, textColor);
        if (!item.m_Enabled) {
            color = kDisabledTextColor;
        } else {
            if (item.m_Checked || index == m_SelectedIndex) {
                color = MultiplyColors(item.m_Color, kSelectedTextFactor);
                gx::DrawSprite(nullptr, barX, barY, bar, kSelectionBarColor, 2);
            }
            if (index == m_HoverIndex)
                gx::DrawSprite(nullptr, barX, barY, bar, kHoverBarColor, 2);
        }
        const float x0 = item.m_OffsetX + world.x + 1 + static_cast<float>(m_ClientLeft);
        const float y0 = item.m_OffsetY + top + 1 + static_cast<float>(m_ClientTop);
        DrawItem(item, color, x0, y0);
        float columnX = 0;
        for (size_t j = 0; j < item.m_SubItems.size() && j < m_ColumnWidths.size(); ++j) {
            // Widths are added before each sub-item is drawn, so sub-item j starts after columns
            // 0..j: widths 120 and 80 place sub-item 0 at 120 and sub-item 1 at 200.
            columnX += static_cast<float>(m_ColumnWidths[j]);
            const GxUIListItem& sub = item.m_SubItems[j];
            DrawItem(sub, MultiplyColors(sub.m_Color, textColor),
                     sub.m_OffsetX + world.x + 1 + static_cast<float>(m_ClientLeft) + columnX,
                     sub.m_OffsetY + top + 1 + static_cast<float>(m_ClientTop));
        }
    }
}
