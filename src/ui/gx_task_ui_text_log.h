#pragma once

#include <deque>

#include "ui/gx_task_ui_panel_fx.h"
#include "ui/gx_task_ui_text_fields.h"

// One line of a text log.
struct GxTextLogElement {
    GxString m_Icon;
    GxString m_Text;
    GxString m_Link;
    GxU32 m_TextColor = 0xFFFFFFFF;
};

// A scrolling list of lines, newest last, that can drop its oldest line at a
// fixed interval. Its value is the first line shown.
class GxTaskUITextLogFx : public GxTaskUIPanelFx {
public:
    // Saves claiming more lines than this are refused.
    static constexpr GxU32 kMaxSavedLines = 65536;

    GxTaskUITextLogFx(GxTaskBase* parent, const GxString& name = GxString(),
                      const GxString& localName = GxString(), GxS32 localIndex = 0);

    void ApplyModule(const DBUIModuleRow& module) override;
    void OnSequenceStart() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // The panel's answer, or the time until the oldest line is crossed out.
    GxS64 GetNextChangeDelay() const override;
    void SetText(const GxString& text) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;

    virtual void SetTextFontIndex(GxS32 index) { m_TextStyle.SetTextFontIndex(index); }
    virtual void SetIconFont(GxS32 index) { m_IconFont = index; }
    virtual void SetTextColor(GxU32 argb) { m_TextStyle.m_TextColor = argb; }
    virtual void SetEdgeColor(GxU32 argb) { m_TextStyle.m_EdgeColor = argb; }
    virtual void AddLine(const GxString& text, const GxString& icon, GxU32 color);
    virtual void ClearLines() { m_Lines.clear(); }
    virtual GxS32 GetLineCount() const { return static_cast<GxS32>(m_Lines.size()); }
    virtual void SetMaxLine(GxS32 lines) { m_MaxLine = lines; }
    virtual GxS32 GetMaxLine() const { return m_MaxLine; }
    virtual void SetMaxView(GxS32 lines) { m_MaxView = lines; }
    virtual GxS32 GetMaxView() const { return m_MaxView; }
    // Drops the oldest lines until at most `lines` remain; 0 keeps them all.
    virtual void TrimLines(GxS32 lines);
    virtual void SetAutoScroll(bool on) { m_AutoScroll = on; }
    virtual bool GetAutoScroll() const { return m_AutoScroll; }
    virtual void SetAutoCrossout(bool on) { m_AutoCrossout = on; }
    virtual bool GetAutoCrossout() const { return m_AutoCrossout; }
    virtual void SetCrossoutWaitTime(GxS32 ms) { m_CrossoutWaitTime = ms; }
    virtual GxS32 GetCrossoutWaitTime() const { return m_CrossoutWaitTime; }
    // Not owned; the owner clears it before it deletes the widget.
    virtual void SetScrollWidget(GxTaskUIBase* widget) { m_ScrollWidget = widget; }
    virtual void SyncScrollWidget();

    void SetUseEdge(bool use) { m_TextStyle.m_UseEdge = use; }
    const std::deque<GxTextLogElement>& GetLines() const { return m_Lines; }

protected:
    void DrawContent() override;
    bool KeepsSizeWithoutPicture() const override { return true; }

private:
    GxUITextFields m_TextStyle{1};
    GxS32 m_MaxLine = 100;
    GxS32 m_MaxView = 16;
    bool m_AutoScroll = true;
    bool m_AutoCrossout = false;
    GxS32 m_CrossoutWaitTime = 3000;
    GxS32 m_CrossoutCount = 0;
    std::deque<GxTextLogElement> m_Lines;
    GxS32 m_IconFont = 0;
    GxTaskUIBase* m_ScrollWidget = nullptr;
};
