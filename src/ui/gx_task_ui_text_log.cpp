/*
 * Implements a scrolling text log widget. AddLine and SetText append lines at the newest end and
 * trim the oldest ones to m_MaxLine. DrawContent shows up to m_MaxView rows, starting from the
 * line at the widget's value. When auto-crossout is on, Update drops the oldest line every
 * m_CrossoutWaitTime milliseconds, and GetNextChangeDelay reports when that will next happen. An
 * optional scroll widget, which is not owned, is kept in step: its maximum is the last line index
 * and its value is the first shown line. Write and Read persist the text style, the settings, the
 * timer and every line, and Read commits nothing unless all of them read cleanly.
 */
#include "ui/gx_task_ui_text_log.h"

#include <algorithm>

#include "base/gx_log.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "db/gx_db_tables.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_font_data.h"
#include "ui/gx_text_icons.h"
#include "ui/gx_text_layout_draw.h"
#include "ui/gx_text_layout_fonts.h"
#include "ui/gx_text_layout_glyphs.h"
#include "ui/gx_ui_fonts.h"
#include "ui/gx_ui_markup.h"

GxTaskUITextLogFx::GxTaskUITextLogFx(GxTaskBase* parent, const GxString& name,
                                     const GxString& localName, GxS32 localIndex)
    : GxTaskUIPanelFx(parent, name, localName, localIndex) {
    SetTag(GX_UI_TEXT_LOG_FX);
}

void GxTaskUITextLogFx::ApplyModule(const DBUIModuleRow& module) {
    GxTaskUIPanelFx::ApplyModule(module);
    // SetTextFontIndex refuses an index outside 0..5, so a bad module font leaves the current font
    // in place.
    SetTextFontIndex(module.FontIndex);
}

void GxTaskUITextLogFx::OnSequenceStart() {
    // The base runs first; then the scroll widget is matched to the current lines, and the
    // crossout timer restarts so the oldest line gets a full wait.
    GxTaskUIPanelFx::OnSequenceStart();
    SyncScrollWidget();
    m_CrossoutCount = 0;
}

void GxTaskUITextLogFx::SetText(const GxString& text) {
    AddLine(text, GxString(), m_TextStyle.m_TextColor);
}

void GxTaskUITextLogFx::AddLine(const GxString& text, const GxString& icon, GxU32 color) {
    // When the first line arrives in an empty log, the timer restarts, so that line waits a full
    // interval before it is crossed out.
    if (m_Lines.empty())
        m_CrossoutCount = 0;
    m_Lines.push_back(GxTextLogElement{icon, text, GxString(), color});
    // With m_MaxLine 0, TrimLines keeps every line.
    TrimLines(m_MaxLine);
    const GxS32 lines = GetLineCount();
    if (m_ScrollWidget)
        m_ScrollWidget->SetMax(std::max(0, lines - 1));
    if (m_AutoScroll) {
        m_Value = lines > m_MaxView ? lines - m_MaxView : 0;
        if (m_ScrollWidget)
            m_ScrollWidget->SetValueInt(GetValueInt());
    }
}

void GxTaskUITextLogFx::TrimLines(GxS32 lines) {
    // A limit of 0 means no limit. A negative limit is clamped to keep 0 lines and empties the
    // log.
    if (lines == 0)
        return;
    const size_t keep = static_cast<size_t>(std::max(0, lines));
    while (m_Lines.size() > keep)
        m_Lines.pop_front();
}

void GxTaskUITextLogFx::SyncScrollWidget() {
    if (!m_ScrollWidget)
        return;
    m_ScrollWidget->SetMax(std::max(0, GetLineCount() - 1));
    m_ScrollWidget->SetValue(GetValue());
}

GxS32 GxTaskUITextLogFx::Update(GxS32 step, GxS64 elapsedMicroseconds) {
    if (m_AutoCrossout && !m_Lines.empty()) {
        // Elapsed time is added in whole milliseconds and counts only while there are lines.
        m_CrossoutCount += static_cast<GxS32>(elapsedMicroseconds / 1000);
        if (m_CrossoutCount >= m_CrossoutWaitTime) {
            // The wait time is subtracted rather than the counter being zeroed, so the remainder
            // carries over. For example, 2900 + 250 = 3150 ms drops a line and leaves 150. At most
            // one line is dropped per call.
            m_CrossoutCount -= m_CrossoutWaitTime;
            m_Lines.pop_front();
            SyncScrollWidget();
        }
    }
    return GxTaskUIPanelFx::Update(step, elapsedMicroseconds);
}

GxS64 GxTaskUITextLogFx::GetNextChangeDelay() const {
    const GxS64 panel = GxTaskUIPanelFx::GetNextChangeDelay();
    if (!m_AutoCrossout || m_Lines.empty())
        return panel;
    // The result is in microseconds. For example, a wait of 3000 with the count at 2500 leaves 500
    // ms, which is 500000 µs, unless the panel's delay is sooner. An overdue timer gives 0.
    const GxS64 left = std::max<GxS64>(0, static_cast<GxS64>(m_CrossoutWaitTime) - m_CrossoutCount);
    return std::min(panel, left * 1000);
}

bool GxTaskUITextLogFx::Write(GxContentWriterBase& writer) const {
    // The order is panel data, then the style without auto-align, then six settings, then the line
    // list with one stratum per line. Read must follow exactly this order.
    const bool ok = GxTaskUIPanelFx::Write(writer);
    m_TextStyle.Write(writer, false);
    writer.WriteValue("m_MaxLine", m_MaxLine);
    writer.WriteValue("m_MaxView", m_MaxView);
    writer.WriteValue("m_AutoScroll", m_AutoScroll);
    writer.WriteValue("m_AutoCrossout", m_AutoCrossout);
    writer.WriteValue("m_CrossoutWaitTime", m_CrossoutWaitTime);
    writer.WriteValue("m_CrossoutCount", m_CrossoutCount);
    writer.WriteListBegin("m_LineList", "GxTextLogElement", static_cast<GxU32>(m_Lines.size()));
    for (const GxTextLogElement& line : m_Lines) {
        writer.WriteTreeStratumBegin();
        writer.WriteValue("m_Icon", line.m_Icon);
        writer.WriteValue("m_Text", line.m_Text);
        writer.WriteValue("m_Link", line.m_Link);
        writer.WriteValue("m_TextColor", line.m_TextColor);
        writer.WriteTreeStratumEnd();
    }
    writer.WriteListEnd();
    // Fails if the base failed or the writer recorded any error, including errors from earlier
    // writes.
    return ok && writer.GetErrorCount() == 0;
}

bool GxTaskUITextLogFx::Read(GxContentReaderBase& reader) {
    // The base panel and the text style are read first. After that, every value goes into a local
    // and is committed only once the whole save has read without a new error.
    if (!GxTaskUIPanelFx::Read(reader) || !m_TextStyle.Read(reader, false, u"GxTaskUITextLogFx"))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    const GxS32 maxLine = reader.ReadS32("m_MaxLine");
    const GxS32 maxView = reader.ReadS32("m_MaxView");
    const bool autoScroll = reader.ReadBool("m_AutoScroll");
    const bool autoCrossout = reader.ReadBool("m_AutoCrossout");
    const GxS32 crossoutWaitTime = reader.ReadS32("m_CrossoutWaitTime");
    const GxS32 crossoutCount = reader.ReadS32("m_CrossoutCount");
    GxU32 count = 0;
    std::deque<GxTextLogElement> lines;
    bool ok = reader.ReadListBegin("m_LineList", &count) &&
              reader.GetErrorCount() == errorsBefore && count <= kMaxSavedLines;
    for (GxU32 i = 0; ok && i < count; ++i) {
        reader.ReadTreeStratumBegin();
        GxTextLogElement line;
        line.m_Icon = reader.ReadWString("m_Icon");
        line.m_Text = reader.ReadWString("m_Text");
        line.m_Link = reader.ReadWString("m_Link");
        line.m_TextColor = reader.ReadU32("m_TextColor");
        reader.ReadTreeStratumEnd();
        // Any new error ends the loop after the current line.
        ok = reader.GetErrorCount() == errorsBefore;
        lines.push_back(std::move(line));
    }
    ok = ok && reader.ReadListEnd() && reader.GetErrorCount() == errorsBefore;
    if (!ok) {
        gx::LogError(u"Error/GxTaskUITextLogFx::Read 保存された行を読めません\n");
        return false;
    }
    // Reached only on full success. On failure the settings and lines are left as they were.
    m_MaxLine = maxLine;
    m_MaxView = maxView;
    m_AutoScroll = autoScroll;
    m_AutoCrossout = autoCrossout;
    m_CrossoutWaitTime = crossoutWaitTime;
    m_CrossoutCount = crossoutCount;
    m_Lines = std::move(lines);
    // The scroll widget is re-synced to the committed lines and value.
    if (m_ScrollWidget) {
        m_ScrollWidget->SetMax(std::max(0, GetLineCount() - 1));
        m_ScrollWidget->SetValueInt(GetValueInt());
    }
    return true;
}

void GxTaskUITextLogFx::DrawContent() {
    const GxVector4 world = GetWorldPosition();
    const GxVector4 scale = GetScale();
    const GxS32 size = m_TextStyle.m_TextFontSize;
    const GxFontData* iconFont = gx::GetTextFonts().GetBitmapFont(m_IconFont);
    GxGDIFontMap* fontMap = gx::GetUIFontMap(m_TextStyle.m_TextFontIndex);
    const GxU32 textColor = m_TextStyle.TextColorFor(*this);
    const GxU32 edgeColor = m_TextStyle.EdgeColorFor(*this);
    // The first shown line is the widget's value, clamped at 0. Rows stop at m_MaxView or at the
    // last line, whichever comes first.
    const GxS32 first = std::max(0, GetValueInt());
    for (GxS32 k = 0; k < m_MaxView && first + k < GetLineCount(); ++k) {
        const GxTextLogElement& line = m_Lines[static_cast<size_t>(first + k)];
        // Each row is one font size tall: with size 20, row 3 sits 60 pixels below the client top.
        const float y = static_cast<float>(m_ClientTop + k * size);
        float x = static_cast<float>(m_ClientLeft);
        if (iconFont) {
            GxSpriteTransform at;
            at.x = x * scale.x + world.x;
            // The icon glyphs are centred vertically in the row with integer halving: size 20 and
            // cell height 16 give an offset of 2.
            at.y = (y + static_cast<float>((size - iconFont->GetCellHeight()) / 2)) * scale.y +
                   world.y;
            at.scaleX = scale.x;
            at.scaleY = scale.y;
            gx::DrawBitmapText(line.m_Icon, iconFont, at, 0xFFFFFFFFu, 0, GetBlendMode());
            // The icon column takes one icon-font space width per code unit of the icon string.
            x += static_cast<float>(line.m_Icon.size()) *
                 static_cast<float>(iconFont->GetCharWidth(U' '));
        }
        gx::ForEachCharOrIcon(line.m_Text, [&](char32_t code, std::u16string_view icon) {
            const float sx = x * scale.x + world.x;
            const float sy = y * scale.y + world.y;
            if (!icon.empty()) {
                // An icon takes a full-width character's place in its own colours.
                gx::DrawTextIcon(icon, {sx, sy, size, scale.x, scale.y, textColor | 0x00FFFFFFu,
                                        GetBlendMode()});
                x += static_cast<float>(size + 1);
                return;
            }
            if (fontMap) {
                // Without an outline the glyphs are drawn plain, as the other text widgets do.
                if (m_TextStyle.m_UseEdge)
                    gx::DrawAtlasGlyphOutline(*fontMap, code, sx, sy, scale.x, scale.y, edgeColor,
                                              GetBlendMode());
                gx::DrawAtlasGlyph(*fontMap, code, sx, sy, scale.x, scale.y, textColor,
                                   GetBlendMode());
            }
            // The advance is width class × half the size + 1: at size 20, full width moves 21 and
            // half width 11. It applies even without a font map, so positions do not shift.
            x += static_cast<float>(gx::GetFontGlyphMetrics().GetWidthClass(code) * size / 2 + 1);
        });
    }
}
