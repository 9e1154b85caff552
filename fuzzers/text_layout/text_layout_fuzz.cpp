// Message texts and saved message windows from arbitrary bytes. The first byte
// chooses the flags, the region width and whether the rest is a text (UTF-16LE)
// or a saved layout (binary content form). Texts are revealed, clicked through,
// saved and read back, which must give the same layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_text_layout_panel.h"
#include "ui/gx_text_layout_place.h"

namespace {

// Gives glyphs fixed widths, so layouts do not depend on any font: code points below 0x80 and from
// 0xFF61 to 0xFF9F are class 1, and all others are class 2.
class FixedMetrics : public GxGlyphMetrics {
public:
    int GetWidthClass(char32_t code) const override {
        return code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F) ? 1 : 2;
    }
};

std::vector<std::uint8_t> Save(const GxTextLayout& layout) {
    GxMemoryOutputStream stream;
    {
        GxContentBinaryWriter writer(&stream);
        layout.Write(writer);
    }
    return stream.TakeBytes();
}

void RunText(std::uint8_t control, const std::u16string& text, const GxTextLayoutSettings& settings,
             const GxGlyphMetrics& metrics) {
    GxTextLayout layout(GxTextLayoutKind::Message, settings, metrics);
    // Bits 4 to 6 choose the width; bit 7 is always clear on this path. For example, control 0x30
    // gives index 3 and width 0, and 0x70 gives 7 % 6 = 1 and width 100. The list holds zero,
    // negative and maximal widths.
    const GxS32 widths[] = {800, 100, 27, 0, -5, 2147483647};
    layout.SetTextRegion(0, 0, widths[(control >> 4) % 6], 600);
    // Bits 0 to 3 of the control byte are passed as the four flags.
    layout.SetMessage(text, control & 1, control & 2, control & 4, control & 8);
    // Each click runs eight updates and then proceeds. There are at most 64 clicks, ending early
    // once no characters remain to reveal.
    for (int clicks = 0; clicks < 64 && layout.GetRemainingChars() > 0; ++clicks) {
        for (int step = 0; step < 8; ++step)
            layout.Update(16000);
        layout.Proceed();
    }
    gx::PlaceRubyGlyphs(layout);
    gx::PlaceTextGlyphs(layout);
    // The saved layout must read back and save again to the same bytes, or the run aborts.
    const std::vector<std::uint8_t> saved = Save(layout);
    GxTextLayout loaded(GxTextLayoutKind::Message, settings, metrics);
    GxContentBinaryReader reader(saved.data(), static_cast<std::uint32_t>(saved.size()));
    if (!loaded.Read(reader, u"fuzz") || Save(loaded) != saved)
        std::abort();

    // The same text is also laid out as a text window and as panel text; bit 6 chooses a client
    // width of 200 or 0.
    GxTextLayout window(GxTextLayoutKind::TextWindow, settings, metrics);
    window.SetLayoutText(text, control & 4, control & 8);
    GxPanelTextFrame frame;
    frame.fontSize = 20;
    frame.clientWidth = (control & 0x40) ? 200 : 0;
    gx::PlacePanelText(text, frame, metrics);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no control byte, and inputs over 64 KiB are skipped.
    if (size < 1 || size > 1 << 16)
        return 0;
    // The settings and metrics are built once and shared by every run.
    static const GxTextLayoutSettings settings = [] {
        GxTextLayoutSettings s;
        s.textWaitTime = 20;
        return s;
    }();
    static const FixedMetrics metrics;
    const std::uint8_t control = data[0];
    // Bit 7 treats the rest as a saved layout. Only a layout that reads is advanced, shown in full
    // and placed.
    if (control & 0x80) {
        GxTextLayout layout(GxTextLayoutKind::Message, settings, metrics);
        GxContentBinaryReader reader(data + 1, static_cast<std::uint32_t>(size - 1));
        if (layout.Read(reader, u"fuzz")) {
            for (int step = 0; step < 16; ++step)
                layout.Update(16000);
            layout.ShowAll(true, false);
            gx::PlaceRubyGlyphs(layout);
            gx::PlaceTextGlyphs(layout);
        }
        return 0;
    }
    std::u16string text;
    // The text is read as UTF-16LE pairs after the control byte, and an odd last byte is dropped:
    // with size 4, bytes 1 and 2 make one unit and byte 3 is ignored.
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    RunText(control, text, settings, metrics);
    return 0;
}
