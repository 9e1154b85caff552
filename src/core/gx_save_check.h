#pragma once

#include <string>
#include <vector>

namespace gx {

// Reads every save of a save folder ("gamedata*.gd") and "permanent.dat" as a load would,
// without starting a game. True when every one of them reads whole; each one that does not
// is named in `faults`. Leftover temporary files of the atomic writer are not saves.
bool CheckSaveFolder(const std::string& folder, std::vector<std::string>& faults);

}  // namespace gx
