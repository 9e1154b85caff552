#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/gx_image.h"
#include "nc/gx_nc_crammed_image_set.h"

// One source picture for the packer, cut into a grid of equal frames.
struct GxNcPackPicture {
    std::u16string name;  // the origin image name patterns are found by
    std::string source;   // where it came from, for messages
    GxImage image;
    int columns = 1;
    int rows = 1;
};

struct GxNcPackOptions {
    int maxTextureSide = 2048;  // a power of two
    int gap = 1;                // transparent texels between packed frames
    bool economy = false;       // the set asks for 16-bit textures
    // The crammed images are named textureBaseName + "_" + index + ".png".
    std::u16string textureBaseName = u"set";
};

namespace gx {

// "NAME@COLSxROWS.png" names a picture cut into COLS × ROWS frames, found as "NAME.png"; any
// other name is one frame and found by itself. False when the suffix is malformed.
bool ParseFrameGrid(std::u16string_view fileName, std::u16string& originName, int& columns,
                    int& rows);

// Cuts every picture into its frames, trims each frame's fully transparent borders, packs the
// kept pixels into power-of-two textures no larger than the maximum side, and fills `set` (its
// lists and economy flag) and `textures` (0xAARRGGBB, one per crammed image). The same input
// always gives the same output. False with `error` naming the picture at fault.
bool PackImageSet(const std::vector<GxNcPackPicture>& pictures, const GxNcPackOptions& options,
                  GxNcCrammedImageSet& set, std::vector<GxImage>& textures, std::string& error);

}  // namespace gx
