/*
 * GxUITextWidget is a template that gives any widget class a GxUITextFields style, which it
 * applies, persists and draws. ApplyModule takes the module's font index after the base has
 * applied the module. Write and Read append the style, auto-align included, after the base's own
 * data, and Read stops without reading the style when the base fails. DrawWidgetPanelText draws
 * the widget's own m_Text with the style. The picture-file panel draws it as its content; the
 * image-set panel and button draw it in Render after their picture.
 */
#pragma once

#include "db/gx_db_tables.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_panel_fx.h"
#include "ui/gx_task_ui_panel_is.h"
#include "ui/gx_task_ui_text_fields.h"

// Adds the text fields and their operations to a widget class; the text is
// the widget's own (`SetText`), drawn after its picture.
template <class Base>
class GxUITextWidget : public Base {
public:
    using Base::Base;

    // An index outside 0..5 is refused, and the previous font stays.
    virtual void SetTextFontIndex(GxS32 index) { m_TextStyle.SetTextFontIndex(index); }
    virtual void SetTextColor(GxU32 argb) { m_TextStyle.m_TextColor = argb; }
    virtual void SetEdgeColor(GxU32 argb) { m_TextStyle.m_EdgeColor = argb; }
    virtual void SetAutoAlign(GxS32 align) { m_TextStyle.m_AutoAlign = align; }
    virtual GxS32 GetAutoAlign() const { return m_TextStyle.m_AutoAlign; }
    void SetUseEdge(bool use) { m_TextStyle.m_UseEdge = use; }
    const GxUITextFields& GetTextStyle() const { return m_TextStyle; }

    void ApplyModule(const DBUIModuleRow& module) override {
        Base::ApplyModule(module);
        // The module's font overrides the style's default index, which is 2.
        SetTextFontIndex(module.FontIndex);
    }
    bool Write(GxContentWriterBase& writer) const override {
        const bool ok = Base::Write(writer);
        // The style follows the base's data and includes auto-align; Read expects the same order.
        m_TextStyle.Write(writer, true);
        return ok && writer.GetErrorCount() == 0;
    }
    bool Read(GxContentReaderBase& reader) override {
        // Short-circuit: when the base's read fails, the style is not read.
        return Base::Read(reader) && m_TextStyle.Read(reader, true, TextWidgetName());
    }

protected:
    // Each concrete widget's name, passed to the style's Read for its one-time refusal report.
    virtual const char16_t* TextWidgetName() const = 0;
    // this-> is needed because m_Text belongs to the dependent base class.
    void DrawWidgetText() const { gx::DrawWidgetPanelText(*this, this->m_Text, m_TextStyle); }

    GxUITextFields m_TextStyle;
};

// A picture file with a text over it.
class GxTaskUITextPanelFx : public GxUITextWidget<GxTaskUIPanelFx> {
public:
    GxTaskUITextPanelFx(GxTaskBase* parent, const GxString& name = GxString(),
                        const GxString& localName = GxString(), GxS32 localIndex = 0);

protected:
    const char16_t* TextWidgetName() const override { return u"GxTaskUITextPanelFx"; }
    // Lets the panel keep its size when no picture file is loaded.
    bool KeepsSizeWithoutPicture() const override { return true; }
    void DrawContent() override { DrawWidgetText(); }
};

// An image-set picture (or none) with a text over it.
class GxTaskUITextPanelIs : public GxUITextWidget<GxTaskUIPanelIs> {
public:
    GxTaskUITextPanelIs(GxTaskBase* parent, const GxString& name = GxString(),
                        const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    GxS32 Render(GxS32 value, GxS32 layer) override;

protected:
    const char16_t* TextWidgetName() const override { return u"GxTaskUITextPanelIs"; }
};

// A push button with a text over its picture (the choices of the scenario).
class GxTaskUITextButtonIs : public GxUITextWidget<GxTaskUIButtonIs> {
public:
    GxTaskUITextButtonIs(GxTaskBase* parent, const GxString& name = GxString(),
                         const GxString& localName = GxString(), GxS32 localIndex = 0);

    bool LoadImages() override;
    GxS32 Render(GxS32 value, GxS32 layer) override;

protected:
    const char16_t* ClassName() const override { return u"GxTaskUITextButtonIs"; }
    const char16_t* TextWidgetName() const override { return u"GxTaskUITextButtonIs"; }
};
