#pragma once

#include "adv/gx_layer_content.h"

namespace gx {
// Loads the plain texture of a texture content: from m_ContentFileName, else
// composed from m_MultiContentFileName. Sets the size from the texture.
bool LoadLayerTexture(GxLayerContent& content);
// A blank 32-bit ARGB render target of the content's size; a size the device
// cannot hold is refused before anything is allocated.
bool CreateLayerRenderTarget(GxLayerContent& content);
}  // namespace gx
