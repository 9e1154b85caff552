#pragma once

#include <string>
#include <vector>

#include "adv/gx_cmd_call.h"

namespace gx {
// Reads the lines that follow `stand` or `text` up to the built-in `endName`, moving the
// worker's position past the block: words, string literals and text lines are collected,
// command starts and line ends passed over. Any other token (another built-in included) and a
// script that ends before `endName` fail with `badTokenFormat` and the token's description.
bool ReadCommandBlock(GxCommandCall& call, std::u16string_view endName,
                      std::u16string_view badTokenFormat, std::vector<std::u16string>& lines);
}  // namespace gx
