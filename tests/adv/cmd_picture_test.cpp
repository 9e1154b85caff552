// Background, event picture, stands, screen effects and holds driven by compiled scripts.
#include "cmd_test_support.h"

#include <utility>

#include "base/gx_string.h"

namespace {

using cmdtest::ScenarioTest;

class PictureCommands : public ScenarioTest {};

TEST_F(PictureCommands, BackgroundWithoutTimeChangesAtOnceAndHidesStandsUnlessKept) {
    files = {u"cg/bg/room.png"};
    // Time 0 swaps the picture without a capture or transition and hides the stands.
    ASSERT_TRUE(Run(u"*MAIN\n#bg(\"room\", 0)\n")) << Errors();
    EXPECT_EQ(stage.background.GetCurrentContent().m_ContentFileName, u"cg/bg/room.png");
    EXPECT_EQ(stage.captures, 0);
    EXPECT_TRUE(stage.transitions.empty());
    EXPECT_FALSE(stage.Stand(u"alice").IsVisible());

    stage.Stand(u"alice").Show();
    // The 4th and 5th arguments place the picture at (10, 20), and a 7th argument of 1 keeps the
    // shown stand visible.
    ASSERT_TRUE(Run(u"*MAIN\n#bg(\"room\", \"\", \"\", 10, 20, \"\", 1)\n")) << Errors();
    EXPECT_TRUE(stage.Stand(u"alice").IsVisible());
    EXPECT_EQ(stage.background.GetPosition().x, 10.0f);
    EXPECT_EQ(stage.background.GetPosition().y, 20.0f);
}

TEST_F(PictureCommands, BackgroundWithTimeCapturesAndStartsTheRuleTransition) {
    files = {u"cg/bg/room.png", u"cg/tr/wipe.png"};
    // Both commands capture the screen. The rule "wipe" resolves under cg/tr/; the second command
    // has no time, so it uses 1000 with no rule.
    ASSERT_TRUE(Run(u"*MAIN\n#bg(\"room\", 500, \"wipe\")\n#bg(\"room\")\n")) << Errors();
    EXPECT_EQ(stage.captures, 2);
    ASSERT_EQ(stage.transitions.size(), 2u);
    EXPECT_EQ(stage.transitions[0], "cg/bg/room.png rule=cg/tr/wipe.png time=500 hide=1");
    EXPECT_EQ(stage.transitions[1], "cg/bg/room.png rule= time=1000 hide=1");
}

TEST_F(PictureCommands, BackgroundColourAndMove) {
    files = {u"cg/bg/room.png"};
    ASSERT_TRUE(Run(u"*MAIN\n#bg(\"room\", 0, \"\", 0, 0, 0xFF0000)\n#bg.act_move(100, 50, 300)\n"))
        << Errors();
    // 0xFF0000 gives red 1 and green 0.
    EXPECT_FLOAT_EQ(stage.background.GetColor().g, 0.0f);
    EXPECT_FLOAT_EQ(stage.background.GetColor().r, 1.0f);
    // One move action is queued across action lists 0 and 1; CompleteActions puts the picture at
    // its target (100, 50).
    ASSERT_EQ(stage.background.GetActionList(0).size() + stage.background.GetActionList(1).size(),
              1u);
    stage.background.CompleteActions();
    EXPECT_EQ(stage.background.GetPosition().x, 100.0f);
    EXPECT_EQ(stage.background.GetPosition().y, 50.0f);
    // #ev.color() with no colour sets green back to 1 on the same background layer.
    ASSERT_TRUE(Run(u"*MAIN\n#ev.color()\n")) << Errors();
    EXPECT_FLOAT_EQ(stage.background.GetColor().g, 1.0f);
}

TEST_F(PictureCommands, PictureFailuresReportTheirMessageAtTheStatement) {
    struct Case {
        const char16_t* script;
        bool errorStopBG, errorStopEV;
        const char* message;
    };
    // A missing file argument fails whatever the switches are. A missing picture fails only with
    // its kind's switch on; the bg wording ends in a newline, while ev adds the bracketed path. A
    // missing rule picture fails with both switches off.
    const Case cases[] = {
        {u"*MAIN\n#bg()\n", false, false, "bg:画像ファイルを指定してください"},
        {u"*MAIN\n#ev(\"\")\n", false, false, "ev:画像ファイルを指定してください"},
        {u"*MAIN\n#bg(\"none\")\n", true, false, "bg:画像ファイルが見つかりません\n"},
        {u"*MAIN\n#ev(\"none\")\n", false, true, "ev:画像ファイルが見つかりません[cg/ev/none]"},
        {u"*MAIN\n#bg(\"room\", 10, \"none\")\n", false, false,
         "bg:トランジション画像ファイルが見つかりません\n"},
        {u"*MAIN\n#ev(\"ev01\", 10, \"none\")\n", false, false,
         "ev:トランジション画像ファイルが見つかりません[cg/tr/none]"},
    };
    for (const Case& c : cases) {
        // Errors from earlier cases are skipped, so each case must produce its own message.
        const size_t mark = Errors().size();
        files = {u"cg/bg/room.png", u"cg/ev/ev01.png"};
        m_Context.settings.errorStopNotFoundBG = c.errorStopBG;
        m_Context.settings.errorStopNotFoundEV = c.errorStopEV;
        EXPECT_FALSE(Run(c.script));
        EXPECT_NE(Errors().find("err:[Script=\"main.txt\"/line=2] " + std::string(c.message), mark),
                  std::string::npos)
            << Errors();
    }
}

TEST_F(PictureCommands, AMissingBackgroundWithItsSwitchOffShowsTheNameAsBuilt) {
    ASSERT_TRUE(Run(u"*MAIN\n#bg(\"lost\", 0)\n")) << Errors();
    // With the switch off, the name is loaded as built, with no extension.
    EXPECT_EQ(stage.background.GetCurrentContent().m_ContentFileName, u"cg/bg/lost");
}

TEST_F(PictureCommands, EventPictureRecordsTheGalleryCellAndLoadsTheThumbnailVariant) {
    files = {u"cg/ev/sub/ev01.png", u"cg/ev/ev01_w.png"};
    ASSERT_TRUE(Run(u"*MAIN\n#ev(\"sub/ev01\", 0)\n")) << Errors();
    // Shown-CG records are checked by the base name without its folder, queried here as "EV01";
    // "ev01b" stays unrecorded.
    EXPECT_TRUE(perman.IsCGShowed(u"EV01"));
    EXPECT_FALSE(perman.IsCGShowed(u"ev01b"));
    // The thumbnail variant "<base>_w" is found in cg/ev/ itself, not in the picture's sub folder,
    // while the picture itself goes to the background layer.
    EXPECT_EQ(stage.thumbnail.GetCurrentContent().m_ContentFileName, u"cg/ev/ev01_w.png");
    EXPECT_EQ(stage.background.GetCurrentContent().m_ContentFileName, u"cg/ev/sub/ev01.png");

    // A named thumbnail that does not exist leaves the variant empty.
    ASSERT_TRUE(Run(u"*MAIN\n#ev(\"sub/ev01\", 0, \"\", 0, 0, \"\", 0, \"other\")\n")) << Errors();
    EXPECT_EQ(stage.thumbnail.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
}

// The CG record and thumbnail are already done when the missing rule picture fails the run, and no
// capture happens.
TEST_F(PictureCommands, AMissingRulePictureKeepsWhatTheEventPictureAlreadyDid) {
    files = {u"cg/ev/ev01b.png", u"cg/ev/ev01b_w.png"};
    EXPECT_FALSE(Run(u"*MAIN\n#ev(\"ev01b\", 10, \"none\")\n"));
    EXPECT_TRUE(perman.IsCGShowed(u"ev01b"));
    EXPECT_EQ(stage.thumbnail.GetCurrentContent().m_ContentFileName, u"cg/ev/ev01b_w.png");
    EXPECT_EQ(stage.captures, 0);
}

class StandCommands : public ScenarioTest {};

TEST_F(StandCommands, StandLookUpFailuresUseTheirCommandsWording) {
    struct Case {
        const char16_t* script;
        const char* message;
    };
    // "dave" reaches the layer-not-found wording, "ghost" the undefined-name wording, and "alice"
    // resolves to file paths built with "a". The lcg, wa, shake, shake_end and lnc commands add
    // "command wrong or" to their wording, and an empty name has its own message.
    const Case cases[] = {
        {u"*MAIN\n#sp.color(\"\", 1)\n", "sp.color:レイヤー名がありません"},
        {u"*MAIN\n#sp.alpha(\"dave\")\n",
         "sp.alpha:レイヤーが見つかりません。キャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.blend(\"dave\")\n",
         "sp.blend:レイヤーが見つかりません。キャラ名[dave]は未定義です"},
        {u"*MAIN\n#stand(\"dave\")\n#endstand\n",
         "stand:レイヤーが見つかりません。キャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.lcg(\"dave\")\n",
         "sp.lcg:レイヤーが見つかりません。命令が間違っているかキャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.wa(\"dave\")\n",
         "sp.wa:レイヤーが見つかりません。命令が間違っているかキャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.shake(\"dave\")\n",
         "sp.shake:レイヤーが見つかりません。命令が間違っているかキャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.shake_end(\"dave\")\n",
         "sp.shake_end:レイヤーが見つかりません。命令が間違っているかキャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.lcg(\"ghost\", \"x\")\n", "sp.lcg:キャラ名[ghost]は未定義です"},
        {u"*MAIN\n#sp.lcg(\"alice\", \"smile\")\n",
         "sp.lcg:画像ファイルが見つかりません[cg/stand/a_smile]"},
        {u"*MAIN\n#sp.lnc(\"dave\", \"g\", \"m\")\n",
         "sp.lnc:レイヤーが見つかりません。命令が間違っているかキャラ名[dave]は未定義です"},
        {u"*MAIN\n#sp.lnc(\"ghost\", \"g\", \"m\")\n", "sp.lnc:キャラ名[ghost]は未定義です"},
        {u"*MAIN\n#sp.lnc(\"alice\", \"g\", \"m\")\n",
         "sp.lnc:NCProjファイルが見つかりません[gnc/a]"},
        {u"*MAIN\n#mv(\"op\")\n", "mv:動画ファイルが見つかりません[movies/op]"},
    };
    for (const Case& c : cases) {
        const size_t mark = Errors().size();
        // Only the "/line=2]" part of the prefix is checked.
        EXPECT_FALSE(Run(c.script)) << c.message;
        EXPECT_NE(Errors().find("/line=2] " + std::string(c.message), mark), std::string::npos)
            << Errors();
    }
}

TEST_F(StandCommands, ClearingAStandStillPlacesItByTheRules) {
    GxTaskLayer& alice = stage.Stand(u"alice");
    alice.SetPos(40, 0);
    // With no picture the width is 0, so "R" puts x at 1024 and "T" puts y at 0; the 5th argument
    // sets z to 7 and the 8th sets the transit mode to 3.
    ASSERT_TRUE(Run(u"*MAIN\n#sp.lcg(\"alice\", \"\", \"R\", \"T\", 7, 0, 0, 3)\n")) << Errors();
    EXPECT_EQ(alice.GetPosition().x, 1024.0f);  // no content: width 0
    EXPECT_EQ(alice.GetPosition().y, 0.0f);
    EXPECT_EQ(alice.GetOrderZ(), 7.0f);
    EXPECT_EQ(alice.GetLocalTransitMode(), 3);

    // Another value keeps x; no y stands it on the bottom line; transit mode back to 1.
    ASSERT_TRUE(Run(u"*MAIN\n#alice(\"\", \"left\")\n")) << Errors();
    EXPECT_EQ(alice.GetPosition().x, 1024.0f);
    EXPECT_EQ(alice.GetPosition().y, 768.0f);
    EXPECT_EQ(alice.GetLocalTransitMode(), 1);
}

TEST_F(StandCommands, AStandHiddenByABackgroundChangeShowsAgainWhenItIsPlaced) {
    files = {u"cg/bg/room.png", u"cg/stand/a_body.png"};
    GxTaskLayer& alice = stage.Stand(u"alice");
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"sp.lcg", u"*MAIN\n#bg(\"room\", 0)\n#sp.lcg(\"alice\", \"body\", \"L\")\n"},
        {u"stand", u"*MAIN\n#bg(\"room\", 0)\n#stand(\"alice\", \"L\")\nbody\n#endstand\n"},
        {u"sp.lnc", u"*MAIN\n#bg(\"room\", 0)\n#sp.lnc(\"alice\", \"\", \"\", 0)\n"},
    };
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(gx::Utf16ToUtf8(name));
        // Shown again before each script, so each case checks that the background change hid the
        // stand and the placing command showed it.
        alice.Show();
        ASSERT_TRUE(Run(script)) << Errors();
        EXPECT_TRUE(alice.IsVisible());
    }
}

TEST_F(StandCommands, AMoveModeGlidesTheStandInsteadOfPlacingIt) {
    GxTaskLayer& alice = stage.Stand(u"alice");
    // Time 400 with move mode 1 queues a glide, so x stays at 0 until CompleteActions moves it to
    // (100, 200).
    ASSERT_TRUE(Run(u"*MAIN\n#sp.lcg(\"alice\", \"\", 100, 200, \"\", 400, 1)\n")) << Errors();
    EXPECT_FALSE(alice.IsActionIdle());
    EXPECT_EQ(alice.GetPosition().x, 0.0f);
    alice.CompleteActions();
    EXPECT_EQ(alice.GetPosition().x, 100.0f);
    EXPECT_EQ(alice.GetPosition().y, 200.0f);
}

TEST_F(StandCommands, StandBlockResolvesEveryPictureOrLoadsNone) {
    files = {u"cg/stand/a_body.png", u"cg/stand/a_face.png"};
    GxTaskLayer& alice = stage.Stand(u"alice");
    ASSERT_TRUE(
        Run(u"*MAIN\n#stand(\"alice\", 10, 20, 5)\nbody\nface\n#endstand\n#print(\"after\")\n"))
        << Errors();
    // The block's lines resolve to full picture paths, in their order, as one multi-picture
    // content.
    EXPECT_EQ(alice.GetCurrentContent().m_MultiContentFileName,
              (std::vector<GxString>{u"cg/stand/a_body.png", u"cg/stand/a_face.png"}));
    EXPECT_EQ(alice.GetPosition().x, 10.0f);
    EXPECT_EQ(alice.GetOrderZ(), 5.0f);

    const size_t mark = Errors().size();
    // "legs" is missing, so the block fails as a whole and x stays at 10 rather than 99.
    EXPECT_FALSE(Run(u"*MAIN\n#stand(\"alice\", 99)\nbody\nlegs\n#endstand\n"));
    // Reported at the command's line, not at the end of its block.
    EXPECT_NE(Errors().find("line=2] stand:画像ファイルが見つかりません[cg/stand/a_legs]", mark),
              std::string::npos)
        << Errors();
    EXPECT_EQ(alice.GetPosition().x, 10.0f);
}

TEST_F(StandCommands, AnEmptyStandBlockClearsTheStandAndIgnoresThePosition) {
    GxTaskLayer& alice = stage.Stand(u"alice");
    alice.LoadColor(0xFF00FF00u, 0);
    // The block has no lines, so even the colour content is cleared; x stays 0 and the given z of
    // 9 is not applied.
    ASSERT_TRUE(Run(u"*MAIN\n#stand(\"alice\", 300, 300, 9, 0)\n#endstand\n")) << Errors();
    EXPECT_EQ(alice.GetCurrentContent().m_ContentType, LAYER_CONTENT_NONE);
    EXPECT_EQ(alice.GetPosition().x, 0.0f);
    EXPECT_NE(alice.GetOrderZ(), 9.0f);
}

TEST_F(StandCommands, BlocksThatReachTheEndOfTheScriptFailAtTheirCommandsLine) {
    struct Case {
        const char16_t* script;
        const char* message;
    };
    const Case cases[] = {
        {u"*MAIN\n#stand(\"alice\")\nbody\n",
         "line=2] stand:ENDSTANDに到達する前に処理できないトークンがあります[スクリプト終端]"},
        {u"*MAIN\n#text(\"\")\nline\n",
         "line=2] text:ENDTEXTに到達する前に処理できないトークンがあります[スクリプト終端]"},
    };
    // The compiler refuses these; a damaged or hand-made compiled script can still hold them.
    for (const Case& c : cases) {
        const size_t mark = Errors().size();
        files = {u"cg/stand/a_body.png"};
        EXPECT_FALSE(Run(c.script, true)) << c.message;
        EXPECT_NE(Errors().find(c.message, mark), std::string::npos) << Errors();
    }
    // The text block's line is never shown when its end is missing.
    EXPECT_TRUE(stage.messages.empty());
}

TEST_F(StandCommands, ColourAlphaBlendAndShakeOfAStand) {
    GxTaskLayer& bob = stage.Stand(u"bob");
    ASSERT_TRUE(
        Run(u"*MAIN\n#bob.color(0x0000FF)\n#bob.alpha()\n#bob.blend(3)\n"
            u"#bob.shake(\"\", 4, 6)\n"))
        << Errors();
    // 0x0000FF gives red 0 and blue 1; alpha() with no value gives 255.
    EXPECT_FLOAT_EQ(bob.GetColor().r, 0.0f);
    EXPECT_FLOAT_EQ(bob.GetColor().b, 1.0f);
    EXPECT_EQ(bob.GetAlpha(), 255);
    EXPECT_EQ(bob.GetBlendMode(), 3);
    EXPECT_TRUE(bob.IsShaking());
    ASSERT_TRUE(Run(u"*MAIN\n#bob.alpha(128)\n#bob.blend()\n#bob.shake_end()\n")) << Errors();
    EXPECT_EQ(bob.GetAlpha(), 128);
    // blend() with no value gives 2, and shake_end stops the shake.
    EXPECT_EQ(bob.GetBlendMode(), 2);
    EXPECT_FALSE(bob.IsShaking());
}

class EffectCommands : public ScenarioTest {};

TEST_F(EffectCommands, FadesFlashAndShake) {
    ASSERT_TRUE(Run(u"*MAIN\n#fout()\n#fin(0)\n#flash(\"\", 300, 0xFF0000)\n#shake(\"\", 5, 5)\n"))
        << Errors();
    // fout with no time uses 1000, and fin(0) is kept as 0.
    EXPECT_EQ(stage.fades, (std::vector<std::string>{"out 1000", "in 0"}));
    // The flash queues three actions across lists 0 and 1; shake acts on the stage's visual layer.
    EXPECT_EQ(stage.flash.GetActionList(0).size() + stage.flash.GetActionList(1).size(), 3u);
    EXPECT_TRUE(stage.visual.IsShaking());
    ASSERT_TRUE(Run(u"*MAIN\n#shake.end()\n")) << Errors();
    EXPECT_FALSE(stage.visual.IsShaking());
}

class WaitCommands : public ScenarioTest {};

TEST_F(WaitCommands, EachWaitSetsItsHoldWithTheMask) {
    struct Case {
        const char16_t* script;
        GxS32 GxGameState::*field;
        GxS32 expected;
        const char16_t* layerName;
    };
    // A given mask gets bit 1 (2 gives 3, 8 gives 9), and a missing one gives 15. The click wait
    // also adds bit 2 (0 gives 3, 8 gives 11). bg and ev both wait on "$BGLAYER:SeqAvgMain", while
    // sp.wa waits on the stand's name.
    const Case cases[] = {
        {u"#bg.wa()", &GxGameState::m_Hold_EndOfLayerActionSeparate, 15, u"$BGLAYER:SeqAvgMain"},
        {u"#ev.wa(0, 2)", &GxGameState::m_Hold_EndOfLayerActionSeparate, 3, u"$BGLAYER:SeqAvgMain"},
        {u"#flash.wa(0, 8)", &GxGameState::m_Hold_EndOfLayerActionSeparate, 9,
         u"$GLOBALFLASH:SeqAvgMain"},
        {u"#sp.wa(\"bob\", 0, 0)", &GxGameState::m_Hold_EndOfLayerActionSeparate, 1, u"bob"},
        {u"#wa.layer()", &GxGameState::m_Hold_EndOfLayerActionAll, 15, nullptr},
        {u"#bgm.wa(0, 4)", &GxGameState::m_Hold_EndOfBGM, 5, nullptr},
        {u"#bgv.wa()", &GxGameState::m_Hold_EndOfBGV, 15, nullptr},
        {u"#se.wa()", &GxGameState::m_Hold_EndOfSE, 15, nullptr},
        {u"#vo.wa()", &GxGameState::m_Hold_EndOfVoice, 15, nullptr},
        {u"#wa.click(0, 0)", &GxGameState::m_Hold_WaitClick, 3, nullptr},
        {u"#wa.click(0, 8)", &GxGameState::m_Hold_WaitClick, 11, nullptr},
        {u"#wa.time(250, 0, 2)", &GxGameState::m_Hold_WaitTime, 3, nullptr},
    };
    for (const Case& c : cases) {
        // Reset before each case so the checked field shows only this command's effect.
        userData.Reset();
        ASSERT_TRUE(Run(u"*MAIN\n" + std::u16string(c.script) + u"\n")) << Errors();
        EXPECT_EQ(userData.*c.field, c.expected) << gx::Utf16ToUtf8(c.script);
        if (c.layerName) {
            EXPECT_EQ(userData.m_Hold_EndOfLayerActionSeparate_LayerName, c.layerName);
        }
        // A hide argument of 0 or none never hides the window.
        EXPECT_FALSE(userData.m_HideWindowByCommandFlag);
    }
    // The last case, wa.time(250, ...), leaves 250 milliseconds to wait.
    EXPECT_EQ(userData.m_Hold_WaitTime_TimeLeft, 250);
}

TEST_F(WaitCommands, AHideArgumentHidesTheWindowsAndTheVoiceWaitForgetsTheVoices) {
    userData.m_VoiceRecords[1].m_FileName = u"voices/alice/a1.ogg";
    // A hide argument of 1 hides the windows, and the voice wait also clears the voice records.
    ASSERT_TRUE(Run(u"*MAIN\n#vo.wa(1)\n")) << Errors();
    EXPECT_TRUE(userData.m_HideWindowByCommandFlag);
    EXPECT_TRUE(userData.m_VoiceRecords[1].m_FileName.empty());
    // wa.time() with no time gives 0.
    ASSERT_TRUE(Run(u"*MAIN\n#wa.time()\n")) << Errors();
    EXPECT_EQ(userData.m_Hold_WaitTime_TimeLeft, 0);
}

}  // namespace
