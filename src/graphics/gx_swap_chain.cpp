/*
 * Binds the device's back framebuffer at its size as the drawing target, and fails only without a
 * GL device.
 */
#include "graphics/gx_swap_chain.h"

#include "graphics/gx_gl_device.h"

bool GxSwapChain::BindBackBuffer() {
    GxGLDevice* device = gx::GxGetGLDevice();
    if (!device)
        return false;
    device->BindTargetFramebuffer(device->GetBackFramebuffer(), device->GetBackWidth(),
                                  device->GetBackHeight());
    return true;
}
