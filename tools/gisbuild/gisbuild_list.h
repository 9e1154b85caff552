#pragma once

#include <cstdio>

#include "nc/gx_nc_crammed_image_set.h"

// Prints the set: its textures, then every picture with each frame's rectangle, kept pixels,
// texture position and centre.
void PrintImageSet(const GxNcCrammedImageSet& set, std::FILE* out);
