#pragma once

#include <functional>
#include <string>

namespace gx {
// A picture name as the scenario's commands resolve it: the name as given, then with ".png",
// ".dds", ".tga", ".jpg" and ".bmp"; empty when none exists. `exists` defaults to the file
// layer (loose files and pack archives).
std::u16string ResolveScenarioPicture(const std::u16string& name,
                                      const std::function<bool(const std::u16string&)>& exists);
// Whether a file of the save folder (an absolute path) exists on disk.
bool SaveFileExists(const std::u16string& path);
}  // namespace gx
