#pragma once

#include <vector>

#include "ui/gx_task_ui_image_widget.h"

// One row of a menu (and the same record for a row's sub-items in further columns).
struct GxUIMenuItem {
    GxString m_Text;
    GxString m_Label;
    GxS32 m_ID = -1;
    GxString m_Help;
    bool m_Enabled = true;
    bool m_Checked = false;
    GxF32 m_OffsetX = 0;
    GxF32 m_OffsetY = 0;
    std::vector<GxUIMenuItem> m_SubItems;
};

// A list menu: a head row, one body row per item ("_body" is each row's picture and gives
// the row height), and a foot row. A press on an item posts event 18 with the item's index.
class GxTaskUIMenuIs : public GxTaskUIImageWidget {
public:
    static constexpr GxU32 kNormalColor = 0xFFFFFFFFu;
    static constexpr GxU32 kCheckedColor = 0xFF80A0FFu;
    static constexpr GxU32 kEdgeColor = 0xFF202020u;
    static constexpr GxU32 kHoverBarColor = 0x80FFFFFFu;
    static constexpr GxU32 kOutlineColor = 0xD0000000u;

    GxTaskUIMenuIs(GxTaskBase* parent, const GxString& name = GxString(),
                   const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    void ReleaseImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    // (items + 2) rows of the row height.
    GxS32 GetHeight() const override;
    bool HitTestClient(const GxVector4& position, GxF32 x, GxF32 y) const override;

    virtual void SetFontIndex(GxS32 index) { m_FontIndex = index; }
    virtual GxUIMenuItem& AddItem(const GxUIMenuItem& item);
    virtual GxUIMenuItem& AddItem(const GxString& text, const GxString& label,
                                  const GxString& help);
    virtual void ClearItems();
    virtual void ClearChecks();
    virtual void AddColumnWidth(GxS32 width) { m_ColumnWidths.push_back(width); }
    // Not owned; it shows the help text of the item under the cursor.
    virtual void SetHelpWidget(GxTaskUIBase* widget) { m_HelpWidget = widget; }
    virtual GxS32 GetItemCount() const { return static_cast<GxS32>(m_Items.size()); }
    virtual GxS32 GetColumnCount() const { return static_cast<GxS32>(m_ColumnWidths.size()); }
    // Null outside the items.
    virtual GxUIMenuItem* GetItem(GxS32 index);
    virtual GxS32 GetColumnWidth(GxS32 index) const;
    virtual GxS32 GetSelectedIndex() const { return m_SelectedIndex; }
    virtual GxString GetSelectedLabel() const;
    virtual GxS32 GetSelectedID() const;
    virtual GxS32 GetHoverIndex() const { return m_HoverIndex; }
    // The item row under a point, or -1 outside the items.
    GxS32 RowAt(const GxVector4& position, GxF32 x, GxF32 y) const;

protected:
    void DrawPictures() override;
    void DrawItemText(const GxUIMenuItem& item, GxS32 row, GxF32 x, GxF32 y, bool hovered);

    const GxNcOriginImage* m_Head = nullptr;
    const GxNcOriginImage* m_Body = nullptr;
    const GxNcOriginImage* m_Foot = nullptr;
    std::vector<GxUIMenuItem> m_Items;
    std::vector<GxS32> m_ColumnWidths;
    GxS32 m_HoverIndex = -1;
    GxS32 m_SelectedIndex = -1;
    GxS32 m_FontIndex = 1;
    GxTaskUIBase* m_HelpWidget = nullptr;
};
