/*
 * Writes the start-up device report to the device log, describing an OpenGL device in the
 * Direct3D-style terms and formats of the settings structures. GxReportAdapter reads the renderer
 * strings into the screen settings and fills a file-local desktop mode. ReportFullScreenModes and
 * GxReportStartMode later read that same desktop mode, so GxReportAdapter has to run first;
 * otherwise the full-screen lists report nothing found and the start mode shows zeros.
 * GxReportCapabilities fills the caps summary from two GL queries plus fixed values. The format,
 * multisample and mode reports only log what they are given or fixed tables.
 */
#include "graphics/gx_graphics_report.h"

#include <epoxy/gl.h>

#include <string>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "platform/gx_gl_context.h"

namespace {

// glGetString gives null when there is no current context or the query fails. That becomes an
// empty string, which GxReportAdapter treats as failure.
std::u16string GLString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? gx::Utf8ToUtf16(reinterpret_cast<const char*>(text)) : std::u16string();
}

// Desktop size and refresh rate, all zero until GxReportAdapter fills them.
struct DesktopMode {
    int width = 0, height = 0, refreshRate = 0;
};

// A function-local static, so the adapter report and the later start-mode report see the same
// values.
DesktopMode& Desktop() {
    static DesktopMode mode;
    return mode;
}

// Full screen is a desktop-sized window with the frame scaled into it, so the
// one mode offered is the desktop's own.
void ReportFullScreenModes(const char16_t* heading, const char16_t* found,
                           const char16_t* notFound) {
    const DesktopMode& desktop = Desktop();
    gx::LogDevice(heading);
    // A zero or negative size means the desktop mode was never filled, so only the heading and the
    // not-found line are written.
    if (desktop.width <= 0 || desktop.height <= 0) {
        gx::LogDevice(notFound);
        return;
    }
    // The same desktop line is written under the heading and again after the found line, because
    // it is both the only listed mode and the chosen one.
    gx::LogDevice(u"\t・%u x %u %uHz (%s)\n", desktop.width, desktop.height, desktop.refreshRate,
                  GxGraphics::GetFormatName(D3DFMT_X8R8G8B8));
    gx::LogDevice(found);
    gx::LogDevice(u"\t・%u x %u %uHz (%s)\n", desktop.width, desktop.height, desktop.refreshRate,
                  GxGraphics::GetFormatName(D3DFMT_X8R8G8B8));
}

// The lines that the requested mode and the start mode share.
void ReportModeHead(const GxScreenSettings& s, int mode) {
    // Shared by the requested-mode and start-mode reports; each caller passes which screen mode to
    // name.
    gx::LogDevice(u"\t・画面モード:%s\n", GxGraphics::GetScreenModeName(mode));
    gx::LogDevice(u"\t・VSYNCインターバル回数:%u\n", s.vsyncInterval);
    gx::LogDevice(u"\t・ロック可能なバックバッファ:%u\n", s.lockableBackBuffer);
    gx::LogDevice(u"\t・BackBufferWidth:%u\n", s.backBufferWidth);
    gx::LogDevice(u"\t・BackBufferHeight:%u\n", s.backBufferHeight);
}

}  // namespace

// caps is not used here; it only keeps the signature shared with the other reports.
bool gx::GxReportAdapter(GxScreenSettings& settings, GxCapsSummary& caps) {
    (void)caps;
    LogDevice(u"\t・ビデオカード数:%u\n",
              GxGLContext::GetDisplayCount() > 0 ? GxGLContext::GetDisplayCount() : 1);
    settings.videoCardName = GLString(GL_RENDERER);
    settings.driverName = GLString(GL_VENDOR);
    settings.driverVersion = GLString(GL_VERSION);
    // Only the renderer name decides failure; an empty vendor or version string is still logged
    // and accepted.
    if (settings.videoCardName.empty()) {
        LogError(u"GetAdapterIdentifierに失敗。ビデオカード情報が取得できません\n");
        return false;
    }
    LogDevice(u"\t・ビデオカード名:%s\n", settings.videoCardName);
    LogDevice(u"\t・ドライバ名:%s (%s)\n", settings.driverName, settings.driverVersion);
    DesktopMode& desktop = Desktop();
    // When the platform cannot tell the desktop mode, the back-buffer size at 60 Hz stands in, for
    // example 1280 x 720 at 60 Hz. The full-screen lists and the start-mode report then show that
    // size.
    if (!GxGLContext::GetDesktopMode(desktop.width, desktop.height, desktop.refreshRate)) {
        desktop = DesktopMode{static_cast<int>(settings.backBufferWidth),
                              static_cast<int>(settings.backBufferHeight), 60};
    }
    ReportFullScreenModes(u"フルスクリーンモードで利用可能な画面モード一覧\n",
                          u"\tフルスクリーンモードで利用する画面モードが見つかりました\n",
                          u"\tフルスクリーンモードで利用する画面モードが見つかりませんでした\n");
    ReportFullScreenModes(u"フルスクリーンX2モードで利用可能な画面モード一覧\n",
                          u"\tフルスクリーンX2モードで利用する画面モードが見つかりました\n",
                          u"\tフルスクリーンX2モードで利用する画面モードが見つかりませんでした\n");
    return true;
}

void gx::GxReportCapabilities(GxCapsSummary& caps) {
    // maxTexture starts at 0, so a query that writes nothing (no current context) is caught by the
    // check below.
    GLint maxTexture = 0, maxDraw = 1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &maxDraw);
    // On failure caps.read is left as it was and nothing else in caps is written.
    if (maxTexture <= 0) {
        LogDevice(u"ビデオデバイス情報が取得できませんでした\n");
        return;
    }
    caps.read = true;
    // Software and modern drivers accept 16384 and more, but the game data is made for the
    // 8192 of the classic devices, and a side of 16384 lets one picture cost gigabytes
    // (decoded picture, texture and driver copy) before anything is drawn.
    constexpr GLint kLargestTextureSide = 8192;
    // For example, a driver reporting 16384 is reported and used as 8192, while 4096 is kept as
    // is.
    if (maxTexture > kLargestTextureSide)
        maxTexture = kLargestTextureSide;
    caps.maxTextureWidth = caps.maxTextureHeight = static_cast<std::uint32_t>(maxTexture);
    // Aspect ratio and repeat limits have no GL query here, so they take the same clamped side.
    caps.maxTextureAspectRatio = caps.maxTextureRepeat = static_cast<std::uint32_t>(maxTexture);
    caps.maxRenderTargets = 1;  // the engine draws into one colour target
    // The shader version is always reported as 3.0, whatever the context supports.
    caps.vertexShaderMajor = caps.pixelShaderMajor = 3;
    caps.vertexShaderMinor = caps.pixelShaderMinor = 0;
    caps.pow2Only = 0;
    LogDevice(u"ビデオデバイスの能力情報(概要)\n");
    // These flag values are fixed and are not queried from the device.
    const struct {
        const char16_t* name;
        int value;
    } flags[] = {
        {u"D3DDEVCAPS_PUREDEVICE", 1},
        {u"D3DDEVCAPS_HWTRANSFORMANDLIGHT", 1},
        {u"D3DDEVCAPS_HWRASTERIZATION", 1},
        {u"D3DPRASTERCAPS_DITHER", 0},
        {u"D3DPRASTERCAPS_DEPTHBIAS", 1},
        {u"D3DPRASTERCAPS_WBUFFER", 0},
        {u"D3DCAPS2_CANAUTOGENMIPMAP", 1},
        {u"D3DPTEXTURECAPS_CUBEMAP", 1},
        {u"D3DPTEXTURECAPS_MIPMAP", 1},
        {u"D3DPTEXTURECAPS_PERSPECTIVE", 1},
        {u"D3DPTEXTURECAPS_POW2", 0},
        {u"D3DPTEXTURECAPS_SQUAREONLY", 0},
        {u"D3DPTEXTURECAPS_NONPOW2CONDITIONAL", 0},
        {u"D3DCAPS2_DYNAMICTEXTURES", 1},
    };
    for (const auto& flag : flags)
        LogDevice(u"\t・%s:%d\n", flag.name, flag.value);
    LogDevice(u"\t・MaxTextureWidth:%u\n", caps.maxTextureWidth);
    LogDevice(u"\t・MaxTextureHeight:%u\n", caps.maxTextureHeight);
    LogDevice(u"\t・MaxTextureRepeat:%u\n", caps.maxTextureRepeat);
    LogDevice(u"\t・MaxTextureAspectRatio:%u\n", caps.maxTextureAspectRatio);
    LogDevice(u"\t・MaxRenderTarget:%u\n", caps.maxRenderTargets);
    LogDevice(u"\t・MaxTextureBlendStages:%u\n", caps.maxTextureBlendStages);
    LogDevice(u"\t・MaxSimultaneousTextures:%u\n", caps.maxSimultaneousTextures);
    LogDevice(u"\t・VertexShaderVersion:%u.%u\n", caps.vertexShaderMajor, caps.vertexShaderMinor);
    LogDevice(u"\t・PixelShaderVersion:%u.%u\n", caps.pixelShaderMajor, caps.pixelShaderMinor);
    LogDevice(u"\t・MaxVertexShaderConst:%u\n", caps.maxVertexShaderConst);
    LogDevice(u"有効なテクスチャオペレーション\n");
    const char16_t* const operations[] = {
        u"TEXOP_ADD",        u"TEXOP_DISABLE",    u"TEXOP_MODULATE",   u"TEXOP_MODULATE2X",
        u"TEXOP_MODULATE4X", u"TEXOP_SELECTARG1", u"TEXOP_SELECTARG2",
    };
    // Every listed texture operation is reported as available (1).
    for (const char16_t* name : operations)
        LogDevice(u"\t・%s:%u\n", name, 1u);
}

void gx::GxReportFormats(GxFormat texture, GxFormat renderTarget, GxFormat depthStencil) {
    LogDevice(u"使用するリソースのフォーマットを検索します\n");
    LogDevice(u"\t・TextureFormat:%s\n", GxGraphics::GetFormatName(texture));
    LogDevice(u"\t・RenderTargetFormat:%s\n", GxGraphics::GetFormatName(renderTarget));
    LogDevice(u"\t・DepthStencilFormat:%s\n", GxGraphics::GetFormatName(depthStencil));
}

void gx::GxReportMultisample() {
    LogDevice(u"有効なアンチエイリアス処理(深度バッファあり)\n");
    LogDevice(u"\t・SAMPLES\tFUL\tWIN\n");
    // Only the no-multisample row is marked available in both full-screen and windowed columns.
    LogDevice(u"\t・NONE   \t%u\t%u\n", 1u, 1u);
    LogDevice(u"\t・NONMASK\t%u\t%u\n", 0u, 0u);
    // Writes 15 rows, for 2 through 16 samples, each marked unavailable in both columns.
    for (unsigned type = 2; type <= 16; ++type) {
        LogDevice(u"\t・%02u x %02u\t%u\t%u\n", type, type, 0u, 0u);
    }
}

void gx::GxReportRequestedMode(const GxScreenSettings& s) {
    LogDevice(u"要求された画面モード\n");
    ReportModeHead(s, s.requestedScreenMode);
    LogDevice(u"\t・RefreshRate:%u\n", s.refreshRate);
    LogDevice(u"\t・TextureBits:%u\n", s.textureBits);
    LogDevice(u"\t・BackBufferBits:%u\n", s.backBufferBits);
    LogDevice(u"\t・DepthStencilBits:%u\n", s.depthStencilBits);
    LogDevice(u"\t・MultiSampleMode:%u\n", s.multiSampleMode);
}

void gx::GxReportStartMode(const GxScreenSettings& s, GxFormat texture, GxFormat renderTarget,
                           GxFormat depthStencil) {
    // Reads the desktop mode that GxReportAdapter filled; it is all zeros if that report has not
    // run.
    const DesktopMode& desktop = Desktop();
    LogDevice(u"起動前画面モード\n");
    LogDevice(u"\t・BackBufferWidth:%u\n", desktop.width);
    LogDevice(u"\t・BackBufferHeight:%u\n", desktop.height);
    LogDevice(u"\t・RefreshRate:%u\n", desktop.refreshRate);
    // The back buffer is always reported in the one X8R8G8B8 format.
    LogDevice(u"\t・BackBufferFormat:%s\n", GxGraphics::GetFormatName(D3DFMT_X8R8G8B8));
    LogDevice(u"起動画面モード\n");
    ReportModeHead(s, s.screenMode);
    const bool fullScreen =
        s.screenMode == SCRMODE_FULLSCREEN || s.screenMode == SCRMODE_FULLSCREENX2;
    // Windowed modes follow the desktop's refresh, so a rate is printed only for the two
    // full-screen modes; otherwise 0.
    LogDevice(u"\t・RefreshRate:%u\n", fullScreen ? desktop.refreshRate : 0);
    LogDevice(u"\t・TextureFormat:%s\n", GxGraphics::GetFormatName(texture));
    LogDevice(u"\t・BackBufferFormat:%s\n", GxGraphics::GetFormatName(D3DFMT_X8R8G8B8));
    LogDevice(u"\t・RenderTargetFormat:%s\n", GxGraphics::GetFormatName(renderTarget));
    LogDevice(u"\t・DepthStencilFormat:%s\n", GxGraphics::GetFormatName(depthStencil));
    LogDevice(u"\t・MultiSampleMode:%u\n", s.multiSampleMode);
    LogDevice(u"\t・ウインドウモードで起動が可能です\n");
}

std::uint32_t gx::GxQueryVideoMemoryMiB() {
    // GL reports free memory only through vendor extensions.
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kib = 0;
        glGetIntegerv(0x9049, &kib);  // GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX
        // The value is in KiB and the shift divides by 1024; for example, 4194304 KiB gives 4096
        // MiB.
        return static_cast<std::uint32_t>(kib) >> 10;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint info[4] = {};
        // The query fills four values; only the first, in KiB, is used.
        glGetIntegerv(0x87FC, info);  // TEXTURE_FREE_MEMORY_ATI
        return static_cast<std::uint32_t>(info[0]) >> 10;
    }
    // Without either extension the amount is unknown and 0 is returned.
    return 0;
}
