/*
 * Formats an address as lower-case hexadecimal after "0x", building digits from the lowest nibble
 * up; the do-while makes null give "0x0".
 */
#include "nc/gx_nc_named_cache.h"

#include <cstdint>

namespace gx {

std::u16string FormatAddress(const void* address) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(address);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return u"0x" + digits;
}

}  // namespace gx
