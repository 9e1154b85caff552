/*
 * Keeps two maps in step: the folded-name map catches case variants, and m_Entries holds each
 * name's first spelling with its value.
 */
#include "save/gx_showed_cg_map.h"

#include "base/gx_string.h"

bool GxShowedCGMap::Contains(std::u16string_view name) const {
    return m_ByFoldedName.find(gx::ToLowerAscii(name)) != m_ByFoldedName.end();
}

bool GxShowedCGMap::Add(std::u16string_view name, GxS32 value) {
    // After "ev01", adding "EV01" finds the folded key and changes nothing.
    auto [folded, added] = m_ByFoldedName.try_emplace(gx::ToLowerAscii(name), name);
    if (added)
        m_Entries.emplace(folded->second, value);
    return added;
}

void GxShowedCGMap::Clear() {
    m_Entries.clear();
    m_ByFoldedName.clear();
}
