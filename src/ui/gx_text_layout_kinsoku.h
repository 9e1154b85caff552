#pragma once

#include <string_view>

namespace gx {
// Whether `code` is one of the characters of `set` (a set of line-breaking
// characters: those that may not begin a line, or those that may not end one).
bool IsCharInSet(std::u16string_view set, char32_t code);
}  // namespace gx
