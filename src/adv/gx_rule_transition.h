#pragma once

#include <memory>

#include "graphics/gx_image.h"

class GxTexture;

// The background rule transition drawn by the graphics device: the captured old screen over
// the new scene, each pixel's alpha taken from the rule picture's red value and the progress
// t (alpha = clamp(red - 510 t + 255, 0, 255)), computed by a fragment shader.
class GxRuleTransition {
public:
    GxRuleTransition();
    ~GxRuleTransition();
    GxRuleTransition(const GxRuleTransition&) = delete;
    GxRuleTransition& operator=(const GxRuleTransition&) = delete;

    // The old screen and the rule (0xAARRGGBB). An empty rule is a blank black rule of the
    // capture's size. False when the device cannot take them.
    bool Start(const GxImage& capture, const GxImage& rule);
    void Stop();
    bool IsReady() const;
    // Draws the old screen into `target` (a render target texture) for progress t (0 to 1).
    // Nothing is drawn when the rule is smaller than the target.
    bool RenderInto(GxTexture& target, float progress);

private:
    struct Resources;
    std::unique_ptr<Resources> m_Resources;
};
