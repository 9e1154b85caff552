#pragma once

#include <array>

#include "ui/gx_task_ui_image_widget.h"

// A slider: a knob ("_off", "_on" while dragged, "_over", "_na") on a track ("_back",
// "_backna"). The horizontal slider is told here; the vertical one exchanges the axes and has
// its minimum at the top.
class GxTaskUIHSliderIs : public GxTaskUIImageWidget {
public:
    enum Slot { kOff, kOn, kOver, kNa, kBack, kBackNa, kSlotCount };
    static constexpr GxS32 kGlideSteps = 100;

    GxTaskUIHSliderIs(GxTaskBase* parent, const GxString& name = GxString(),
                      const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    void ReleaseImages() override;
    void ResetHover() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame while the thumb glides or its picture lags the hover state; else the hover's.
    GxS64 GetNextChangeDelay() const override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnMouseWheel(const GxVector2& point, GxS32 delta, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    GxS32 OnLButtonUp(const GxVector2& point, GxU32 keys) override;

    void SetChecked(bool checked) override { SetValue(checked ? 1 : 0); }
    void SetValueInt(GxS32 value) override { SetValue(value); }
    void SetValue(GxF64 value) override;
    void SetMax(GxF64 value) override;
    void SetMin(GxF64 value) override;
    bool HitTestClient(const GxVector4& position, GxF32 x, GxF32 y) const override;
    bool TakesKeyboardFocus() const override { return true; }
    // A press in the middle of the track would jump the value there; keys step it instead.
    bool PressByKey() override { return false; }
    // Left and Right (Up and Down on the vertical slider) step the value.
    bool OnFocusKey(GxU32 virtualKey) override;

    virtual bool HitTestKnob(const GxVector4& position, GxF32 x, GxF32 y) const;
    virtual GxF64 ValueToPixel(GxF64 value) const;
    virtual GxF64 PixelToValue(GxF64 pixel) const;
    virtual GxF64 PixelDeltaToValue(GxF64 delta) const;
    // Not owned; it gets every value the user sets.
    virtual void SetLinkedWidget(GxTaskUIBase* widget) { m_LinkedWidget = widget; }

    bool IsDragging() const { return m_Pressed; }
    GxF32 GetTargetOffset() const { return Along(m_TargetOffset); }
    GxF32 GetDisplayedOffset() const { return Along(m_DisplayedOffset); }
    GxS32 GetKnobWidth() const { return m_KnobWidth; }
    GxS32 GetKnobHeight() const { return m_KnobHeight; }
    const GxNcOriginImage* GetPicture(int slot) const { return m_Slots[slot]; }

protected:
    GxTaskUIHSliderIs(GxTaskBase* parent, const GxString& name, const GxString& localName,
                      GxS32 localIndex, bool vertical);

    // The coordinate along the track, and the track's start and length.
    GxF32 Along(const GxVector2& v) const { return m_Vertical ? v.y : v.x; }
    GxF32 Along(const GxVector4& v) const { return m_Vertical ? v.y : v.x; }
    GxF32 TrackStart() const;
    GxS32 TrackLength() const { return m_Vertical ? m_ClientHeight : m_ClientWidth; }
    GxS32 KnobAlong() const { return m_Vertical ? m_KnobHeight : m_KnobWidth; }
    void SetAlong(GxVector2& v, GxF32 value) const { (m_Vertical ? v.y : v.x) = value; }
    GxF64 Clamp(GxF64 value) const;
    void ChangeByUser(GxF64 value);
    // Moves the value by `steps` tenths of the range (at least ones when the range is at least 1)
    // towards the maximum, as the user.
    void StepByUser(GxS32 steps, const GxVector2& at);
    void DrawPictures() override;
    const char16_t* ClassName() const;

    bool m_Vertical = false;
    std::array<const GxNcOriginImage*, kSlotCount> m_Slots{};
    GxS32 m_ImageIndex = 0;
    GxS32 m_KnobWidth = 0;
    GxS32 m_KnobHeight = 0;
    GxVector2 m_TargetOffset{};
    GxVector2 m_DisplayedOffset{};
    GxS32 m_GlideCountdown = 0;
    GxF64 m_ValueAtPress = 0;
    GxTaskUIBase* m_LinkedWidget = nullptr;
};

class GxTaskUIVSliderIs : public GxTaskUIHSliderIs {
public:
    GxTaskUIVSliderIs(GxTaskBase* parent, const GxString& name = GxString(),
                      const GxString& localName = GxString(), GxS32 localIndex = 0);
};
