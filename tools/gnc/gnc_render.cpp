/*
 * Renders a range of frames of one motion into PNG files through a hidden graphics device.
 * RenderNcFrames creates the output folder, sizes the window and back buffer to the request,
 * starts the device and the draw states, then calls RenderFrames. RenderFrames loads the project
 * through the factory, evaluates and draws the motion for each frame, and reads the back buffer
 * into a PNG. Afterwards every project and image set is released before the device shuts down.
 * Each failure prints a message on stderr and becomes exit code 1.
 */
#include "gnc_render.h"

#include <cstdio>
#include <vector>

#include "base/gx_path.h"
#include "base/gx_string.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "nc/gx_nc_project_ex.h"
#include "nc/gx_nc_project_factory.h"
#include "platform/gx_file_system.h"
#include "platform/gx_platform.h"

namespace {

// The trailing slash is kept, so "a/b.gnc" gives "a/". A path without a slash gives an empty
// string.
std::string FolderOf(const std::string& path) {
    const size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// Renders every frame with the device up; false after a message on stderr.
bool RenderFrames(const GncRenderRequest& request) {
    const std::string gisFolder =
        request.imageSetFolder.empty() ? FolderOf(request.project) : request.imageSetFolder;
    gx::InstallNcProjectType();
    GxNcProjectFactory& factory = GxNcProjectFactory::Instance();
    // A null result covers two cases: the load failed, or the loaded project is not a
    // GxNcProjectEx. Both are reported as "cannot load".
    auto* project = dynamic_cast<GxNcProjectEx*>(
        factory.Get(gx::Utf8ToUtf16(request.project), gx::Utf8ToUtf16(gisFolder), true));
    if (!project) {
        std::fprintf(stderr, "gnc: cannot load %s\n", request.project.c_str());
        return false;
    }
    bool ok = true;
    const GxNcMotion* motion =
        project->FindMotion(gx::Utf8ToUtf16(request.group), gx::Utf8ToUtf16(request.motion));
    // A missing motion only clears `ok`. The frame loop is then skipped, but the project is still
    // released below.
    if (!motion) {
        std::fprintf(stderr, "gnc: no motion %s in group %s\n", request.motion.c_str(),
                     request.group.c_str());
        ok = false;
    }
    GxNcMotionSnapShotEx snapshot;
    // Both ends of the range are included. The loop stops after the first frame that cannot be
    // written.
    for (int frame = request.firstFrame; ok && frame <= request.lastFrame; ++frame) {
        GxGraphics::BeginScene();
        GxGraphics::Clear(D3DCLEAR_TARGET, request.background);
        gx::ResetDrawStates();
        snapshot.Evaluate(project, motion, frame, GxMatrix{}, GxFColor{}, nullptr);
        snapshot.Draw();
        GxGraphics::EndScene();
        std::vector<std::uint32_t> pixels;
        char name[32];
        // The frame number is zero-padded to four digits, so frame 7 becomes frame_0007.png. A
        // wider number is printed in full.
        std::snprintf(name, sizeof(name), "frame_%04d.png", frame);
        const std::u16string out =
            gx::JoinPath(gx::Utf8ToUtf16(request.outFolder), gx::Utf8ToUtf16(name));
        // The pixels are handed to the PNG writer as raw bytes at the requested width and height.
        // This matches the back buffer only because RenderNcFrames sized the back buffer to the
        // same values.
        if (!GxGraphics::ReadBackBuffer(pixels) ||
            !gx::SaveImageAsPng(out, request.width, request.height,
                                reinterpret_cast<const std::uint8_t*>(pixels.data()))) {
            std::fprintf(stderr, "gnc: cannot write %s\n", gx::Utf16ToUtf8(out).c_str());
            ok = false;
        }
    }
    factory.Release(project);
    return ok;
}

}  // namespace

namespace gx {

int RenderNcFrames(const GncRenderRequest& request) {
    if (!gx::MakeFolders(request.outFolder)) {
        std::fprintf(stderr, "gnc: cannot make the folder %s\n", request.outFolder.c_str());
        return 1;
    }
    gx::PreferOffscreenVideo();
    GxScreenSettings& settings = GxGraphics::GetSettings();
    // The sizes must be set before InitializeHidden so that the device is created with them.
    settings.windowWidth = settings.backBufferWidth = static_cast<std::uint32_t>(request.width);
    settings.windowHeight = settings.backBufferHeight = static_cast<std::uint32_t>(request.height);
    settings.vsyncInterval = 0;
    if (!GxGraphics::InitializeHidden()) {
        std::fprintf(stderr, "gnc: no graphics device\n");
        return 1;
    }
    gx::InitializeDrawStates();
    const bool ok = RenderFrames(request);
    // Projects and image sets are released while the device still exists, before Shutdown.
    GxNcProjectFactory::Instance().ReleaseAll();
    GxNcCrammedImageSetFactory::Instance().ReleaseAll();
    GxGraphics::Shutdown();
    return ok ? 0 : 1;
}

}  // namespace gx
