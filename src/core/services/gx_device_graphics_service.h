/*
 * Declares the graphics service over the static GxGraphics device. It owns only the scene
 * renderer, which it hands out while the device is up. The render-texture and resource-registry
 * hooks are empty here.
 */
#pragma once

#include "core/services/gx_graphics_scene_renderer.h"
#include "core/services/gx_graphics_service.h"

// The process's one OpenGL graphics device.
class GxDeviceGraphicsService final : public GxGraphicsService {
public:
    ~GxDeviceGraphicsService() override;

    void ResetGraphicsSettings() override;
    void GetWindowClientSize(int& width, int& height) override;
    bool CreateGraphicsDevice(void* nativeWindow) override;
    void SetFatalErrorHandler(std::function<void()> handler) override;
    void ClearBackBuffer(GxU32 color, float depth, GxU32 stencil) override;
    GxS32 GetScreenMode() override;
    bool SwitchScreenMode(GxS32 mode) override;
    void CreateGlobalRenderTextures() override {}
    void ReleaseGlobalRenderTextures() override {}
    void PresentFrame() override;
    GxSceneRenderer* GetSceneRenderer() override;
    bool SaveScreenshot(const std::u16string& path) override;
    // Empty: resources are reported from ShutdownGraphicsDevice, after the device ends.
    void ShutdownResourceRegistries() override {}
    // Ends the device, then reports every device resource still alive.
    void ShutdownGraphicsDevice() override;

private:
    // Released at the start of ShutdownGraphicsDevice; GetSceneRenderer returns it only while the
    // device is initialized.
    GxGraphicsSceneRenderer m_SceneRenderer;
};
