/*
 * Defines the three text widgets declared with this file: a picture-file panel, an image-set panel
 * and an image-set push button, each tagged with its own kind. For the image-set kinds, an empty
 * image name means the widget releases any images and counts as loaded without a picture, so it
 * keeps its module size. Render draws the base widget first, then, if it is drawn, the text in its
 * own scene on top.
 */
#include "ui/gx_task_ui_text_panel.h"

#include "graphics/gx_graphics.h"

GxTaskUITextPanelFx::GxTaskUITextPanelFx(GxTaskBase* parent, const GxString& name,
                                         const GxString& localName, GxS32 localIndex)
    : GxUITextWidget<GxTaskUIPanelFx>(parent, name, localName, localIndex) {
    SetTag(GX_UI_TEXT_PANEL_FX);
}

GxTaskUITextPanelIs::GxTaskUITextPanelIs(GxTaskBase* parent, const GxString& name,
                                         const GxString& localName, GxS32 localIndex)
    : GxUITextWidget<GxTaskUIPanelIs>(parent, name, localName, localIndex) {
    SetTag(GX_UI_TEXT_PANEL_IS);
}

bool GxTaskUITextPanelIs::LoadImages() {
    if (!m_Pictures.m_ImageName.empty())
        return GxTaskUIPanelIs::LoadImages();
    // Only a text: the module's size stays.
    ReleaseImages();
    m_ImagesLoaded = true;
    return true;
}

GxS32 GxTaskUITextPanelIs::Render(GxS32 value, GxS32 layer) {
    // The picture is drawn before the text so the text lies above it.
    GxTaskUIPanelIs::Render(value, layer);
    if (IsDrawn()) {
        GxGraphics::BeginScene();
        DrawWidgetText();
        GxGraphics::EndScene();
    }
    return 0;
}

GxTaskUITextButtonIs::GxTaskUITextButtonIs(GxTaskBase* parent, const GxString& name,
                                           const GxString& localName, GxS32 localIndex)
    : GxUITextWidget<GxTaskUIButtonIs>(parent, name, localName, localIndex) {
    SetTag(GX_UI_TEXT_BUTTON_IS);
}

bool GxTaskUITextButtonIs::LoadImages() {
    // Same rule as the image-set panel: without an image name, only the text is drawn.
    if (!m_Pictures.m_ImageName.empty())
        return GxTaskUIButtonIs::LoadImages();
    ReleaseImages();
    m_ImagesLoaded = true;
    return true;
}

GxS32 GxTaskUITextButtonIs::Render(GxS32 value, GxS32 layer) {
    GxTaskUIButtonIs::Render(value, layer);
    if (IsDrawn()) {
        GxGraphics::BeginScene();
        DrawWidgetText();
        GxGraphics::EndScene();
    }
    return 0;
}
