/*
 * Bit n lives in word n / 32 at bit n % 32; for example, bit 37 is bit 5 of word 1. Set and
 * AppendWord both stop at kBitLimit / 32 = 524288 words, while Test accepts any non-negative bit
 * and gives false past the end.
 */
#include "save/gx_flag_bits.h"

bool GxFlagBits::Test(GxS32 bit) const {
    if (bit < 0)
        return false;
    const auto word = static_cast<std::size_t>(bit) / 32;
    return word < m_Words.size() && (m_Words[word] >> (bit % 32) & 1) != 0;
}

bool GxFlagBits::Set(GxS32 bit) {
    if (bit < 0 || bit >= kBitLimit)
        return false;
    const auto word = static_cast<std::size_t>(bit) / 32;
    if (m_Words.size() <= word)
        m_Words.resize(word + 1, 0);
    m_Words[word] |= GxU32{1} << (bit % 32);
    return true;
}

bool GxFlagBits::AppendWord(GxU32 word) {
    if (m_Words.size() >= static_cast<std::size_t>(kBitLimit / 32))
        return false;
    m_Words.push_back(word);
    return true;
}
