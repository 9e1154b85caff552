#pragma once

#include <optional>
#include <string>

#include "adv/gx_cmd_context.h"

// The kinds of file a command names, each with the extensions tried after the name itself.
enum class GxCommandFileKind { Picture, Sound, Movie, Project, ImageSet };

namespace gx {
// The path itself when it exists, else the path with the first of its kind's extensions that
// exists; nothing when none does.
std::optional<std::u16string> ResolveCommandFile(const GxCommandContext& context,
                                                 std::u16string_view path, GxCommandFileKind kind);
// The name after its last '\\', '/' or ':', cut before its first '.'.
std::u16string GetCommandBaseName(std::u16string_view path);
}  // namespace gx
