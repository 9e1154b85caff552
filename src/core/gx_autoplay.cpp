/*
 * Plays a scenario unattended and writes its transcript. The observer callbacks record what is
 * pending: a message with its screenshot and save flags, a choice, the end, or an error. Tick,
 * called once a pass, then does one step through the GxAutoplayScene interface, checking a choice
 * first, then a click hold, then the current message. PlainMessageText removes markup, ruby
 * readings and control characters, so that each message fits one tab-separated field. Fail keeps
 * only the first reason.
 */
#include "core/gx_autoplay.h"

#include <cstdio>

#include "base/gx_string.h"
#include "ui/gx_ui_markup.h"

namespace {

constexpr GxS32 kSaveSlots = 80;
constexpr char16_t kRubyOpen = u'\u226A';
constexpr char16_t kRubyClose = u'\u226B';
constexpr char16_t kRubySeparator = u'\uFF0F';

// Control characters are dropped so that tabs and line ends cannot break a transcript line. Code
// points from 0x10000 up become a surrogate pair: U+1F600 gives 0xD83D 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t code) {
    if (code < 0x20 || code == 0x7F)
        return;
    if (code >= 0x10000) {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
}

std::string Field(const std::u16string& text) {
    return gx::Utf16ToUtf8(gx::PlainMessageText(text));
}

}  // namespace

namespace gx {

std::u16string PlainMessageText(std::u16string_view text) {
    std::u16string out;
    bool inRubyBase = false;
    for (size_t pos = 0; pos < text.size();) {
        const char16_t unit = text[pos];
        // Only markup that stands for a character adds anything. A zero length still advances by
        // one, so the loop cannot stall.
        if (unit == u'%') {
            const GxMarkup markup = ReadMarkup(text, pos);
            if (markup.kind == GxMarkupKind::Text)
                AppendCodePoint(out, markup.code);
            pos += markup.length > 0 ? markup.length : 1;
            continue;
        }
        if (inRubyBase && unit == kRubySeparator) {
            // The reading is drawn above the base: the transcript keeps only the base.
            const size_t close = text.find(kRubyClose, pos);
            // A ruby group with no closing mark drops the rest of the text.
            pos = close == std::u16string_view::npos ? text.size() : close + 1;
            inRubyBase = false;
            continue;
        }
        if (!inRubyBase && unit == kRubyOpen) {
            // Without a separator the group is plain text after its opening mark.
            inRubyBase = text.find(kRubySeparator, pos + 1) != std::u16string_view::npos;
            ++pos;
            continue;
        }
        // Line breaks, tabs and other control units are dropped.
        if (unit >= 0x20 && unit != 0x7F)
            out.push_back(unit);
        ++pos;
    }
    return out;
}

}  // namespace gx

GxAutoplayDriver::GxAutoplayDriver(GxAutoplaySettings settings, GxAutoplayScene& scene,
                                   std::function<void(const std::string&)> printLine)
    : m_Settings(std::move(settings)), m_Scene(scene), m_PrintLine(std::move(printLine)) {}

bool GxAutoplayDriver::StopAtLabel() {
    // This is checked on every callback and Tick, so a run with no label never stops here.
    if (m_State == State::Playing && !m_Settings.untilLabel.empty() &&
        m_Scene.HasReachedLabel(m_Settings.untilLabel)) {
        m_State = State::ReachedLabel;
    }
    return IsFinished();
}

void GxAutoplayDriver::OnMessageShown(const std::u16string& name, const std::u16string& text) {
    // The script may pass the label and show a message within one frame.
    if (StopAtLabel())
        return;
    // The count is incremented before the modulo tests. With screenshotEvery 3, messages 3, 6, 9
    // and so on are pictured. Each message replaces all three flags, including any that were not
    // yet acted on.
    ++m_MessageCount;
    m_PrintLine("MSG\t" + Field(name) + "\t" + Field(text));
    m_MessagePending = true;
    m_ShotPending =
        m_Settings.screenshotEvery > 0 && m_MessageCount % m_Settings.screenshotEvery == 0;
    m_SavePending =
        m_Settings.quickSaveEvery > 0 && m_MessageCount % m_Settings.quickSaveEvery == 0;
    m_SlotSavePending =
        m_Settings.slotSaveEvery > 0 && m_MessageCount % m_Settings.slotSaveEvery == 0;
}

void GxAutoplayDriver::OnChoicesShown(const std::vector<std::u16string>& texts,
                                      const std::vector<GxS32>& indexes) {
    if (StopAtLabel())
        return;
    // The copies let OnChoiceTaken print the text of the choice actually taken.
    m_ChoiceTexts = texts;
    m_ChoiceIndexes = indexes;
    // A NextChoice failure returns 0, which leaves no choice pending.
    m_ChoicePending = NextChoice();
}

void GxAutoplayDriver::OnChoiceTaken(GxS32 index) {
    // The text is found by matching the index. An index that was not shown prints nothing, but the
    // pending choice is still cleared.
    for (size_t i = 0; i < m_ChoiceIndexes.size() && i < m_ChoiceTexts.size(); ++i) {
        if (m_ChoiceIndexes[i] == index) {
            m_PrintLine("CHOICE\t" + std::to_string(index) + "\t" + Field(m_ChoiceTexts[i]));
            break;
        }
    }
    m_ChoicePending = 0;
    m_ChoiceTexts.clear();
    m_ChoiceIndexes.clear();
}

void GxAutoplayDriver::OnScenarioEnded() {
    if (m_State == State::Playing)
        m_State = State::Ended;
}

void GxAutoplayDriver::OnScriptError() {
    Fail("script error at " + m_Scene.DescribeScriptPosition());
}

void GxAutoplayDriver::Fail(const std::string& reason) {
    if (m_State == State::Failed)
        return;
    m_State = State::Failed;
    m_Failure = reason;
}

// Configured choices are used in order across all menus. With choices {2}, the first menu takes 2
// and later menus take their first index shown. A wanted number that is missing from a menu fails
// the run.
GxS32 GxAutoplayDriver::NextChoice() {
    if (m_ChoiceIndexes.empty())
        return 0;
    if (m_ChoicesUsed < m_Settings.choices.size()) {
        const GxS32 wanted = m_Settings.choices[m_ChoicesUsed++];
        for (GxS32 index : m_ChoiceIndexes) {
            if (index == wanted)
                return index;
        }
        Fail("choice " + std::to_string(wanted) + " is not among the choices shown");
        return 0;
    }
    return m_ChoiceIndexes.front();
}

bool GxAutoplayDriver::Tick() {
    if (StopAtLabel())
        return false;
    // This waits, returning false, until the buttons take input.
    if (m_ChoicePending > 0) {
        if (!m_Scene.CanChoose())
            return false;
        m_Scene.Choose(m_ChoicePending);
        return true;
    }
    if (m_Scene.IsHeldForClick()) {
        m_Scene.Advance();
        return true;
    }
    if (!m_MessagePending || !m_Scene.CanAdvance())
        return false;
    // Pictures and saves keep the whole message: a click first shows the rest of its text.
    const bool keeps = m_ShotPending || m_SavePending || m_SlotSavePending;
    if (keeps && !m_Scene.IsWaitingForClick()) {
        m_Scene.Advance();
        return true;
    }
    // Message 12 is saved as "shot-00012.png" in shotsFolder.
    if (m_ShotPending) {
        m_ShotPending = false;
        char name[32];
        std::snprintf(name, sizeof name, "shot-%05d.png", m_MessageCount);
        const std::u16string path = m_Settings.shotsFolder + gx::Utf8ToUtf16(name);
        if (!m_Scene.SaveScreenshot(path)) {
            Fail("the screenshot " + gx::Utf16ToUtf8(path) + " was not written");
            return false;
        }
    }
    if (m_SavePending) {
        m_SavePending = false;
        if (!m_Scene.QuickSave()) {
            Fail("the quick save after message " + std::to_string(m_MessageCount) +
                 " was not written");
            return false;
        }
    }
    if (m_SlotSavePending) {
        m_SlotSavePending = false;
        // Slots cycle from 1 to 80: the 81st slot save goes to slot 1 again. The counter advances
        // even when the save fails.
        const GxS32 slot = m_SlotSaves % kSaveSlots + 1;
        ++m_SlotSaves;
        if (!m_Scene.SlotSave(slot)) {
            Fail("the save to slot " + std::to_string(slot) + " after message " +
                 std::to_string(m_MessageCount) + " was not written");
            return false;
        }
    }
    // After the picture and saves, the click moves on from the message.
    m_Scene.Advance();
    return true;
}
