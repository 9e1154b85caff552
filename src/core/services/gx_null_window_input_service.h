#pragma once

#include "core/services/gx_window_input_service.h"

// No window and no input devices: the core runs without showing anything.
class GxNullWindowInputService final : public GxWindowInputService {
public:
    bool CreateMainWindow(const GxWindowDesc&) override { return true; }
    void DestroyMainWindow() override {}
    void* GetNativeWindow() override { return nullptr; }
    void GetClientSize(int& width, int& height) override { width = height = 0; }
    void GetCursorClientPosition(int& x, int& y) override { x = y = 0; }
    void StartInputDevices() override {}
    void SetInputActive(bool) override {}
    void ShutdownInputDevices() override {}
};
