#pragma once

#include <functional>
#include <string>

#include "base/gx_types.h"

class GxSceneRenderer;

// The graphics device as the core drives it: its settings and creation, the
// frame's clear and present, screen modes, and its shutdown.
class GxGraphicsService {
public:
    virtual ~GxGraphicsService() = default;

    // Back to 1024 × 768 windowed.
    virtual void ResetGraphicsSettings() = 0;
    // Client size of the window to create, from the graphics settings.
    virtual void GetWindowClientSize(int& width, int& height) = 0;
    // Creates the device on the main window (`nativeWindow` as the window service gives it).
    // False stops start-up.
    virtual bool CreateGraphicsDevice(void* nativeWindow) = 0;
    // Called when presenting meets a driver fault the device cannot go on from; an empty
    // handler removes it.
    virtual void SetFatalErrorHandler(std::function<void()> handler) = 0;
    virtual void ClearBackBuffer(GxU32 color, float depth, GxU32 stencil) = 0;
    // 0 and 1 are windowed, 2 full screen.
    virtual GxS32 GetScreenMode() = 0;
    virtual bool SwitchScreenMode(GxS32 mode) = 0;
    virtual void CreateGlobalRenderTextures() = 0;
    virtual void ReleaseGlobalRenderTextures() = 0;
    virtual void PresentFrame() = 0;
    // What the sequences draw and capture with; null: nothing is drawn.
    virtual GxSceneRenderer* GetSceneRenderer() = 0;
    // Writes the last presented frame as PNG; false when it could not be read or written.
    virtual bool SaveScreenshot(const std::u16string& path) = 0;
    virtual void ShutdownResourceRegistries() = 0;
    virtual void ShutdownGraphicsDevice() = 0;
};
