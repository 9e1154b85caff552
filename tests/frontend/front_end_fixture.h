/*
 * Shared base for the front-end screen tests. SetUp builds the image set and UI module table the
 * screens draw from, and empties the layout and character tables for each test to fill. It
 * installs a GxFrontEndHost whose callbacks record into the fixture's members, and creates the
 * system sequence. TearDown restores an empty host and empty tables, so no test sees another
 * test's data. A test calls SetLayout, creates its screen, then drives it with Enter, Frame, Click
 * and Applied, reading back the drawn pixels and the manager's current sequence.
 */
#pragma once

#include <string>
#include <vector>

#include "base/gx_format.h"
#include "frontend/gx_front_end_host.h"
#include "frontend/gx_seq_system.h"
#include "save/gx_user_config.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"
#include "ui/ui_fixture.h"

namespace fetest {

// These are the solid colours of the ui_front images. Tests read a widget's presence or state from
// the colour at one pixel.
constexpr std::uint32_t kButton = 0xFF0000FF;
constexpr std::uint32_t kButtonOff = 0xFF808080;
constexpr std::uint32_t kPlate = 0xFF204020;
constexpr std::uint32_t kPlateOff = 0xFF404040;
constexpr std::uint32_t kNewMark = 0xFFFFFF00;
constexpr std::uint32_t kPage = 0xFF600060;
constexpr std::uint32_t kPageOn = 0xFFC000C0;
constexpr std::uint32_t kYes = 0xFF00C000;
constexpr std::uint32_t kNo = 0xFFC00000;
constexpr std::uint32_t kBlack = 0xFF000000;

// One call to the front end's sound.
struct SoundCall {
    std::u16string what;
    GxU32 channel = 0;
    std::u16string path;
    GxS32 volume = 0;
    // The defaulted comparison lets a test compare a whole vector of calls in one expression.
    bool operator==(const SoundCall&) const = default;
};

// Stores each sound request as a SoundCall, in order, instead of playing it. PlayMusic keeps only
// the path and the volume.
class RecordingSound : public GxFrontEndSound {
public:
    void PlayMusic(const std::u16string& path, GxS32, GxU32, GxU32, GxS32 volume, GxU32) override {
        calls.push_back({u"music", 0, path, volume});
    }
    void StopMusic(GxU32) override { calls.push_back({u"stop", 0, u"", 0}); }
    void PlayOneShot(const std::u16string& path, GxS32 volume) override {
        calls.push_back({u"oneshot", 0, path, volume});
    }
    void PlayStream(GxU32 channel, const std::u16string& path, GxS32 volume) override {
        calls.push_back({u"stream", channel, path, volume});
    }
    void SetStreamVolume(GxU32 channel, GxS32 volume) override {
        calls.push_back({u"volume", channel, u"", volume});
    }
    // Answers from bit `channel` of `playing`, which a test can set to make a stream count as
    // playing.
    bool IsStreamPlaying(GxU32 channel) override { return (playing >> channel) & 1u; }
    std::vector<SoundCall> calls;
    GxU32 playing = 0;
};

// A layout row of the test's UI table.
struct LayoutRow {
    // parent is the layout's parent name, such as $UI:SeqAvgLog.
    std::u16string parent;
    std::u16string module;
    std::u16string name;
    // Written to the TaskIndex column; it tells apart repeated widgets of the same name.
    GxS32 index = 0;
    float x = 0;
    float y = 0;
    // Written to the Visible column.
    GxS32 visible = 1;
};

// The front-end screens over the widget fixture: the system sequence with its dialogs, the
// test's module rows, a save folder, and the host's data objects and sound under the test's eye.
// Screens are made by the test after it has added its layout rows.
class FrontEndTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        uitest::WidgetTest::SetUp();
        // Each image is one colour filling its size. The click helpers aim at these sizes: a btn
        // is 100 x 40, so its centre lies 50 right of and 20 below its corner.
        uitest::WriteImageSet(m_Game, u"ui_front",
                              {{u"dlg_off.png", 400, 200, {0xFF2040A0}},
                               {u"yes_off.png", 100, 40, {kYes}},
                               {u"no_off.png", 100, 40, {kNo}},
                               {u"tip.png", 64, 64, {0xFF303030}},
                               {u"btn_off.png", 100, 40, {kButton}},
                               {u"btn_na.png", 100, 40, {kButtonOff}},
                               {u"plate_off.png", 450, 120, {kPlate}},
                               {u"plate_na.png", 450, 120, {kPlateOff}},
                               {u"new_off.png", 30, 20, {kNewMark}},
                               {u"page_off.png", 40, 30, {kPage}},
                               {u"page_on.png", 40, 30, {kPageOn}}});
        // The set must be in the pool before the module table names it.
        ASSERT_TRUE(GxNcImageSetPool::Instance().Add(u"uigis/ui_front.gis"));
        std::vector<std::u16string> modules = {
            u"#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\t"
            u"ClientTop\tClientWidth\tClientHeight\tShapeType\tFontIndex\tAnimeSpeed"};
        // Each row holds UIType, ModuleName, ImageSetName and ImageName. yes and ok share one
        // image, and so do no and cancel.
        const char16_t* const rows[][4] = {{u"15", u"dlg_shutdown", u"ui_front", u"dlg_off"},
                                           {u"15", u"dlg_user", u"ui_front", u"dlg_off"},
                                           {u"45", u"tip_help", u"ui_front", u"tip"},
                                           {u"18", u"btn_yes", u"ui_front", u"yes"},
                                           {u"18", u"btn_no", u"ui_front", u"no"},
                                           {u"18", u"btn_ok", u"ui_front", u"yes"},
                                           {u"18", u"btn_cancel", u"ui_front", u"no"},
                                           {u"18", u"btn", u"ui_front", u"btn"},
                                           {u"18", u"plate", u"ui_front", u"plate"},
                                           {u"15", u"newmark", u"ui_front", u"new_off"},
                                           {u"20", u"page", u"ui_front", u"page"}};
        int id = 1;
        for (const auto& row : rows) {
            // Width, height and the client fields are 0, and the font index is 1. Ids run from 1
            // to 11 in row order.
            modules.push_back(gx::Format(u"%d\t%s\t%s\t%s\t%s\t0\t0\t0\t0\t0\t0\t0\t1\t0", id++,
                                         row[0], row[1], row[2], row[3]));
        }
        modules.push_back(
            gx::Format(u"%d\t10\tlogwindow\t\t\t600\t80\t0\t0\t600\t80\t0\t1\t0", id));
        GxDatabase& database = gx::GetDatabase();
        // The database is global, so each table is replaced with a fresh one before this test
        // loads its own.
        database.uiModule = DBUIModule();
        ASSERT_TRUE(database.uiModule.LoadLines(modules));
        database.uiLayout = DBUILayout();
        database.avgChar = DBAvgChar();

        // The trailing slash is needed because tests append file names directly onto this path.
        m_SaveFolder = m_Game.U16() + u"/save/";
        std::filesystem::create_directories(m_Game.Path() / "save");
        GxFrontEndHost host;
        host.settings.saveFolder = m_SaveFolder;
        host.settings.titleMusic = u"title.ogg";
        host.settings.titleMusicLoop = 1234;
        host.settings.systemSounds[0] = u"sounds/sys/push.wav";
        host.settings.systemSounds[3] = u"sounds/sys/close.wav";
        host.config = &m_Config;
        host.userData = &m_UserData;
        host.perman = &m_Perman;
        host.sound = &m_Sound;
        // Counts each jump; the return value lets a test decide whether a main game exists.
        host.jumpToMain = [this] {
            ++m_Jumps;
            return m_HasMain;
        };
        host.startScenario = [this](const std::u16string& label) {
            m_Started.push_back(label);
            return true;
        };
        // Records each reset's stopMusic flag in call order.
        host.resetScenario = [this](bool stopMusic) { m_Resets.push_back(stopMusic); };
        host.saveThumbnail = [this] { return &m_Thumbnail; };
        // The host is moved in, so later changes must go through gx::GetFrontEndHost().
        gx::SetFrontEndHost(std::move(host));

        GxSystemHost system;
        system.requestWindowClose = [] {};
        // Created after the host is installed, then registered as the system sequence that Frame
        // updates and draws after the screen.
        m_System = new SeqSystem(m_Root, std::move(system));
        m_Manager.SetSystemSequence(m_System);
    }
    void TearDown() override {
        // Replaces the host with an empty one, which drops the callbacks that point at this
        // fixture's members.
        gx::SetFrontEndHost(GxFrontEndHost{});
        GxDatabase& database = gx::GetDatabase();
        database.uiModule = DBUIModule();
        database.uiLayout = DBUILayout();
        database.avgChar = DBAvgChar();
        uitest::WidgetTest::TearDown();
    }

    void SetLayout(const std::vector<LayoutRow>& rows) {
        std::vector<std::u16string> lines = {
            u"#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\t"
            u"Enabled\tLeft\tTop\tOrderZ\tGroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\t"
            u"Descript"};
        int id = 1;
        for (const LayoutRow& row : rows) {
            lines.push_back(
                gx::Format(u"%d\t%s\t0\t%s\t%s\t%d\t1\t%d\t1\t%d\t%d\t0\t0\t\t\t0\t0\t0\t0\t", id++,
                           row.parent, row.module, row.name, row.index, row.visible,
                           static_cast<int>(row.x), static_cast<int>(row.y)));
        }
        ASSERT_TRUE(gx::GetDatabase().uiLayout.LoadLines(lines));
    }

    // Makes `screen` current (coming from the recording sequence, so without a cross-fade) and
    // runs its first frame.
    void Enter(GxSeqBase* screen) {
        // The screen becomes current only once the change is applied on the next line.
        m_Manager.ChangeSequence(screen, 0);
        m_Manager.ApplySequenceChange();
        Frame();
    }
    // Applies a requested change; returns the current sequence's name.
    GxString Applied() {
        m_Manager.ApplySequenceChange();
        return m_Manager.GetCurrentSequenceName();
    }
    // One update step of the current screen and the system sequence, drawn.
    std::vector<std::uint32_t> Frame() {
        GxSeqBase* screen = m_Manager.GetCurrentSequence();
        m_Manager.ClearRenderLists(0);
        m_Manager.Sweep(m_Root);
        // The prepare pass runs only while the main game has not started.
        if (!m_Manager.IsMainStarted())
            m_Manager.PreparePass(screen, 0, 16666);
        // The screen updates before the system sequence, so the system sequence sees this frame's
        // changes from the screen in the same frame.
        m_Manager.UpdatePass(screen, 0, 16666);
        m_Manager.UpdatePass(m_System, 0, 16666);
        m_Manager.RenderRequestPass(screen, 0, 16666);
        m_Manager.RenderRequestPass(m_System, 0, 16666);
        gx::InitializeDrawStates();
        // Clearing to kBlack makes every pixel that nothing draws read as kBlack.
        GxGraphics::Clear(D3DCLEAR_TARGET, kBlack);
        m_Manager.RenderLists(0);
        std::vector<std::uint32_t> pixels;
        // A failed read fails the test but still returns whatever was read.
        EXPECT_TRUE(GxGraphics::ReadBackBuffer(pixels));
        return pixels;
    }
    // A click, and the frame that handles it.
    std::vector<std::uint32_t> Click(float x, float y) {
        // The move, press and release all land before the frame, which then handles the whole
        // click.
        Move(x, y);
        Press(x, y);
        Release(x, y);
        return Frame();
    }
    // The user dialog's Yes button: the dialog (400 x 200) stands at (312, 164), Yes at
    // (84, 120) inside it.
    std::vector<std::uint32_t> ClickYes() { return Click(312 + 84 + 50, 164 + 120 + 20); }
    // OK sits 150 in from the dialog's left edge, at Yes's height, so the click lands at (512,
    // 304).
    std::vector<std::uint32_t> ClickOk() { return Click(312 + 150 + 50, 164 + 120 + 20); }

    std::u16string m_SaveFolder;
    GxUserConfig m_Config;
    GxUserData m_UserData;
    GxUserDataPerman m_Perman;
    RecordingSound m_Sound;
    GxImage m_Thumbnail;
    // Kept so Frame can update it and tests can ask about its user dialog.
    SeqSystem* m_System = nullptr;
    // Returned by jumpToMain.
    bool m_HasMain = true;
    int m_Jumps = 0;
    std::vector<std::u16string> m_Started;
    std::vector<bool> m_Resets;
};

}  // namespace fetest
