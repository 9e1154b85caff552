#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/gx_types.h"
#include "content/gx_content_types.h"
#include "ui/gx_text_layout_glyphs.h"
#include "ui/gx_text_layout_settings.h"

class GxContentReaderBase;
class GxContentWriterBase;

// One placed character: where the cursor stood and the colour then current. An icon is placed
// as the object replacement character with the icon's name.
struct GxShownChar {
    static constexpr char32_t kIconChar = 0xFFFC;

    char32_t m_Char = 0;
    GxVector3 m_OffsetPos;
    GxU32 m_Color = 0;
    bool m_ChangeColorFlag = false;
    std::u16string m_Icon;  // empty for a character

    bool IsIcon() const { return !m_Icon.empty(); }
};

// One ruby group: the reading, its width, the width of its base and where the
// base began (less half a character, so the reading centres over it).
struct GxRubyRecord {
    std::u16string m_Text;
    GxS32 m_RubyCharWidth = 0;
    GxS32 m_RubyUnderCharWidth = 0;
    GxVector3 m_OffsetPos;
};

// The message window reveals its text step by step with timers and click waits;
// the text window lays a whole text out at once and ignores waits.
enum class GxTextLayoutKind { Message, TextWindow };

// Lays a marked-up text out character by character: markup, line breaking with
// the forbidden sets, ruby, the reveal timer and click waits. Positions are in
// pixels of the text region; `m_ProcessPos` counts UTF-16 units of `m_Text`, and
// a character outside the Basic Multilingual Plane is one step and one record.
class GxTextLayout {
public:
    // Sizes and distances are held within 0..kMaxPixels (font sizes from 1), the
    // same bounds a saved layout is checked against.
    static constexpr GxS32 kMaxPixels = 1 << 16;

    explicit GxTextLayout(GxTextLayoutKind kind,
                          const GxTextLayoutSettings& settings = gx::GetTextLayoutSettings(),
                          const GxGlyphMetrics& metrics = gx::GetFontGlyphMetrics());

    // ---- message window
    void SetMessage(std::u16string_view text, bool autoClickWait, bool readed, bool ignoreKinsoku,
                    bool disableAutoNewline);
    void ClearMessage();
    // One layout step; true when it reached a click wait or the end of the text.
    bool ProcessNextChar();
    void NewLine();
    void ClearPage();
    // A click: true when the message is finished.
    bool Proceed();
    bool ShowAll(bool ignoreWaits, bool onlyIfReaded);
    // The reveal timer; true when a step reached a click wait or the end (the
    // frame's extra update steps should stop).
    bool Update(GxS64 elapsedMicroseconds);

    // ---- text window
    void SetLayoutText(std::u16string_view text, bool ignoreKinsoku, bool disableAutoNewline);
    void ClearText();
    void LayoutAll();
    void EnableRuby(bool enabled) { m_RubyEnabled = enabled; }
    bool IsRubyEnabled() const { return m_RubyEnabled; }

    // ---- settings and queries
    void SetTextFontIndex(int index);
    void SetRubyFontIndex(int index);
    void SetTextRegion(GxS32 left, GxS32 top, GxS32 width, GxS32 height);
    void SetLetterMarginWidth(GxS32 width);
    GxS32 GetLetterMarginWidth() const { return m_LetterMarginWidth; }
    void SetProcessPos(int pos);
    int GetProcessPos() const { return m_ProcessPos; }
    int GetTextLength() const;
    int GetShownCharCount() const { return static_cast<int>(m_ShowChars.size()); }
    int GetRemainingChars() const;
    bool IsClickWaiting() const { return m_ClickWaiting; }
    bool IsWaitingTime() const { return m_WaitTimeLeft > 0; }
    bool IsReaded() const { return m_ReadedFlag; }
    void SetVisibleText(bool visible) { m_VisibleText = visible; }
    bool IsVisibleText() const { return m_VisibleText; }
    void SetUseShadow(bool use) { m_UseShadow = use; }
    bool GetUseShadow() const { return m_UseShadow; }

    const std::u16string& GetText() const { return m_Text; }
    const std::vector<GxShownChar>& GetShownChars() const { return m_ShowChars; }
    const std::vector<GxRubyRecord>& GetRubies() const { return m_Rubies; }
    GxS32 GetTextRegionLeft() const { return m_TextRegionLeft; }
    GxS32 GetTextRegionTop() const { return m_TextRegionTop; }
    GxS32 GetTextRegionWidth() const { return m_TextRegionWidth; }
    GxS32 GetTextRegionHeight() const { return m_TextRegionHeight; }
    int GetTextFontIndex() const { return m_TextFontIndex; }
    int GetRubyFontIndex() const { return m_RubyFontIndex; }
    GxS32 GetTextFontSize() const { return m_TextFontSize; }
    GxS32 GetRubyFontSize() const { return m_RubyFontSize; }
    GxS32 GetRubyMarginHeight() const { return m_RubyMarginHeight; }
    GxS32 GetTextTotalHeight() const { return m_TextTotalHeight; }
    GxS32 GetCursorX() const { return m_CursorX; }
    GxS32 GetCursorY() const { return m_CursorY; }
    GxU32 GetTextColor() const { return m_TextColor; }
    GxU32 GetShadowColor() const { return m_ShadowColor; }
    GxS32 GetWaitTimeLeft() const { return m_WaitTimeLeft; }
    GxTextLayoutKind GetKind() const { return m_Kind; }
    const GxTextLayoutSettings& GetSettings() const { return m_Settings; }
    const GxGlyphMetrics& GetMetrics() const { return m_Metrics; }
    int GetWidthClass(char32_t code) const;

    // The persisted form of the message window's layout, from `m_Text` to
    // `m_WaitTimeLeft`. A damaged or implausible form is reported once and
    // leaves the layout cleared.
    bool Write(GxContentWriterBase& writer) const;
    bool Read(GxContentReaderBase& reader, const char16_t* ownerName);

private:
    bool IsMessage() const { return m_Kind == GxTextLayoutKind::Message; }
    GxU32 DefaultTextColor() const;
    GxS32 FontSizeOf(int index) const;
    bool AtRubySeparator() const;
    // Consumes the open mark; true when a reading follows and a ruby group began.
    bool BeginRuby();
    void SkipRubyReading();
    void ShowChar(char32_t code);
    // An icon takes the place of a full-width character.
    void ShowIcon(std::u16string_view name);
    void Place(GxShownChar shown, int widthClass);
    void BreakLine();
    char32_t NextChar() const;
    bool FinishText();
    bool AtEnd() const { return static_cast<size_t>(m_ProcessPos) >= m_Text.size(); }

    GxTextLayoutKind m_Kind;
    const GxTextLayoutSettings& m_Settings;
    const GxGlyphMetrics& m_Metrics;
    bool m_RubyEnabled = true;

    std::u16string m_Text;
    std::vector<GxShownChar> m_ShowChars;
    std::vector<GxRubyRecord> m_Rubies;
    GxS32 m_TextRegionLeft = 0, m_TextRegionTop = 0;
    GxS32 m_TextRegionWidth = 800, m_TextRegionHeight = 600;
    GxS32 m_TextFontIndex = 2;
    GxS32 m_RubyFontIndex = 0;
    GxS32 m_TextFontSize = 0;
    GxS32 m_RubyFontSize = 0;
    GxS32 m_LetterMarginWidth = 4;
    GxS32 m_RubyMarginHeight = 0;
    GxS32 m_TextTotalHeight = 0;
    GxS32 m_ProcessPos = 0;
    bool m_RubyMode = false;
    GxS32 m_CursorX = 0, m_CursorY = 0;
    GxU32 m_TextColor = 0;
    GxU32 m_ShadowColor = 0;
    bool m_ChangeColor = false;
    bool m_VisibleText = true;
    bool m_UseShadow = true;
    bool m_EnableAutoClickWait = false;
    bool m_ClickWaiting = false;
    bool m_ReadedFlag = false;
    bool m_IgnoreKinsoku = false;
    bool m_DisenableAutoNewline = false;
    GxS32 m_WaitTimeLeft = 0;
};
