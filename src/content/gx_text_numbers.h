#pragma once

#include <string_view>

#include "base/gx_types.h"

// Number fields of the content text form, read the way the C library reads them
// on the platform the format comes from, where `long` has 32 bits: leading white
// space and a sign are allowed, reading stops at the first character that does
// not fit, no digit at all gives 0, and a value out of range gives the nearest
// limit. Hand-edited files therefore read as they always did ("12abc" is 12).
namespace gx {

// atoi: a signed 32-bit decimal.
GxS32 TextToInt(std::string_view text);
// strtoul: an unsigned 32-bit number in `base` (10 or 16; base 16 allows "0x");
// a minus sign negates modulo 2^32.
GxU32 TextToUnsigned(std::string_view text, int base);
// strtoll and strtoull, base 10.
GxS64 TextToInt64(std::string_view text);
GxU64 TextToUnsigned64(std::string_view text);
// atof.
double TextToDouble(std::string_view text);
// A double narrowed to single; values beyond the single range become infinite.
GxF32 NarrowToFloat(double value);

}  // namespace gx
