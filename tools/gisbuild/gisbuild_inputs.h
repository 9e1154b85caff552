#pragma once

#include <string>
#include <vector>

#include "nc/gx_nc_image_packer.h"

// Reads the pictures named on the command line: a PNG file is one picture named by its file
// name; a folder gives every PNG file below it (sorted by name), named by its path inside the
// folder. The "@COLSxROWS" suffix of a name sets the frame grid. False after one message on
// stderr that names the picture at fault.
bool ReadPackPictures(const std::vector<std::string>& paths,
                      std::vector<GxNcPackPicture>& pictures);
