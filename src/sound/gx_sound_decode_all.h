#pragma once

#include <vector>

#include "base/gx_types.h"

class GxSoundLoaderBase;

namespace gx {

// Decodes `loader` from its start to the real end of its data, at most the
// length it claims. The buffer grows with what is decoded, so a header that
// claims more than the file holds costs nothing. False (and an empty `pcm`)
// when nothing could be decoded or memory ran out.
bool DecodeAll(GxSoundLoaderBase& loader, std::vector<GxU8>& pcm);

}  // namespace gx
