/*
 * Thin wrappers that create a task layer at a given Z order and pass picture, movie and reset
 * calls on to it. They fix the extra arguments of LoadPicture and LoadMovie to constants, so
 * callers need not include the layer's header.
 */
#include "frontend/gx_background_layer.h"

#include "adv/gx_task_layer.h"

namespace gx {

GxTaskLayer* CreateBackgroundLayer(GxTaskBase* parent, const GxString& name, GxF32 orderZ) {
    auto* layer = new GxTaskLayer(parent, name);
    layer->SetOrderZ(orderZ);
    return layer;
}

bool LoadLayerPicture(GxTaskLayer& layer, const GxString& file) {
    return layer.LoadPicture(file, 0);
}

bool LoadLayerMovie(GxTaskLayer& layer, const GxString& file, GxS32 width, GxS32 height,
                    GxS32 volume) {
    return layer.LoadMovie(file, width, height, 1, 0.0, volume, false, 0);
}

bool PlayLayerMovie(GxTaskLayer& layer, GxS32 volume) {
    return layer.PlayMovie(volume);
}

bool IsLayerMoviePlaying(const GxTaskLayer& layer) {
    return layer.IsMoviePlaying();
}

void StopLayerMovie(GxTaskLayer& layer) {
    layer.StopMovie();
}

void ResetLayer(GxTaskLayer& layer) {
    layer.ResetLayer();
}

}  // namespace gx
