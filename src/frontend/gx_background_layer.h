#pragma once

#include "base/gx_string.h"
#include "base/gx_types.h"

class GxTaskBase;
class GxTaskLayer;

// The screens' background layer operations, kept in their own file: the layer's header and the
// sequence header each declare a transition record of the same name, so no file includes both.
namespace gx {
GxTaskLayer* CreateBackgroundLayer(GxTaskBase* parent, const GxString& name, GxF32 orderZ);
bool LoadLayerPicture(GxTaskLayer& layer, const GxString& file);
bool LoadLayerMovie(GxTaskLayer& layer, const GxString& file, GxS32 width, GxS32 height,
                    GxS32 volume);
bool PlayLayerMovie(GxTaskLayer& layer, GxS32 volume);
bool IsLayerMoviePlaying(const GxTaskLayer& layer);
void StopLayerMovie(GxTaskLayer& layer);
void ResetLayer(GxTaskLayer& layer);
}  // namespace gx
