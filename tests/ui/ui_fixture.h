/*
 * Builds the shared fixture for the UI widget tests on a real graphics device. GLEnvironment opens
 * one hidden 1024x768 device for the whole program, and WidgetTest::SetUp asserts that it exists.
 * For each test, WidgetTest writes a generated image set into a temporary game folder and adds it
 * to the image set pool. It then installs the cursor source and widget builder hooks and starts a
 * RecordingSequence under a root task. Step drives one update and render pass and reads the back
 * buffer, while Move, Press and Release feed mouse input through the same task manager. TearDown
 * clears the pool and the global hooks again.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gx_string.h"
#include "content/gx_content_file.h"
#include "db/gx_db_tables.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_image_set_pool.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"
#include "ui/gx_ui_factory.h"

namespace uitest {

// One picture of the test image set: `frames` frames of one colour each, side by side.
struct Picture {
    std::u16string name;
    int width = 0;
    int height = 0;
    // Holds one packed frame per entry. An empty list adds no patterns and takes no texture width,
    // as with "empty.png".
    std::vector<std::uint32_t> frameColors;
};

// Writes "uigis/<set>.gis" with its texture "uigis/<set>.png" below `folder`: every frame of
// every picture packed left to right in one row.
inline void WriteImageSet(const gxtest::TempDir& folder, const std::u16string& set,
                          const std::vector<Picture>& pictures) {
    int textureWidth = 0;
    // Height starts at 1 and width is raised to 1 below, so an empty set still yields a 1x1
    // texture.
    int textureHeight = 1;
    for (const Picture& picture : pictures) {
        // With Pictures() the width sums to 400+60+20+200+24+360+100+0+100 = 1264. Panel counts
        // twice (2 frames x 50) and empty counts as 0. Height is the tallest picture, 50.
        textureWidth += picture.width * static_cast<int>(picture.frameColors.size());
        textureHeight = std::max(textureHeight, picture.height);
    }
    textureWidth = std::max(textureWidth, 1);
    // Holds four bytes per pixel, zeroed, so rows below a shorter picture stay transparent black.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(textureWidth) * textureHeight * 4, 0);
    GxNcCrammedImageSet imageSet;
    GxNcCrammedImage crammed;
    // The only crammed image, index 0, which every pattern below refers to.
    crammed.m_FileName = set + u".png";
    crammed.m_ImageWidth = textureWidth;
    crammed.m_ImageHeight = textureHeight;
    imageSet.EditCrammedImages().push_back(crammed);
    int x = 0;
    for (const Picture& picture : pictures) {
        GxNcOriginImage origin;
        origin.m_FileName = picture.name;
        origin.m_ImageWidth = picture.width;
        origin.m_ImageHeight = picture.height;
        for (std::uint32_t color : picture.frameColors) {
            GxNcPattern pattern;
            pattern.m_Width = picture.width;
            pattern.m_Height = picture.height;
            pattern.m_CrammedImageIndex = 0;
            // x is the running left edge in the texture, so successive frames of a picture sit
            // side by side.
            pattern.m_CrammedLeft = x;
            pattern.m_CrammedWidth = picture.width;
            pattern.m_CrammedHeight = picture.height;
            origin.m_PatternArray.push_back(pattern);
            for (int py = 0; py < picture.height; ++py) {
                for (int px = 0; px < picture.width; ++px) {
                    std::uint8_t* p =
                        &pixels[(static_cast<size_t>(py) * textureWidth + x + px) * 4];
                    // Writes the colour low byte first: 0xFFFF0000 becomes bytes 00 00 FF FF.
                    p[0] = static_cast<std::uint8_t>(color);
                    p[1] = static_cast<std::uint8_t>(color >> 8);
                    p[2] = static_cast<std::uint8_t>(color >> 16);
                    p[3] = static_cast<std::uint8_t>(color >> 24);
                }
            }
            x += picture.width;
        }
        origin.m_PatternCount = static_cast<GxS32>(origin.m_PatternArray.size());
        imageSet.EditOriginImages().push_back(origin);
    }
    imageSet.LinkPatterns();
    std::filesystem::create_directories(folder.Path() / "uigis");
    const std::u16string base = folder.U16() + u"/uigis/" + set;
    // A failing ASSERT here only returns from this void helper. The calling SetUp goes on, and the
    // pool Add that follows then fails its own assertion.
    ASSERT_TRUE(gx::SaveImageAsPng(base + u".png", textureWidth, textureHeight, pixels.data()));
    ASSERT_TRUE(gx::SaveContentFile(base + u".gis", gx::ContentForm::Binary,
                                    [&](GxContentWriterBase& writer) {
                                        return imageSet.Write(writer, gx::ContentForm::Binary);
                                    }));
}

// A sequence that records the UI events it dispatches.
class RecordingSequence : public GxSeqBase {
public:
    RecordingSequence(GxTaskBase* root, const GxString& name) : GxSeqBase(root, name) {
        // Accepts UI events from construction, so widgets' events are queued without each test
        // enabling it.
        SetAcceptUIEvents(true);
    }
    // Clicks go to the system dialogs first, as every screen's do.
    GxS32 OnUIEvent0(GxS32 id, const GxUIEvent& event) override {
        // A nonzero answer from the base handler means a system dialog took the click. Otherwise
        // the event is recorded, and Record always reports it handled.
        return GxSeqBase::OnUIEvent0(id, event) ? 1 : Record(event);
    }
    GxS32 OnUIEvent6(GxS32, const GxUIEvent& event) override { return Record(event); }
    GxS32 OnUIEvent7(GxS32, const GxUIEvent& event) override { return Record(event); }
    GxS32 OnUIEvent14(GxS32, const GxUIEvent& event) override { return Record(event); }
    GxS32 OnUIEvent15(GxS32, const GxUIEvent& event) override { return Record(event); }
    GxS32 Record(const GxUIEvent& event) {
        events.push_back(event);
        return 1;
    }
    // Keys reach the screen after the system sequence; it records them and takes them when told.
    GxS32 OnKeyDown(GxU32 virtualKey, GxU32) override {
        keys.push_back(virtualKey);
        // Returns 0 by default so keys pass on past the screen.
        return takesKeys ? 1 : 0;
    }
    std::vector<GxUIEvent> events;
    std::vector<GxU32> keys;
    bool takesKeys = false;
};

// The device on a hidden window, shared by the whole program.
class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GxScreenSettings& settings = GxGraphics::GetSettings();
        // The 1024 width is the row stride At assumes, and the folder width that CenterX centres
        // against.
        settings.windowWidth = settings.backBufferWidth = 1024;
        settings.windowHeight = settings.backBufferHeight = 768;
        settings.lockableBackBuffer = 0;
        settings.swapEffect = 2;
        settings.vsyncInterval = 0;
        ASSERT_TRUE(GxGraphics::InitializeHidden());
    }
    void TearDown() override { GxGraphics::Shutdown(); }
};

// A game folder with the test image set in the pool, a task tree whose current sequence has
// started, and the cursor under the test's control.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Depends on GLEnvironment having run first in the same program.
        ASSERT_TRUE(GxGraphics::IsInitialized());
        WriteImageSet(m_Game, u"ui_test", Pictures());
        // The relative path resolves because m_InGame has made the temp folder the current
        // directory.
        ASSERT_TRUE(GxNcImageSetPool::Instance().Add(u"uigis/ui_test.gis"));
        // The lambda captures this, so it is reset in TearDown before the fixture goes away.
        gx::SetWidgetCursorSource([this] { return m_Cursor; });
        gx::SetWidgetBuilder(&gx::GetTableWidgetBuilder());
        gx::ResetOpenDialogCount();
        m_Root = new GxTaskBase(&m_Manager);
        m_Sequence = new RecordingSequence(m_Root, u"SeqWidgets");
        // The change is applied at once, and one Step then runs the prepare pass that must start
        // the sequence.
        m_Manager.ChangeSequence(m_Sequence, 0);
        m_Manager.ApplySequenceChange();
        Step();
        ASSERT_TRUE(m_Manager.IsMainStarted());
    }
    void TearDown() override {
        GxNcImageSetPool::Instance().Clear();
        gx::SetWidgetCursorSource(nullptr);
        gx::SetWidgetBuilder(nullptr);
        gx::ResetOpenDialogCount();
    }

    // Red off, green on, blue over, grey na, and further pictures for the other widgets.
    static std::vector<Picture> Pictures() {
        return {
            {u"btn_off.png", 100, 40, {0xFFFF0000}},
            {u"btn_on.png", 100, 40, {0xFF00FF00}},
            {u"btn_over.png", 100, 40, {0xFF0000FF}},
            {u"btn_na.png", 100, 40, {0xFF808080}},
            {u"plain_off.png", 60, 30, {0xFFFFFF00}},
            {u"slider_off.png", 20, 20, {0xFFFFFFFF}},
            {u"slider_back.png", 200, 20, {0xFF404040}},
            {u"knobonly_off.png", 24, 16, {0xFFFFFFFF}},
            {u"menu_head.png", 120, 20, {0xFF101010}},
            {u"menu_body.png", 120, 20, {0xFF202020}},
            {u"menu_foot.png", 120, 20, {0xFF303030}},
            {u"panel.png", 50, 50, {0xFF00FFFF, 0xFFFF00FF}},
            {u"empty.png", 10, 10, {}},
            {u"bar_on.png", 100, 10, {0xFF00FF00}},
        };
    }

    // One update step and one drawn frame of the current sequence; returns the pixels.
    std::vector<std::uint32_t> Step(GxS64 elapsedMicroseconds = 16666) {
        // Render lists are cleared and dead tasks swept before updating, so each frame draws only
        // this pass's requests.
        m_Manager.ClearRenderLists(0);
        m_Manager.Sweep(m_Root);
        if (!m_Manager.IsMainStarted())
            m_Manager.PreparePass(m_Sequence, 0, elapsedMicroseconds);
        m_Manager.UpdatePass(m_Sequence, 0, elapsedMicroseconds);
        m_Manager.RenderRequestPass(m_Sequence, 0, elapsedMicroseconds);
        gx::InitializeDrawStates();
        // Clearing to opaque black makes any undrawn pixel read 0xFF000000.
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        m_Manager.RenderLists(0);
        std::vector<std::uint32_t> pixels;
        // Uses EXPECT rather than ASSERT because ASSERT needs a void function; on failure the
        // returned vector may be empty.
        EXPECT_TRUE(GxGraphics::ReadBackBuffer(pixels));
        return pixels;
    }
    static std::uint32_t At(const std::vector<std::uint32_t>& frame, int x, int y) {
        // No bounds check: x must be below 1024 and y below 768.
        return frame[static_cast<size_t>(y) * 1024 + x];
    }

    void Move(float x, float y) {
        // The cursor is stored before the call, so the cursor source reports the same point the
        // manager was given.
        m_Cursor = GxVector2{x, y};
        m_Manager.OnMouseMove(m_Cursor, 0);
    }
    void Press(float x, float y) {
        m_Cursor = GxVector2{x, y};
        m_Manager.DeliverLButtonDown(m_Cursor, MK_LBUTTON_BIT, false);
    }
    void Release(float x, float y) {
        m_Cursor = GxVector2{x, y};
        m_Manager.OnLButtonUp(m_Cursor, 0);
    }

    // A module row of the test set as the table would hold it.
    static DBUIModuleRow Module(GxS32 type, const std::u16string& image, GxS32 width = 0,
                                GxS32 height = 0) {
        DBUIModuleRow row;
        // Tests check GetModuleID() against this 7.
        row.ID = 7;
        row.UIType = type;
        row.ModuleName = u"test_" + image;
        row.ImageSetName = u"ui_test";
        row.ImageName = image;
        row.Width = width;
        row.Height = height;
        row.AnimeSpeed = 2;
        row.FontIndex = 1;
        return row;
    }
    template <class Widget>
    Widget* Make(GxS32 type, const std::u16string& image, float x, float y, GxS32 width = 0,
                 GxS32 height = 0) {
        const DBUIModuleRow module = Module(type, image, width, height);
        auto* widget = dynamic_cast<Widget*>(gx::CreateUIFromModule(
            m_Sequence, &module, u"w" + std::u16string(1, u'0' + m_Made++), 0));
        // An EXPECT lets the test go on; callers get null when the cast or creation fails.
        EXPECT_NE(widget, nullptr);
        if (widget) {
            widget->SetPos(x, y);
            EXPECT_TRUE(widget->LoadImages());
        }
        return widget;
    }

    static constexpr GxU32 MK_LBUTTON_BIT = 0x0001;

    gxtest::TempDir m_Game;
    // Declared after m_Game so the folder exists before the directory changes, and is restored
    // before the folder is removed.
    gxtest::ScopedCurrentDir m_InGame{m_Game.Path()};
    GxTaskManage m_Manager;
    GxTaskBase* m_Root = nullptr;
    RecordingSequence* m_Sequence = nullptr;
    // Starts at (-1, -1), off the drawn area, until a test moves it.
    GxVector2 m_Cursor{-1, -1};
    int m_Made = 0;
};

}  // namespace uitest
