#pragma once

#include "ui/gx_task_ui_image_widget.h"

// A picture (base name + ".png") that reports enter, leave and clicks over its bounds.
class GxTaskUIPanelIs : public GxTaskUIImageWidget {
public:
    GxTaskUIPanelIs(GxTaskBase* parent, const GxString& name = GxString(),
                    const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    void ReleaseImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;

    // Frames of the picture; 0 without one.
    virtual GxS32 GetFrameCount() const { return gx::PictureFrameCount(m_Picture); }
    const GxNcOriginImage* GetPicture() const { return m_Picture; }

protected:
    void DrawPictures() override;
    // The leave test over the bounds (skipped while pressed).
    void UpdateLeave(const GxVector2& cursor);

    const GxNcOriginImage* m_Picture = nullptr;
};

// An animated picture. Its animation projects are drawn by the animation library, which this
// engine does not have yet: it keeps its input and frame counting and draws nothing.
class GxTaskUIAnimePanelIs : public GxTaskUIPanelIs {
public:
    GxTaskUIAnimePanelIs(GxTaskBase* parent, const GxString& name = GxString(),
                         const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;

protected:
    void DrawPictures() override;
};
