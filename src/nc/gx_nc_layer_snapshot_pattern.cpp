#include "nc/gx_nc_layer_snapshot_pattern.h"

namespace gx {

bool NcFindPatternQuad(const GxNcOriginImage* picture, GxS32 index, GxNcPatternQuad& out) {
    (void)picture;
    (void)index;
    out = GxNcPatternQuad{};
    return false;
}

}  // namespace gx
