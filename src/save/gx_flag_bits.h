#pragma once

#include <vector>

#include "base/gx_types.h"

// A growable bit set kept as 32-bit words: bit n is bit (n mod 32) of word n / 32. Setting a bit
// past the last word appends zero words up to it; testing one there gives false.
class GxFlagBits {
public:
    // Bits from this number on are refused (a line or choice number that large is damage, and
    // would make the set huge).
    static constexpr GxS32 kBitLimit = 1 << 24;

    bool Test(GxS32 bit) const;
    // False, and nothing changes, for a negative bit or one at kBitLimit or above.
    bool Set(GxS32 bit);

    const std::vector<GxU32>& GetWords() const { return m_Words; }
    // Adds a word read from a file; false once the set holds kBitLimit bits.
    bool AppendWord(GxU32 word);

    bool operator==(const GxFlagBits&) const = default;

private:
    std::vector<GxU32> m_Words;
};
