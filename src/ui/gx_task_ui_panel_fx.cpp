/*
 * Draws one picture file as a single sprite and reports mouse enter, leave and clicks over the
 * widget's bounds. ApplyModule or SetImageName set the file name, and LoadImages turns that name
 * into a texture from the texture factory and takes the widget's size from it. ReleaseImages hands
 * the texture back and also runs in the destructor. Each Update first calls EnsureImagesLoaded,
 * then runs actions, the leave test and the auto help. Render draws the sprite with the widget's
 * visual parameters and then calls DrawContent so subclasses can draw over the picture.
 */
#include "ui/gx_task_ui_panel_fx.h"

#include <algorithm>

#include "db/gx_db_tables.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_factory.h"

namespace {

// Each channel × 255, held within 0..255.
GxU32 PackColor(const GxFColor& color) {
    // Scales a 0..1 channel to a byte and clamps it, so 0.5 gives 127 (127.5 truncated), 1.2 gives
    // 255 and -0.1 gives 0. The result is packed as alpha, red, green, blue from the high byte
    // down.
    const auto channel = [](GxF32 value) {
        const GxF32 scaled = value * 255.0f;
        return static_cast<GxU32>(scaled <= 0 ? 0 : scaled >= 255 ? 255 : scaled);
    };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 |
           channel(color.b);
}

}  // namespace

GxTaskUIPanelFx::GxTaskUIPanelFx(GxTaskBase* parent, const GxString& name,
                                 const GxString& localName, GxS32 localIndex)
    : GxTaskUIBase(parent, name, localName, localIndex) {
    // The tag marks the widget's kind for code that handles widgets through the base class.
    SetTag(GX_UI_PANEL_FX);
}

GxTaskUIPanelFx::~GxTaskUIPanelFx() {
    ReleaseImages();
}

void GxTaskUIPanelFx::ApplyModule(const DBUIModuleRow& module) {
    GxTaskUIBase::ApplyModule(module);
    // Cleared first so a module without an image name leaves no stale file, and LoadImages then
    // zeroes the size.
    m_ImageFileName.clear();
    if (!module.ImageName.empty())
        m_ImageFileName = module.ImageSetName + module.ImageName + u".png";
}

bool GxTaskUIPanelFx::SetImageName(const GxString& path) {
    // Only the name is stored; the picture changes when LoadImages next runs.
    m_ImageFileName = path;
    return true;
}

bool GxTaskUIPanelFx::LoadImages() {
    // Marked as loaded even when no picture results, including the empty-name case.
    m_ImagesLoaded = true;
    if (m_ImageFileName.empty()) {
        ReleaseImages();
        // Text widgets keep the size the module gave them; other widgets collapse to 0 x 0.
        if (!KeepsSizeWithoutPicture()) {
            m_Width = 0;
            m_Height = 0;
        }
        return false;
    }
    GxTextureBase* texture = GxTextureFactory::Instance().Get(m_ImageFileName, 1);
    ReleaseImages();
    m_Texture = texture;
    // A failed lookup leaves no texture and a 0 x 0 size, and the method returns false.
    m_Width = texture ? static_cast<GxS32>(texture->GetWidth()) : 0;
    m_Height = texture ? static_cast<GxS32>(texture->GetHeight()) : 0;
    FillClientRect(ClientMargins());
    return texture != nullptr;
}

void GxTaskUIPanelFx::FillClientRect(GxS32 margins) {
    // Only zero sizes are filled, so a client size the module set is kept. For example, width 100,
    // client left 5 and the default 2 margins give a client width of 90.
    if (m_ClientWidth == 0)
        m_ClientWidth = m_Width - margins * m_ClientLeft;
    if (m_ClientHeight == 0)
        m_ClientHeight = m_Height - margins * m_ClientTop;
}

void GxTaskUIPanelFx::ReleaseImages() {
    if (m_Texture)
        GxTextureFactory::Instance().Release(m_Texture);
    m_Texture = nullptr;
}

GxS32 GxTaskUIPanelFx::Update(GxS32, GxS64 elapsedMicroseconds) {
    EnsureImagesLoaded();
    // Truncates to whole milliseconds, so 16667 microseconds becomes 16.
    const GxS32 elapsedMs = static_cast<GxS32>(elapsedMicroseconds / 1000);
    UpdateActions(elapsedMs);
    const GxVector2 cursor = gx::GetWidgetCursor();
    // Fires a leave only for a widget that counted as hovered. While the button is held the widget
    // stays hovered even with the cursor outside.
    if (m_HoverCount == 1 && !m_Pressed && !HitTestBounds(GetWorldPosition(), cursor.x, cursor.y)) {
        m_HoverCount = 0;
        // The leave state is visible only while ProduceEvent runs; it is cleared again before the
        // auto help advances.
        m_EventState = GX_UI_EVENT_MOUSE_LEAVE;
        if (CanTakeInput())
            ProduceEvent(GX_UI_EVENT_MOUSE_LEAVE, cursor);
    }
    m_EventState = 0;
    AdvanceAutoHelp(elapsedMs, cursor);
    return 0;
}

GxS64 GxTaskUIPanelFx::GetNextChangeDelay() const {
    const GxS64 widget = GxTaskUIBase::GetNextChangeDelay();
    if (widget == kGxChangesEveryFrame)
        return widget;
    const GxVector2 cursor = gx::GetWidgetCursor();
    // A held button counts as inside, matching the leave test in Update.
    const bool inside = m_Pressed || HitTestBounds(GetWorldPosition(), cursor.x, cursor.y);
    return std::min(widget, HoverNextChangeDelay(inside));
}

GxS32 GxTaskUIPanelFx::OnMouseMove(const GxVector2& point, GxU32) {
    if (!CanTakeInput())
        return 0;
    return TrackMouseEnter(HitTestBounds(GetWorldPosition(), point.x, point.y), point);
}

GxS32 GxTaskUIPanelFx::OnLButtonDown(const GxVector2& point, GxU32, bool) {
    if (!CanTakeInput() || !HitTestBounds(GetWorldPosition(), point.x, point.y))
        return 0;
    ProduceEvent(GX_UI_EVENT_CLICK, point);
    // Returns 1 only when the click event is reported and the widget blocks events; otherwise it
    // returns 0.
    return IsEventReported(GX_UI_EVENT_CLICK) && m_EventBlockFlag ? 1 : 0;
}

GxS32 GxTaskUIPanelFx::Render(GxS32, GxS32) {
    if (!IsDrawn())
        return 0;
    GxGraphics::BeginScene();
    if (m_Texture) {
        const GxActorVisualParam& visual = m_VisualParam;
        const GxVector4 world = GetWorldPosition();
        const float width = static_cast<float>(m_Texture->GetWidth());
        const float height = static_cast<float>(m_Texture->GetHeight());
        // The final sprite alpha is the colour's alpha x widget alpha x image alpha. For example,
        // c0.a 1, GetAlpha 128 and m_ImageAlpha 255 give about 0.502, which packs to 128.
        const GxF32 alpha = static_cast<GxF32>(GetAlpha()) / 255.0f;
        const GxFColor c0 = visual.m_Color0;
        const GxFColor first{c0.r, c0.g, c0.b,
                             c0.a * alpha * static_cast<GxF32>(m_ImageAlpha) / 255.0f};
        const GxFColor c1 = visual.m_Color1;
        const GxFColor second{c1.r, c1.g, c1.b, alpha * c1.a};
        // Converts the rotation angles from degrees to radians (pi / 180).
        constexpr float kDegrees = 0.017453292f;
        gx::DrawSprite(m_Texture, world.x, world.y, GxFRect{0, 0, width, height}, visual.m_Scale.x,
                       visual.m_Scale.y, visual.m_Rot.x * kDegrees, visual.m_Rot.y * kDegrees,
                       visual.m_Rot.z * kDegrees, visual.m_CenterPos.x, visual.m_CenterPos.y, 0, 0,
                       PackColor(first), PackColor(second), GetBlendMode());
    }
    // Runs after the sprite, so subclass content is drawn on top of it, even when there is no
    // texture.
    DrawContent();
    GxGraphics::EndScene();
    return 0;
}
