// A 200-character message laid out and revealed by the message window's layout
// step, per character, beside the glyph atlas lookups alone for the same text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "graphics/gx_code_point.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_graphics.h"
#include "ui/gx_text_layout.h"

namespace {

// 200 characters of prose with a ruby group and a colour mark.
std::u16string MakeMessage() {
    const std::u16string sentence =
        u"「おはよう。今日は早いんだね」と、彼女は笑った。"
        u"僕は≪返事／へんじ≫をしようとして、%a(0xFFCC00)言葉%aを飲み込んだ。";
    std::u16string text;
    int chars = 0;
    while (chars < 200) {
        for (size_t i = 0; i < sentence.size() && chars < 200; ++i) {
            text += sentence[i];
            if (sentence[i] != u'%')
                ++chars;
        }
    }
    return text;
}

const std::u16string& Message() {
    static const std::u16string message = MakeMessage();
    return message;
}

GxGDIFontMap& Atlas() {
    static GxGDIFontMap* atlas = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GxScreenSettings& settings = GxGraphics::GetSettings();
        settings.windowWidth = settings.backBufferWidth = 1024;
        settings.windowHeight = settings.backBufferHeight = 768;
        settings.vsyncInterval = 0;
        if (!GxGraphics::InitializeHidden())
            std::abort();
        auto* map = new GxGDIFontMap;
        map->Setup(23, nullptr);
        gx::ForEachCodePoint(Message(), [&](char32_t c) { map->GetGlyph(c); });
        return map;
    }();
    return *atlas;
}

// The reveal at 60 ms a character in 16 ms update steps, to the end of the message.
void BM_RevealMessage(benchmark::State& state) {
    GxTextLayoutSettings settings;
    GxTextLayout layout(GxTextLayoutKind::Message, settings);
    std::int64_t shown = 0;
    for (auto _ : state) {
        layout.SetMessage(Message(), true, false, false, false);
        while (!layout.IsClickWaiting())
            layout.Update(16000);
        shown += layout.GetShownCharCount();
    }
    state.SetItemsProcessed(shown);
}
BENCHMARK(BM_RevealMessage);

// The whole message laid out at once (a read message, or a click mid-message).
void BM_LayoutMessageAtOnce(benchmark::State& state) {
    GxTextLayoutSettings settings;
    GxTextLayout layout(GxTextLayoutKind::Message, settings);
    std::int64_t shown = 0;
    for (auto _ : state) {
        layout.SetMessage(Message(), true, false, false, false);
        layout.ShowAll(true, false);
        shown += layout.GetShownCharCount();
    }
    state.SetItemsProcessed(shown);
}
BENCHMARK(BM_LayoutMessageAtOnce);

// Only the atlas lookups a frame's drawing makes for the same characters.
void BM_AtlasLookupsAlone(benchmark::State& state) {
    GxGDIFontMap& atlas = Atlas();
    GxTextLayoutSettings settings;
    GxTextLayout layout(GxTextLayoutKind::Message, settings);
    layout.SetMessage(Message(), true, false, false, false);
    layout.ShowAll(true, false);
    std::int64_t looked = 0;
    for (auto _ : state) {
        for (const GxShownChar& c : layout.GetShownChars())
            benchmark::DoNotOptimize(atlas.GetGlyph(c.m_Char).texture);
        looked += layout.GetShownCharCount();
    }
    state.SetItemsProcessed(looked);
}
BENCHMARK(BM_AtlasLookupsAlone);

}  // namespace

BENCHMARK_MAIN();
