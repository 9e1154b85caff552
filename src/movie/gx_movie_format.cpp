/*
 * Maps a file name to a movie subtype by comparing its extension, with ASCII letters lowered,
 * against a fixed table, and returns None when no entry matches.
 */
#include "movie/gx_movie_format.h"

#include <string>

#include "base/gx_string.h"

namespace {

struct SubtypeByExtension {
    std::u16string_view extension;
    GxMovieSubtype subtype;
};

constexpr SubtypeByExtension kSubtypes[] = {
    {u".avi", GxMovieSubtype::Avi},          {u".mpg", GxMovieSubtype::Mpeg1System},
    {u".mpeg", GxMovieSubtype::Mpeg1System}, {u".mpv", GxMovieSubtype::Mpeg1Video},
    {u".dat", GxMovieSubtype::Mpeg1VideoCd}, {u".mov", GxMovieSubtype::QuickTime},
    {u".mpa", GxMovieSubtype::Mpeg1Audio},   {u".wav", GxMovieSubtype::Wave},
    {u".asf", GxMovieSubtype::Asf},          {u".mpg2", GxMovieSubtype::Mpeg2Program},
};

}  // namespace

namespace gx {

GxMovieSubtype GetMovieSubtype(std::u16string_view fileName) {
    // Each entry needs an exact, whole-string match, so ".mpg2" and ".mpg" stay separate and the
    // order of the table does not matter.
    const std::u16string extension = gx::ToLowerAscii(gx::GetExtension(fileName));
    for (const SubtypeByExtension& entry : kSubtypes) {
        if (entry.extension == extension)
            return entry.subtype;
    }
    return GxMovieSubtype::None;
}

}  // namespace gx
