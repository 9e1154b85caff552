/*
 * Serializes script positions and compiled tokens through the content writer and reader, and turns
 * tokens into text for diagnostics. A GxRillScriptPos writes its base line and token index first
 * and its script name after, so Read must consume the same order. A token writes a leading flag
 * word that records which optional fields follow (integer, four jump slots, string), and Read
 * relies on those flags to take exactly what Write produced. Copying a token gives the copy its
 * own slot array. The free functions classify token types and build printable descriptions.
 */
#include "script/gx_rill_token.h"

#include <bit>

#include "base/gx_format.h"

// The line is written before the token index, and Read takes them in the same order, so the two
// methods must change together. The result is true only when the writer's error count is zero
// after these writes.
bool GxRillRunPos::Write(GxContentWriterBase& writer) const {
    writer.WriteValue("m_Line", m_Line);
    writer.WriteValue("m_Pos", m_Pos);
    return writer.GetErrorCount() == 0;
}

// Both fields are read even if the first read fails. The result reports failure through the
// reader's error count.
bool GxRillRunPos::Read(GxContentReaderBase& reader) {
    m_Line = reader.ReadS32("m_Line");
    m_Pos = reader.ReadS32("m_Pos");
    return reader.GetErrorCount() == 0;
}

// The base fields come first and the name second, which is the order GxRillScriptPos::Read
// expects.
bool GxRillScriptPos::Write(GxContentWriterBase& writer) const {
    GxRillRunPos::Write(writer);
    writer.WriteValue("m_ScriptName", m_ScriptName);
    return writer.GetErrorCount() == 0;
}

bool GxRillScriptPos::Read(GxContentReaderBase& reader) {
    GxRillRunPos::Read(reader);
    m_ScriptName = reader.ReadWString("m_ScriptName");
    // The entity pointer is not part of the stream, so it is reset here. Without this, a pointer
    // set before the read would survive next to a name it may no longer match.
    m_pEntity = nullptr;
    return reader.GetErrorCount() == 0;
}

// Copies the scalar fields and the optional string, then allocates a separate slot array for the
// copy instead of sharing one. A source without slots gives a copy without slots, so HasPositions
// stays false.
GxRillToken::GxRillToken(const GxRillToken& other)
    : m_Type(other.m_Type), m_Scope(other.m_Scope), m_Int(other.m_Int), m_Str(other.m_Str) {
    if (other.m_Positions)
        m_Positions = std::make_unique<std::array<GxRillRunPos, 4>>(*other.m_Positions);
}

// Builds a complete copy first and only then move-assigns it. If the copy throws while allocating,
// *this is left unchanged. The self check skips a needless copy.
GxRillToken& GxRillToken::operator=(const GxRillToken& other) {
    if (this != &other) {
        GxRillToken copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The array is allocated on the first access, so calling this just to look makes HasPositions
// true; use GetPosition to inspect a slot without creating the array. The slot must be in 0..3,
// because std::array::operator[] does not check it.
GxRillRunPos& GxRillToken::Position(int slot) {
    if (!m_Positions)
        m_Positions = std::make_unique<std::array<GxRillRunPos, 4>>();
    return (*m_Positions)[slot];
}

// Never allocates, so it is usable on const tokens. The same 0..3 slot range applies.
GxRillRunPos GxRillToken::GetPosition(int slot) const {
    return m_Positions ? (*m_Positions)[slot] : GxRillRunPos();
}

// A token without a string returns a reference to a function-local empty string. Callers cannot
// tell an absent string from an empty one this way and must use HasStr.
const std::u16string& GxRillToken::GetStr() const {
    static const std::u16string empty;
    return m_Str ? *m_Str : empty;
}

namespace {
// These bit values are stored in the m_Flags field of the stream, so changing them makes data
// written earlier unreadable.
constexpr GxU32 kFlagInt = 1;
constexpr GxU32 kFlagPositions = 2;
constexpr GxU32 kFlagStr = 4;
}  // namespace

// A zero m_Int is left out of the stream and Read restores it as zero. Zero and absent are
// therefore the same value after a round trip.
bool GxRillToken::Write(GxContentWriterBase& writer) const {
    GxBit32 flags;
    if (m_Int != 0)
        flags.bits |= kFlagInt;
    if (m_Positions)
        flags.bits |= kFlagPositions;
    if (m_Str)
        flags.bits |= kFlagStr;
    writer.WriteValue("m_Flags", flags);
    // The type goes in the low 16 bits and the scope in the high 16 bits. For example, type 9 with
    // scope 2 is written as 0x00020009, and Read splits it back the same way.
    writer.WriteValue("m_TokenTypeAndScope", GetTypeAndScope());
    if (m_Int != 0)
        writer.WriteValue("m_Int", m_Int);
    // All four slots are written in slot order, each as a line and token-index pair, even if some
    // still hold the default (0, -1).
    if (m_Positions) {
        for (const GxRillRunPos& position : *m_Positions)
            position.Write(writer);
    }
    if (m_Str)
        writer.WriteValue("m_Str", *m_Str);
    return writer.GetErrorCount() == 0;
}

bool GxRillToken::Read(GxContentReaderBase& reader) {
    // The flags must be read first, since they decide which of the later fields exist in the
    // stream.
    GxBit32 flags = reader.ReadBit32("m_Flags");
    GxU32 typeAndScope = reader.ReadU32("m_TokenTypeAndScope");
    m_Type = static_cast<GxU16>(typeAndScope & 0xFFFF);
    m_Scope = static_cast<GxU16>(typeAndScope >> 16);
    m_Int = (flags.bits & kFlagInt) ? reader.ReadS64("m_Int") : 0;
    // The old slots and string are dropped first. Otherwise a token reused for reading would keep
    // fields that the stream does not contain.
    m_Positions.reset();
    if (flags.bits & kFlagPositions) {
        // Position allocates the array when slot 0 is read, so the token ends up with slots
        // exactly when the flag was set.
        for (int slot = 0; slot < 4; ++slot)
            Position(slot).Read(reader);
    }
    m_Str.reset();
    if (flags.bits & kFlagStr)
        m_Str = reader.ReadWString("m_Str");
    return reader.GetErrorCount() == 0;
}

// For example, `a - 1` gives true for the VAR before `-`, while `( -1` gives false for
// PAREN_BEGIN. ARRAYVAR, REFVAR, keywords and every other operator also give false.
bool gx::IsRillTermEnd(int type) {
    switch (type) {
        case RILLTOKEN_INT:
        case RILLTOKEN_FLOAT:
        case RILLTOKEN_STRING:
        case RILLTOKEN_NULL:
        case RILLTOKEN_VAR:
        case RILLTOKEN_INDEX_END:
        case RILLTOKEN_PAREN_END:
        case RILLTOKEN_POSTINC:
        case RILLTOKEN_POSTDEC:
            return true;
        default:
            return false;
    }
}

// The table is indexed by the enum value, so its entries must stay in the same order as
// GxRillTokenType. The static_assert below catches only a change in count, not a reordering.
std::u16string_view gx::GetRillTokenTypeText(int type) {
    static constexpr std::u16string_view kTexts[] = {u"未定義",
                                                     u"組み込み関数名",
                                                     u"不明文字列",
                                                     u"整数値",
                                                     u"小数値",
                                                     u"文字列",
                                                     u"NULL",
                                                     u"ラベル宣言",
                                                     u"テキスト",
                                                     u"変数名",
                                                     u"配列変数名",
                                                     u"&変数名",
                                                     u"&配列変数名",
                                                     u"ARRAY",
                                                     u"コマンド開始",
                                                     u"ブレークポイント",
                                                     u"ヒアドキュメント終端",
                                                     u"スクリプト終端",
                                                     u"DEFINE",
                                                     u"BUILTIN",
                                                     u"**不明トークン**",
                                                     u"STATIC",
                                                     u"GLOBAL",
                                                     u"EXTERN",
                                                     u"NOSAVE",
                                                     u"INGAME",
                                                     u"PERMAN",
                                                     u"IF",
                                                     u"ELSE",
                                                     u"WHILE",
                                                     u"FOR",
                                                     u"DO",
                                                     u"CONTINUE",
                                                     u"BREAK",
                                                     u";",
                                                     u",",
                                                     u"{",
                                                     u"}",
                                                     u"[",
                                                     u"]",
                                                     u"(",
                                                     u")",
                                                     u"==",
                                                     u"!=",
                                                     u">",
                                                     u">=",
                                                     u"<",
                                                     u"<=",
                                                     u"+",
                                                     u":",
                                                     u"-",
                                                     u"*",
                                                     u"/",
                                                     u"%",
                                                     u"単項+",
                                                     u"単項-",
                                                     u"&",
                                                     u"|",
                                                     u"^",
                                                     u"~",
                                                     u"<<",
                                                     u">>",
                                                     u"!",
                                                     u"&&",
                                                     u"||",
                                                     u"++単項",
                                                     u"--単項",
                                                     u"単項++",
                                                     u"単項--",
                                                     u"=",
                                                     u"+=",
                                                     u":=",
                                                     u"-=",
                                                     u"*=",
                                                     u"/=",
                                                     u"%=",
                                                     u"&=",
                                                     u"|=",
                                                     u"^=",
                                                     u"?"};
    static_assert(std::size(kTexts) == RILLTOKEN_QUESTION + 1);
    // A negative or too-large type returns a fixed marker text instead of indexing outside the
    // table.
    if (type < 0 || type > RILLTOKEN_QUESTION)
        return u"**不明トークン**";
    return kTexts[type];
}

// Integer tokens show their value. Float tokens keep a double's bits in m_Int, and bit_cast reads
// them back as that double. Every other type shows its type text. For any type, a string payload
// is appended after " String:".
std::u16string gx::DescribeToken(const GxRillToken& token) {
    std::u16string text;
    if (token.m_Type == RILLTOKEN_INT) {
        text = gx::Format(u"整数値[%I64d]", token.m_Int);
    } else if (token.m_Type == RILLTOKEN_FLOAT) {
        text = gx::Format(u"小数値[%f]", std::bit_cast<double>(token.m_Int));
    } else {
        text = GetRillTokenTypeText(token.m_Type);
    }
    if (token.m_Str) {
        text += u" String:";
        text += *token.m_Str;
    }
    return text;
}
