#pragma once

#include <memory>

#include "task/gx_scene_renderer.h"

class GxTexture;

// Clears, captures and fades through the graphics device for the task framework.
class GxGraphicsSceneRenderer final : public GxSceneRenderer {
public:
    GxGraphicsSceneRenderer();
    ~GxGraphicsSceneRenderer() override;

    void ClearTarget(GxU32 color, GxF32 depth, GxU32 stencil) override;
    void BeginCapture() override;
    void EndCapture() override;
    void DrawCaptureFade(GxF32 alpha) override;
    // Gives up the capture texture (before the device goes).
    void Release();

private:
    bool EnsureCaptureTexture();

    std::unique_ptr<GxTexture> m_Capture;
    bool m_Capturing = false;
};
