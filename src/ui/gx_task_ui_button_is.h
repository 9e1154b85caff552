#pragma once

#include <array>

#include "ui/gx_task_ui_image_widget.h"

// A push button drawn from "_off", "_on" (pressed), "_over" (hovered) and "_na" (disabled).
class GxTaskUIButtonIs : public GxTaskUIImageWidget {
public:
    enum Slot { kOff, kOn, kOver, kNa, kOnOver, kOnNa, kSlotCount };

    GxTaskUIButtonIs(GxTaskBase* parent, const GxString& name = GxString(),
                     const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    void ReleaseImages() override;
    void ResetHover() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // At rest once the picture shows the hover state and no event or leave is pending.
    GxS64 GetNextChangeDelay() const override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;
    bool TakesKeyboardFocus() const override { return true; }

    virtual GxS32 GetImageIndex() const { return m_ImageIndex; }
    const GxNcOriginImage* GetPicture(int slot) const { return m_Slots[slot]; }

protected:
    // The name the load messages carry.
    virtual const char16_t* ClassName() const { return u"GxTaskUIButtonIs"; }
    virtual void ResolveFallbacks();
    // The toggle and radio steps of a press.
    virtual void OnPressed() {}
    // The picture drawn now (before the off fallback).
    virtual const GxNcOriginImage* CurrentPicture();
    void DrawPictures() override;

    GxS32 m_ImageIndex = 0;
    std::array<const GxNcOriginImage*, kSlotCount> m_Slots{};
};

// A button that keeps a checked state; a press flips it while auto toggle is on.
class GxTaskUIToggleButtonIs : public GxTaskUIButtonIs {
public:
    GxTaskUIToggleButtonIs(GxTaskBase* parent, const GxString& name = GxString(),
                           const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;
    virtual void SetAutoToggle(bool on) { m_AutoToggleFlag = on; }
    virtual bool GetAutoToggle() const { return m_AutoToggleFlag; }

protected:
    const char16_t* ClassName() const override { return u"GxTaskUIToggleButtonIs"; }
    void ResolveFallbacks() override;
    void OnPressed() override;
    const GxNcOriginImage* CurrentPicture() override;

    bool m_AutoToggleFlag = true;
};

// A toggle that unchecks the radio buttons of its group among its siblings when pressed.
class GxTaskUIRadioButtonIs : public GxTaskUIToggleButtonIs {
public:
    GxTaskUIRadioButtonIs(GxTaskBase* parent, const GxString& name = GxString(),
                          const GxString& localName = GxString(), GxS32 localIndex = 0);

    virtual void SelectInGroup();

protected:
    void OnPressed() override;
};
