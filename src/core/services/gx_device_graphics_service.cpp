/*
 * Adapts the static GxGraphics device to the graphics service interface. Settings are reset to a
 * window the size of the virtual screen. Every call that needs a live device checks IsInitialized
 * and otherwise does nothing or returns false or null. Shutdown releases the scene renderer,
 * detaches the fatal-error handler, ends the device and then reports leftover resources.
 */
#include "core/services/gx_device_graphics_service.h"

#include <vector>

#include "base/gx_log.h"
#include "core/gx_mouse_scale.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_resource.h"

namespace {

constexpr auto kVirtualWidth = static_cast<std::uint32_t>(gx::kVirtualScreenWidth);
constexpr auto kVirtualHeight = static_cast<std::uint32_t>(gx::kVirtualScreenHeight);

}  // namespace

GxDeviceGraphicsService::~GxDeviceGraphicsService() {
    // The device outlives this object only when shutdown never ran; its handler must not.
    GxGraphics::SetFatalErrorHandler(nullptr);
}

void GxDeviceGraphicsService::ResetGraphicsSettings() {
    GxScreenSettings& settings = GxGraphics::GetSettings();
    // Window and back buffer both take the virtual size, which is the pixel count SaveScreenshot
    // insists on.
    settings.windowWidth = settings.backBufferWidth = kVirtualWidth;
    settings.windowHeight = settings.backBufferHeight = kVirtualHeight;
    settings.screenMode = settings.requestedScreenMode = SCRMODE_WINDOW;
}

void GxDeviceGraphicsService::GetWindowClientSize(int& width, int& height) {
    width = static_cast<int>(GxGraphics::GetSettings().windowWidth);
    height = static_cast<int>(GxGraphics::GetSettings().windowHeight);
}

bool GxDeviceGraphicsService::CreateGraphicsDevice(void* nativeWindow) {
    // A new device session: the registry closed by the last session's exit report
    // accepts resources again.
    GxD3DResourceManage::Instance().Reopen();
    return GxGraphics::Initialize(nativeWindow, nullptr, nullptr, nullptr);
}

void GxDeviceGraphicsService::SetFatalErrorHandler(std::function<void()> handler) {
    GxGraphics::SetFatalErrorHandler(std::move(handler));
}

void GxDeviceGraphicsService::ClearBackBuffer(GxU32 color, float depth, GxU32 stencil) {
    if (GxGraphics::IsInitialized())
        GxGraphics::Clear(D3DCLEAR_TARGET, color, depth, stencil);
}

GxS32 GxDeviceGraphicsService::GetScreenMode() {
    return GxGraphics::GetSettings().screenMode;
}

bool GxDeviceGraphicsService::SwitchScreenMode(GxS32 mode) {
    return GxGraphics::IsInitialized() && GxGraphics::ChangeScreenMode(mode);
}

void GxDeviceGraphicsService::PresentFrame() {
    if (GxGraphics::IsInitialized())
        GxGraphics::Present();
}

GxSceneRenderer* GxDeviceGraphicsService::GetSceneRenderer() {
    return GxGraphics::IsInitialized() ? &m_SceneRenderer : nullptr;
}

bool GxDeviceGraphicsService::SaveScreenshot(const std::u16string& path) {
    if (!GxGraphics::IsInitialized())
        return false;
    std::vector<std::uint32_t> pixels;
    // A readback of any size other than the virtual screen is refused, so the PNG's dimensions
    // always match the pixel data.
    if (!GxGraphics::ReadBackBuffer(pixels) || pixels.size() != kVirtualWidth * kVirtualHeight)
        return false;
    // 0xAARRGGBB values are blue, green, red, alpha bytes in memory order.
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The low byte comes first. For example, 0x80112233 becomes 0x33, 0x22, 0x11, 0xFF: the
        // source alpha 0x80 is dropped.
        bytes[4 * i] = static_cast<std::uint8_t>(pixels[i]);
        bytes[4 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        bytes[4 * i + 2] = static_cast<std::uint8_t>(pixels[i] >> 16);
        bytes[4 * i + 3] = 0xFF;  // the screen is opaque
    }
    return gx::SaveImageAsPng(path, kVirtualWidth, kVirtualHeight, bytes.data());
}

void GxDeviceGraphicsService::ShutdownGraphicsDevice() {
    m_SceneRenderer.Release();
    // The handler is cleared before Shutdown, so tearing down the device cannot call back through
    // it.
    GxGraphics::SetFatalErrorHandler(nullptr);
    // This is read before Shutdown, so the leak report runs only when this session actually had a
    // device.
    const bool hadDevice = GxGraphics::IsInitialized();
    GxGraphics::Shutdown();
    if (hadDevice)
        GxD3DResourceManage::Instance().ReportAtExit();
}
