#pragma once

#include "ui/gx_task_ui_panel_fx.h"
#include "ui/gx_text_layout.h"

// The scenario's message window: reveals its message one character at a time at
// the player's text speed, waits for clicks, and keeps its whole layout in saves.
class GxTaskUIMessageWindowFx : public GxTaskUIPanelFx {
public:
    GxTaskUIMessageWindowFx(GxTaskBase* parent, const GxString& name = GxString(),
                            const GxString& localName = GxString(), GxS32 localIndex = 0);

    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // The panel's answer, or while a message is revealed the time until its next character.
    GxS64 GetNextChangeDelay() const override;
    bool Write(GxContentWriterBase& writer) const override;
    // Clears the message first; a damaged saved layout leaves it cleared.
    bool Read(GxContentReaderBase& reader) override;
    void SetText(const GxString& text) override;
    // The module's font index is the message font, its client rectangle the text region.
    void ApplyModule(const DBUIModuleRow& module) override;

    virtual void SetTextFontIndex(int index) { m_Layout.SetTextFontIndex(index); }
    virtual void SetRubyFontIndex(int index) { m_Layout.SetRubyFontIndex(index); }
    virtual void ShowText() { m_Layout.SetVisibleText(true); }
    virtual void HideText() { m_Layout.SetVisibleText(false); }
    virtual void SetMessage(const GxString& text, bool autoClickWait, bool readed,
                            bool ignoreKinsoku, bool disableAutoNewline) {
        m_Layout.SetMessage(text, autoClickWait, readed, ignoreKinsoku, disableAutoNewline);
    }
    virtual void ClearMessage() { m_Layout.ClearMessage(); }
    virtual int GetTextLength() const { return m_Layout.GetTextLength(); }
    virtual int GetShownCharCount() const { return m_Layout.GetShownCharCount(); }
    virtual bool IsReaded() const { return m_Layout.IsReaded(); }
    virtual void SetTextRegion(int left, int top, int width, int height) {
        m_Layout.SetTextRegion(left, top, width, height);
    }
    virtual void SetProcessPos(int pos) { m_Layout.SetProcessPos(pos); }
    virtual int GetProcessPos() const { return m_Layout.GetProcessPos(); }
    virtual int GetRemainingChars() const { return m_Layout.GetRemainingChars(); }
    virtual bool IsClickWaiting() const { return m_Layout.IsClickWaiting(); }
    virtual bool IsWaitingTime() const { return m_Layout.IsWaitingTime(); }
    virtual bool Proceed() { return m_Layout.Proceed(); }
    virtual bool ShowAll(bool ignoreWaits, bool onlyIfReaded) {
        return m_Layout.ShowAll(ignoreWaits, onlyIfReaded);
    }
    virtual void SetLetterMarginWidth(int width) { m_Layout.SetLetterMarginWidth(width); }
    virtual int GetLetterMarginWidth() const { return m_Layout.GetLetterMarginWidth(); }
    virtual bool ProcessNextChar() { return m_Layout.ProcessNextChar(); }
    virtual void NewLine() { m_Layout.NewLine(); }
    virtual void ClearPage() { m_Layout.ClearPage(); }

    const GxTextLayout& GetLayout() const { return m_Layout; }
    // Whether the last update reached a click wait or the end of the message: the
    // frame's further update steps are not needed then.
    bool ReachedStopInLastUpdate() const { return m_ReachedStop; }

protected:
    void DrawContent() override;
    bool KeepsSizeWithoutPicture() const override { return true; }

    GxTextLayout m_Layout{GxTextLayoutKind::Message};
    GxU32 m_EdgeColor;  // taken at creation, not saved
    bool m_ReachedStop = false;
};

// A dialog or help text laid out at once, with the same markup and line
// breaking as the message window but no timer and no click waits.
class GxTaskUITextWindowFx : public GxTaskUIPanelFx {
public:
    GxTaskUITextWindowFx(GxTaskBase* parent, const GxString& name = GxString(),
                         const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool Read(GxContentReaderBase& reader) override;
    void SetText(const GxString& text) override;

    virtual void SetTextFontIndex(int index) { m_Layout.SetTextFontIndex(index); }
    virtual void SetRubyFontIndex(int index) { m_Layout.SetRubyFontIndex(index); }
    virtual void ShowText() { m_Layout.SetVisibleText(true); }
    virtual void HideText() { m_Layout.SetVisibleText(false); }
    virtual void EnableRuby() { m_Layout.EnableRuby(true); }
    virtual void DisableRuby() { m_Layout.EnableRuby(false); }
    virtual void SetLayoutText(const GxString& text, bool ignoreKinsoku, bool disableAutoNewline) {
        m_Layout.SetLayoutText(text, ignoreKinsoku, disableAutoNewline);
    }
    virtual void ClearText() { m_Layout.ClearText(); }
    virtual int GetTextLength() const { return m_Layout.GetTextLength(); }
    virtual int GetShownCharCount() const { return m_Layout.GetShownCharCount(); }
    virtual void SetTextRegion(int left, int top, int width, int height) {
        m_Layout.SetTextRegion(left, top, width, height);
    }
    virtual int GetRemainingChars() const { return m_Layout.GetRemainingChars(); }
    virtual void LayoutAll() { m_Layout.LayoutAll(); }
    virtual bool ProcessNextChar() { return m_Layout.ProcessNextChar(); }
    virtual void NewLine() { m_Layout.NewLine(); }
    virtual void ClearPage() { m_Layout.ClearPage(); }

    const GxTextLayout& GetLayout() const { return m_Layout; }

protected:
    void DrawContent() override;
    bool KeepsSizeWithoutPicture() const override { return true; }

    GxTextLayout m_Layout{GxTextLayoutKind::TextWindow};
};
