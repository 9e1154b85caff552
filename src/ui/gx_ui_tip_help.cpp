/*
 * Implements the help balloon: it measures the text into lines, sizes the balloon in 16-pixel
 * cells, draws the frame as cells clipped from one picture, and draws the text one glyph at a time
 * using the same wrap rule as the measurement. LoadImages attaches the picture source and looks
 * for "<base>.png". DrawPictures draws the frame only when that picture was found, then the text.
 * Read and Write store the settings, and Read drops the loaded picture and clears the loaded flag.
 * ShowTipHelp finds the "tip_help" task and calls Resume, Show, SetText and SetTipPosition in that
 * order, because the placement needs the size that SetText computes.
 */
#include "ui/gx_ui_tip_help.h"

#include <algorithm>

#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "graphics/gx_draw.h"
#include "nc/gx_nc_pattern_draw.h"
#include "task/gx_task_manage.h"
#include "ui/gx_ui_fonts.h"

namespace {

// The frame picture's cell size and the unit of the balloon's width and height.
constexpr GxS32 kCell = 16;
constexpr GxS32 kScreenWidth = 1024;
constexpr GxS32 kScreenHeight = 768;

// Scales the alpha byte and caps it at 255, keeping RGB: 0xFF000000 with factor 0.5 gives 127.5,
// truncated to 0x7F000000.
GxU32 WithAlpha(GxU32 argb, GxF32 factor) {
    const GxU32 alpha = static_cast<GxU32>(static_cast<GxF32>(argb >> 24) * factor);
    return (std::min<GxU32>(alpha, 255) << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace

GxTaskUITipHelpIs::GxTaskUITipHelpIs(GxTaskBase* parent, const GxString& name,
                                     const GxString& localName, GxS32 localIndex)
    : GxTaskUIImageWidget(parent, name, localName, localIndex) {
    SetTag(GX_UI_TIP_HELP_IS);
    m_EventBlockFlag = false;
    m_ModalFlag = true;
    // Font index 1 matches the default of m_TextFontIndex, so the size and index agree before any
    // module is applied.
    m_TextFontSize = gx::GetUIFontSize(1);
    m_EdgeColor = gx::GetUISystemEdgeColor();
}

void GxTaskUITipHelpIs::ApplyModule(const DBUIModuleRow& module) {
    SetTextFontIndex(module.FontIndex);
    GxTaskUIImageWidget::ApplyModule(module);
}

void GxTaskUITipHelpIs::SetTextFontIndex(GxS32 index) {
    // Index and size change together here; Read restores them as two separate values.
    m_TextFontIndex = index;
    m_TextFontSize = gx::GetUIFontSize(index);
}

bool GxTaskUITipHelpIs::LoadImages() {
    ReleaseImages();
    // An empty image name counts as loaded with no frame, and the balloon then draws only its
    // text.
    m_ImagesLoaded = true;
    if (m_Pictures.m_ImageName.empty())
        return true;
    if (!m_Pictures.Attach(u"GxTaskUITipHelpIs", GetTaskPath()))
        return false;
    m_Frame = m_Pictures.Find(u".png");
    if (!m_Frame) {
        gx::LogError(u"GxTaskUITipHelpIs/Image not found:%s [%s]\n", m_Pictures.m_ImageName,
                     GetTaskPath());
        // Detached when the picture is missing, so IsAttached reports false whenever m_Frame is
        // null after a load.
        m_Pictures.Detach();
        return false;
    }
    return true;
}

void GxTaskUITipHelpIs::ReleaseImages() {
    m_Frame = nullptr;
    m_Pictures.Detach();
}

GxS32 GxTaskUITipHelpIs::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    // Integer division: 1999 microseconds count as 1 millisecond and the remainder is dropped.
    UpdateActions(static_cast<GxS32>(elapsedMicroseconds / 1000));
    return 0;
}

GxS32 GxTaskUITipHelpIs::OnMouseMove(const GxVector2&, GxU32) {
    // Any mouse move hides a visible auto-hide balloon while it accepts input.
    if (CanTakeInput() && m_AutoHide && IsVisible())
        Hide();
    return 0;
}

// Returns the number of line starts after the first, so a one-line text gives 0. A break mark or
// '\n' starts a line; any other character advances x by size * class / 2, and the line wraps once
// size + x reaches m_NewLineWidth. maxWidth is size + x at its widest.
GxS32 GxTaskUITipHelpIs::MeasureText(GxS32& maxWidth) const {
    maxWidth = 0;
    GxS32 x = 0;
    GxS32 lines = 0;
    const char16_t mark = gx::GetUILineBreakMark();
    for (char16_t c : m_Text) {
        if (c == mark || c == u'\n') {
            x = 0;
            ++lines;
        } else {
            x += m_TextFontSize * gx::CharacterWidthClass(c) / 2;
            // With size 15 and width 256, the line wraps once x reaches 241.
            if (m_TextFontSize + x >= m_NewLineWidth) {
                ++lines;
                x = 0;
            }
        }
        maxWidth = std::max(maxWidth, m_TextFontSize + x);
    }
    // A text that ends at the start of a line has no glyphs on it.
    if (lines > 0 && x == 0)
        --lines;
    return std::max(lines, 0);
}

void GxTaskUITipHelpIs::SetText(const GxString& text) {
    m_Text = text;
    GxS32 width = 0;
    const GxS32 lines = MeasureText(width);
    // Computed as floor((size + 2 padding + width - 1) / 16) cells, at least 2. Size 15, padding
    // 8, width 100 gives 130 / 16 = 8 cells, 128 pixels. One line of height gives (30 + 16 - 1) /
    // 16 = 2 cells, 32 pixels.
    m_Width = kCell * std::max(2, (m_TextFontSize + 2 * m_Padding + width - 1) / kCell);
    m_Height = kCell * std::max(2, (m_TextFontSize * (lines + 2) + 2 * m_Padding - 1) / kCell);
    // Sized first, so an empty text leaves a 32 x 32 hidden balloon.
    if (text.empty())
        Hide();
}

void GxTaskUITipHelpIs::SetTipPosition(const GxVector4& cursor) {
    // Placed 24 left of and 24 below the cursor. The world position, which includes the parent,
    // decides overflow. A right overflow puts the right edge 24 past the cursor: cursor x 1000,
    // width 128 gives 976 - 128 + 48 = 896. A bottom overflow puts the bottom edge 24 above the
    // cursor.
    SetPos(cursor.x - 24, cursor.y + 24, cursor.z);
    const GxVector4 world = GetWorldPosition();
    const GxVector4 own = GetPosition();
    GxF32 x = own.x;
    GxF32 y = own.y;
    if (world.x + static_cast<GxF32>(m_Width) > kScreenWidth)
        x = x - static_cast<GxF32>(m_Width) + 48;
    if (world.y + static_cast<GxF32>(m_Height) > kScreenHeight)
        y = y - static_cast<GxF32>(m_Height) - 48;
    x = std::max(x, 0.0f);
    y = std::max(y, 0.0f);
    // The upper clamp runs last, so it wins when the balloon is wider or taller than the screen.
    x = std::min(x, static_cast<GxF32>(kScreenWidth - m_Width));
    y = std::min(y, static_cast<GxF32>(kScreenHeight - m_Height));
    SetPos(x, y, own.z);
}

void GxTaskUITipHelpIs::DrawFrameCells(const GxVector4& world) {
    const GxS32 columns = m_Width / kCell;
    const GxS32 rows = m_Height / kCell;
    for (GxS32 i = 0; i < rows; ++i) {
        // Source row 0 for the first row, 3 for the last, 1 for the rest; columns use the same
        // rule, so source cells at index 2 are never read.
        const GxS32 r = i == 0 ? 0 : i == rows - 1 ? 3 : 1;
        for (GxS32 j = 0; j < columns; ++j) {
            const GxS32 c = j == 0 ? 0 : j == columns - 1 ? 3 : 1;
            const GxFRect clip{static_cast<GxF32>(kCell * c), static_cast<GxF32>(kCell * r),
                               static_cast<GxF32>(kCell * c + kCell),
                               static_cast<GxF32>(kCell * r + kCell)};
            // The cell's source starts at (16 c, 16 r): shift it back to its place.
            const GxMatrix matrix =
                gx::TranslationMatrix(world.x + static_cast<GxF32>(kCell * (j - c)),
                                      world.y + static_cast<GxF32>(kCell * (i - r)), world.z);
            // Every cell uses the same pattern index, alpha, colours and blend mode as the widget.
            gx::DrawPatternFrameClipped(matrix, m_Frame, m_PatternIndex, clip, AlphaFactor(),
                                        Color0(), Color1(), GetBlendMode());
        }
    }
}

void GxTaskUITipHelpIs::DrawTextGlyphs(const GxVector4& world) {
    GxGDIFontMap* font = gx::GetUIFontMap(m_TextFontIndex);
    // Without a font map the text is skipped, but the frame has already been drawn.
    if (!font)
        return;
    const GxU32 text = WithAlpha(m_TextColor, AlphaFactor());
    // An edge colour of 0 is passed when the edge is off.
    const GxU32 edge = m_UseEdge ? WithAlpha(m_EdgeColor, AlphaFactor()) : 0;
    const GxVector4& scale = m_VisualParam.m_Scale;
    const char16_t mark = gx::GetUILineBreakMark();
    GxS32 x = 0;
    GxS32 line = 0;
    for (char16_t c : m_Text) {
        if (c == mark || c == u'\n') {
            x = 0;
            ++line;
            continue;
        }
        // The padding and line offsets are multiplied by the widget scale before the world
        // position is added.
        const GxF32 drawX = static_cast<GxF32>(x + m_Padding) * scale.x + world.x;
        const GxF32 drawY =
            static_cast<GxF32>(m_Padding + m_TextFontSize * line) * scale.y + world.y;
        gx::DrawFontMapText(font, std::u16string_view(&c, 1), drawX, drawY, scale.x, scale.y, text,
                            edge, GetBlendMode());
        // The advance and wrap match MeasureText, so the glyphs fill the size SetText computed;
        // change the two together.
        x += m_TextFontSize * gx::CharacterWidthClass(c) / 2;
        if (m_TextFontSize + x >= m_NewLineWidth) {
            ++line;
            x = 0;
        }
    }
}

void GxTaskUITipHelpIs::DrawPictures() {
    const GxVector4 world = GetWorldPosition();
    if (m_Frame)
        DrawFrameCells(world);
    DrawTextGlyphs(world);
}

bool GxTaskUITipHelpIs::Write(GxContentWriterBase& writer) const {
    // Success means no new writer errors, counting the base Write, whose own result is not
    // checked.
    const int errorsBefore = writer.GetErrorCount();
    GxTaskUIBase::Write(writer);
    writer.WriteValue("m_ImageName", m_Pictures.m_ImageName.c_str());
    writer.WriteValue("m_ImageSetName", m_Pictures.m_ImageSetName.c_str());
    writer.WriteValue("m_PatternIndex", m_PatternIndex);
    writer.WriteValue("m_TextFontIndex", m_TextFontIndex);
    writer.WriteValue("m_TextFontSize", m_TextFontSize);
    writer.WriteValue("m_TextColor", m_TextColor);
    writer.WriteValue("m_EdgeColor", m_EdgeColor);
    writer.WriteValue("m_UseEdge", m_UseEdge);
    writer.WriteValue("m_NewLineWidth", m_NewLineWidth);
    writer.WriteValue("m_AutoHide", m_AutoHide);
    writer.WriteValue("m_Padding", m_Padding);
    return writer.GetErrorCount() == errorsBefore;
}

bool GxTaskUITipHelpIs::Read(GxContentReaderBase& reader) {
    // If the base read fails, none of the balloon's own fields are read.
    if (!GxTaskUIBase::Read(reader))
        return false;
    const int errorsBefore = reader.GetErrorCount();
    GxString imageName = reader.ReadWString("m_ImageName");
    GxString imageSetName = reader.ReadWString("m_ImageSetName");
    const GxS32 patternIndex = reader.ReadS32("m_PatternIndex");
    const GxS32 fontIndex = reader.ReadS32("m_TextFontIndex");
    const GxS32 fontSize = reader.ReadS32("m_TextFontSize");
    const GxU32 textColor = reader.ReadU32("m_TextColor");
    const GxU32 edgeColor = reader.ReadU32("m_EdgeColor");
    const bool useEdge = reader.ReadBool("m_UseEdge");
    const GxS32 newLineWidth = reader.ReadS32("m_NewLineWidth");
    const bool autoHide = reader.ReadBool("m_AutoHide");
    const GxS32 padding = reader.ReadS32("m_Padding");
    // Every field is read into a local first, so a read with errors leaves the balloon's own
    // settings unchanged.
    if (reader.GetErrorCount() != errorsBefore)
        return false;
    m_Pictures.m_ImageName = std::move(imageName);
    m_Pictures.m_ImageSetName = std::move(imageSetName);
    m_PatternIndex = patternIndex;
    m_TextFontIndex = fontIndex;
    m_TextFontSize = fontSize;
    m_TextColor = textColor;
    m_EdgeColor = edgeColor;
    m_UseEdge = useEdge;
    m_NewLineWidth = newLineWidth;
    m_AutoHide = autoHide;
    m_Padding = padding;
    // Releasing and clearing the flag makes the next load use the image names just read.
    ReleaseImages();
    m_ImagesLoaded = false;
    ResetHover();
    return true;
}

void gx::ShowTipHelp(GxTaskManage* manager, const GxString& text, const GxVector4& cursor) {
    // A null manager, no such task, or a task of another type ends the call with nothing done.
    GxTaskBase* task = manager ? manager->FindTask(u"tip_help") : nullptr;
    auto* tip = dynamic_cast<GxTaskUITipHelpIs*>(task);
    if (!tip)
        return;
    tip->Resume();
    tip->Show();
    // Show comes before SetText, so an empty text still leaves the balloon hidden.
    tip->SetText(text);
    tip->SetTipPosition(cursor);
}
