/*
 * Maps scope codes to names, decides which scopes belong to a save class, and keeps
 * GxRillVariableTable, a vector of named sets searched linearly by exact name. Every adding method
 * first checks Find, so AddFromDefinition, AddNamed and FindOrCreate never add a second set for a
 * name already present. Write counts the sets of the requested class before writing them, because
 * that count comes first in the stream. Read consumes every stored set but merges only the ones in
 * the class, either replacing the value of a set with the same name or appending a new set.
 * DumpRillValue renders one line per value and recurses into Array elements one indent deeper.
 */
#include "script/gx_rill_variable_table.h"

#include "base/gx_format.h"
#include "script/gx_rill_opcode.h"

// The array is indexed directly by scope code, so its order must follow the GxRillScope values.
// For example, 6 gives GLOBAL_INGAME, while -1 or 11 gives ERROR.
std::u16string_view gx::GetRillScopeName(GxS32 scope) {
    static constexpr std::u16string_view kNames[] = {
        u"NONE",          u"LOCAL",         u"STATIC_PERMAN", u"STATIC_INGAME",
        u"STATIC_NOSAVE", u"GLOBAL_PERMAN", u"GLOBAL_INGAME", u"GLOBAL_NOSAVE",
        u"EXTERN_PERMAN", u"EXTERN_INGAME", u"EXTERN_NOSAVE"};
    if (scope < 0 || scope > RILLSCOPE_EXTERN_NOSAVE)
        return u"ERROR";
    return kNames[scope];
}

// RILLSCOPE_NONE matches only RILLCLASS_ALL. RILLCLASS_NONE and unknown classes reach default and
// match nothing. LOCAL is counted as INGAME.
bool gx::IsRillScopeInClass(GxS32 scope, int variableClass) {
    switch (variableClass) {
        case RILLCLASS_ALL:
            return true;
        case RILLCLASS_PERMAN:
            return scope == RILLSCOPE_STATIC_PERMAN || scope == RILLSCOPE_GLOBAL_PERMAN ||
                   scope == RILLSCOPE_EXTERN_PERMAN;
        case RILLCLASS_INGAME:
            return scope == RILLSCOPE_LOCAL || scope == RILLSCOPE_STATIC_INGAME ||
                   scope == RILLSCOPE_GLOBAL_INGAME || scope == RILLSCOPE_EXTERN_INGAME;
        case RILLCLASS_NOSAVE:
            return scope == RILLSCOPE_STATIC_NOSAVE || scope == RILLSCOPE_GLOBAL_NOSAVE ||
                   scope == RILLSCOPE_EXTERN_NOSAVE;
        default:
            return false;
    }
}

// The value is written before scope and name, and Read must keep this order. The value's own
// return is ignored; only the writer's error count decides the result.
bool GxRillVariableSet::Write(GxContentWriterBase& writer) const {
    m_Value.Write(writer);
    writer.WriteValue("m_Scope", m_Scope);
    writer.WriteValue("m_Name", m_Name);
    return writer.GetErrorCount() == 0;
}

// A failed value read returns at once, so scope and name are not read or changed.
bool GxRillVariableSet::Read(GxContentReaderBase& reader) {
    if (!m_Value.Read(reader))
        return false;
    m_Scope = reader.ReadS32("m_Scope");
    m_Name = reader.ReadWString("m_Name");
    return reader.GetErrorCount() == 0;
}

// Without a definition the value becomes Null. An m_ArraySize below 0 means no array. An Array
// initial value is kept even when its length differs from m_ArraySize. For example, size 3 with an
// Int initial value gives an Array of three Nulls.
void gx::ResetRillVariableFromDefinition(GxRillVariableSet& set,
                                         const GxRillVariableDefinition* definition) {
    if (!definition) {
        set.m_Value.Clear();
        return;
    }
    set.m_Value = definition->m_Value;
    if (definition->m_ArraySize >= 0 && !set.m_Value.IsArray())
        set.m_Value = GxRillVariable::MakeArray(definition->m_ArraySize);
}

// LOCAL and any unknown kind give RILLSCOPE_LOCAL. The other kinds give their INGAME scope, so
// variables created at run time are saved and reset with the in-game class.
GxS32 GxRillVariableTable::GetRuntimeScope() const {
    switch (m_Kind) {
        case RILLTABLE_STATIC:
            return RILLSCOPE_STATIC_INGAME;
        case RILLTABLE_GLOBAL:
            return RILLSCOPE_GLOBAL_INGAME;
        case RILLTABLE_EXTERN:
            return RILLSCOPE_EXTERN_INGAME;
        default:
            return RILLSCOPE_LOCAL;
    }
}

// This is a linear search. The returned pointer points into m_Sets, so any later append that
// reallocates the vector invalidates it.
GxRillVariableSet* GxRillVariableTable::Find(std::u16string_view name) {
    for (GxRillVariableSet& set : m_Sets) {
        if (set.m_Name == name)
            return &set;
    }
    return nullptr;
}

const GxRillVariableSet* GxRillVariableTable::Find(std::u16string_view name) const {
    // Reuses the non-const search, which does not modify the table.
    return const_cast<GxRillVariableTable*>(this)->Find(name);
}

// The first definition of a name wins. A name that is already present, for example one just
// loaded, keeps its value.
void GxRillVariableTable::AddFromDefinition(const GxRillVariableDefinition& definition) {
    if (Find(definition.m_Name))
        return;
    GxRillVariableSet set(definition.m_Name, definition.m_Scope, GxRillVariable());
    gx::ResetRillVariableFromDefinition(set, &definition);
    m_Sets.push_back(std::move(set));
}

void GxRillVariableTable::AddNamed(std::u16string_view name, const GxRillVariable& value) {
    if (Find(name))
        return;
    m_Sets.emplace_back(std::u16string(name), RILLSCOPE_LOCAL, value);
}

// The returned reference lives in m_Sets and is invalidated by the next append to this table.
GxRillVariable& GxRillVariableTable::FindOrCreate(std::u16string_view name) {
    if (GxRillVariableSet* set = Find(name))
        return set->m_Value;
    m_Sets.emplace_back(std::u16string(name), GetRuntimeScope(), GxRillVariable());
    return m_Sets.back().m_Value;
}

// For example, index 2 on an absent name first creates a Null variable, then SetElement turns it
// into an Array of 3 with the value at [2]. An index below -1 is refused before anything is
// created. A refused SetElement still leaves the newly created Null variable in the table.
bool GxRillVariableTable::CreateOrStore(std::u16string_view name, GxS32 index,
                                        const GxRillVariable& value) {
    if (index < -1)
        return false;
    GxRillVariable& variable = FindOrCreate(name);
    if (index == -1) {
        variable = value;
        return true;
    }
    return variable.SetElement(index, value);
}

bool GxRillVariableTable::Write(GxContentWriterBase& writer, int variableClass) const {
    // The count is taken in a first pass because it must precede the sets in the stream.
    GxS32 count = 0;
    for (const GxRillVariableSet& set : m_Sets)
        count += gx::IsRillScopeInClass(set.m_Scope, variableClass) ? 1 : 0;
    writer.WriteValue("m_VariablesSize", count);
    for (const GxRillVariableSet& set : m_Sets) {
        if (gx::IsRillScopeInClass(set.m_Scope, variableClass))
            set.Write(writer);
    }
    return writer.GetErrorCount() == 0;
}

// A count outside 0..kMaxStoredSets is refused before any set is read. If a read fails midway, the
// sets already merged stay merged.
bool GxRillVariableTable::Read(GxContentReaderBase& reader, int variableClass) {
    const GxS32 count = reader.ReadS32("m_VariablesSize");
    if (reader.GetErrorCount() != 0 || count < 0 || count > kMaxStoredSets)
        return false;
    for (GxS32 i = 0; i < count; ++i) {
        GxRillVariableSet stored;
        if (!stored.Read(reader))
            return false;
        if (!gx::IsRillScopeInClass(stored.m_Scope, variableClass))
            continue;
        // A matching set keeps its own scope and only its value is replaced. An appended set keeps
        // its stored scope.
        if (GxRillVariableSet* set = Find(stored.m_Name)) {
            set->m_Value = std::move(stored.m_Value);
        } else {
            m_Sets.push_back(std::move(stored));
        }
    }
    return reader.GetErrorCount() == 0;
}

void GxRillVariableTable::Dump(std::u16string& out, int indent) const {
    for (const GxRillVariableSet& set : m_Sets) {
        out += gx::Format(u"Scope:%s\n", gx::GetRillScopeName(set.m_Scope));
        gx::DumpRillValue(out, indent, set.m_Name, set.m_Value);
    }
}

// A name gets a '$' prefix, and an empty name prints only the indent. Array elements are named
// [0], [1] and so on at indent + 1. For example, an Array $a of two elements prints $a[2]=(Array)
// and then two deeper lines that start with $[0] and $[1].
void gx::DumpRillValue(std::u16string& out, int indent, std::u16string_view name,
                       const GxRillVariable& value) {
    for (int i = 0; i < indent; ++i)
        out += u"  ";
    if (!name.empty()) {
        out += u'$';
        out += name;
    }
    const GxU32 type = value.GetType();
    switch (type) {
        case GxRillVariable::TYPE_INT:
        case GxRillVariable::TYPE_FLOAT:
            out += gx::Format(u"=%s(%s)\n", value.GetString(), GetRillVariableTypeName(type));
            break;
        case GxRillVariable::TYPE_STR:
            out += gx::Format(u"=\"%s\"(%s)\n", value.GetStr(), GetRillVariableTypeName(type));
            break;
        case GxRillVariable::TYPE_OPCODE:
            out += gx::Format(u"=%s(%s)\n", GetRillOpcodeName(value.GetRawInt()),
                              GetRillVariableTypeName(type));
            break;
        case GxRillVariable::TYPE_NULL:
            out += u"=Null\n";
            break;
        case GxRillVariable::TYPE_ARRAY: {
            const auto& elements = value.GetArray();
            out += gx::Format(u"[%d]=(Array)\n", static_cast<GxS32>(elements.size()));
            for (size_t i = 0; i < elements.size(); ++i) {
                DumpRillValue(out, indent + 1, gx::Format(u"[%d]", static_cast<GxS32>(i)),
                              elements[i]);
            }
            break;
        }
        default:
            out += u"=Unknown\n";
            break;
    }
}
