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
    // At rest while no event or leave is pending; the auto help is timed.
    GxS64 GetNextChangeDelay() const override;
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

// A panel whose picture steps through its frames, one every m_AnimeSpeed updates; it is
// drawn as a panel draws, at the frame reached.
class GxTaskUIAnimePanelIs : public GxTaskUIPanelIs {
public:
    GxTaskUIAnimePanelIs(GxTaskBase* parent, const GxString& name = GxString(),
                         const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // While shown with more than one frame: the updates until its next frame step, one frame
    // period each. Hidden, it waits to be shown.
    GxS64 GetNextChangeDelay() const override;
};
