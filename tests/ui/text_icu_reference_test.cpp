// Every line break the message window makes in real prose, checked against an
// outside line breaker: ICU's, for Japanese with the strict rules. This is the
// only place ICU is used; the engine never links it.
//
// The window follows its own two character sets and a one-character hang, not
// the full Unicode line-breaking rules, so some of its breaks are ones ICU
// refuses. Each such break must be one of these kinds, which the window's rules
// cause by design; any other break ICU refuses fails the test:
// - before a small kana or the prolonged sound mark (ッ, ょ, ー, ...): ICU's
//   strict Japanese rules keep them off a line's start, the window's set does not
//   list them, so a word like "ちょっと" may break before its "ょ";
// - before an ellipsis or between two dashes ("……", "――"): ICU never breaks
//   before "…" nor inside a dash pair; the window knows no such pairs;
// - before a second closing mark ("。」", "？」"): only one character may hang
//   past the edge, so the second one starts the next line;
// - inside a run of Latin letters or digits ("Thanks", "11"): the window breaks
//   a line between any two characters, words included;
// - before a space: ICU keeps a space on the line it follows.
#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/gx_string.h"
#include "graphics/gx_code_point.h"
#include "text_fixed_glyphs.h"
#include "ui/gx_text_layout.h"
#include "ui/gx_text_layout_kinsoku.h"

namespace {

std::vector<std::u16string> ReadCorpus() {
    std::ifstream file("fixtures/text_corpus_ja.txt");
    std::vector<std::u16string> sentences;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty())
            sentences.push_back(gx::Utf8ToUtf16(line));
    }
    return sentences;
}

// Passages of a few sentences each, run together as a message would be.
std::vector<std::u16string> MakePassages(const std::vector<std::u16string>& sentences) {
    std::vector<std::u16string> passages;
    for (size_t i = 0; i < sentences.size(); i += 6) {
        std::u16string passage;
        for (size_t j = i; j < sentences.size() && j < i + 6; ++j)
            passage += sentences[j];
        passages.push_back(passage);
    }
    return passages;
}

bool IsSmallKanaOrProlonged(char32_t c) {
    static const std::u16string kSet =
        u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭ"
        u"ｮｯｰ〜";
    return gx::IsCharInSet(kSet, c);
}
bool IsInseparable(char32_t c) {
    return c == U'…' || c == U'‥';
}
bool IsDash(char32_t c) {
    return c == U'—' || c == U'―';
}
bool IsAlphanumeric(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// Why the window may make a break that ICU refuses; empty when nothing explains it.
std::string ExplainRefusedBreak(char32_t before, char32_t after,
                                const GxTextLayoutSettings& settings) {
    if (IsSmallKanaOrProlonged(after))
        return "small kana or prolonged sound mark";
    if (IsInseparable(after) || (IsDash(before) && IsDash(after)))
        return "ellipsis or dash pair";
    if (gx::IsCharInSet(settings.noLineStartChars, before) &&
        gx::IsCharInSet(settings.noLineStartChars, after))
        return "second closing mark";
    if (IsAlphanumeric(before) && IsAlphanumeric(after))
        return "inside a Latin word or number";
    if (after == U' ' || after == U'\u3000')
        return "before a space";
    return "";
}

TEST(TextIcuReferenceTest, EveryBreakOfTheWindowIsOneIcuAllowsOrOneItsRulesExplain) {
    const std::vector<std::u16string> sentences = ReadCorpus();
    ASSERT_GE(sentences.size(), 200u);
    const std::vector<std::u16string> passages = MakePassages(sentences);

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> icuBreaks(
        icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict"), status));
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);

    GxTextLayoutSettings settings;
    gxtest::FixedGlyphMetrics metrics;
    std::map<std::string, int> explained;
    int breaks = 0;
    // Region widths from a full message window down to a narrow column.
    for (const GxS32 width : {800, 648, 513, 432, 351, 270, 189}) {
        for (const std::u16string& passage : passages) {
            GxTextLayout layout(GxTextLayoutKind::Message, settings, metrics);
            layout.SetTextRegion(0, 0, width, 600);
            layout.SetMessage(passage, false, false, false, false);
            layout.ShowAll(true, false);
            // The corpus has no markup, so the shown characters are the passage's.
            std::vector<size_t> offsets;
            for (size_t at = 0; at < passage.size(); at += gx::CodePointAt(passage, at).units)
                offsets.push_back(at);
            const auto& shown = layout.GetShownChars();
            ASSERT_EQ(shown.size(), offsets.size());

            const icu::UnicodeString text(false, passage.data(),
                                          static_cast<int32_t>(passage.size()));
            icuBreaks->setText(text);
            for (size_t i = 1; i < shown.size(); ++i) {
                if (shown[i].m_OffsetPos.y == shown[i - 1].m_OffsetPos.y)
                    continue;
                ++breaks;
                if (icuBreaks->isBoundary(static_cast<int32_t>(offsets[i])))
                    continue;
                const std::string why =
                    ExplainRefusedBreak(shown[i - 1].m_Char, shown[i].m_Char, settings);
                ++explained[why];
                EXPECT_FALSE(why.empty())
                    << "width " << width << ": a break ICU refuses before character " << i
                    << " of \"" << gx::Utf16ToUtf8(passage) << "\"";
            }
        }
    }
    EXPECT_GT(breaks, 0);
    std::printf("window breaks: %d\n", breaks);
    for (const auto& [why, count] : explained)
        std::printf("refused by ICU, %s: %d\n", why.c_str(), count);
}

}  // namespace
