/*
 * Passes each window call straight to the matching gx platform window function. The input devices
 * are only a flag: start sets it, shutdown clears it, SetInputActive changes it in between, and
 * IsInputActive reads it.
 */
#include "core/services/gx_platform_window_input_service.h"

bool GxPlatformWindowInputService::CreateMainWindow(const GxWindowDesc& desc) {
    return gx::CreateMainWindow(desc);
}

void GxPlatformWindowInputService::DestroyMainWindow() {
    gx::DestroyMainWindow();
}

void* GxPlatformWindowInputService::GetNativeWindow() {
    return gx::GetNativeWindow();
}

void GxPlatformWindowInputService::GetClientSize(int& width, int& height) {
    gx::GetClientSize(width, height);
}

void GxPlatformWindowInputService::GetCursorClientPosition(int& x, int& y) {
    gx::GetCursorClientPosition(x, y);
}

void GxPlatformWindowInputService::StartInputDevices() {
    // Nothing is opened here; the devices simply count as active from start-up.
    m_InputActive = true;
}

void GxPlatformWindowInputService::SetInputActive(bool active) {
    m_InputActive = active;
}

void GxPlatformWindowInputService::ShutdownInputDevices() {
    m_InputActive = false;
}
