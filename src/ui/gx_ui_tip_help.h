#pragma once

#include "ui/gx_task_ui_image_widget.h"

class GxTaskManage;

// The help balloon: its text on a frame cut from a 64 x 64 nine-patch into 16-pixel cells,
// sized from the text and kept on the screen beside the cursor.
class GxTaskUITipHelpIs : public GxTaskUIImageWidget {
public:
    GxTaskUITipHelpIs(GxTaskBase* parent, const GxString& name = GxString(),
                      const GxString& localName = GxString(), GxS32 localIndex = 0);

    void ApplyModule(const DBUIModuleRow& module) override;
    bool LoadImages() override;
    void ReleaseImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    // Sizes the balloon from the text; an empty text hides it.
    void SetText(const GxString& text) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;

    virtual void SetTextFontIndex(GxS32 index);
    virtual void SetTextColor(GxU32 argb) { m_TextColor = argb; }
    virtual void SetEdgeColor(GxU32 argb) { m_EdgeColor = argb; }
    virtual void SetNewLineWidth(GxS32 width) { m_NewLineWidth = width; }
    virtual GxS32 GetNewLineWidth() const { return m_NewLineWidth; }
    virtual void SetPadding(GxS32 padding) { m_Padding = padding; }
    virtual GxS32 GetPadding() const { return m_Padding; }
    virtual GxS32 GetFrameCount() const { return gx::PictureFrameCount(m_Frame); }
    // Beside the cursor, kept on the 1024 x 768 screen.
    virtual void SetTipPosition(const GxVector4& cursor);
    // Line count of the text; `maxWidth` the widest line in pixels.
    virtual GxS32 MeasureText(GxS32& maxWidth) const;
    void SetAutoHide(bool on) { m_AutoHide = on; }

protected:
    void DrawPictures() override;
    void DrawFrameCells(const GxVector4& world);
    void DrawTextGlyphs(const GxVector4& world);

    const GxNcOriginImage* m_Frame = nullptr;
    GxS32 m_TextFontIndex = 1;
    GxS32 m_TextFontSize = 15;
    GxU32 m_TextColor = 0xFFFFFFFFu;
    GxU32 m_EdgeColor = 0xFF000000u;
    bool m_UseEdge = true;
    GxS32 m_NewLineWidth = 256;
    bool m_AutoHide = true;
    GxS32 m_Padding = 8;
};

namespace gx {
// The balloon registered as "tip_help": resumed, shown, given the text and placed at the
// cursor. Nothing happens without one.
void ShowTipHelp(GxTaskManage* manager, const GxString& text, const GxVector4& cursor);
}  // namespace gx
