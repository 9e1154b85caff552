/*
 * Turns the file names that commands give into paths that exist, and cuts paths down to a bare
 * base name. ResolveCommandFile asks the context's FileExists first for the path as written, then
 * for the path with each extension of the file kind in turn. FileExists uses the context's
 * override when one is set, otherwise the file layer.
 */
#include "adv/gx_cmd_files.h"

#include <array>
#include <span>

#include "file/gx_file.h"

namespace {

// Each kind's extensions are tried in array order, so for a picture name.png is found before
// name.dds.
std::span<const std::u16string_view> ExtensionsOf(GxCommandFileKind kind) {
    static constexpr std::array<std::u16string_view, 5> kPicture = {u".png", u".dds", u".tga",
                                                                    u".jpg", u".bmp"};
    static constexpr std::array<std::u16string_view, 2> kSound = {u".ogg", u".wav"};
    static constexpr std::array<std::u16string_view, 2> kMovie = {u".mpg", u".avi"};
    static constexpr std::array<std::u16string_view, 1> kProject = {u".gnc"};
    static constexpr std::array<std::u16string_view, 1> kImageSet = {u".gis"};
    switch (kind) {
        case GxCommandFileKind::Picture:
            return kPicture;
        case GxCommandFileKind::Sound:
            return kSound;
        case GxCommandFileKind::Movie:
            return kMovie;
        case GxCommandFileKind::Project:
            return kProject;
        case GxCommandFileKind::ImageSet:
            return kImageSet;
    }
    // Reached only for a value outside the enum; the empty list means only the path itself is
    // tried.
    return {};
}

}  // namespace

bool GxCommandContext::FileExists(std::u16string_view path) const {
    if (fileExists)
        return fileExists(path);
    return gx::FileExists(path) != 0;
}

std::optional<std::u16string> gx::ResolveCommandFile(const GxCommandContext& context,
                                                     std::u16string_view path,
                                                     GxCommandFileKind kind) {
    if (context.FileExists(path))
        return std::u16string(path);
    for (std::u16string_view extension : ExtensionsOf(kind)) {
        std::u16string candidate(path);
        // The extension is appended to the whole path rather than replacing one. For example,
        // "bg/a.old" tries "bg/a.old.png" and never "bg/a.png".
        candidate += extension;
        if (context.FileExists(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::u16string gx::GetCommandBaseName(std::u16string_view path) {
    // For u"bg/day.sky.png" the slash leaves "day.sky.png" and the first dot cuts that to "day". A
    // name with no separator is used whole.
    const size_t slash = path.find_last_of(u"\\/:");
    std::u16string_view base = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    return std::u16string(base.substr(0, base.find(u'.')));
}
