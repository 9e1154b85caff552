/*
 * Builds a readable text listing of a compiled model. It walks the global labels, variable and
 * built-in definitions, then each script's labels, STATIC definitions and steps, and turns each
 * piece into text through small helpers. Value recurses into array elements, and Token prints a
 * token's type, numeric payload, string and jump slots. Steps with no tokens are left out, but the
 * printed step numbers stay the engine's indexes.
 */
#include "rill_dump.h"

#include <bit>

#include "base/gx_format.h"
#include "base/gx_string.h"
#include "script/gx_rill.h"

namespace {

std::string U8(std::u16string_view text) {
    return gx::Utf16ToUtf8(text);
}

std::string Quote(std::u16string_view text) {
    return "\"" + U8(text) + "\"";
}

// Strings print as type:"text", arrays print each element recursively inside parentheses with ", "
// between them, nulls print only the type name, and every other kind uses GetString after a colon.
std::string Value(const GxRillVariable& value) {
    std::string out = U8(gx::GetRillVariableTypeName(value.GetType()));
    if (value.GetType() == GxRillVariable::TYPE_STR)
        return out + ":" + Quote(value.GetStr());
    if (value.IsArray()) {
        out += "(";
        for (size_t i = 0; i < value.GetArray().size(); ++i) {
            out += (i ? ", " : "") + Value(value.GetArray()[i]);
        }
        return out + ")";
    }
    if (value.IsNull())
        return out;
    return out + ":" + U8(value.GetString());
}

std::string Token(const GxRillToken& token) {
    std::string out =
        "[" + std::to_string(token.m_Type) + " " + U8(gx::GetRillTokenTypeText(token.m_Type));
    // A float keeps its double's bits in m_Int, as the lexer stores them, so they are cast back to
    // print the number. Other tokens print m_Int only when it is non-zero.
    if (token.m_Type == RILLTOKEN_FLOAT) {
        out += " " + U8(gx::Format(u"%f", std::bit_cast<double>(token.m_Int)));
    } else if (token.m_Int != 0) {
        out += " " + std::to_string(token.m_Int);
    }
    if (token.HasStr())
        out += " " + Quote(token.GetStr());
    if (token.HasPositions()) {
        for (int slot = 0; slot < 4; ++slot) {
            const GxRillRunPos pos = token.GetPosition(slot);
            // Slots equal to GxRillRunPos(0, -1) are skipped, so only the other slots appear, each
            // as slotN=(line,pos).
            if (pos == GxRillRunPos(0, -1))
                continue;
            out += " slot" + std::to_string(slot) + "=(" + std::to_string(pos.m_Line) + "," +
                   std::to_string(pos.m_Pos) + ")";
        }
    }
    return out + "]";
}

std::string Variable(const char* kind, const GxRillVariableDefinition& d) {
    return std::string(kind) + " " + Quote(d.m_Name) + " scope=" + std::to_string(d.m_Scope) +
           " size=" + std::to_string(d.m_ArraySize) + " init=" + Value(d.m_Value) +
           " script=" + Quote(d.m_ScriptName) + " line=" + std::to_string(d.m_Line) + "\n";
}

std::string Label(const char* indent, const GxRillLabelDefinition& label) {
    return std::string(indent) + "label " + Quote(label.m_Name) +
           " script=" + Quote(label.m_Pos.m_ScriptName) +
           " step=" + std::to_string(label.m_Pos.m_Line) + "\n";
}

}  // namespace

std::string gx::DumpRillModel(const GxRill& model) {
    std::string out;
    for (const auto& [name, label] : model.GetLabels())
        out += Label("", *label);
    for (const auto& d : model.GetVariableDefinitions())
        out += Variable("variable", d);
    for (const auto& d : model.GetBuiltinDefinitions()) {
        out += "builtin " + Quote(d.m_Name) + " index=" + std::to_string(d.m_BuiltinIndex) + "\n";
    }
    for (const auto& [name, script] : model.GetScripts()) {
        out += "script " + Quote(name) + " steps=" + std::to_string(script->m_Lines.size()) + "\n";
        for (const auto& [labelName, label] : script->m_Labels)
            out += Label("  ", *label);
        for (const auto& d : script->m_VariableDefine)
            out += "  " + Variable("static", d);
        // The step number is the index into m_Lines, counted before empty steps are skipped. Steps
        // 0 and 2 can therefore be listed with no step 1 between them.
        for (size_t step = 0; step < script->m_Lines.size(); ++step) {
            const auto& tokens = script->m_Lines[step].m_Tokens;
            if (tokens.empty())
                continue;
            out += "  step " + std::to_string(step) + ":";
            for (const GxRillToken& token : tokens)
                out += " " + Token(token);
            out += "\n";
        }
    }
    return out;
}
