/*
 * Drives the title sequence and the boot and opening sequences that lead to it, using the
 * front-end fixture's fake sound, layout, saved data and recording screen. SetUp lays out four
 * title buttons 100 pixels apart and registers plain transit sequences named for the title's
 * destinations, so Applied reports which one a click or a frame reached. Tests enter a sequence,
 * draw frames, click buttons and compare the recorded sound calls, resets, jumps and log lines.
 */
#include "front_end_fixture.h"
#include "frontend/gx_seq_boot.h"
#include "frontend/gx_seq_opening.h"
#include "frontend/gx_seq_title.h"

namespace {

using fetest::kButton;
using fetest::kButtonOff;

class TitleTest : public fetest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Buttons sit at y 100, 200, 300 and 400, so clicks at 120, 220, 320 and 420 land on
        // start, load, exit and extra.
        SetLayout({{u"$UI:SeqTitle", u"btn", u"btn_title_start", 0, 100, 100},
                   {u"$UI:SeqTitle", u"btn", u"btn_title_load", 0, 100, 200},
                   {u"$UI:SeqTitle", u"btn", u"btn_title_exit", 0, 100, 300},
                   {u"$UI:SeqTitle", u"btn", u"btn_title_extra", 0, 100, 400}});
        // Plain sequences under these names give the title and boot somewhere to change to.
        for (const char16_t* name : {u"SeqAvgMain", u"SeqLoad", u"SeqOpening"})
            new GxSeqTransitBase(m_Root, name);
        m_Title = new SeqTitle(m_Root);
        m_Sound.playing = 0;
    }
    SeqTitle* m_Title = nullptr;
};

TEST_F(TitleTest, ArrivingResetsTheGameStartsTheTitleMusicOnceAndLeavesExtraOffUntilItsBit) {
    Enter(m_Title);
    // Entering resets the game exactly once, recorded here with the argument false.
    EXPECT_EQ(m_Resets, (std::vector<bool>{false}));
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 150, 120), kButton);
    // Extra draws in the off colour until bit 10 of the permanent extra options is set.
    EXPECT_EQ(At(frame, 150, 420), kButtonOff) << "extra is disabled without bit 10";
    EXPECT_EQ(m_Sound.calls,
              (std::vector<fetest::SoundCall>{{u"music", 0, u"bgms/title.ogg", -480}}));
    EXPECT_EQ(m_UserData.m_MusicRecord.m_LoopPosTime, 1234u);

    // Leaving for the recording screen and entering again checks that the music is not restarted.
    m_Manager.ChangeSequence(m_Sequence, 0);
    Applied();
    m_Perman.SetExtraOption(GxBit32{1u << 10});
    Enter(m_Title);
    EXPECT_EQ(m_Sound.calls.size(), 1u) << "the title music plays on";
    EXPECT_EQ(At(Frame(), 150, 420), kButton);
    Click(150, 420);
    EXPECT_EQ(m_Started.size(), 1u);
}

TEST_F(TitleTest, ButtonsStartLoadAndQuitWithThePushSound) {
    Enter(m_Title);
    m_Sound.calls.clear();
    Click(150, 120);
    // Start counts one jump, changes to SeqAvgMain and plays the push sound as its first sound
    // call.
    EXPECT_EQ(m_Jumps, 1);
    EXPECT_EQ(Applied(), u"SeqAvgMain");
    ASSERT_FALSE(m_Sound.calls.empty());
    EXPECT_EQ(m_Sound.calls[0], (fetest::SoundCall{u"oneshot", 0, u"sounds/sys/push.wav", 0}));

    m_Manager.ChangeSequence(m_Sequence, 0);
    Applied();
    Enter(m_Title);
    Click(150, 220);
    EXPECT_EQ(Applied(), u"SeqLoad");

    m_Manager.ChangeSequence(m_Sequence, 0);
    Applied();
    Enter(m_Title);
    Click(150, 320);
    // Exit only opens the quit dialog; no sequence change follows.
    EXPECT_TRUE(m_System->IsShutdownDialogOpen()) << "exit asks first";
}

TEST_F(TitleTest, StartWithoutMainStaysOnTheTitleAndSaysWhy) {
    // Without a MAIN label, Start keeps the title and logs exactly one line naming MAIN.
    m_HasMain = false;
    Enter(m_Title);
    gxtest::LogCapture log;
    Click(150, 120);
    EXPECT_EQ(Applied(), u"SeqTitle");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], u"スクリプトにラベル MAIN が存在しないため実行できません\n");
}

TEST_F(TitleTest, BootGoesToTheOpeningOnlyWithAMovieAndWithoutCtrl) {
    auto* boot = new SeqBoot(m_Root);
    struct Case {
        const char16_t* movie;
        bool ctrl;
        const char16_t* next;
    };
    // The opening follows only when a movie is named and Ctrl is not held; every other pair goes
    // straight to the title.
    for (const Case& c :
         {Case{u"", false, u"SeqTitle"}, Case{u"", true, u"SeqTitle"},
          Case{u"op.mpg", false, u"SeqOpening"}, Case{u"op.mpg", true, u"SeqTitle"}}) {
        gx::GetFrontEndHost().settings.openingMovie = c.movie;
        gx::GetFrontEndHost().isCtrlHeld = [c] { return c.ctrl; };
        // Entered from the recording screen, so without a cross-fade, as at program start.
        m_Manager.ChangeSequence(m_Sequence, 0);
        Applied();
        m_Manager.ChangeSequence(boot, 0);
        Applied();
        Frame();
        // One frame after boot is applied, the next sequence has already been chosen.
        EXPECT_EQ(Applied(), c.next)
            << "movie " << !std::u16string(c.movie).empty() << " ctrl " << c.ctrl;
    }
}

TEST_F(TitleTest, AnOpeningWithoutItsMovieLeavesForTheTitleOneFrameLater) {
    gx::GetFrontEndHost().settings.openingMovie = u"missing.mpg";
    // Every file lookup fails, so the named movie counts as absent.
    gx::GetFrontEndHost().fileExists = [](const std::u16string&) { return false; };
    auto* opening = new SeqOpening(m_Root);
    Enter(opening);
    EXPECT_EQ(Applied(), u"SeqOpening");
    // The opening stays for its first frame and moves to the title on the next.
    Frame();
    EXPECT_EQ(Applied(), u"SeqTitle");
}

}  // namespace
