/*
 * Implements a menu drawn from three pictures stacked in rows. LoadImages attaches the widget's
 * picture set, finds the head, body and foot images and sizes the widget from the body; m_Height
 * then serves as the row pitch. Row 0 is the head, rows 1..n are the items and row n+1 is the
 * foot, so item i sits at (i+1)*m_Height; GetHeight, HitTestClient, RowAt and DrawPictures all use
 * this arithmetic. Mouse moves set m_HoverIndex and push the item's help text to the help widget,
 * while presses set m_SelectedIndex and produce an item-chosen event. Clearing items or checks
 * resets both indices to -1.
 */
#include "ui/gx_task_ui_menu_is.h"

#include <cmath>

#include "base/gx_log.h"
#include "graphics/gx_draw.h"
#include "nc/gx_nc_pattern_draw.h"
#include "ui/gx_ui_fonts.h"

GxTaskUIMenuIs::GxTaskUIMenuIs(GxTaskBase* parent, const GxString& name, const GxString& localName,
                               GxS32 localIndex)
    : GxTaskUIImageWidget(parent, name, localName, localIndex) {
    SetTag(GX_UI_MENU_IS);
}

bool GxTaskUIMenuIs::LoadImages() {
    // Releasing first means a reload starts from a detached set; the loaded flag is set before any
    // failure return, so it records that an attempt was made, not that it succeeded.
    ReleaseImages();
    m_ImagesLoaded = true;
    if (!m_Pictures.Attach(u"GxTaskUIMenuIs", GetTaskPath()))
        return false;
    m_Head = m_Pictures.Find(u"_head.png");
    m_Body = m_Pictures.Find(u"_body.png");
    m_Foot = m_Pictures.Find(u"_foot.png");
    // Picks the first missing picture in head, body, foot order for the log; nullptr means all
    // three were found.
    const char16_t* missing = !m_Head   ? u"_head.png"
                              : !m_Body ? u"_body.png"
                              : !m_Foot ? u"_foot.png"
                                        : nullptr;
    if (missing) {
        // The logged name is the picture set's image name with the missing suffix appended.
        gx::LogError(u"GxTaskUIButtonIs/Image not found:%s [%s]\n",
                     m_Pictures.m_ImageName + missing, GetTaskPath());
        // Drops the pictures that were found, so a partial set is never kept.
        ReleaseImages();
        return false;
    }
    TakeSizeFrom(m_Body);
    return true;
}

void GxTaskUIMenuIs::ReleaseImages() {
    m_Head = m_Body = m_Foot = nullptr;
    m_Pictures.Detach();
}

GxS32 GxTaskUIMenuIs::GetHeight() const {
    // Example: 3 items with rows 20 high give (3+2)*20 = 100, covering the head, three bodies and
    // the foot.
    return (GetItemCount() + 2) * m_Height;
}

bool GxTaskUIMenuIs::HitTestClient(const GxVector4& position, GxF32 x, GxF32 y) const {
    // Both offsets are measured from the first item row: x from the client's left edge, y from
    // below the head row.
    const GxF32 across = x - position.x - static_cast<GxF32>(m_ClientLeft);
    const GxF32 down = y - position.y - static_cast<GxF32>(m_Height);
    // The comparisons are strict, so edges miss; y must fall inside the item rows, so the head and
    // foot never hit, and with no items nothing does.
    return 0 < across && across < static_cast<GxF32>(m_ClientWidth) && 0 < down &&
           down < static_cast<GxF32>(m_Height * GetItemCount());
}

GxS32 GxTaskUIMenuIs::RowAt(const GxVector4& position, GxF32 x, GxF32 y) const {
    // A zero row height would divide by zero below, so it returns -1 first.
    if (m_Height <= 0 || !HitTestClient(position, x, y))
        return -1;
    // Example: rows 20 high, position.y 100, cursor y 145 gives (145-100-20)/20 = 1.25, truncated
    // to row 1, the second item.
    return static_cast<GxS32>(
        std::trunc((y - position.y - static_cast<GxF32>(m_Height)) / static_cast<GxF32>(m_Height)));
}

GxS32 GxTaskUIMenuIs::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    // Actions advance in whole milliseconds; 2500 microseconds becomes 2 and the remainder is
    // dropped.
    UpdateActions(static_cast<GxS32>(elapsedMicroseconds / 1000));
    AddFrameCounter();
    return 0;
}

GxS32 GxTaskUIMenuIs::OnMouseMove(const GxVector2& point, GxU32) {
    if (!CanTakeInput())
        return 0;
    const GxS32 row = RowAt(GetWorldPosition(), point.x, point.y);
    // Outside the items, the hover is cleared and the help widget is emptied.
    if (row < 0) {
        m_HoverIndex = -1;
        if (m_HelpWidget)
            m_HelpWidget->SetText(GxString());
        return 0;
    }
    m_HoverIndex = row;
    const GxUIMenuItem& item = m_Items[static_cast<size_t>(row)];
    // Help text is shown even for a disabled item; only the hover is cleared, so no bar is drawn
    // for it.
    if (m_HelpWidget)
        m_HelpWidget->SetText(item.m_Help);
    if (!item.m_Enabled)
        m_HoverIndex = -1;
    // Returns 1 only when m_EventBlockFlag is set, otherwise 0.
    return m_EventBlockFlag ? 1 : 0;
}

GxS32 GxTaskUIMenuIs::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    if (!CanTakeInput())
        return 0;
    const GxS32 row = RowAt(GetWorldPosition(), point.x, point.y);
    if (row < 0)
        return 0;
    // A press on a disabled item clears both hover and selection and produces no event.
    if (!m_Items[static_cast<size_t>(row)].m_Enabled) {
        m_HoverIndex = m_SelectedIndex = -1;
        return 0;
    }
    m_SelectedIndex = row;
    // The event carries the row index; GetSelectedLabel and GetSelectedID read the same row
    // through m_SelectedIndex.
    ProduceEvent(GX_UI_EVENT_ITEM_CHOSEN, point, row);
    return m_EventBlockFlag ? 1 : 0;
}

GxUIMenuItem& GxTaskUIMenuIs::AddItem(const GxUIMenuItem& item) {
    // The returned reference points into m_Items, so a later push_back that reallocates leaves it
    // dangling.
    m_Items.push_back(item);
    return m_Items.back();
}

GxUIMenuItem& GxTaskUIMenuIs::AddItem(const GxString& text, const GxString& label,
                                      const GxString& help) {
    // Other fields keep their defaults: id -1, enabled, unchecked, no offsets and no sub-items.
    GxUIMenuItem item;
    item.m_Text = text;
    item.m_Label = label;
    item.m_Help = help;
    return AddItem(item);
}

void GxTaskUIMenuIs::ClearItems() {
    m_Items.clear();
    // Both indices are reset because they would otherwise point past the emptied vector.
    m_HoverIndex = m_SelectedIndex = -1;
}

void GxTaskUIMenuIs::ClearChecks() {
    for (GxUIMenuItem& item : m_Items)
        item.m_Checked = false;
    m_HoverIndex = m_SelectedIndex = -1;
    if (m_HelpWidget)
        m_HelpWidget->SetText(GxString());
}

GxUIMenuItem* GxTaskUIMenuIs::GetItem(GxS32 index) {
    // Negative or too large indices give null instead of reading outside the vector.
    return index >= 0 && index < GetItemCount() ? &m_Items[static_cast<size_t>(index)] : nullptr;
}

GxS32 GxTaskUIMenuIs::GetColumnWidth(GxS32 index) const {
    // An index outside the columns gives width 0.
    return index >= 0 && index < GetColumnCount() ? m_ColumnWidths[static_cast<size_t>(index)] : 0;
}

GxString GxTaskUIMenuIs::GetSelectedLabel() const {
    return m_SelectedIndex >= 0 && m_SelectedIndex < GetItemCount()
               ? m_Items[static_cast<size_t>(m_SelectedIndex)].m_Label
               : GxString();
}

GxS32 GxTaskUIMenuIs::GetSelectedID() const {
    return m_SelectedIndex >= 0 && m_SelectedIndex < GetItemCount()
               ? m_Items[static_cast<size_t>(m_SelectedIndex)].m_ID
               : -1;
}

void GxTaskUIMenuIs::DrawItemText(const GxUIMenuItem& item, GxS32 row, GxF32 x, GxF32 y,
                                  bool hovered) {
    GxGDIFontMap* font = gx::GetUIFontMap(m_FontIndex);
    if (!font || item.m_Text.empty())
        return;
    GxU32 color = kNormalColor;
    // Disabled, checked and selected items all share kCheckedColor.
    if (!item.m_Enabled || item.m_Checked || row == m_SelectedIndex) {
        color = kCheckedColor;
    }
    // The dark edge is drawn only on enabled items that are checked, selected or hovered.
    const bool edge = item.m_Enabled && (item.m_Checked || row == m_SelectedIndex || hovered);
    // Four copies in kOutlineColor, shifted one unit diagonally, are drawn under the text to
    // outline it.
    for (const GxVector2 shift :
         {GxVector2{1, 1}, GxVector2{-1, 1}, GxVector2{1, -1}, GxVector2{-1, -1}}) {
        gx::DrawFontMapText(font, item.m_Text, x + shift.x, y + shift.y, 1, 1, kOutlineColor, 0, 2);
    }
    gx::DrawFontMapText(font, item.m_Text, x, y, 1, 1, color, edge ? kEdgeColor : 0, 2);
}

void GxTaskUIMenuIs::DrawPictures() {
    const GxVector4 world = GetWorldPosition();
    const GxF32 alpha = AlphaFactor();
    const GxF32 row = static_cast<GxF32>(m_Height);
    GxS32 index = 0;
    // Each call draws one picture at the current row and advances index, so the call order head,
    // bodies, foot sets the stacking.
    auto drawRow = [&](const GxNcOriginImage* picture) {
        gx::DrawPatternFrame(gx::TranslationMatrix(world.x, world.y + row * index, world.z),
                             picture, 0, alpha, Color0(), Color1(), GetBlendMode());
        ++index;
    };
    drawRow(m_Head);
    for (size_t i = 0; i < m_Items.size(); ++i)
        drawRow(m_Body);
    drawRow(m_Foot);
    if (m_HoverIndex != -1) {
        const GxF32 left = world.x + static_cast<GxF32>(m_ClientLeft);
        // The +1 skips the head row.
        const GxF32 top = world.y + static_cast<GxF32>(m_HoverIndex + 1) * row;
        const GxFRect rect{left, top, left + static_cast<GxF32>(m_ClientWidth), top + row};
        // All five entries hold the same colour, so the bar has no gradient.
        const std::uint32_t colors[5] = {kHoverBarColor, kHoverBarColor, kHoverBarColor,
                                         kHoverBarColor, kHoverBarColor};
        const std::uint32_t none[5] = {0, 0, 0, 0, 0};
        gx::DrawGradientRect(rect, colors, none, 2);
    }
    for (size_t i = 0; i < m_Items.size(); ++i) {
        const GxUIMenuItem& item = m_Items[i];
        const GxS32 itemRow = static_cast<GxS32>(i);
        const bool hovered = itemRow == m_HoverIndex;
        // Text y is the item's row below the head, moved down by the client top inset.
        const GxF32 y =
            world.y + static_cast<GxF32>(itemRow + 1) * row + static_cast<GxF32>(m_ClientTop);
        const GxF32 x = world.x + static_cast<GxF32>(m_ClientLeft);
        DrawItemText(item, itemRow, item.m_OffsetX + x, item.m_OffsetY + y, hovered);
        GxF32 column = 0;
        // Sub-item j starts after the summed widths of columns 0..j, e.g. widths 80 and 60 place
        // sub-items at x+80 and x+140; sub-items without a column width are not drawn.
        for (size_t j = 0; j < item.m_SubItems.size() && j < m_ColumnWidths.size(); ++j) {
            column += static_cast<GxF32>(m_ColumnWidths[j]);
            const GxUIMenuItem& sub = item.m_SubItems[j];
            DrawItemText(sub, itemRow, sub.m_OffsetX + x + column, sub.m_OffsetY + y, hovered);
        }
    }
}
