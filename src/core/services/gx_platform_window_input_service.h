#pragma once

#include "core/services/gx_window_input_service.h"

// The platform's main window. Keys, buttons and the wheel arrive as window
// messages; the devices only follow the window's activation.
class GxPlatformWindowInputService final : public GxWindowInputService {
public:
    bool CreateMainWindow(const GxWindowDesc& desc) override;
    void DestroyMainWindow() override;
    void* GetNativeWindow() override;
    void GetClientSize(int& width, int& height) override;
    void GetCursorClientPosition(int& x, int& y) override;
    void StartInputDevices() override;
    void SetInputActive(bool active) override;
    void ShutdownInputDevices() override;

    bool IsInputActive() const { return m_InputActive; }

private:
    bool m_InputActive = false;
};
