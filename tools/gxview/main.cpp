// gxview: draws pictures and text through the engine's device and writes the frame as PNG.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_texture.h"
#include "gxview_options.h"
#include "platform/gx_platform.h"

namespace {

// Engine messages go to stderr, each on its own line (long ones arrive cut short).
class StderrListener : public GxDebugListenerBase {
public:
    // The level is ignored. A newline is added when missing, so each message ends its own line.
    void OnDebugOutput(std::u16string_view text, int) override {
        std::string line = gx::Utf16ToUtf8(text);
        if (line.empty() || line.back() != '\n')
            line.push_back('\n');
        std::fputs(line.c_str(), stderr);
    }
};

const char* const kUsage =
    "usage: gxview [--bg 0xAARRGGBB] [--blend N] [--alpha A] [--at X,Y] [--format NAME] "
    "PICTURE ... [--text STRING [--size N] [--color 0xAARRGGBB] [--at X,Y]] --out FILE.png\n"
    "  Draws the pictures and texts in order on a 1024 x 768 frame and writes it as PNG.\n"
    "  --bg, --out       background colour and output file\n"
    "  --blend, --alpha  blend mode (1 to 9) and alpha of what follows\n"
    "  --at X,Y          position of what follows; after a --text, of the next text only\n"
    "  --format NAME     texture format of the pictures that follow (A8R8G8B8, X8R8G8B8,\n"
    "                    A1R5G5B5, X1R5G5B5, A4R4G4B4, X4R4G4B4, R5G6B5)\n"
    "  --size, --color   pixel size and colour of the text\n"
    "  -h, --help        print this help\n";

// Each text gets a new atlas of its own size. Atlases and textures go into the caller's vectors,
// so they stay alive through EndScene and the read-back.
void DrawItem(const GxViewItem& item, std::vector<std::unique_ptr<GxGDIFontMap>>& atlases,
              std::vector<std::unique_ptr<GxTexture>>& textures, bool& failed) {
    if (item.isText) {
        auto atlas = std::make_unique<GxGDIFontMap>();
        atlas->Setup(item.size, nullptr);
        gx::DrawFontMapText(atlas.get(), item.text, static_cast<float>(item.x),
                            static_cast<float>(item.y), 1, 1, item.color, 0, item.blend);
        atlases.push_back(std::move(atlas));
        return;
    }
    auto texture = std::make_unique<GxTexture>();
    // A picture that cannot be loaded is skipped and the remaining items are still drawn; `failed`
    // makes the exit code 1.
    if (!texture->CreateFromFile(gx::Utf8ToUtf16(item.path), item.format, 1, 0, false)) {
        std::fprintf(stderr, "gxview: cannot draw %s\n", item.path.c_str());
        failed = true;
        return;
    }
    // The source rectangle covers the whole picture, using the image size.
    const GxFRect source{0, 0, static_cast<float>(texture->GetImageWidth()),
                         static_cast<float>(texture->GetImageHeight())};
    // Alpha goes in the top byte with white colour bits, so the picture's colours are unchanged.
    // For example, alpha 128 gives 0x80FFFFFF.
    const std::uint32_t color = static_cast<std::uint32_t>(item.alpha) << 24 | 0x00FFFFFFu;
    gx::DrawSprite(texture.get(), static_cast<float>(item.x), static_cast<float>(item.y), source,
                   color, item.blend);
    textures.push_back(std::move(texture));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GxViewOptions options;
    std::string error;
    // A parse error prints the message and the usage, and exits with 2 before any device is
    // created.
    if (!gx::ParseGxViewOptions(args, options, error)) {
        std::fprintf(stderr, "gxview: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Called before the device is initialised.
    gx::PreferOffscreenVideo();
    StderrListener listener;
    gx::SetDebugListener(&listener);
    GxScreenSettings& settings = GxGraphics::GetSettings();
    // The window and back buffer are both 1024 × 768, the frame size the usage text promises.
    settings.windowWidth = settings.backBufferWidth = 1024;
    settings.windowHeight = settings.backBufferHeight = 768;
    settings.vsyncInterval = 0;
    if (!GxGraphics::InitializeHidden()) {
        std::fprintf(stderr, "gxview: no graphics device\n");
        return 1;
    }
    bool failed = false;
    {
        std::vector<std::unique_ptr<GxGDIFontMap>> atlases;
        std::vector<std::unique_ptr<GxTexture>> textures;
        GxGraphics::BeginScene();
        GxGraphics::Clear(D3DCLEAR_TARGET, options.background);
        gx::ResetDrawStates();
        for (const GxViewItem& item : options.items)
            DrawItem(item, atlases, textures, failed);
        GxGraphics::EndScene();
        std::vector<std::uint32_t> frame;
        const int width = static_cast<int>(GxGraphics::GetBackBufferWidth());
        const int height = static_cast<int>(GxGraphics::GetBackBufferHeight());
        // The frame's 32-bit pixels are handed to the PNG writer as raw bytes at the back buffer's
        // size.
        if (!GxGraphics::ReadBackBuffer(frame) ||
            !gx::SaveImageAsPng(gx::Utf8ToUtf16(options.out), width, height,
                                reinterpret_cast<const std::uint8_t*>(frame.data()))) {
            std::fprintf(stderr, "gxview: cannot write %s\n", options.out.c_str());
            failed = true;
        }
    }
    // The device is shut down first, then the listener is cleared while `listener` still exists.
    GxGraphics::Shutdown();
    gx::SetDebugListener(nullptr);
    return failed ? 1 : 0;
}
