#pragma once

#include "ui/gx_task_ui_base.h"

class GxTextureBase;

// A plain picture file drawn as one sprite; the base of every "Fx" widget. It
// reports enter, leave and clicks over its bounds.
class GxTaskUIPanelFx : public GxTaskUIBase {
public:
    GxTaskUIPanelFx(GxTaskBase* parent, const GxString& name = GxString(),
                    const GxString& localName = GxString(), GxS32 localIndex = 0);
    ~GxTaskUIPanelFx() override;

    void ApplyModule(const DBUIModuleRow& module) override;
    bool SetImageName(const GxString& path) override;
    bool LoadImages() override;
    void ReleaseImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // At rest while no event or leave is pending; the auto help is timed.
    GxS64 GetNextChangeDelay() const override;
    GxS32 Render(GxS32 value, GxS32 layer) override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;

    const GxString& GetImageFileName() const { return m_ImageFileName; }
    const GxTextureBase* GetTexture() const { return m_Texture; }

protected:
    // What the widget draws over its picture; called only while it is drawn.
    virtual void DrawContent() {}
    // A client width or height of 0 becomes the picture's size less `margins` x the offset.
    void FillClientRect(GxS32 margins);
    // Text widgets keep the module's size when they have no picture to take one from.
    virtual bool KeepsSizeWithoutPicture() const { return false; }
    // How many times the client offset a picture's size loses on each axis.
    virtual GxS32 ClientMargins() const { return 2; }

    GxString m_ImageFileName;
    GxTextureBase* m_Texture = nullptr;  // held from the texture factory
};
