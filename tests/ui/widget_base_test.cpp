/*
 * Tests what every widget inherits from the base UI task. The covered areas are queries that
 * combine ancestors, the checks that let a widget take input, and building widgets from module and
 * layout rows. The tests also cover event posting and per-type report flags, and writing and
 * reading a widget's fields. Each test runs inside WidgetTest, so widgets hang off the started
 * RecordingSequence. Delivered events are read back from its events list, and log output is caught
 * with LogCapture and searched by Logged.
 */
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "ui/gx_task_ui_button_is.h"
#include "ui/gx_task_ui_null.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::WidgetTest;

// Matches a fragment anywhere in any captured line, so the expected text need not be a whole line.
bool Logged(const gxtest::LogCapture& log, std::u16string_view part) {
    for (const auto& line : log.lines) {
        if (line.find(part) != std::u16string::npos)
            return true;
    }
    return false;
}

TEST_F(WidgetTest, ChainQueriesCombineTheWidgetAncestors) {
    auto* panel = new GxTaskUINull(m_Sequence, GxString(), u"panel", 0);
    auto* button = new GxTaskUINull(panel, GxString(), u"button", 0);
    panel->SetAlpha(128);
    button->SetAlpha(128);
    EXPECT_EQ(button->GetAlphaInChain(), 64);

    // A folder parent is 1024 wide; a widget parent gives its own width.
    auto* centred = new GxTaskUINull(m_Sequence, GxString(), u"centred", 0);
    centred->SetWidth(200);
    centred->CenterX(0);
    // (1024 - 200) / 2 = 412 with the sequence as parent.
    EXPECT_EQ(centred->GetPosition().x, 412);
    panel->SetWidth(300);
    panel->SetHeight(100);
    button->SetWidth(100);
    button->SetHeight(40);
    button->CenterX(5);
    button->CenterY(0);
    // Inside the 300x100 panel, (300 - 100) / 2 + 5 = 105 and (100 - 40) / 2 = 30, so the argument
    // is an offset added after centring.
    EXPECT_EQ(button->GetPosition().x, 105);
    EXPECT_EQ(button->GetPosition().y, 30);

    EXPECT_EQ(button->GetModalLevel(), 0);
    panel->SetModalFlag(true);
    panel->SetModalPriority(3);
    // A non-modal button takes the level of its modal ancestor; once modal itself, its own
    // priority 5 applies.
    EXPECT_EQ(button->GetModalLevel(), 3);
    button->SetModalFlag(true);
    button->SetModalPriority(5);
    EXPECT_EQ(button->GetModalLevel(), 5);

    EXPECT_TRUE(button->IsVisibleInChain());
    panel->Hide();
    EXPECT_FALSE(button->IsVisibleInChain());
    EXPECT_TRUE(button->IsEnabledInChain());
    panel->SetEnabled(false);
    EXPECT_FALSE(button->IsEnabledInChain());
    EXPECT_FALSE(button->IsTopMostInChain());
    panel->SetTopMost(true);
    EXPECT_TRUE(button->IsTopMostInChain());
}

TEST_F(WidgetTest, InputNeedsADrawnEnabledIdleWidgetAboveTheOpenDialogs) {
    auto* widget = new GxTaskUINull(m_Sequence, GxString(), u"widget", 0);
    EXPECT_TRUE(m_Sequence->CanWidgetTakeInput(widget));
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(nullptr));

    widget->Hide();
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(widget));
    widget->Show();
    widget->SetEnabled(false);
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(widget));
    widget->SetEnabled(true);
    // A pending wait action blocks input until ClearActions removes it.
    widget->AddWait(1, 100);
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(widget));
    widget->ClearActions();

    gx::AddOpenDialog();
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(widget));
    widget->SetModalFlag(true);
    widget->SetModalPriority(1);
    // Priority 1 passes with one open dialog but not with two, so the priority has to reach the
    // dialog count.
    EXPECT_TRUE(m_Sequence->CanWidgetTakeInput(widget));
    gx::AddOpenDialog();
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(widget));
    // Three removals after two additions leave the count at 0, not below.
    gx::RemoveOpenDialog();
    gx::RemoveOpenDialog();
    gx::RemoveOpenDialog();
    EXPECT_EQ(gx::GetOpenDialogCount(), 0);

    auto* other = new GxSeqBase(m_Root, u"SeqOther");
    // A pending sequence change refuses input even to a widget that otherwise qualifies.
    m_Manager.ChangeSequence(other, 0);
    EXPECT_FALSE(m_Sequence->CanWidgetTakeInput(widget)) << "a change is pending";
}

TEST_F(WidgetTest, LayoutRowThenModuleWithTheModuleSizeWinning) {
    DBUIModuleRow module = Module(GX_UI_NULL, u"", 300, 80);
    module.ClientLeft = 4;
    module.ClientTop = 5;
    module.ClientWidth = 292;
    module.ClientHeight = 70;
    DBUILayoutRow row;
    row.Visible = 0;
    row.Enabled = 1;
    row.Left = 12;
    row.Top = 34;
    row.OrderZ = 2500;
    row.GroupID = 3;
    row.Text = u"テキスト";
    row.Label = u"label";
    row.Value = 7;
    row.Max = 9;
    row.AutoHelpTime = 500;
    row.Descript = u"help";
    // With index -1 the widget is found by name through the manager's FindTask.
    auto* widget = gx::CreateUIFromModule(m_Sequence, &module, u"global_one", -1);
    ASSERT_NE(widget, nullptr);
    widget->ApplyLayout(row);
    // The layout row goes first and the module row second, so the module's 300 width and 292
    // client width are what remain.
    widget->ApplyModule(module);
    EXPECT_EQ(m_Manager.FindTask(u"global_one"), widget);
    EXPECT_EQ(widget->GetTag(), GX_UI_NULL);
    EXPECT_TRUE(widget->GetKindFlags() & GX_KIND_WIDGET);
    EXPECT_FALSE(widget->IsVisible());
    EXPECT_EQ(widget->GetPosition().x, 12);
    EXPECT_EQ(widget->GetOrderZ(), 2500);
    EXPECT_EQ(widget->GetValueInt(), 7);
    EXPECT_EQ(widget->GetText(), u"テキスト");
    EXPECT_EQ(widget->GetWidth(), 300);
    EXPECT_EQ(widget->GetClientWidth(), 292);
    EXPECT_EQ(widget->GetModuleID(), 7);

    // UIType 2 gives no widget, and neither does a null module row.
    DBUIModuleRow unknown = Module(2, u"");
    EXPECT_EQ(gx::CreateUIFromModule(m_Sequence, &unknown, u"nothing", 0), nullptr);
    EXPECT_EQ(gx::CreateUIFromModule(m_Sequence, nullptr, u"nothing", 0), nullptr);
}

TEST_F(WidgetTest, LayoutRowsOfAParentAreCreatedAndMissingModulesOrParentsLogged) {
    GxDatabase& database = gx::GetDatabase();
    // The global tables are emptied before and after the test so other tests see no rows.
    database.uiModule = DBUIModule();
    database.uiLayout = DBUILayout();
    ASSERT_TRUE(database.uiModule.LoadLines(
        {u"#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\t"
         u"ClientTop\tClientWidth\tClientHeight\tShapeType\tFontIndex\tAnimeSpeed",
         u"1\t1\tnull\t\t\t10\t10\t0\t0\t0\t0\t0\t0\t0"}));
    ASSERT_TRUE(database.uiLayout.LoadLines(
        {u"#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\t"
         u"Enabled\tLeft\tTop\tOrderZ\tGroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\t"
         u"Descript",
         u"1\t$UI:Test\t0\tnull\tfirst\t0\t1\t1\t1\t0\t0\t0\t0\t\t\t0\t0\t0\t-1\t",
         u"2\t$UI:Test\t0\tnull\tskipped\t0\t0\t1\t1\t0\t0\t0\t0\t\t\t0\t0\t0\t-1\t",
         u"3\t$ui:test\t0\tnull\tother_case\t0\t1\t1\t1\t0\t0\t0\t0\t\t\t0\t0\t0\t-1\t",
         u"4\t$UI:Test\t0\tnosuch\tmissing\t0\t1\t1\t1\t0\t0\t0\t0\t\t\t0\t0\t0\t-1\t",
         u"5\t$UI:Test\t0\tnull\tsecond\t2\t1\t1\t1\t0\t0\t0\t0\t\t\t0\t0\t0\t-1\t"}));
    auto* folder = new GxTaskUINull(m_Sequence, u"$UI:Test");
    gxtest::LogCapture log;
    // Two rows are created: 1, and 5 with task index 2. Row 2 has Create 0. Row 3's parent differs
    // only in case and is not matched. Row 4 names a missing module and is logged.
    EXPECT_EQ(gx::CreateUIFromDBUILayout(*m_Sequence, u"$UI:Test"), 2);
    EXPECT_NE(folder->FindTaskLocal(u"first", 0), nullptr);
    EXPECT_NE(folder->FindTaskLocal(u"second", 2), nullptr);
    EXPECT_EQ(folder->FindTaskLocal(u"skipped", 0), nullptr);
    EXPECT_EQ(folder->FindTaskLocal(u"other_case", 0), nullptr);
    EXPECT_TRUE(Logged(log, u"UIモジュールデータ[nosuch]が見つかりません\n"));

    // A missing folder creates nothing and logs the folder name.
    EXPECT_EQ(gx::CreateUIFromDBUILayout(*m_Sequence, u"$UI:None"), 0);
    EXPECT_TRUE(Logged(log,
                       u"GxTaskControl::CreateUIFromDBUILayout タスクフォルダが見つかりません"
                       u"[$UI:None]\n"));
    database.uiModule = DBUIModule();
    database.uiLayout = DBUILayout();
}

TEST_F(WidgetTest, EventsReachTheSequenceOnlyWhenReadyAndReportedUpTo31) {
    auto* widget = new GxTaskUINull(m_Sequence, GxString(), u"source", 0);
    m_Sequence->SetAcceptUIEvents(false);
    // Fired while events are refused, it is not delivered even after acceptance returns and a step
    // runs.
    widget->FireEvent(GX_UI_EVENT_CLICK);
    m_Sequence->SetAcceptUIEvents(true);
    Step();
    EXPECT_TRUE(m_Sequence->events.empty()) << "posted before the sequence was ready";

    widget->FireEvent(GX_UI_EVENT_CLICK);
    // Delivery to the sequence happens during a step, not at FireEvent.
    Step();
    ASSERT_EQ(m_Sequence->events.size(), 1u);
    EXPECT_EQ(m_Sequence->events[0].m_Widget, widget);
    EXPECT_EQ(m_Sequence->events[0].m_Kind, GX_UI_EVENT_CLICK);

    gxtest::LogCapture log;
    widget->DisableEventReport(31);
    EXPECT_FALSE(widget->IsEventReported(31));
    widget->EnableEventReport(31);
    EXPECT_TRUE(widget->IsEventReported(31));
    // Types outside 0..31 are refused by both calls and never report as enabled.
    for (GxS32 type : {32, 40, -1}) {
        widget->DisableEventReport(type);
        widget->EnableEventReport(type);
        EXPECT_FALSE(widget->IsEventReported(type)) << type;
    }
    EXPECT_TRUE(Logged(log, u"EnableEventReport: event type 32 is not 0..31"));
    for (GxS32 type = 0; type < 32; ++type)
        EXPECT_TRUE(widget->IsEventReported(type)) << "flags unchanged by refused types";

    // An explicit receiver that is paused drops the event.
    auto* receiver = new uitest::RecordingSequence(m_Root, u"SeqReceiver");
    widget->SetEventReceiver(receiver);
    // A paused receiver makes PostEvent fail; resuming it lets the same post succeed.
    receiver->Pause();
    EXPECT_FALSE(widget->PostEvent(GxUIEvent{}));
    receiver->Resume();
    EXPECT_TRUE(widget->PostEvent(GxUIEvent{}));
}

TEST_F(WidgetTest, WidgetFieldsSurviveWriteAndRead) {
    auto* widget = Make<GxTaskUIButtonIs>(GX_UI_BUTTON_IS, u"btn", 10, 20);
    ASSERT_NE(widget, nullptr);
    widget->SetText(u"はい");
    widget->SetValue(2.5);
    widget->SetModalPriority(4);
    widget->DisableEventReport(7);
    GxMemoryOutputStream stream;
    GxContentBinaryWriter writer(&stream);
    ASSERT_TRUE(widget->Write(writer));
    const std::vector<std::uint8_t>& bytes = stream.GetBytes();

    auto* copy = new GxTaskUIButtonIs(m_Sequence, GxString(), u"copy", 0);
    GxContentBinaryReader reader;
    // The reader gets the whole written buffer.
    reader.SetData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(copy->Read(reader));
    EXPECT_EQ(copy->GetText(), u"はい");
    EXPECT_EQ(copy->GetValue(), 2.5);
    EXPECT_EQ(copy->GetModalPriority(), 4);
    EXPECT_FALSE(copy->IsEventReported(7));
    EXPECT_EQ(copy->GetImageName(), u"btn");
    // The set name comes back as the pool path, and the 100 width comes from the "btn" pictures.
    EXPECT_EQ(copy->GetImageSetName(), u"uigis/ui_test.gis");
    EXPECT_EQ(copy->GetWidth(), 100);
    // Read records names only; the pictures appear after the next Step.
    EXPECT_EQ(copy->GetPicture(GxTaskUIButtonIs::kOff), nullptr) << "pictures wait for a load";
    Step();
    EXPECT_NE(copy->GetPicture(GxTaskUIButtonIs::kOff), nullptr);

    // A damaged stream changes nothing.
    GxContentBinaryReader shortReader;
    // Half the bytes make Read fail and leave the earlier values in place.
    shortReader.SetData(bytes.data(), static_cast<std::uint32_t>(bytes.size() / 2));
    gxtest::LogCapture log;
    EXPECT_FALSE(copy->Read(shortReader));
    EXPECT_EQ(copy->GetText(), u"はい");
}

}  // namespace
