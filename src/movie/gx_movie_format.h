#pragma once

#include <string_view>

// The kinds of movie file the player accepts, decided by the file's extension;
// the codec library then finds the real format from the bytes.
enum class GxMovieSubtype {
    None,
    Avi,
    Mpeg1System,
    Mpeg1Video,
    Mpeg1VideoCd,
    QuickTime,
    Mpeg1Audio,
    Wave,
    Asf,
    Mpeg2Program,
};

namespace gx {
// From the extension (ASCII letters lowered): ".avi", ".mpg", ".mpeg", ".mpv", ".dat", ".mov",
// ".mpa", ".wav", ".asf", ".mpg2"; None for anything else.
GxMovieSubtype GetMovieSubtype(std::u16string_view fileName);
}  // namespace gx
