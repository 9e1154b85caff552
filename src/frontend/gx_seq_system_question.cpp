#include <algorithm>

#include "db/gx_db_tables.h"
#include "frontend/gx_seq_system.h"
#include "ui/gx_task_ui_text_panel.h"
#include "ui/gx_text_layout_panel.h"
#include "ui/gx_ui_fonts.h"

namespace {

// Space kept free between the text and the plate's left and right edges.
constexpr GxS32 kQuestionMargin = 16;

}  // namespace

GxTaskUITextPanelFx* SeqSystem::AddQuestion(GxTaskUIBase* dialog, const DBUIModuleRow* module,
                                            const GxString& name, GxF32 buttonsTop) {
    // A dialog built from a text panel module draws its question itself.
    const GxS32 tag = dialog->GetTag();
    if (tag == GX_UI_TEXT_PANEL_FX || tag == GX_UI_TEXT_PANEL_IS)
        return nullptr;
    auto* question = new GxTaskUITextPanelFx(dialog, GxString(), name, 0);
    // Text only: it neither takes input nor blocks the clicks meant for the dialog.
    question->SetEnabled(false);
    question->SetEventBlock(false);
    question->SetTextFontIndex(module ? module->FontIndex : 1);
    question->SetTextColor(gx::GetUISystemTextColor());
    question->SetAutoAlign(1);
    question->SetWidth(dialog->GetWidth());
    question->SetHeight(std::max(0, static_cast<GxS32>(buttonsTop)));
    question->SetPos(0, 0);
    question->SetOrderZ(dialog->GetOrderZ() + 1);
    return question;
}

void SeqSystem::SetQuestion(GxTaskUIBase* dialog, GxTaskUITextPanelFx* question,
                            const GxString& text) {
    dialog->SetText(text);
    if (!question)
        return;
    question->SetText(text);
    const GxS32 fontSize = question->GetTextStyle().m_TextFontSize;
    const GxS32 width = std::max(0, question->GetWidth() - 2 * kQuestionMargin);
    GxPanelTextFrame frame;
    frame.fontSize = fontSize;
    frame.clientWidth = width;
    frame.lineBreakMark = gx::GetUILineBreakMark();
    GxS32 lines = 0;
    for (const GxPlacedGlyph& glyph : gx::PlacePanelText(text, frame, gx::GetFontGlyphMetrics()))
        lines = std::max(lines, glyph.y / std::max(1, fontSize) + 1);
    const GxS32 textHeight = lines * fontSize;
    const GxS32 top = std::max(0, (question->GetHeight() - textHeight) / 2);
    question->SetClientRect(kQuestionMargin, top, width, textHeight);
}
