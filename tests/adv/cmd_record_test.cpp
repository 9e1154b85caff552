// Replay and gallery records.
#include "cmd_test_support.h"

namespace {

// The fixture adds nothing to cmdtest::ScenarioTest; each test runs script text through Run and
// then checks the records kept by perman, stage, userData and worker.
class RecordCommands : public cmdtest::ScenarioTest {};

TEST_F(RecordCommands, ReplayLabelsMustBeInTheReplayTable) {
    ASSERT_TRUE(Run(u"*MAIN\n#rp.set(\"REPLAY_02\")\n")) << Errors();
    EXPECT_TRUE(perman.IsReplayPassed(u"REPLAY_02"));
    // Unsetting "ANY", which is not in the replay table, still lets Run succeed; in the failure
    // table only rp.set is checked against the table.
    ASSERT_TRUE(Run(u"*MAIN\n#rp.unset(\"REPLAY_02\")\n#rp.unset(\"ANY\")\n")) << Errors();
    EXPECT_FALSE(perman.IsReplayPassed(u"REPLAY_02"));
    ASSERT_TRUE(Run(u"*MAIN\n#rp.setall()\n")) << Errors();
    EXPECT_TRUE(perman.IsReplayPassed(u"REPLAY_01"));
    ASSERT_TRUE(Run(u"*MAIN\n#rp.unsetall()\n")) << Errors();
    EXPECT_TRUE(perman.GetPassedReplayLabels().empty());
}

TEST_F(RecordCommands, RecordFailures) {
    struct Case {
        const char16_t* script;
        const char* message;
    };
    // The lower-case "replay_01" is rejected here, while rp.setall marks "REPLAY_01" as passed, so
    // the label must match the table exactly, case included.
    const Case cases[] = {
        {u"#rp.set()", "rp.set:ラベル名を指定してください"},
        {u"#rp.unset(\"\")", "rp.unset:ラベル名を指定してください"},
        {u"#rp.set(\"replay_01\")", "rp.set:ラベル名[replay_01]はリプレイモード定義と一致しません"},
        {u"#cg.set()", "cg.set:イベント画像名を指定してください"},
        {u"#cg.setgroup()", "cg.setgroup:イベント画像名を指定してください"},
        {u"#cg.setgroup(\"ev09\")", "cg.setgroup:定義されていない画像名です"},
        {u"#cg.setgroup(\"nothing\")", "cg.setgroup:定義されていない画像名です"},
    };
    for (const Case& c : cases) {
        // Errors() keeps everything reported since the fixture began, so each search starts at the
        // length taken before this case; earlier cases cannot satisfy it.
        const size_t mark = Errors().size();
        EXPECT_FALSE(Run(u"*MAIN\n" + std::u16string(c.script) + u"\n")) << c.message;
        EXPECT_NE(Errors().find(c.message, mark), std::string::npos) << Errors();
    }
}

TEST_F(RecordCommands, GalleryRecords) {
    // cg.set takes a path and records the file's base name "free", and cg.setgroup on ev01b marks
    // both "ev01b" and "EV01". A bare "ev09" is refused by cg.setgroup in the failure table, yet
    // cg.setall marks it.
    ASSERT_TRUE(Run(u"*MAIN\n#cg.set(\"cg/ev/free.png\")\n#cg.setgroup(\"cg/ev/ev01b.png\")\n"))
        << Errors();
    EXPECT_TRUE(perman.IsCGShowed(u"free"));
    EXPECT_TRUE(perman.IsCGShowed(u"EV01"));
    EXPECT_TRUE(perman.IsCGShowed(u"ev01b"));
    ASSERT_TRUE(Run(u"*MAIN\n#cg.unsetall()\n")) << Errors();
    EXPECT_FALSE(perman.IsCGShowed(u"free"));
    ASSERT_TRUE(Run(u"*MAIN\n#cg.setall()\n")) << Errors();
    EXPECT_TRUE(perman.IsCGShowed(u"ev09"));
}

TEST_F(RecordCommands, ReplayEndStopsTheScriptOnlyInAReplay) {
    // Outside replay mode rp.end does nothing, so the message after it is still shown: one
    // message.
    ASSERT_TRUE(Run(u"*MAIN\n#rp.end()\n#msg(\"after\")\n")) << Errors();
    EXPECT_EQ(stage.messages.size(), 1u);
    userData.SetReplayMode(true);
    // In replay mode rp.end stops the script before the msg line, so the count stays at one and
    // the worker is left not running.
    ASSERT_TRUE(Run(u"*MAIN\n#rp.end()\n#msg(\"after\")\n")) << Errors();
    EXPECT_EQ(stage.messages.size(), 1u);
    EXPECT_FALSE(worker->IsRunning());
}

}  // namespace
