#pragma once

#include <cstdint>
#include <string>

struct GncRenderRequest {
    std::string project;         // the .gnc file
    std::string imageSetFolder;  // empty: the project's folder
    std::string group, motion;
    int firstFrame = 0, lastFrame = 0;
    std::string outFolder;
    int width = 1024, height = 768;
    std::uint32_t background = 0xFF000000u;
};

namespace gx {
// Draws the motion's frames through the engine (off-screen) into
// OUT/frame_NNNN.png. Returns the exit code; messages go to stderr.
int RenderNcFrames(const GncRenderRequest& request);
}  // namespace gx
