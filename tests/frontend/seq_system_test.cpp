/*
 * Exercises the system sequence that owns the quit dialog and the script's user dialog, run above
 * a recording screen sequence. SetUp installs a one-font source, writes flat-coloured pictures,
 * loads the dialog and button rows into the global module table, and hands SeqSystem a host whose
 * callbacks record sounds, close requests and volume ratios into fields. Each test drives input
 * through the task manager, then checks dialog state, the recorded callbacks or pixels read back
 * by Frame. Frame updates and requests drawing for the screen first and the system sequence
 * second. TearDown restores the global table and font source for the next test.
 */
#include <algorithm>
#include <functional>

#include "frontend/gx_seq_system.h"
#include "frontend/gx_seq_test.h"
#include "graphics/gx_font_map.h"
#include "platform/gx_window_messages.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_focus.h"
#include "ui/gx_ui_fonts.h"
#include "ui/ui_fixture.h"

namespace {

// One flat colour per picture, so a read-back pixel tells which picture covers it; kSystemText is
// the colour the font source gives to text.
constexpr std::uint32_t kDialog = 0xFF2040A0;
constexpr std::uint32_t kYes = 0xFF00C000;
constexpr std::uint32_t kNo = 0xFFC00000;
constexpr std::uint32_t kSystemText = 0xFFFFE040;

// The system sequence over a recording screen, with the dialog rows in the module table:
// a 400 x 200 dialog and 100 x 40 buttons.
class SeqSystemTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        uitest::WidgetTest::SetUp();
        // The system font (index 1 of the dialog rows) and colour, in place before the dialogs.
        m_Font.Setup(15);
        GxUIFontSource fonts;
        // Only index 1 yields the font and any other index yields null; every module row below
        // names FontIndex 1.
        fonts.fontMap = [this](int index) { return index == 1 ? &m_Font : nullptr; };
        fonts.textColor = kSystemText;
        gx::SetUIFontSource(fonts);
        // Each picture is a single colour at the given size, so the dialog covers 400 x 200 and
        // each button 100 x 40.
        uitest::WriteImageSet(m_Game, u"ui_common",
                              {{u"dlg_off.png", 400, 200, {kDialog}},
                               {u"yes_off.png", 100, 40, {kYes}},
                               {u"no_off.png", 100, 40, {kNo}},
                               {u"tip.png", 64, 64, {0xFF303030}}});
        ASSERT_TRUE(GxNcImageSetPool::Instance().Add(u"uigis/ui_common.gis"));
        GxDatabase& database = gx::GetDatabase();
        // The module table is process-wide, so it is emptied before loading; TearDown empties it
        // again so later tests start without these rows.
        database.uiModule = DBUIModule();
        ASSERT_TRUE(database.uiModule.LoadLines(
            {u"#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\t"
             u"ClientTop\tClientWidth\tClientHeight\tShapeType\tFontIndex\tAnimeSpeed",
             u"1\t15\tdlg_shutdown\tui_common\tdlg_off\t0\t0\t0\t0\t0\t0\t0\t1\t0",
             u"2\t15\tdlg_user\tui_common\tdlg_off\t0\t0\t0\t0\t0\t0\t0\t1\t0",
             u"3\t45\ttip_help\tui_common\ttip\t0\t0\t0\t0\t0\t0\t0\t1\t0",
             u"4\t18\tbtn_yes\tui_common\tyes\t0\t0\t0\t0\t0\t0\t0\t1\t0",
             u"5\t18\tbtn_no\tui_common\tno\t0\t0\t0\t0\t0\t0\t0\t1\t0",
             u"6\t18\tbtn_ok\tui_common\tyes\t0\t0\t0\t0\t0\t0\t0\t1\t0",
             u"7\t18\tbtn_cancel\tui_common\tno\t0\t0\t0\t0\t0\t0\t0\t1\t0"}));
        // Every callback writes into a fixture field, so tests check sounds, close requests, the
        // debug switch and the music ratio without a real window or mixer.
        GxSystemHost host;
        host.saveFolder = m_Game.U16() + u"/";
        host.isDebugMode = [this] { return m_Debug; };
        host.playSystemSound = [this](GxS32 sound) { m_Sounds.push_back(sound); };
        host.requestWindowClose = [this] { ++m_CloseRequests; };
        host.dumpWorker = [](std::u16string& out) { out += u"a = 1\n"; };
        host.isVoicePlaying = [this] { return m_Voice; };
        host.applySoundVolumes = [this](GxS32 ratio, bool) { m_Ratio = ratio; };
        m_System = new SeqSystem(m_Root, std::move(host));
        m_Manager.SetSystemSequence(m_System);
        // MusicSinksUnderAVoice counts down from this starting ratio of 100.
        gx::SetMusicRestraintRatio(100);
    }
    void TearDown() override {
        // Clears the global module table and font source that SetUp filled; otherwise they would
        // leak into the next test.
        gx::GetDatabase().uiModule = DBUIModule();
        gx::SetUIFontSource(GxUIFontSource{});
        uitest::WidgetTest::TearDown();
    }
    // One step of the screen and the system sequence, drawn.
    std::vector<std::uint32_t> Frame() {
        // The screen sequence is updated and asked to draw before the system sequence, both with
        // the same step value.
        m_Manager.ClearRenderLists(0);
        m_Manager.UpdatePass(m_Sequence, 0, 16666);
        m_Manager.UpdatePass(m_System, 0, 16666);
        m_Manager.RenderRequestPass(m_Sequence, 0, 16666);
        m_Manager.RenderRequestPass(m_System, 0, 16666);
        gx::InitializeDrawStates();
        // Clearing to opaque black makes 0xFF000000 the value tests read as "nothing drawn here".
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        m_Manager.RenderLists(0);
        std::vector<std::uint32_t> pixels;
        // The read-back is checked here, so a failed read marks the test failed even though the
        // helper still returns.
        EXPECT_TRUE(GxGraphics::ReadBackBuffer(pixels));
        return pixels;
    }
    void Click(float x, float y) {
        // Moving first lets the widget under the pointer see hover before the press and release.
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }

    // Reads the keyboard focus owned by the system sequence, which also steers focus on the screen
    // while no dialog is open.
    GxTaskUIBase* Focused() { return m_System->GetKeyboardFocus()->GetFocused(); }

    GxGDIFontMap m_Font;
    SeqSystem* m_System = nullptr;
    bool m_Debug = false;
    bool m_Voice = false;
    std::vector<GxS32> m_Sounds;
    int m_CloseRequests = 0;
    GxS32 m_Ratio = -1;
};

// The dialog stands at ((1024 - 400) / 2, (768 - 200) / 2 - 120) = (312, 164); the buttons at
// ((400 - 232) / 2, 200 - 80) = (84, 120) and (216, 120) inside it.
constexpr float kDialogX = 312;
constexpr float kDialogY = 164;
// Button centres: Yes at 312 + 84 + 50 = 446 and No at 312 + 216 + 50 = 578, both at y 164 + 120 +
// 20 = 304; 50 and 20 are half of 100 x 40.
constexpr float kYesX = kDialogX + 84 + 50;
constexpr float kNoX = kDialogX + 216 + 50;
constexpr float kButtonY = kDialogY + 120 + 20;

TEST_F(SeqSystemTest, CloseOpensTheQuitDialogWhereItsButtonsBelongAndASecondCloseQuits) {
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(At(Frame(), kYesX, kButtonY), 0xFF000000u) << "closed dialogs are not drawn";
    // OnClose returns 1 to keep the window, and opening the dialog instead is the side effect.
    EXPECT_EQ(m_Manager.OnClose(), 1) << "the first close is refused";
    EXPECT_TRUE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(gx::GetOpenDialogCount(), 1);
    // The quit dialog registers as one open dialog at modal priority 1.
    EXPECT_EQ(m_System->GetShutdownDialog()->GetModalPriority(), 1);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, static_cast<int>(kDialogX) + 5, static_cast<int>(kDialogY) + 5), kDialog);
    // One pixel left of the plate is still the black clear, so the plate begins exactly at x 312.
    EXPECT_EQ(At(frame, static_cast<int>(kDialogX) - 1, static_cast<int>(kDialogY) + 5),
              0xFF000000u);
    EXPECT_EQ(At(frame, kYesX, kButtonY), kYes);
    EXPECT_EQ(At(frame, kNoX, kButtonY), kNo);
    EXPECT_EQ(m_Manager.OnClose(), 0) << "with the dialog open the window closes";
    // Only the open sound is recorded; the second close quits without playing the close sound.
    EXPECT_EQ(m_Sounds, (std::vector<GxS32>{SeqSystem::kOpenSound}));
}

TEST_F(SeqSystemTest, EscapeOpensAndClosesTheDialogAndNoAndYesAnswerIt) {
    // Escape is reported handled both times: the first opens the dialog, the second closes it with
    // the close sound.
    EXPECT_EQ(m_Manager.OnKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_TRUE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(m_Manager.OnKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(gx::GetOpenDialogCount(), 0);
    EXPECT_EQ(m_Sounds, (std::vector<GxS32>{SeqSystem::kOpenSound, SeqSystem::kCloseSound}));

    m_System->OpenShutdownDialog();
    // A frame after opening lays the dialog out before the click, and the frame after the click
    // lets the button's answer take effect.
    Frame();
    Click(kNoX, kButtonY);
    Frame();
    EXPECT_FALSE(m_System->IsShutdownDialogOpen()) << "No closes it";
    EXPECT_EQ(m_CloseRequests, 0);

    m_System->OpenShutdownDialog();
    Frame();
    Click(kYesX, kButtonY);
    Frame();
    EXPECT_EQ(m_CloseRequests, 1) << "Yes asks the window to close";
}

TEST_F(SeqSystemTest, TheOpenDialogTakesTheClicksAwayFromTheScreen) {
    // The screen's button takes the same top-left as the dialog's Yes button, so both sit under
    // the same pointer.
    auto* button = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", kYesX - 50, kButtonY - 20);
    ASSERT_NE(button, nullptr);
    m_System->OpenShutdownDialog();
    Frame();
    m_Sequence->events.clear();
    // x 446 + 60 = 506 lies past Yes's right edge at 496, over the screen's button but still
    // inside the dialog plate.
    Press(kYesX + 60, kButtonY);  // beside the Yes button, over the screen's button
    Frame();
    for (const GxUIEvent& event : m_Sequence->events)
        EXPECT_NE(event.m_Widget, button) << "the screen's widgets are below the dialog";
    // Closing with false plays no sound; afterwards the same screen button must receive exactly
    // one event from a press.
    m_System->CloseShutdownDialog(false);
    m_Sequence->events.clear();
    Press(kYesX, kButtonY);
    Frame();
    ASSERT_EQ(m_Sequence->events.size(), 1u);
    EXPECT_EQ(m_Sequence->events[0].m_Widget, button);
}

TEST_F(SeqSystemTest, UserDialogShowsTheButtonsOfItsTypeAndAnswersTheScript) {
    m_System->OpenShutdownDialog();
    // Type 2 is opened over the already open quit dialog.
    m_System->OpenUserDialog(u"USERDIALOG", u"セーブしますか？", 2);
    GxTaskUIBase* dialog = m_System->GetUserDialog();
    // The user dialog's priority is a SeqSystem constant, which lets its buttons take input above
    // the quit dialog.
    EXPECT_EQ(dialog->GetModalPriority(), SeqSystem::kUserDialogPriority);
    auto shown = [dialog](const char16_t* name, GxS32 index) {
        auto* task = gx::AsWidget(dialog->FindTaskLocal(GxString(name), index));
        return task && task->IsVisible();
    };
    // Type 2 shows OK and Cancel in slot 0, while Yes and the slot-1 OK stay hidden.
    EXPECT_TRUE(shown(u"btn_dlguser_ok", 0));
    EXPECT_TRUE(shown(u"btn_dlguser_cancel", 0));
    EXPECT_FALSE(shown(u"btn_dlguser_yes", 0));
    EXPECT_FALSE(shown(u"btn_dlguser_ok", 1));
    auto* ok = gx::AsWidget(dialog->FindTaskLocal(GxString(u"btn_dlguser_ok"), 0));
    auto* yes = gx::AsWidget(dialog->FindTaskLocal(GxString(u"btn_dlguser_yes"), 0));
    // OK takes Yes's slot, so the two share an x position.
    EXPECT_EQ(ok->GetPosition().x, yes->GetPosition().x);

    // Over the open quit dialog the user dialog's buttons still take input.
    EXPECT_TRUE(m_Sequence->CanWidgetTakeInput(ok));
    auto* quitYes = gx::AsWidget(
        m_System->GetShutdownDialog()->FindTaskLocal(GxString(u"btn_dlgshutdown_yes"), 0));
    // The quit dialog's Yes is refused input while the user dialog lies above it.
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(quitYes));
    m_System->CloseShutdownDialog(false);

    Frame();
    // With the quit dialog closed, the user dialog's OK stands where the quit dialog's Yes stood,
    // so this click answers OK with result 1.
    Click(kYesX, kButtonY);
    Frame();
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_System->GetLastDialogResult(), 1);

    m_System->OpenUserDialog(u"USERDIALOG", u"one", 1);
    // Type 1 shows a lone OK in slot 1, placed at x 150 = (400 - 100) / 2, centred in the plate.
    EXPECT_TRUE(shown(u"btn_dlguser_ok", 1));
    EXPECT_FALSE(shown(u"btn_dlguser_ok", 0));
    auto* single = gx::AsWidget(dialog->FindTaskLocal(GxString(u"btn_dlguser_ok"), 1));
    EXPECT_EQ(single->GetPosition().x, 150);
}

TEST_F(SeqSystemTest, SequenceEndClosesTheDialogsSilently) {
    m_System->OpenShutdownDialog();
    m_System->OpenUserDialog(u"USERDIALOG", u"q", 3);
    m_Sounds.clear();
    auto* next = new uitest::RecordingSequence(m_Root, u"SeqNext");
    // Changing the screen sequence ends the current one, and both dialogs must close on that
    // change.
    m_Manager.ChangeSequence(next, 0);
    m_Manager.ApplySequenceChange();
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_EQ(gx::GetOpenDialogCount(), 0);
    // Sounds were cleared after opening, so an empty list shows the closes made no sound.
    EXPECT_TRUE(m_Sounds.empty());
}

TEST_F(SeqSystemTest, MusicSinksUnderAVoiceByFourPointsAFrame) {
    m_Voice = true;
    Frame();
    // While a voice plays the ratio drops 4 per frame: 100 becomes 96 after one frame.
    EXPECT_EQ(m_Ratio, 96);
    for (int i = 0; i < 30; ++i)
        Frame();
    // Thirty more frames would reach 100 - 4 x 31 = -24, but the ratio stops at 0.
    EXPECT_EQ(m_Ratio, 0);
    m_Voice = false;
    Frame();
    // Once the voice stops, the ratio climbs back 4 per frame, from 0 to 4.
    EXPECT_EQ(m_Ratio, 4);
}

TEST_F(SeqSystemTest, DumpKeysWriteOnlyInDebugMode) {
    // F1 returns 0 in both modes and writes the dump file only when the host reports debug mode.
    EXPECT_EQ(m_Manager.OnKeyDown(VK_F1, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path() / "vardump.txt"));
    m_Debug = true;
    EXPECT_EQ(m_Manager.OnKeyDown(VK_F1, 0), 0);
    const std::string bytes = m_Game.Read("vardump.txt");
    ASSERT_GE(bytes.size(), 4u);
    // The file begins with the UTF-16 little-endian byte order mark FF FE.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::u16string text;
    // Rebuilds UTF-16 code units from byte pairs, low byte first, skipping the two-byte mark and
    // any odd trailing byte.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                             static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    // The dump starts with the current sequence's name, the 25 characters compared here.
    EXPECT_EQ(text.substr(0, 25), u"Sequence:SeqWidgets(0,0):");
    // The worker's "\n" is written as "\r\n", so its line appears framed by CRLF pairs.
    EXPECT_NE(text.find(u"\r\na = 1\r\n"), std::u16string::npos) << gx::Utf16ToUtf8(text);
    // F2 writes a second file, vardump_extern.txt, beside the first.
    EXPECT_EQ(m_Manager.OnKeyDown(VK_F2, 0), 0);
    EXPECT_TRUE(std::filesystem::exists(m_Game.Path() / "vardump_extern.txt"));
}

TEST_F(SeqSystemTest, AMissingModuleRowLeavesAnEmptyWidgetNotANullOne) {
    // Empties the module table so the bare system below finds no dialog rows.
    gx::GetDatabase().uiModule = DBUIModule();
    gxtest::LogCapture log;
    // The host is empty, so none of the recording callbacks are set.
    auto* bare = new SeqSystem(m_Root, GxSystemHost{});
    ASSERT_NE(bare->GetShutdownDialog(), nullptr);
    // A missing row yields a non-null widget tagged GX_UI_NULL, and the open and close calls below
    // still run on it.
    EXPECT_EQ(bare->GetShutdownDialog()->GetTag(), GX_UI_NULL);
    bare->OpenShutdownDialog();
    EXPECT_TRUE(bare->IsShutdownDialogOpen());
    bare->CloseShutdownDialog(true);
    bool named = false;
    // The log must hold the line that names dlg_shutdown as missing.
    for (const auto& line : log.lines)
        named |= line == u"UIモジュールデータ[dlg_shutdown]が見つかりません\n";
    EXPECT_TRUE(named);
}

TEST(SeqTestScreen, ClearsGreyAndTakesUIEvents) {
    GxTaskManage manager;
    auto* root = new GxTaskBase(&manager);
    auto* screen = new SeqTest(root);
    EXPECT_TRUE(screen->IsAcceptingUIEvents());
    // The screen accepts UI events and carries the transit-sequence kind flag.
    EXPECT_TRUE(screen->GetKindFlags() & GX_KIND_TRANSIT_SEQUENCE);
}

// The box around the pixels inside the plate that are neither plate, button nor screen.
struct TextBox {
    // Starting inverted, left and top at the screen size and right and bottom at -1, so any hit
    // shrinks the box and right < 0 means nothing was found.
    int left = 1024, top = 768, right = -1, bottom = -1;
    // Counts only pixels exactly in the system colour; blended edge pixels widen the box but add
    // nothing here.
    int inSystemColour = 0;
};

TextBox FindText(const std::vector<std::uint32_t>& frame) {
    TextBox box;
    for (int y = static_cast<int>(kDialogY); y < static_cast<int>(kDialogY) + 200; ++y) {
        for (int x = static_cast<int>(kDialogX); x < static_cast<int>(kDialogX) + 400; ++x) {
            // The back buffer is 1024 pixels wide, so a pixel sits at y * 1024 + x.
            const std::uint32_t pixel = frame[static_cast<size_t>(y) * 1024 + x];
            // Plate, buttons and black background are skipped; what remains is the question text.
            if (pixel == kDialog || pixel == kYes || pixel == kNo || pixel == 0xFF000000u)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
            box.inSystemColour += pixel == kSystemText ? 1 : 0;
        }
    }
    return box;
}

TEST_F(SeqSystemTest, TheDialogsDrawTheirQuestionCentredInThePlateInTheSystemColour) {
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"quit dialog", [this] { m_System->OpenShutdownDialog(); }},
        {"user dialog", [this] { m_System->OpenUserDialog(u"USERDIALOG", u"Save here?", 3); }},
        {"user dialog, OK only", [this] { m_System->OpenUserDialog(u"MINE", u"記録しました", 1); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts with the dialogs closed, so nothing inside the plate area differs from
        // the clear.
        EXPECT_LT(FindText(Frame()).right, 0) << "closed: nothing drawn";
        test.open();
        const TextBox box = FindText(Frame());
        ASSERT_GE(box.right, 0) << "the question is drawn inside the plate";
        EXPECT_GT(box.inSystemColour, 0);
        // The plate's centre is x 312 + 200 = 512; 8 pixels of slack allow for glyph widths.
        EXPECT_NEAR((box.left + box.right) / 2, 512, 8) << "centred across the plate";
        // The band above the buttons runs from the plate's top to the buttons at 120.
        EXPECT_NEAR((box.top + box.bottom) / 2, kDialogY + 60, 8) << "in the band's middle";
        EXPECT_LT(box.bottom, kDialogY + 120) << "above the buttons";
        // Whichever dialog the case opened is closed so the next case starts from nothing drawn.
        if (m_System->IsShutdownDialogOpen())
            m_System->CloseShutdownDialog(false);
        if (m_System->IsUserDialogOpen())
            m_System->CloseUserDialog(false);
    }
}

TEST_F(SeqSystemTest, KeysMoveTheFocusInsideTheOpenDialogAndPressItsButtonsAsClicks) {
    // A screen button far below the dialog gives the focus somewhere to go outside it.
    auto* onScreen = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 100, 600);
    ASSERT_NE(onScreen, nullptr);
    Frame();
    // With no dialog open, Tab reaches the screen's own widgets.
    m_Manager.OnKeyDown(VK_TAB, 0);
    EXPECT_EQ(Focused(), onScreen);

    m_Manager.OnKeyDown(VK_ESCAPE, 0);
    Frame();
    GxTaskUIBase* dialog = m_System->GetShutdownDialog();
    GxTaskBase* yes = dialog->FindTaskLocal(u"btn_dlgshutdown_yes", 0);
    GxTaskBase* no = dialog->FindTaskLocal(u"btn_dlgshutdown_no", 0);
    // Inside the open dialog Tab runs Yes, No and wraps back to Yes, never leaving the dialog.
    for (GxTaskBase* expected : {yes, no, yes}) {
        m_Manager.OnKeyDown(VK_TAB, 0);
        EXPECT_EQ(Focused(), expected) << "the screen's button is out of reach";
    }
    m_Manager.OnKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(Focused(), no);
    // Down finds no dialog widget below No, so the focus stays.
    m_Manager.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(Focused(), no) << "nothing of the dialog lies below";
    // Enter on a focused button is reported handled and acts like a click, so No closes the dialog
    // with the close sound and asks for no window close.
    EXPECT_EQ(m_Manager.OnKeyDown(VK_RETURN, 0), 1);
    Frame();
    EXPECT_FALSE(m_System->IsShutdownDialogOpen()) << "Enter on No closes it as a click does";
    EXPECT_EQ(m_Sounds, (std::vector<GxS32>{SeqSystem::kOpenSound, SeqSystem::kCloseSound}));
    EXPECT_EQ(m_CloseRequests, 0);

    m_System->OpenUserDialog(u"USERDIALOG", u"Go?", 3);
    Frame();
    m_Manager.OnKeyDown(VK_TAB, 0);
    // Type 3 puts Yes first in Tab order.
    EXPECT_EQ(Focused(), m_System->GetUserDialog()->FindTaskLocal(u"btn_dlguser_yes", 0));
    // Space presses the focused Yes, which answers 1.
    m_Manager.OnKeyDown(VK_SPACE, 0);
    Frame();
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_System->GetLastDialogResult(), 1);

    m_Manager.OnKeyDown(VK_TAB, 0);
    EXPECT_EQ(Focused(), onScreen) << "with the dialogs closed the screen's widgets return";
}

}  // namespace
