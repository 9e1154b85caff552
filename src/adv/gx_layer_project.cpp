// Project contents: the motion evaluated at the content's frame and drawn through
// a screen-sized target shared by every project content alive.
#include "adv/gx_layer_project.h"

#include <memory>

#include "graphics/gx_draw.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "nc/gx_nc_project_ex.h"
#include "nc/gx_nc_project_factory.h"

namespace {

// Uses the back buffer's size, falling back to 1024 by 768 when either side reads zero, so the
// target is never created with a zero side.
void ScreenSize(GxU32& width, GxU32& height) {
    width = GxGraphics::GetBackBufferWidth();
    height = GxGraphics::GetBackBufferHeight();
    if (width == 0 || height == 0) {
        width = 1024;
        height = 768;
    }
}

// The target lives while a project content holds it; a new screen size makes a new one.
std::shared_ptr<GxTexture> SharedProjectTarget() {
    // Holds the target weakly: it is freed once the last content holding it lets go, and the next
    // call then makes a fresh one.
    static std::weak_ptr<GxTexture> s_Target;
    GxU32 width = 0, height = 0;
    ScreenSize(width, height);
    std::shared_ptr<GxTexture> target = s_Target.lock();
    // A live target of another size, after the back buffer changes, is left to the contents still
    // holding it; only later callers get the new one.
    if (target && target->GetImageWidth() == width && target->GetImageHeight() == height)
        return target;
    auto texture = std::make_shared<GxTexture>();
    // On failure the old weak reference stays as it was and the content gets a null target, which
    // DrawLayerProject then skips.
    if (!texture->CreateRenderTarget(u"$LAYERPROJECT", width, height, D3DFMT_A8R8G8B8))
        return nullptr;
    s_Target = texture;
    return texture;
}

}  // namespace

bool gx::AttachLayerProject(GxLayerContent& content) {
    // The project type is installed before the factory lookup; the cast yields null for a project
    // of any other type, and that is reported as false.
    gx::InstallNcProjectType();
    auto* project = dynamic_cast<GxNcProjectEx*>(
        GxNcProjectFactory::Instance().Get(content.m_ContentFileName, content.m_ImageName, true));
    if (!project)
        return false;
    content.SetProject(project, std::make_unique<GxNcMotionSnapShotEx>(), SharedProjectTarget());
    return true;
}

void gx::EvaluateLayerProject(GxLayerContent& content) {
    const GxNcProjectEx* project = content.GetProject();
    GxNcMotionSnapShotEx* snapshot = content.GetSnapshot();
    if (!project || !snapshot)
        return;
    const GxNcMotion* motion = project->FindMotion(content.m_MotionGroupName, content.m_MotionName);
    if (!motion)
        return;
    const GxS32 length = motion->m_TotalDuration > 0 ? motion->m_TotalDuration : 1;
    // Wraps the frame into 0 to length-1, also for negative counts: with a length of 60, frame 125
    // gives 5, and frame -1 gives -1 % 60 = -1, then 59. A duration of 0 or less counts as 1, so
    // every frame is then 0.
    GxS32 frame = content.m_FrameCount % length;
    if (frame < 0)
        frame += length;
    snapshot->Evaluate(project, motion, frame, content.m_MatWorld, GxFColor{1, 1, 1, 1}, nullptr);
}

bool gx::IsLayerProjectAnimated(const GxLayerContent& content) {
    const GxNcProjectEx* project = content.GetProject();
    if (!project || !content.GetSnapshot())
        return false;
    const GxNcMotion* motion = project->FindMotion(content.m_MotionGroupName, content.m_MotionName);
    // A duration of 0 or 1 counts as a still picture.
    return motion && motion->m_TotalDuration > 1;
}

void gx::DrawLayerProject(const GxLayerContent& content, GxU32 color1, GxU32 color2,
                          int blendMode) {
    const GxNcMotionSnapShotEx* snapshot = content.GetSnapshot();
    if (!snapshot || !snapshot->m_Motion)
        return;
    const std::shared_ptr<GxTexture> target = content.GetProjectTarget();
    if (!target)
        return;
    if (!GxGraphics::PushRenderTarget(0, target.get(), nullptr, nullptr))
        return;
    // Every project content draws through this one target, so it is cleared to transparent black
    // first; each content is drawn to the screen right after its own draw, before the next content
    // reuses the target.
    GxGraphics::Clear(D3DCLEAR_TARGET, 0x00000000u);
    snapshot->Draw();
    GxGraphics::PopRenderTarget(0);
    // Restores the draw states before the sprite, so the sprite is not drawn with states set
    // during the snapshot's drawing.
    gx::ResetDrawStates();
    const auto width = static_cast<float>(target->GetImageWidth());
    const auto height = static_cast<float>(target->GetImageHeight());
    gx::DrawSprite(target.get(), 0, 0, GxFRect{0, 0, width, height}, 1, 1, 0, 0, 0, 0, 0, 0, 0,
                   color1, color2, blendMode);
}
