// The layout step of message and dialog texts: markup, ruby, line breaking,
// the reveal timer and click waits.
#include "ui/gx_text_layout.h"

#include <algorithm>

#include "graphics/gx_code_point.h"
#include "ui/gx_text_layout_kinsoku.h"
#include "ui/gx_ui_markup.h"

// Font sizes come from the settings through FontSizeOf, and the ruby margin uses font 0's size.
// For a message, the line pitch is the sizes of fonts 0 and 2 plus 1; for example, 12 + 24 + 1 =
// 37. For a text window it is font 2's size plus 1, and NewLine adds the ruby size when ruby is
// enabled.
GxTextLayout::GxTextLayout(GxTextLayoutKind kind, const GxTextLayoutSettings& settings,
                           const GxGlyphMetrics& metrics)
    : m_Kind(kind), m_Settings(settings), m_Metrics(metrics) {
    m_TextFontSize = FontSizeOf(m_TextFontIndex);
    m_RubyFontSize = FontSizeOf(m_RubyFontIndex);
    m_RubyMarginHeight = FontSizeOf(0);
    SetLetterMarginWidth(settings.meswinLetterMarginWidth);
    if (IsMessage()) {
        m_TextTotalHeight = FontSizeOf(0) + FontSizeOf(2) + 1;
        m_ShadowColor = settings.meswinShadowColor;
    } else {
        m_TextTotalHeight = FontSizeOf(2) + 1;
        m_ShadowColor = settings.systemShadowColor;
    }
    m_TextColor = DefaultTextColor();
}

namespace {

// Saved strings end at their first NUL, so a text that held one would not come
// back as it was laid out: the layout keeps only what a save keeps.
std::u16string_view UpToNul(std::u16string_view text) {
    // When there is no NUL, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find(u'\0'));
}

}  // namespace

GxS32 GxTextLayout::FontSizeOf(int index) const {
    // Half the largest size each, so a line pitch of two sizes stays within bounds.
    return std::clamp<GxS32>(m_Settings.GetFontSize(index), 1, kMaxPixels / 2 - 1);
}

void GxTextLayout::SetLetterMarginWidth(GxS32 width) {
    m_LetterMarginWidth = std::clamp<GxS32>(width, 0, kMaxPixels);
}

GxU32 GxTextLayout::DefaultTextColor() const {
    return IsMessage() ? m_Settings.meswinTextColor0 : m_Settings.systemTextColor0;
}

int GxTextLayout::GetWidthClass(char32_t code) const {
    // Every code that is not of width class 1 counts as full width, so a character spans either
    // half or all of the font size.
    return m_Metrics.GetWidthClass(code) == 1 ? 1 : 2;
}

// ---- message window

void GxTextLayout::SetMessage(std::u16string_view text, bool autoClickWait, bool readed,
                              bool ignoreKinsoku, bool disableAutoNewline) {
    // Clearing first drops any pending click wait, ruby mode and shown characters from the
    // previous message.
    ClearMessage();
    m_Text = UpToNul(text);
    m_EnableAutoClickWait = autoClickWait;
    m_ReadedFlag = readed;
    m_IgnoreKinsoku = ignoreKinsoku;
    m_DisenableAutoNewline = disableAutoNewline;
    m_TextColor = DefaultTextColor();
    // An already-read text shown quickly is revealed at once, waits included.
    if (readed && m_Settings.fastShowReadedText)
        ShowAll(true, true);
}

void GxTextLayout::ClearMessage() {
    m_Text.clear();
    ClearPage();
    m_RubyMode = false;
    m_ProcessPos = 0;
    m_ChangeColor = false;
    m_EnableAutoClickWait = false;
    m_ClickWaiting = false;
}

void GxTextLayout::NewLine() {
    GxS32 pitch = m_TextTotalHeight;
    // Only the text window adds ruby room here; the message pitch already includes font 0's size.
    if (!IsMessage() && m_RubyEnabled)
        pitch = gx::SaturatingAdd(pitch, m_RubyFontSize);
    m_CursorX = 0;
    m_CursorY = gx::SaturatingAdd(m_CursorY, pitch);
}

void GxTextLayout::ClearPage() {
    // Position, colour and ruby state are kept, so a new page continues the same text.
    m_ShowChars.clear();
    m_Rubies.clear();
    m_CursorX = 0;
    m_CursorY = 0;
    m_WaitTimeLeft = 0;
}

bool GxTextLayout::Proceed() {
    m_WaitTimeLeft = 0;
    // A pending click wait is answered first. The result is true only when that wait was at the
    // end of the text.
    if (m_ClickWaiting) {
        m_ClickWaiting = false;
        return AtEnd();
    }
    if (!AtEnd())
        ShowAll(false, false);
    return false;
}

bool GxTextLayout::ShowAll(bool ignoreWaits, bool onlyIfReaded) {
    m_WaitTimeLeft = 0;
    // With onlyIfReaded set, text that has not been read is left to the timer.
    if (onlyIfReaded && !m_ReadedFlag)
        return false;
    if (!ignoreWaits && m_ClickWaiting)
        return true;
    bool reachedWait = false;
    while (!AtEnd()) {
        ProcessNextChar();
        // A click wait stops the reveal unless ignoreWaits is set, so marked pauses still need a
        // click.
        if (!ignoreWaits && m_ClickWaiting) {
            reachedWait = true;
            break;
        }
    }
    // What was shown at once owes no time per character.
    m_WaitTimeLeft = 0;
    return reachedWait;
}

bool GxTextLayout::Update(GxS64 elapsedMicroseconds) {
    // Elapsed milliseconds pay off the wait, and each shown character adds textWaitTime. For
    // example, with 30 ms per character and 70 ms elapsed: −70 becomes −40, then −10, then +20
    // after three characters.
    m_WaitTimeLeft = gx::SaturatingAdd(m_WaitTimeLeft, -(elapsedMicroseconds / 1000));
    bool reachedStop = false;
    while (m_WaitTimeLeft <= 0) {
        if (AtEnd() || m_ClickWaiting)
            break;
        if (ProcessNextChar()) {
            reachedStop = true;
            break;
        }
    }
    // A negative leftover is dropped, so idle time is not banked toward later characters.
    m_WaitTimeLeft = std::max<GxS32>(0, m_WaitTimeLeft);
    return reachedStop;
}

// ---- text window

void GxTextLayout::SetLayoutText(std::u16string_view text, bool ignoreKinsoku,
                                 bool disableAutoNewline) {
    ClearText();
    m_Text = UpToNul(text);
    m_IgnoreKinsoku = ignoreKinsoku;
    m_DisenableAutoNewline = disableAutoNewline;
    m_TextColor = DefaultTextColor();
    // A text window is laid out completely at once. It adds no waits, since those apply only to
    // messages.
    LayoutAll();
}

void GxTextLayout::ClearText() {
    m_Text.clear();
    ClearPage();
    m_ProcessPos = 0;
    m_RubyMode = false;
    m_ChangeColor = false;
}

void GxTextLayout::LayoutAll() {
    while (!AtEnd())
        ProcessNextChar();
}

// ---- settings and queries

void GxTextLayout::SetTextFontIndex(int index) {
    if (!GxTextLayoutSettings::IsValidFontIndex(index))
        return;
    m_TextFontIndex = index;
    m_TextFontSize = FontSizeOf(index);
}

void GxTextLayout::SetRubyFontIndex(int index) {
    if (!GxTextLayoutSettings::IsValidFontIndex(index))
        return;
    m_RubyFontIndex = index;
    m_RubyFontSize = FontSizeOf(index);
}

void GxTextLayout::SetTextRegion(GxS32 left, GxS32 top, GxS32 width, GxS32 height) {
    m_TextRegionLeft = std::clamp<GxS32>(left, -kMaxPixels, kMaxPixels);
    m_TextRegionTop = std::clamp<GxS32>(top, -kMaxPixels, kMaxPixels);
    m_TextRegionWidth = std::clamp<GxS32>(width, 0, kMaxPixels);
    m_TextRegionHeight = std::clamp<GxS32>(height, 0, kMaxPixels);
}

void GxTextLayout::SetProcessPos(int pos) {
    // The position is clamped into the text, then moved back one unit if it would land on the low
    // half of a surrogate pair.
    size_t at = static_cast<size_t>(std::clamp<int>(pos, 0, static_cast<int>(m_Text.size())));
    if (at > 0 && at < m_Text.size() && gx::IsLowSurrogate(m_Text[at]) &&
        gx::IsHighSurrogate(m_Text[at - 1]))
        --at;  // never inside a surrogate pair
    m_ProcessPos = static_cast<GxS32>(at);
}

namespace {

int CountChars(std::u16string_view text) {
    int count = 0;
    // Counts code points rather than UTF-16 units: a letter followed by an emoji counts 2.
    for (size_t index = 0; index < text.size(); ++count)
        index += gx::CodePointAt(text, index).units;
    return count;
}

}  // namespace

int GxTextLayout::GetTextLength() const {
    return CountChars(m_Text);
}

int GxTextLayout::GetRemainingChars() const {
    // Counts only what is left from the processing position, or 0 at the end.
    if (AtEnd())
        return 0;
    return CountChars(std::u16string_view(m_Text).substr(static_cast<size_t>(m_ProcessPos)));
}

// ---- the layout step

char32_t GxTextLayout::NextChar() const {
    return gx::CodePointAt(m_Text, static_cast<size_t>(m_ProcessPos)).code;
}

bool GxTextLayout::AtRubySeparator() const {
    return !AtEnd() && m_Text[static_cast<size_t>(m_ProcessPos)] == m_Settings.rubySeparatorMark;
}

bool GxTextLayout::FinishText() {
    m_RubyMode = false;
    // In a message with auto click wait, the end becomes a click wait. The result is always true,
    // meaning a stop was reached.
    if (IsMessage() && m_EnableAutoClickWait)
        m_ClickWaiting = true;
    return true;
}

void GxTextLayout::SkipRubyReading() {
    const size_t close = m_Text.find(m_Settings.rubyCloseMark, static_cast<size_t>(m_ProcessPos));
    // Without a close mark, the rest of the text is taken as reading and skipped.
    m_ProcessPos = static_cast<GxS32>(close == std::u16string::npos ? m_Text.size() : close + 1);
    m_RubyMode = false;
}

// The base runs up to the separator. Its width adds half a size per width class plus the letter
// margin for each character. The reading runs up to the close mark, at half the ruby size per
// width class. If the base ends without a separator, false is returned, with the position just
// past the open mark, and the base is shown plain.
bool GxTextLayout::BeginRuby() {
    const std::u16string_view text = m_Text;
    size_t at = static_cast<size_t>(m_ProcessPos) + 1;
    m_ProcessPos = static_cast<GxS32>(at);  // the open mark is never shown
    // The base ends at the separator; a close or another open mark first means
    // there is no reading, and the base is shown as plain text.
    GxS32 baseWidth = 0;
    while (at < text.size() && text[at] != m_Settings.rubySeparatorMark &&
           text[at] != m_Settings.rubyCloseMark && text[at] != m_Settings.rubyOpenMark) {
        const gx::CodePoint point = gx::CodePointAt(text, at);
        baseWidth = gx::SaturatingAdd(
            baseWidth, GetWidthClass(point.code) * m_TextFontSize / 2 + m_LetterMarginWidth);
        at += point.units;
    }
    if (at >= text.size() || text[at] != m_Settings.rubySeparatorMark)
        return false;
    GxRubyRecord ruby;
    for (++at; at < text.size() && text[at] != m_Settings.rubyCloseMark;) {
        const gx::CodePoint point = gx::CodePointAt(text, at);
        ruby.m_Text.append(text.substr(at, point.units));
        ruby.m_RubyCharWidth =
            gx::SaturatingAdd(ruby.m_RubyCharWidth, GetWidthClass(point.code) * m_RubyFontSize / 2);
        at += point.units;
    }
    ruby.m_RubyUnderCharWidth = baseWidth;
    // The ruby starts half a text cell back from the cursor, clamped at 0. For example, cursor
    // 100, size 24 and margin 2 give x 86.
    const GxS32 back = m_TextFontSize / 2 + m_LetterMarginWidth;
    ruby.m_OffsetPos.x = static_cast<GxF32>(std::max<GxS32>(0, m_CursorX - back));
    ruby.m_OffsetPos.y = static_cast<GxF32>(m_CursorY);
    m_Rubies.push_back(std::move(ruby));
    m_RubyMode = true;
    return true;
}

void GxTextLayout::ShowChar(char32_t code) {
    GxShownChar shown;
    shown.m_Char = code;
    Place(std::move(shown), GetWidthClass(code));
}

void GxTextLayout::ShowIcon(std::u16string_view name) {
    GxShownChar shown;
    shown.m_Char = GxShownChar::kIconChar;
    shown.m_Icon = name;
    Place(std::move(shown), 2);
}

void GxTextLayout::Place(GxShownChar shown, int widthClass) {
    shown.m_OffsetPos.x = static_cast<GxF32>(m_CursorX);
    shown.m_OffsetPos.y = static_cast<GxF32>(m_CursorY);
    // Each shown character keeps the current colour and whether a colour mark set it.
    shown.m_Color = m_TextColor;
    shown.m_ChangeColorFlag = m_ChangeColor;
    m_ShowChars.push_back(std::move(shown));
    if (IsMessage())
        m_WaitTimeLeft = gx::SaturatingAdd(m_WaitTimeLeft, m_Settings.textWaitTime);
    // The cursor advances by margin + size × width class / 2: at size 24 with margin 2, full width
    // moves 26 and half width 14.
    m_CursorX = gx::SaturatingAdd(m_CursorX, static_cast<std::int64_t>(m_LetterMarginWidth) +
                                                 m_TextFontSize * widthClass / 2);
    BreakLine();
}

// The cell is one full-width character plus margin. For example, with width 300 and cell 26, the
// line breaks at x 280 because 306 ≥ 300, unless the next character is a closing mark and x < 300.
// An opening mark breaks early once x + 52 ≥ 300.
void GxTextLayout::BreakLine() {
    const char32_t next = NextChar();
    const std::int64_t x = m_CursorX;
    const std::int64_t width = m_TextRegionWidth;
    const std::int64_t cell = static_cast<std::int64_t>(m_TextFontSize) + m_LetterMarginWidth;
    // An opening bracket near the edge goes to the next line with what follows it.
    if (!m_IgnoreKinsoku && !m_DisenableAutoNewline && x + 2 * cell >= width &&
        gx::IsCharInSet(m_Settings.noLineEndChars, next)) {
        NewLine();
        return;
    }
    if (x + cell < width || m_DisenableAutoNewline)
        return;
    // A closing mark may hang past the edge by one character.
    const bool hangs =
        !m_IgnoreKinsoku && x < width && gx::IsCharInSet(m_Settings.noLineStartChars, next);
    if (!hangs)
        NewLine();
}

bool GxTextLayout::ProcessNextChar() {
    // Each call shows at most one character or icon. Markup that shows nothing is handled and the
    // loop continues. The result is true at the end of the text or at a click wait.
    for (;;) {
        if (AtEnd()) {
            m_RubyMode = false;
            return true;
        }
        const size_t pos = static_cast<size_t>(m_ProcessPos);
        const char16_t unit = m_Text[pos];
        // Reaching the separator in ruby mode means the base has been shown, so the reading is
        // skipped past the close mark.
        if (m_RubyMode && AtRubySeparator()) {
            SkipRubyReading();
            if (AtEnd())
                return FinishText();
            continue;  // what follows a ruby group is read as usual, markup included
        }
        if (unit == m_Settings.rubyOpenMark) {
            if (!BeginRuby())
                return AtEnd() ? FinishText() : false;
            continue;  // on to the first character of the base
        }
        if (unit != u'%') {
            // A surrogate pair is advanced and shown as one code point.
            const gx::CodePoint point = gx::CodePointAt(m_Text, pos);
            m_ProcessPos += static_cast<GxS32>(point.units);
            ShowChar(point.code);
            return AtEnd() ? FinishText() : false;
        }
        // Every unit that starts with '%' is read as markup; its length moves the position past
        // the whole mark.
        const GxMarkup markup = gx::ReadMarkup(m_Text, pos);
        m_ProcessPos += static_cast<GxS32>(markup.length);
        switch (markup.kind) {
            case GxMarkupKind::Text:
                ShowChar(markup.code);
                return AtEnd() ? FinishText() : false;
            case GxMarkupKind::Icon:
                ShowIcon(markup.name);
                return AtEnd() ? FinishText() : false;
            case GxMarkupKind::NewLine:
                NewLine();
                // New lines and new pages end this step, like a shown character but without adding
                // a wait.
                break;
            case GxMarkupKind::NewPage:
                ClearPage();
                break;
            case GxMarkupKind::ClickWait:
                if (IsMessage()) {
                    // The position is already past the mark, so Proceed only has to clear the flag
                    // to continue.
                    m_ClickWaiting = true;
                    return true;
                }
                break;
            case GxMarkupKind::Wait:
                if (IsMessage())
                    m_WaitTimeLeft = gx::SaturatingAdd(m_WaitTimeLeft, markup.number);
                break;
            case GxMarkupKind::LongWait:
                if (IsMessage())
                    m_WaitTimeLeft = gx::SaturatingAdd(m_WaitTimeLeft, m_Settings.textLongWaitTime);
                break;
            case GxMarkupKind::Color:
                // Colour marks give RGB only; alpha is forced to opaque.
                m_TextColor = static_cast<GxU32>(markup.number) | 0xFF000000u;
                m_ChangeColor = true;
                if (AtEnd())
                    return FinishText();
                // A colour change is not a step of its own, so the next character is handled in
                // the same call.
                continue;
            case GxMarkupKind::ColorReset:
                m_TextColor = DefaultTextColor();
                m_ChangeColor = false;
                if (AtEnd())
                    return FinishText();
                continue;
            case GxMarkupKind::Nothing:
                if (AtEnd())
                    return FinishText();
                continue;
        }
        // A mark that ends the text still ends the message as a character would.
        return AtEnd() ? FinishText() : false;
    }
}
