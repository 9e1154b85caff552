#pragma once

#include <string>

#include "nc/gx_nc_project.h"

namespace gx {
// The project's groups, motions, layers, keys and layer trees as readable text.
std::string DumpNcProject(const GxNcProject& project);
}  // namespace gx
