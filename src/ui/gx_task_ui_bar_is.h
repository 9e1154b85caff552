#pragma once

#include "ui/gx_task_ui_panel_is.h"

// A level bar: "_back" under, "_on" filled to the value, "_front" over; the value may glide to
// a new one over a time.
class GxTaskUIHBarIs : public GxTaskUIImageWidget {
public:
    GxTaskUIHBarIs(GxTaskBase* parent, const GxString& name = GxString(),
                   const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    void ReleaseImages() override;
    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame while the value glides from its old value; else at rest between events.
    GxS64 GetNextChangeDelay() const override;
    GxS32 OnMouseMove(const GxVector2& point, GxU32 keys) override;
    GxS32 OnLButtonDown(const GxVector2& point, GxU32 keys, bool isDouble) override;
    bool Write(GxContentWriterBase& writer) const override;
    bool Read(GxContentReaderBase& reader) override;

    void SetChecked(bool checked) override { SetValue(checked ? 1 : 0); }
    void SetValueInt(GxS32 value) override { SetValue(value); }
    void SetValue(GxF64 value) override;
    void SetMax(GxF64 value) override;
    void SetMin(GxF64 value) override;

    virtual void SetValueIntAnimated(GxS32 value, GxS32 ms) { SetValueAnimated(value, ms); }
    virtual void SetValueAnimated(GxF64 value, GxS32 ms);
    virtual void FinishValueChange();
    virtual bool IsValueChanging() const { return m_ChangeTimeLeft > 0; }
    virtual GxS32 GetImageIndex() const { return m_ImageIndex; }
    virtual GxS32 GetFrameCount() const { return gx::PictureFrameCount(m_Fill); }
    // The value the fill shows now.
    GxF64 GetShownValue() const;

protected:
    void DrawPictures() override;
    GxF64 Clamp(GxF64 value) const { return value < m_Min ? m_Min : value > m_Max ? m_Max : value; }
    GxF32 Progress() const;

    const GxNcOriginImage* m_Back = nullptr;
    const GxNcOriginImage* m_Fill = nullptr;
    const GxNcOriginImage* m_Front = nullptr;
    GxS32 m_ImageIndex = 0;
    GxF64 m_OldValue = 0;
    GxS32 m_ChangeTimeLeft = 0;
    GxS32 m_ChangeTimeTotal = 0;
};
