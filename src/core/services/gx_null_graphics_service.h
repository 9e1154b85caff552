/*
 * A graphics service for running the core without a device. Each call does nothing or returns a
 * fixed answer, so start-up and the frame loop go on without drawing.
 */
#pragma once

#include "core/services/gx_graphics_service.h"

// No device: nothing is drawn, the screen stays windowed, no frame can be saved.
class GxNullGraphicsService final : public GxGraphicsService {
public:
    void ResetGraphicsSettings() override {}
    // This fixed 1024 × 768 is the size that ResetGraphicsSettings restores.
    void GetWindowClientSize(int& width, int& height) override {
        width = 1024;
        height = 768;
    }
    // Returns true so that start-up continues even though no device exists.
    bool CreateGraphicsDevice(void*) override { return true; }
    void SetFatalErrorHandler(std::function<void()>) override {}
    void ClearBackBuffer(GxU32, float, GxU32) override {}
    GxS32 GetScreenMode() override { return 0; }
    // Switching always fails, so GetScreenMode keeps returning 0.
    bool SwitchScreenMode(GxS32) override { return false; }
    void CreateGlobalRenderTextures() override {}
    void ReleaseGlobalRenderTextures() override {}
    void PresentFrame() override {}
    GxSceneRenderer* GetSceneRenderer() override { return nullptr; }
    bool SaveScreenshot(const std::u16string&) override { return false; }
    void ShutdownResourceRegistries() override {}
    void ShutdownGraphicsDevice() override {}
};
