#pragma once

#include "ui/gx_task_ui_base.h"
#include "ui/gx_ui_pictures.h"

// A widget whose pictures come from a packed image set. It remembers the set it found them in
// and drops them when the pool no longer holds that set.
class GxTaskUIImageWidget : public GxTaskUIBase {
public:
    using GxTaskUIBase::GxTaskUIBase;

    void ApplyModule(const DBUIModuleRow& module) override;
    bool SetImageName(const GxString& path) override;
    GxS32 Render(GxS32 value, GxS32 layer) override;

    virtual void SetPatternIndex(GxS32 index) { m_PatternIndex = index; }
    virtual GxS32 GetPatternIndex() const { return m_PatternIndex; }
    const GxString& GetImageName() const { return m_Pictures.m_ImageName; }
    const GxString& GetImageSetName() const { return m_Pictures.m_ImageSetName; }

protected:
    // Draws the widget's pictures; called only when the widget is drawn and its set is pooled.
    virtual void DrawPictures() = 0;
    // Sizes the widget from its size picture where the module left 0, then the client rectangle.
    void TakeSizeFrom(const GxNcOriginImage* picture);
    GxFColor Color0() const { return m_VisualParam.m_Color0; }
    GxFColor Color1() const { return m_VisualParam.m_Color1; }
    GxF32 AlphaFactor() const { return static_cast<GxF32>(GetAlpha()) / 255.0f; }

    GxUIPictureSource m_Pictures;
    GxS32 m_PatternIndex = 0;
};
