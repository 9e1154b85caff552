/*
 * Resolves a scenario picture name by trying the name as given and then five extensions in a fixed
 * order, through the caller's existence check or else the file layer; save files are checked on
 * disk by their UTF-8 path.
 */
#include "adv/gx_seq_avg_main_files.h"

#include "base/gx_string.h"
#include "file/gx_file.h"
#include "platform/gx_file_system.h"

std::u16string gx::ResolveScenarioPicture(
    const std::u16string& name, const std::function<bool(const std::u16string&)>& exists) {
    if (name.empty())
        return {};
    auto found = [&](const std::u16string& candidate) {
        // An empty `exists` function falls back to gx::FileExists.
        return exists ? exists(candidate) : gx::FileExists(candidate) != 0;
    };
    if (found(name))
        return name;
    for (const char16_t* extension : {u".png", u".dds", u".tga", u".jpg", u".bmp"}) {
        std::u16string candidate = name + extension;
        if (found(candidate))
            return candidate;
    }
    return {};
}

bool gx::SaveFileExists(const std::u16string& path) {
    return gx::IsRegularFile(gx::Utf16ToUtf8(path));
}
