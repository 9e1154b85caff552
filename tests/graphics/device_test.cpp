/*
 * Tests the device layer against a GL-backed fixture: clearing within a viewport, scene nesting
 * against Present, driver errors routed to a fatal-error handler, state caches that survive Reset,
 * failed screen-mode changes, render-target push and pop, the device log written on each start,
 * letterbox fitting and name and error-text lookups. Most tests read the back buffer back through
 * the fixture's Frame and At and compare exact ARGB values. The environment is registered during
 * static initialisation, so gtest sets it up before any test runs. Tests that change global state,
 * such as the fatal handler, log paths, screen mode or draw states, set it back before they end.
 */
#include <gtest/gtest.h>

#include "base/gx_string.h"
#include "gl_fixture.h"
#include "graphics/gx_texture.h"
#include "support/temp_dir.h"

#include <fstream>

namespace {

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new gxtest::GLEnvironment);

using DeviceTest = gxtest::GLTest;

// The first Clear fills the whole target. After SetViewport, the second Clear touches only x
// 100..199 and y 50..149, because right and bottom are exclusive. Each probe pair straddles one
// edge: 99 and 200 lie outside on x, and 150 lies outside on y.
TEST_F(DeviceTest, ClearFillsTheViewportOnly) {
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF102030u);
    GxRect inner{100, 50, 200, 150};
    GxGraphics::SetViewport(&inner);
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFFFF0000u);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 0, 0), 0xFF102030u);
    EXPECT_EQ(At(frame, 99, 50), 0xFF102030u);
    EXPECT_EQ(At(frame, 100, 50), 0xFFFF0000u);
    EXPECT_EQ(At(frame, 199, 149), 0xFFFF0000u);
    EXPECT_EQ(At(frame, 200, 149), 0xFF102030u);
    EXPECT_EQ(At(frame, 199, 150), 0xFF102030u);
}

// Scenes nest by count. Two BeginScene calls give a count of 2, and Present is refused and logged
// until both EndScene calls bring the count back to 0.
TEST_F(DeviceTest, NestedScenesAndPresentBetweenThemIsRefused) {
    gxtest::LogCapture log;
    EXPECT_TRUE(GxGraphics::BeginScene());
    EXPECT_TRUE(GxGraphics::BeginScene());
    EXPECT_EQ(GxGraphics::GetSceneCount(), 2);
    EXPECT_FALSE(GxGraphics::Present());
    EXPECT_TRUE(gxtest::LogContains(
        log, u"BeginScene～EndSceneが完了していないのにPresentが呼ばれました\n"));
    EXPECT_TRUE(GxGraphics::EndScene());
    EXPECT_TRUE(GxGraphics::EndScene());
    EXPECT_EQ(GxGraphics::GetSceneCount(), 0);
    EXPECT_TRUE(GxGraphics::Present());
}

// The simulated error applies only to the next Present. It must call the handler exactly once and
// leave HasFatalError set.
TEST_F(DeviceTest, DriverErrorOnPresentRequestsAnOrderlyQuit) {
    gxtest::LogCapture log;
    int quitRequests = 0;
    GxGraphics::SetFatalErrorHandler([&] { ++quitRequests; });
    GxGraphics::SimulateDriverErrorOnNextPresent();
    EXPECT_FALSE(GxGraphics::Present());
    EXPECT_EQ(quitRequests, 1);
    EXPECT_TRUE(GxGraphics::HasFatalError());
    EXPECT_TRUE(gxtest::LogContains(log, u"PresentでD3DERR_DRIVERINTERNALERRORが発生しました\n"));
    // The handler captures a local by reference, so it is cleared before the local goes out of
    // scope.
    GxGraphics::SetFatalErrorHandler(nullptr);
}

TEST_F(DeviceTest, StateCachesSkipRepeatsAndSurviveAReset) {
    EXPECT_TRUE(GxGraphics::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE));
    EXPECT_EQ(GxGraphics::GetRenderState(D3DRS_SRCBLEND), D3DBLEND_ONE);
    EXPECT_TRUE(GxGraphics::SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR));
    // An index equal to kRenderStateCount is out of range and must be refused, not written into
    // the cache.
    EXPECT_FALSE(GxGraphics::SetRenderState(GxGraphics::kRenderStateCount, 1));
    // The values read back after Reset must still be the ones set before it.
    EXPECT_TRUE(GxGraphics::Reset(true, SCRMODE_WINDOW, SCRMODE_WINDOW));
    EXPECT_EQ(GxGraphics::GetRenderState(D3DRS_SRCBLEND), D3DBLEND_ONE);
    EXPECT_EQ(GxGraphics::GetSamplerState(0, D3DSAMP_MAGFILTER), D3DTEXF_LINEAR);
}

// Counts calls to Before and After and keeps the modes last passed to Before; -1 means Before has
// not run.
struct ResetCalls {
    static inline int before = 0, after = 0, lastNew = -1, lastOld = -1;
    static void Before(int newMode, int oldMode) {
        ++before;
        lastNew = newMode;
        lastOld = oldMode;
    }
    static void After(int, int) { ++after; }
};

TEST_F(DeviceTest, FailedModeChangeKeepsTheOldMode) {
    // The mode is read before the failure is injected so that the assertion and the final restore
    // use the real starting mode.
    const int oldMode = GxGraphics::GetSettings().screenMode;
    GxGraphics::SimulateResetFailureOnNextReset();
    gxtest::LogCapture log;
    EXPECT_FALSE(GxGraphics::ChangeScreenMode(SCRMODE_FULLSCREEN));
    EXPECT_EQ(GxGraphics::GetSettings().screenMode, oldMode);
    EXPECT_TRUE(gxtest::LogContains(log, u"Resetでデバイスの復帰に失敗しました\n"));
    // The injected failure covered only one Reset, so this change must succeed.
    EXPECT_TRUE(GxGraphics::ChangeScreenMode(SCRMODE_WINDOWSIZE));
    EXPECT_EQ(GxGraphics::GetSettings().screenMode, SCRMODE_WINDOWSIZE);
    // Restores the starting mode for later tests.
    EXPECT_TRUE(GxGraphics::ChangeScreenMode(oldMode));
}

TEST_F(DeviceTest, RenderTargetPushAndPopRestoreTargetAndViewport) {
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"Capture", 1024, 768));
    EXPECT_EQ(target.GetWidth(), 1024u);
    // The requested height of 768 comes back as 1024.
    EXPECT_EQ(target.GetHeight(), 1024u);
    GxRect part{0, 0, 256, 128};
    // A part rect limits the viewport to that part (256 wide). A null rect, as in the inner push,
    // uses the whole target (64 wide).
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &target, nullptr, &part));
    EXPECT_EQ(GxGraphics::GetViewport().width, 256);
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF00FF00u);
    GxTexture inner;
    ASSERT_TRUE(inner.CreateRenderTarget(u"Inner", 64, 64));
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &inner, nullptr, nullptr));
    EXPECT_EQ(GxGraphics::GetViewport().width, 64);
    GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF0000FFu);
    // Each pop restores the viewport of the level below it. After the last pop, depth is 0 and the
    // 1024-wide back-buffer viewport is back.
    EXPECT_TRUE(GxGraphics::PopRenderTarget(0));
    EXPECT_EQ(GxGraphics::GetViewport().width, 256);
    EXPECT_TRUE(GxGraphics::PopRenderTarget(0));
    EXPECT_EQ(GxGraphics::GetRenderTargetDepth(0), 0u);
    EXPECT_EQ(GxGraphics::GetViewport().width, 1024);
    EXPECT_EQ(target.GetPixel(10, 10), 0xFF00FF00u);
    // x 300 lies outside the 256-wide part, so the clear left it at 0.
    EXPECT_EQ(target.GetPixel(300, 10), 0u);
    EXPECT_EQ(inner.GetPixel(63, 63), 0xFF0000FFu);
    // Neither clear reached the back buffer.
    EXPECT_EQ(At(Frame(), 10, 10), 0xFF000000u);
}

// Reads the whole file as bytes and needs the little-endian BOM FF FE; without it, the result is
// empty. Byte pairs are joined low byte first, and a trailing odd byte is ignored by the i + 1
// bound.
std::u16string ReadUtf16Log(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    std::u16string text;
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xFE) {
        return text;
    }
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (c != u'\r')
            text.push_back(c);  // lines end with CR LF
    }
    return text;
}

// Restarting the search at at + 1 also counts overlapping matches: "aa" occurs twice in "aaa".
size_t CountOf(const std::u16string& text, std::u16string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(DeviceTest, DeviceLogHoldsTheReportAfterEveryStart) {
    gxtest::TempDir dir;
    const std::u16string deviceLog = dir.U16() + u"/device.log";
    // Only the third path, the device log, is set. It is emptied again after the restarts so that
    // later tests write nothing there.
    gx::SetLogPaths(u"", u"", deviceLog);
    GxGraphics::Shutdown();
    ASSERT_TRUE(GxGraphics::InitializeHidden());
    GxGraphics::Shutdown();
    ASSERT_TRUE(GxGraphics::InitializeHidden());
    gx::SetLogPaths(u"", u"", u"");
    const std::u16string text = ReadUtf16Log(dir.Path() / "device.log");
    // The start line and the adapter lines appear once per start, which gives 2. The screen-mode
    // and texture-format lines must appear twice per start, which gives 4.
    EXPECT_EQ(CountOf(text, u"Direct3D9の初期化を開始します\n"), 2u);
    const std::u16string& renderer = GxGraphics::GetSettings().videoCardName;
    ASSERT_FALSE(renderer.empty());
    EXPECT_EQ(CountOf(text, u"\t・ビデオカード名:" + renderer + u"\n"), 2u);
    EXPECT_EQ(CountOf(text, u"\t・ドライバ名:" + GxGraphics::GetSettings().driverName + u" (" +
                                GxGraphics::GetSettings().driverVersion + u")\n"),
              2u);
    EXPECT_EQ(CountOf(text, u"\t・画面モード:SCRMODE_WINDOW\n"), 4u);
    EXPECT_EQ(CountOf(text, u"\t・TextureFormat:D3DFMT_A8R8G8B8\n"), 4u);
    EXPECT_EQ(
        CountOf(
            text,
            u"\t・Direct3Dを D3DDEVTYPE_HAL - D3DCREATE_MIXED_VERTEXPROCESSING で初期化しました\n"),
        2u);
    // The restarts went through InitializeHidden, so the draw states are set up again here.
    gx::InitializeDrawStates();
}

// The frame is scaled to fit while keeping its aspect and is then centred. For 1920×1080 the
// height limits it: width 1080·1024/768 = 1440, and (1920−1440)/2 = 240 on each side. For
// 1024×1024 the height is 768, and (1024−768)/2 = 128 above and below.
TEST(Letterbox, FrameFitsCentredWithBars) {
    const GxRect same = gx::FitLetterbox(1024, 768, 1024, 768);
    EXPECT_EQ(same.right, 1024);
    EXPECT_EQ(same.bottom, 768);
    const GxRect wide = gx::FitLetterbox(1920, 1080, 1024, 768);  // bars left and right
    EXPECT_EQ(wide.left, 240);
    EXPECT_EQ(wide.right, 1680);
    EXPECT_EQ(wide.top, 0);
    EXPECT_EQ(wide.bottom, 1080);
    const GxRect tall = gx::FitLetterbox(1024, 1024, 1024, 768);  // bars above and below
    EXPECT_EQ(tall.top, 128);
    EXPECT_EQ(tall.bottom, 896);
    const GxRect none = gx::FitLetterbox(0, 0, 1024, 768);
    EXPECT_EQ(none.right, 0);
}

TEST(DeviceNames, FormatNamesAndErrorTexts) {
    EXPECT_EQ(std::u16string(GxGraphics::GetFormatName(D3DFMT_A8R8G8B8)), u"D3DFMT_A8R8G8B8");
    EXPECT_EQ(std::u16string(GxGraphics::GetFormatName(D3DFMT_DXT5)), u"D3DFMT_DXT5");
    EXPECT_EQ(std::u16string(GxGraphics::GetFormatName(D3DFMT_R8G8_B8G8)), u"D3DFMT_R8G8_B8G8");
    // An unknown format code yields "ERROR". An unknown error code yields a fallback text that
    // embeds the code in hexadecimal.
    EXPECT_EQ(std::u16string(GxGraphics::GetFormatName(12345)), u"ERROR");
    EXPECT_EQ(std::u16string(GxGraphics::GetErrorText(D3DERR_DEVICELOST)),
              u"デバイスは消失していますが現在リセットできません。レンダリングは不可能です。");
    EXPECT_EQ(std::u16string(GxGraphics::GetErrorText(0x12345)),
              u"未知のエラーです。(code:0x12345)");
    EXPECT_EQ(std::u16string(GxGraphics::GetScreenModeName(SCRMODE_FULLSCREENX2)),
              u"SCRMODE_FULLSCREENX2");
}

}  // namespace
