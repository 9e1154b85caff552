#pragma once

#include "platform/gx_window.h"

// The main window and the input devices: the window the frame is shown in, its
// client area for mouse positions, and the keyboard and controllers that follow
// the window's activation.
class GxWindowInputService {
public:
    virtual ~GxWindowInputService() = default;

    // False stops start-up.
    virtual bool CreateMainWindow(const GxWindowDesc& desc) = 0;
    virtual void DestroyMainWindow() = 0;
    // What the graphics device draws into; null without a window.
    virtual void* GetNativeWindow() = 0;
    // The client size in pixels; 0 × 0 while minimised or without a window.
    virtual void GetClientSize(int& width, int& height) = 0;
    // The cursor position in client pixels.
    virtual void GetCursorClientPosition(int& x, int& y) = 0;

    virtual void StartInputDevices() = 0;
    virtual void SetInputActive(bool active) = 0;
    virtual void ShutdownInputDevices() = 0;
};
