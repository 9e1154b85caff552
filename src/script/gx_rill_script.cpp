/*
 * Serializes a compiled script and its label, variable and builtin definitions field by field, and
 * moves run positions across its token lines. Every Read mirrors its Write in field order, and
 * each returns false once the reader or writer has counted an error. Token lookup never fails,
 * since any position off the script yields the shared script-end token that the parser treats as a
 * terminator.
 */
#include "script/gx_rill_script.h"

#include "script/gx_rill_list_io.h"

bool GxRillScriptStep::Write(GxContentWriterBase& writer) const {
    return gx::WriteRillList(writer, "m_Tokens", "GxRillToken", m_Tokens);
}

bool GxRillScriptStep::Read(GxContentReaderBase& reader) {
    return gx::ReadRillList(reader, "m_Tokens", m_Tokens);
}

bool GxRillLabelDefinition::Write(GxContentWriterBase& writer) const {
    writer.WriteValue("m_Name", m_Name);
    m_Pos.Write(writer);
    writer.WriteValue("m_Scope", m_Scope);
    return writer.GetErrorCount() == 0;
}

// Fields must be read in exactly the order Write writes them; any change to one must be made in
// the other.
bool GxRillLabelDefinition::Read(GxContentReaderBase& reader) {
    m_Name = reader.ReadWString("m_Name");
    m_Pos.Read(reader);
    m_Scope = reader.ReadS32("m_Scope");
    return reader.GetErrorCount() == 0;
}

bool GxRillVariableDefinition::Write(GxContentWriterBase& writer) const {
    writer.WriteValue("m_Name", m_Name);
    writer.WriteValue("m_ArraySize", m_ArraySize);
    writer.WriteValue("m_Scope", m_Scope);
    m_Value.Write(writer);
    writer.WriteValue("m_ScriptName", m_ScriptName);
    writer.WriteValue("m_Line", m_Line);
    return writer.GetErrorCount() == 0;
}

bool GxRillVariableDefinition::Read(GxContentReaderBase& reader) {
    m_Name = reader.ReadWString("m_Name");
    m_ArraySize = reader.ReadS32("m_ArraySize");
    m_Scope = reader.ReadS32("m_Scope");
    m_Value.Read(reader);
    m_ScriptName = reader.ReadWString("m_ScriptName");
    m_Line = reader.ReadS32("m_Line");
    return reader.GetErrorCount() == 0;
}

bool GxRillBuiltinDefinition::Write(GxContentWriterBase& writer) const {
    writer.WriteValue("m_Name", m_Name);
    writer.WriteValue("m_BuiltinIndex", m_BuiltinIndex);
    writer.WriteValue("m_RelatedIndex", m_RelatedIndex);
    writer.WriteValue("m_BuiltinType", m_BuiltinType);
    return writer.GetErrorCount() == 0;
}

bool GxRillBuiltinDefinition::Read(GxContentReaderBase& reader) {
    m_Name = reader.ReadWString("m_Name");
    m_BuiltinIndex = reader.ReadS32("m_BuiltinIndex");
    m_RelatedIndex = reader.ReadS32("m_RelatedIndex");
    m_BuiltinType = reader.ReadS32("m_BuiltinType");
    return reader.GetErrorCount() == 0;
}

bool GxRillScript::Write(GxContentWriterBase& writer) const {
    writer.WriteValue("m_ScriptName", m_ScriptName);
    gx::WriteRillLabelList(writer, m_Labels);
    gx::WriteRillList(writer, "m_VariableDefine", "GxRillVariableDefinition", m_VariableDefine);
    gx::WriteRillList(writer, "m_Lines", "GxRillScriptStep", m_Lines);
    return writer.GetErrorCount() == 0;
}

// The containers are cleared first. Because of the short-circuit `&&`, a failing list stops the
// read and leaves every later list empty.
bool GxRillScript::Read(GxContentReaderBase& reader) {
    m_ScriptName = reader.ReadWString("m_ScriptName");
    m_Labels.clear();
    m_VariableDefine.clear();
    m_Lines.clear();
    return gx::ReadRillLabelList(reader, m_Labels) &&
           gx::ReadRillList(reader, "m_VariableDefine", m_VariableDefine) &&
           gx::ReadRillList(reader, "m_Lines", m_Lines);
}

bool GxRillScript::AddLabel(const GxRillLabelDefinition& label) {
    return m_Labels.try_emplace(label.m_Name, std::make_unique<GxRillLabelDefinition>(label))
        .second;
}

// The transparent std::less<> comparator allows lookup by string_view without building a
// u16string. The returned pointer is owned by the map.
const GxRillLabelDefinition* GxRillScript::FindLabel(std::u16string_view name) const {
    auto it = m_Labels.find(name);
    return it == m_Labels.end() ? nullptr : it->second.get();
}

const GxRillToken& gx::GetRillScriptEndToken() {
    static const GxRillToken end(RILLTOKEN_SCRIPT_END);
    return end;
}

// Negative indices are checked first, so (-1, 99) gives 0 even when it also lies past the end.
int GxRillScript::CheckPos(GxS32 line, GxS32 token) const {
    if (line < 0 || token < 0)
        return 0;
    if (line >= GetLineCount())
        return -2;
    if (static_cast<size_t>(token) >= m_Lines[line].m_Tokens.size())
        return -1;
    return 1;
}

const GxRillToken& GxRillScript::GetToken(GxS32 line, GxS32 token) const {
    if (CheckPos(line, token) != 1)
        return gx::GetRillScriptEndToken();
    return m_Lines[line].m_Tokens[token];
}

bool GxRillScript::NextToken(GxRillRunPos& pos) const {
    const GxS32 lineCount = GetLineCount();
    if (pos.m_Line >= 0 && pos.m_Line < lineCount) {
        GxS32 next = pos.m_Pos < -1 ? 0 : pos.m_Pos + 1;
        if (static_cast<size_t>(next) < m_Lines[pos.m_Line].m_Tokens.size()) {
            pos.m_Pos = next;
            return true;
        }
    }
    GxS32 line = pos.m_Line < 0 ? 0 : pos.m_Line + 1;
    while (line < lineCount && m_Lines[line].m_Tokens.empty())
        ++line;
    if (line >= lineCount) {
        pos = GxRillRunPos(lineCount, 0);
        return false;
    }
    pos = GxRillRunPos(line, 0);
    return true;
}

// At the last token, m_Pos becomes one past the end, so GetToken returns the script-end token. For
// a line of 3 tokens, position 2 moves to 3 and the call returns false.
bool GxRillScript::NextTokenInLine(GxRillRunPos& pos) const {
    if (pos.m_Line < 0 || pos.m_Line >= GetLineCount())
        return false;
    const GxS32 count = static_cast<GxS32>(m_Lines[pos.m_Line].m_Tokens.size());
    if (pos.m_Pos + 1 >= count) {
        pos.m_Pos = count;
        return false;
    }
    pos.m_Pos = pos.m_Pos < -1 ? 0 : pos.m_Pos + 1;
    return true;
}

// The position never drops below -1. The result tells whether the new position is a real token.
bool GxRillScript::PrevTokenInLine(GxRillRunPos& pos) const {
    if (pos.m_Pos > -1)
        --pos.m_Pos;
    return CheckPos(pos) == 1;
}

// Moves to token 0 of the next line even when that line is empty, so (lineCount-1, x) becomes
// (lineCount, 0). A position already past the end is left unchanged.
void GxRillScript::NextLine(GxRillRunPos& pos) const {
    if (pos.m_Line >= GetLineCount())
        return;
    pos = GxRillRunPos(pos.m_Line + 1, 0);
}

// The current position is tested before moving. On failure, `pos` is left at (lineCount, 0).
bool GxRillScript::SeekBlockStart(GxRillRunPos& pos) const {
    for (;;) {
        if (CheckPos(pos) == 1 && GetToken(pos).m_Type == RILLTOKEN_BLOCK_BEGIN)
            return true;
        if (!NextToken(pos))
            return false;
    }
}
