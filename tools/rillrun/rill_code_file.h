#pragma once

#include <ostream>
#include <string>

#include "script/gx_rill.h"

namespace gx {
// Whether the command line names a game folder (else a compiled file).
bool IsRillGameFolder(const std::string& gameOrFile);
// Opens a game folder as the engine does: it becomes the current directory, its
// archives are opened, and bincode/rillcode.rwb is read through the file layer
// (a loose file wins over an archive entry). False, with a message on `err`,
// when the compiled scripts are missing or damaged.
bool LoadRillGame(const std::string& folder, GxRill& engine, std::ostream& err);
// Reads a compiled script file into the engine; false (with a message on `err`)
// when it cannot be read or is damaged.
bool LoadRillCodeFile(const std::string& path, GxRill& engine, std::ostream& err);
// Writes the engine's compiled scripts to `path` (for tools and tests).
bool SaveRillCodeFile(const std::string& path, const GxRill& engine);
}  // namespace gx
