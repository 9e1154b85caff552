/*
 * Declares a scrolling list box built on the panel widget, holding rows as GxUIListItem records in
 * one vector and the widths of extra columns in another, so a row's sub-items line up with those
 * widths. Mouse handlers and accessors share three row indices for hover, press and selection,
 * where -1 stands for no row. The help and scroll widgets are outside pointers that the list box
 * only holds. RowHeight ties the row pitch to the text style's font size, so changing the style's
 * font also changes how rows are placed.
 */
#pragma once

#include <vector>

#include "ui/gx_task_ui_panel_fx.h"
#include "ui/gx_task_ui_text_fields.h"

// One row of a list box (sub-items use the same record for their columns).
struct GxUIListItem {
    GxString m_IconText;
    GxString m_Text;
    GxString m_Label;
    // Starts at -1, so an item added without an id reads as having none.
    GxS32 m_ID = -1;
    GxString m_HelpText;
    GxS32 m_IconFont = 0;
    bool m_Enabled = true;
    bool m_Checked = false;
    GxF32 m_OffsetX = 0, m_OffsetY = 0;
    // Text colour in ARGB form, as SetTextColor takes it; the default is opaque white.
    GxU32 m_Color = 0xFFFFFFFF;
    // Extra columns of the same row, using the same record; their widths are kept by the list box,
    // not by the item.
    std::vector<GxUIListItem> m_SubItems;
};

// A scrolling list of rows of text with icons and columns; its value is the
// first visible row. Its items live only in memory: a loaded list box is empty.
class GxTaskUIListBoxFx : public GxTaskUIPanelFx {
public:
    // Bars behind the selected and the hovered row; the hover bar's alpha byte is 0x40 against
    // 0x90, so it is fainter than the selection.
    static constexpr GxU32 kSelectionBarColor = 0x9000FFFF;
    static constexpr GxU32 kHoverBarColor = 0x4000FFFF;
    static constexpr GxU32 kSelectedTextFactor = 0xFFFFFFFF;
    static constexpr GxU32 kDisabledTextColor = 0xFF806040;

    GxTaskUIListBoxFx(GxTaskBase* parent, const GxString& name = GxString(),
                      const GxString& localName = GxString(), GxS32 localIndex = 0);

    void ApplyModule(const DBUIModuleRow& module) override;
    bool LoadImages() override;
    void OnSequenceStart() override;
    void SetValue(GxF64 value) override;
    void SetValueInt(GxS32 value) override;
    void SetChecked(bool checked) override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;

    virtual void SetTextFontIndex(GxS32 index) { m_TextStyle.SetTextFontIndex(index); }
    virtual void SetTextColor(GxU32 argb) { m_TextStyle.m_TextColor = argb; }
    virtual void SetEdgeColor(GxU32 argb) { m_TextStyle.m_EdgeColor = argb; }
    virtual GxUIListItem& AddItem(const GxUIListItem& item);
    virtual GxUIListItem& AddItem(const GxString& text, const GxString& iconText, GxS32 iconFont,
                                  const GxString& label, GxS32 id, const GxString& helpText);
    virtual void ClearItems();
    virtual void ClearChecks();
    virtual void AddColumnWidth(GxS32 width) { m_ColumnWidths.push_back(width); }
    virtual void ClearColumns();
    // Sizes are cast to signed GxS32 so they compare directly with indices that may be -1.
    virtual GxS32 GetItemCount() const { return static_cast<GxS32>(m_Items.size()); }
    virtual GxS32 GetColumnCount() const { return static_cast<GxS32>(m_ColumnWidths.size()); }
    // Null for an index outside the list.
    virtual GxUIListItem* GetItem(GxS32 index);
    virtual GxS32 GetColumnWidth(GxS32 index) const;
    // Neither is owned; the owner clears them before it deletes the widgets.
    virtual void SetHelpWidget(GxTaskUIBase* widget) { m_HelpWidget = widget; }
    virtual void SetScrollWidget(GxTaskUIBase* widget) { m_ScrollWidget = widget; }
    virtual GxS32 GetSelectedIndex() const { return m_SelectedIndex; }
    virtual GxString GetSelectedLabel() const;
    virtual GxS32 GetSelectedID() const;
    virtual GxS32 GetHoverIndex() const { return m_HoverIndex; }
    virtual void SetVisibleRows(GxS32 rows) { m_VisibleRows = rows; }
    virtual GxS32 GetVisibleRows() const { return m_VisibleRows; }
    virtual void SyncScrollWidget();

    const GxUITextFields& GetTextStyle() const { return m_TextStyle; }

protected:
    void DrawContent() override;
    bool KeepsSizeWithoutPicture() const override { return true; }
    GxS32 ClientMargins() const override { return 1; }

private:
    // Row pitch is the font size plus two, e.g. a 16 font gives rows 18 apart.
    GxS32 RowHeight() const { return m_TextStyle.m_TextFontSize + 2; }
    GxS32 MaxValue() const;
    // The item under a cursor in the client rectangle, or -1.
    GxS32 ItemAt(const GxVector2& point) const;
    void SetHelpText(const GxString& text);
    void DrawItem(const GxUIListItem& item, GxU32 color, float x, float y) const;

    // Holds font index, font size and colours for every row's text; it is built with the argument
    // 1.
    GxUITextFields m_TextStyle{1};
    std::vector<GxUIListItem> m_Items;
    std::vector<GxS32> m_ColumnWidths;
    // Hover, press and selection are tracked apart, and each uses -1 for no row.
    GxS32 m_HoverIndex = -1;
    GxS32 m_PressedIndex = -1;
    GxS32 m_SelectedIndex = -1;
    // Zero until SetVisibleRows sets it.
    GxS32 m_VisibleRows = 0;
    // Null while no help or scroll widget is attached.
    GxTaskUIBase* m_HelpWidget = nullptr;
    GxTaskUIBase* m_ScrollWidget = nullptr;
};
