#pragma once

#include <string>
#include <string_view>

#include "nc/gx_nc_project.h"

namespace gx {
// Builds a project from the hand-written description of docs/gnc.md. False with
// `error` ("LINE: message") at the first line that cannot be understood.
bool ParseGncDescription(std::string_view text, GxNcProject& project, std::string& error);
}  // namespace gx
