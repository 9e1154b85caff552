/*
 * Shared base for widgets drawn from an image set. ApplyModule feeds the module row to both the
 * widget base and the picture source, TakeSizeFrom fills any size the module left at 0, and Render
 * brackets DrawPictures in a scene only while the set is attached, still pooled and the widget is
 * drawn.
 */
#include "ui/gx_task_ui_image_widget.h"

#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"

void GxTaskUIImageWidget::ApplyModule(const DBUIModuleRow& module) {
    GxTaskUIBase::ApplyModule(module);
    m_Pictures.ApplyModule(module);
}

bool GxTaskUIImageWidget::SetImageName(const GxString& path) {
    m_Pictures.SetImageName(path);
    return true;
}

void GxTaskUIImageWidget::TakeSizeFrom(const GxNcOriginImage* picture) {
    if (m_Width == 0)
        m_Width = gx::PictureWidth(picture);
    if (m_Height == 0)
        m_Height = gx::PictureHeight(picture);
    // The width is filled first, so the client width can derive from the picture: width 100 with
    // m_ClientLeft 8 gives 84, with equal margins on both sides.
    if (m_ClientWidth == 0)
        m_ClientWidth = m_Width - 2 * m_ClientLeft;
    if (m_ClientHeight == 0)
        m_ClientHeight = m_Height - 2 * m_ClientTop;
}

GxS32 GxTaskUIImageWidget::Render(GxS32, GxS32) {
    if (!m_Pictures.IsAttached())
        return 0;
    if (!m_Pictures.IsStillPooled()) {
        // The screen removed the set: its pictures are gone with it.
        ReleaseImages();
        return 0;
    }
    if (!IsDrawn())
        return 0;
    GxGraphics::BeginScene();
    DrawPictures();
    GxGraphics::EndScene();
    return 0;
}
