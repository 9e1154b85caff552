// The persisted form of a message window's layout, read back with checks: a
// save must not put the window into a state the layout step cannot continue.
#include <cmath>
#include <limits>
#include <utility>

#include "base/gx_log.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "graphics/gx_code_point.h"
#include "ui/gx_text_layout.h"

namespace {

// The same bound the layout holds its sizes to, so a saved value that passes here is one the
// layout could have produced.
constexpr GxS32 kMaxPixels = GxTextLayout::kMaxPixels;

// The bounds are inclusive. Font sizes pass `low` = 1, so 0 is refused. For example, 65536 passes
// and 65537 fails.
bool IsPlausiblePixels(GxS32 value, GxS32 low = 0) {
    return value >= low && value <= kMaxPixels;
}

// Rejects NaN and infinities. 2147483648.0f is exactly 2^31, the nearest float to the 32-bit
// integer range.
bool IsPlausiblePosition(const GxVector3& position) {
    const auto ok = [](GxF32 v) {
        // Cursor positions are 32-bit integers.
        return std::isfinite(v) && std::fabs(v) <= 2147483648.0f;
    };
    return ok(position.x) && ok(position.y) && ok(position.z);
}

// A list's count, refused when it claims more entries than the text has characters.
bool ReadListCount(GxContentReaderBase& reader, const char* name, size_t limit, GxU32& count) {
    // `count` is zeroed first, so a failed read leaves no entries to loop over. `limit` is the
    // text's length in UTF-16 units. For example, a text of 10 units allows at most 10 shown
    // characters and at most 10 ruby groups.
    count = 0;
    return reader.ReadListBegin(name, &count) && reader.GetErrorCount() == 0 && count <= limit;
}

// An icon name may be stored in either string encoding. This test is how Read tells an icon record
// from a character record.
bool IsStringType(int type) {
    return type == VALTYPE_GxStringUTF8 || type == VALTYPE_GxStringSJIS;
}

}  // namespace

// Fields are written in exactly the order Read consumes them, so adding or moving a field needs
// the same change in both. The result is false when the writer counted any error.
bool GxTextLayout::Write(GxContentWriterBase& writer) const {
    writer.WriteValue("m_Text", m_Text);
    writer.WriteListBegin("m_ShowChars", "GxShowChar", static_cast<GxU32>(m_ShowChars.size()));
    for (const GxShownChar& shown : m_ShowChars) {
        writer.WriteListItemBegin();
        // Characters beyond the Basic Multilingual Plane do not fit the 16-bit field.
        if (shown.m_Char < 0x10000)
            writer.WriteValue("m_Char", static_cast<GxU16>(shown.m_Char));
        else
            writer.WriteValue("m_Char", static_cast<GxU32>(shown.m_Char));
        writer.WriteValue("m_OffsetPos", shown.m_OffsetPos);
        writer.WriteValue("m_Color", shown.m_Color);
        writer.WriteValue("m_ChangeColorFlag", shown.m_ChangeColorFlag);
        // Only an icon has its name: the records of characters keep their usual form.
        if (shown.IsIcon())
            writer.WriteValue("m_Icon", shown.m_Icon);
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    writer.WriteListBegin("m_Rubies", "GxRubyChar", static_cast<GxU32>(m_Rubies.size()));
    for (const GxRubyRecord& ruby : m_Rubies) {
        writer.WriteListItemBegin();
        writer.WriteValue("m_Text", ruby.m_Text);
        writer.WriteValue("m_RubyCharWidth", ruby.m_RubyCharWidth);
        writer.WriteValue("m_RubyUnderCharWidth", ruby.m_RubyUnderCharWidth);
        writer.WriteValue("m_OffsetPos", ruby.m_OffsetPos);
        writer.WriteListItemEnd();
    }
    writer.WriteListEnd();
    writer.WriteValue("m_TextRegionLeft", m_TextRegionLeft);
    writer.WriteValue("m_TextRegionTop", m_TextRegionTop);
    writer.WriteValue("m_TextRegionWidth", m_TextRegionWidth);
    writer.WriteValue("m_TextRegionHeight", m_TextRegionHeight);
    writer.WriteValue("m_TextFontIndex", m_TextFontIndex);
    writer.WriteValue("m_RubyFontIndex", m_RubyFontIndex);
    writer.WriteValue("m_TextFontSize", m_TextFontSize);
    writer.WriteValue("m_RubyFontSize", m_RubyFontSize);
    writer.WriteValue("m_LetterMarginWidth", m_LetterMarginWidth);
    writer.WriteValue("m_RubyMarginHeight", m_RubyMarginHeight);
    writer.WriteValue("m_TextTotalHeight", m_TextTotalHeight);
    writer.WriteValue("m_ProcessPos", m_ProcessPos);
    writer.WriteValue("m_RubyMode", m_RubyMode);
    writer.WriteValue("m_CursorX", m_CursorX);
    writer.WriteValue("m_CursorY", m_CursorY);
    writer.WriteValue("m_TextColor", m_TextColor);
    writer.WriteValue("m_ShadowColor", m_ShadowColor);
    writer.WriteValue("m_ChangeColor", m_ChangeColor);
    writer.WriteValue("m_VisibleText", m_VisibleText);
    writer.WriteValue("m_UseShadow", m_UseShadow);
    writer.WriteValue("m_EnableAutoClickWait", m_EnableAutoClickWait);
    writer.WriteValue("m_ClickWaiting", m_ClickWaiting);
    writer.WriteValue("m_ReadedFlag", m_ReadedFlag);
    writer.WriteValue("m_IgnoreKinsoku", m_IgnoreKinsoku);
    writer.WriteValue("m_DisenableAutoNewline", m_DisenableAutoNewline);
    writer.WriteValue("m_WaitTimeLeft", m_WaitTimeLeft);
    return writer.GetErrorCount() == 0;
}

// Clearing first means every early return leaves the layout cleared. The saved form is built into
// a separate `loaded` with the same kind, settings and metrics, and is copied into this layout
// only after every check passes.
bool GxTextLayout::Read(GxContentReaderBase& reader, const char16_t* ownerName) {
    ClearMessage();
    GxTextLayout loaded(m_Kind, m_Settings, m_Metrics);
    loaded.m_Text = reader.ReadWString("m_Text");
    const size_t charLimit = loaded.m_Text.size();
    GxU32 count = 0;
    bool ok = ReadListCount(reader, "m_ShowChars", charLimit, count);
    for (GxU32 i = 0; ok && i < count; ++i) {
        reader.ReadListItemBegin();
        GxShownChar shown;
        // Matches Write's split: a 32-bit value holds a character outside the Basic Multilingual
        // Plane, and anything else is read as 16-bit.
        if (reader.PeekValueType() == VALTYPE_GxU32)
            shown.m_Char = reader.ReadU32("m_Char");
        else
            shown.m_Char = reader.ReadU16("m_Char");
        shown.m_OffsetPos = reader.ReadVector3("m_OffsetPos");
        shown.m_Color = reader.ReadU32("m_Color");
        shown.m_ChangeColorFlag = reader.ReadBool("m_ChangeColorFlag");
        const bool hasIcon = IsStringType(reader.PeekValueType());
        if (hasIcon)
            shown.m_Icon = reader.ReadWString("m_Icon");
        reader.ReadListItemEnd();
        // A record is kept only if the reader has no errors, the code is at most U+10FFFF and the
        // position is plausible. A record that carries an icon field also needs a non-empty name
        // and the object replacement character.
        ok = reader.GetErrorCount() == 0 && shown.m_Char <= 0x10FFFF &&
             IsPlausiblePosition(shown.m_OffsetPos) &&
             (!hasIcon || (shown.IsIcon() && shown.m_Char == GxShownChar::kIconChar));
        loaded.m_ShowChars.push_back(std::move(shown));
    }
    // Short-circuits: after the first failure, nothing further is read from the stream.
    ok = ok && reader.ReadListEnd() && ReadListCount(reader, "m_Rubies", charLimit, count);
    for (GxU32 i = 0; ok && i < count; ++i) {
        reader.ReadListItemBegin();
        GxRubyRecord ruby;
        ruby.m_Text = reader.ReadWString("m_Text");
        ruby.m_RubyCharWidth = reader.ReadS32("m_RubyCharWidth");
        ruby.m_RubyUnderCharWidth = reader.ReadS32("m_RubyUnderCharWidth");
        ruby.m_OffsetPos = reader.ReadVector3("m_OffsetPos");
        reader.ReadListItemEnd();
        ok = reader.GetErrorCount() == 0 && IsPlausiblePosition(ruby.m_OffsetPos) &&
             ruby.m_RubyCharWidth >= 0 && ruby.m_RubyUnderCharWidth >= 0;
        loaded.m_Rubies.push_back(std::move(ruby));
    }
    if (ok)
        reader.ReadListEnd();
    // The scalar fields are read in the same order Write emits them. A single error count check
    // afterwards covers them all.
    if (ok) {
        loaded.m_TextRegionLeft = reader.ReadS32("m_TextRegionLeft");
        loaded.m_TextRegionTop = reader.ReadS32("m_TextRegionTop");
        loaded.m_TextRegionWidth = reader.ReadS32("m_TextRegionWidth");
        loaded.m_TextRegionHeight = reader.ReadS32("m_TextRegionHeight");
        loaded.m_TextFontIndex = reader.ReadS32("m_TextFontIndex");
        loaded.m_RubyFontIndex = reader.ReadS32("m_RubyFontIndex");
        loaded.m_TextFontSize = reader.ReadS32("m_TextFontSize");
        loaded.m_RubyFontSize = reader.ReadS32("m_RubyFontSize");
        loaded.m_LetterMarginWidth = reader.ReadS32("m_LetterMarginWidth");
        loaded.m_RubyMarginHeight = reader.ReadS32("m_RubyMarginHeight");
        loaded.m_TextTotalHeight = reader.ReadS32("m_TextTotalHeight");
        loaded.m_ProcessPos = reader.ReadS32("m_ProcessPos");
        loaded.m_RubyMode = reader.ReadBool("m_RubyMode");
        loaded.m_CursorX = reader.ReadS32("m_CursorX");
        loaded.m_CursorY = reader.ReadS32("m_CursorY");
        loaded.m_TextColor = reader.ReadU32("m_TextColor");
        loaded.m_ShadowColor = reader.ReadU32("m_ShadowColor");
        loaded.m_ChangeColor = reader.ReadBool("m_ChangeColor");
        loaded.m_VisibleText = reader.ReadBool("m_VisibleText");
        loaded.m_UseShadow = reader.ReadBool("m_UseShadow");
        loaded.m_EnableAutoClickWait = reader.ReadBool("m_EnableAutoClickWait");
        loaded.m_ClickWaiting = reader.ReadBool("m_ClickWaiting");
        loaded.m_ReadedFlag = reader.ReadBool("m_ReadedFlag");
        loaded.m_IgnoreKinsoku = reader.ReadBool("m_IgnoreKinsoku");
        loaded.m_DisenableAutoNewline = reader.ReadBool("m_DisenableAutoNewline");
        loaded.m_WaitTimeLeft = reader.ReadS32("m_WaitTimeLeft");
        ok = reader.GetErrorCount() == 0;
    }
    if (!ok) {
        gx::LogError(u"Error/%s::Read 保存されたメッセージを読めません\n", ownerName);
        return false;
    }
    // A position between the two halves of a surrogate pair would split one character into two
    // steps. For example, with the text "a" followed by a high and then a low surrogate, position
    // 2 is refused and position 1 is accepted.
    const size_t pos = static_cast<size_t>(loaded.m_ProcessPos);
    const bool insidePair = loaded.m_ProcessPos > 0 && pos < loaded.m_Text.size() &&
                            gx::IsLowSurrogate(loaded.m_Text[pos]) &&
                            gx::IsHighSurrogate(loaded.m_Text[pos - 1]);
    const bool valid = GxTextLayoutSettings::IsValidFontIndex(loaded.m_TextFontIndex) &&
                       GxTextLayoutSettings::IsValidFontIndex(loaded.m_RubyFontIndex) &&
                       IsPlausiblePixels(loaded.m_TextFontSize, 1) &&
                       IsPlausiblePixels(loaded.m_RubyFontSize, 1) &&
                       IsPlausiblePixels(loaded.m_LetterMarginWidth) &&
                       IsPlausiblePixels(loaded.m_RubyMarginHeight) &&
                       IsPlausiblePixels(loaded.m_TextTotalHeight) &&
                       IsPlausiblePixels(loaded.m_TextRegionWidth) &&
                       IsPlausiblePixels(loaded.m_TextRegionHeight) &&
                       std::abs(static_cast<std::int64_t>(loaded.m_TextRegionLeft)) <= kMaxPixels &&
                       std::abs(static_cast<std::int64_t>(loaded.m_TextRegionTop)) <= kMaxPixels &&
                       loaded.m_ProcessPos >= 0 && pos <= loaded.m_Text.size() && !insidePair &&
                       loaded.m_CursorX >= 0 && loaded.m_CursorY >= 0;
    if (!valid) {
        gx::LogError(u"Error/%s::Read 保存されたメッセージの値が範囲外です\n", ownerName);
        return false;
    }
    // Whether ruby is enabled is not part of the saved form; this layout keeps its own setting.
    loaded.m_RubyEnabled = m_RubyEnabled;
    // Only the saved fields are taken over. This layout keeps its kind, settings and metrics
    // references.
    m_Text = std::move(loaded.m_Text);
    m_ShowChars = std::move(loaded.m_ShowChars);
    m_Rubies = std::move(loaded.m_Rubies);
    m_TextRegionLeft = loaded.m_TextRegionLeft;
    m_TextRegionTop = loaded.m_TextRegionTop;
    m_TextRegionWidth = loaded.m_TextRegionWidth;
    m_TextRegionHeight = loaded.m_TextRegionHeight;
    m_TextFontIndex = loaded.m_TextFontIndex;
    m_RubyFontIndex = loaded.m_RubyFontIndex;
    m_TextFontSize = loaded.m_TextFontSize;
    m_RubyFontSize = loaded.m_RubyFontSize;
    m_LetterMarginWidth = loaded.m_LetterMarginWidth;
    m_RubyMarginHeight = loaded.m_RubyMarginHeight;
    m_TextTotalHeight = loaded.m_TextTotalHeight;
    m_ProcessPos = loaded.m_ProcessPos;
    m_RubyMode = loaded.m_RubyMode;
    m_CursorX = loaded.m_CursorX;
    m_CursorY = loaded.m_CursorY;
    m_TextColor = loaded.m_TextColor;
    m_ShadowColor = loaded.m_ShadowColor;
    m_ChangeColor = loaded.m_ChangeColor;
    m_VisibleText = loaded.m_VisibleText;
    m_UseShadow = loaded.m_UseShadow;
    m_EnableAutoClickWait = loaded.m_EnableAutoClickWait;
    m_ClickWaiting = loaded.m_ClickWaiting;
    m_ReadedFlag = loaded.m_ReadedFlag;
    m_IgnoreKinsoku = loaded.m_IgnoreKinsoku;
    m_DisenableAutoNewline = loaded.m_DisenableAutoNewline;
    m_WaitTimeLeft = loaded.m_WaitTimeLeft;
    return true;
}
