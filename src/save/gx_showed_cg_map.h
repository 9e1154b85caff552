#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/gx_types.h"

// The event pictures the player has seen, by picture name. Names are kept and written as they
// were first recorded, in code-unit order, but every look-up ignores the case of ASCII letters,
// so "ev01" recorded by a script and "EV01" in the gallery table are the same picture.
class GxShowedCGMap {
public:
    using Entries = std::map<std::u16string, GxS32, std::less<>>;

    bool Contains(std::u16string_view name) const;
    // Adds the name with `value` unless a name equal to it, ignoring case, is present;
    // true when it was added.
    bool Add(std::u16string_view name, GxS32 value = 1);
    void Clear();

    const Entries& GetEntries() const { return m_Entries; }
    bool operator==(const GxShowedCGMap& other) const { return m_Entries == other.m_Entries; }

private:
    Entries m_Entries;
    // Lower-cased name -> the name as recorded.
    std::map<std::u16string, std::u16string, std::less<>> m_ByFoldedName;
};
