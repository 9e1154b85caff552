#pragma once

#include <string>
#include <string_view>

#include "nc/gx_object_ref_count.h"

// What the project factory holds: an animation project that loads itself from a path and,
// on its last Release, gives back its image sets to the image-set factory and clears its
// folders (its ReleaseContents).
class GxNcProjectBase : public GxObjectRefCountNotAutoDelete {
public:
    // Reads the project at `path`; its image sets are got from the image-set factory under
    // `imageSetFolder`, with their textures when `loadTextures` is set. False after a message;
    // the factory then deletes the project, so what a failed load got must be given back by
    // then (in Load or in the destructor).
    virtual bool Load(std::u16string_view path, std::u16string_view imageSetFolder,
                      bool loadTextures) = 0;
    // The path the project was loaded from (empty once released).
    virtual const std::u16string& GetPath() const = 0;
};
