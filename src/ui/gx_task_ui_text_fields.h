#pragma once

#include "base/gx_string.h"
#include "base/gx_types.h"

class GxContentReaderBase;
class GxContentWriterBase;
class GxTaskUIBase;

// The text settings of the text panels and the text button (and, without the
// auto-align field, of the list box and the text log), in their persisted order.
struct GxUITextFields {
    explicit GxUITextFields(GxS32 fontIndex = 2);

    // The index and the configured size of that font; an index outside 0..5 is refused.
    bool SetTextFontIndex(GxS32 index);
    void Write(GxContentWriterBase& writer, bool withAutoAlign) const;
    // Refuses (false, unchanged, reported once) a font index outside 0..5 or an
    // implausible size.
    bool Read(GxContentReaderBase& reader, bool withAutoAlign, const char16_t* ownerName);
    // The colours with their alpha multiplied by the widget's.
    GxU32 TextColorFor(const GxTaskUIBase& widget) const;
    GxU32 EdgeColorFor(const GxTaskUIBase& widget) const;

    GxS32 m_TextFontIndex;
    GxS32 m_TextFontSize;
    GxU32 m_TextColor = 0xFFFFFFFF;
    GxU32 m_EdgeColor;
    bool m_UseEdge = true;
    GxS32 m_AutoAlign = 1;
};

namespace gx {
// Draws `text` as the text panels and the text button do: in the client
// rectangle, a single line centred when auto-align is on.
void DrawWidgetPanelText(const GxTaskUIBase& widget, const GxString& text,
                         const GxUITextFields& fields);
}  // namespace gx
