// The player's text settings reach the message window while the game runs: a change of text
// speed in the middle of a message changes how fast the rest of it appears, counted over the
// core's virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/gx_log.h"
#include "core/gx_core.h"
#include "core/gx_system_config.h"
#include "core/gx_text_settings.h"
#include "game_folder.h"
#include "platform/gx_clock.h"
#include "platform/gx_platform.h"
#include "platform/gx_window.h"
#include "recording_services.h"
#include "save/gx_user_config.h"
#include "task/gx_seq_base.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_message_window.h"
#include "ui/gx_text_layout_settings.h"

namespace {

constexpr GxS64 kSecond = 1'000'000;

// Keeps a live user configuration and nothing else.
class ConfigUserData final : public GxUserDataService {
public:
    void CreateUserConfig() override {}
    void CreateGameData() override {}
    void LoadPermanentData(std::u16string_view) override {}
    void LoadUserConfig() override {}
    GxS32 GetUserScreenMode() override { return 0; }
    void SetUserScreenMode(GxS32) override {}
    void SaveUserConfig() override {}
    void SavePermanentData(std::u16string_view) override {}
    void DestroySaveData() override {}
    GxUserConfig* GetUserConfig() override { return &config; }

    GxUserConfig config;
};

class TextSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", m_Runtime.Str().c_str(), 1);
        ASSERT_TRUE(gx::InitPlatform(true));
        m_Game.Write("system/sysconf.ini",
                     "APP_TITLE=TextSettings\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n");
        m_SavedSettings = gx::GetTextLayoutSettings();
    }
    void TearDown() override {
        if (m_Core && m_Core->IsInitialized())
            m_Core->Shutdown();
        m_Core.reset();
        gx::ClearMessageQueue();
        gx::SetLogPaths(u"", u"", u"");
        gx::ShutdownPlatform();
        gx::GetTextLayoutSettings() = m_SavedSettings;
    }
    // The core on the virtual clock, drawing every frame, with a message window on a screen of
    // its own.
    void Start() {
        m_Recording = std::make_unique<gxtest::RecordingServices>(nullptr);
        GxCoreServiceSet services = m_Recording->MakeSet();
        auto userData = std::make_unique<ConfigUserData>();
        m_User = &userData->config;
        services.userData = std::move(userData);
        m_Core = std::make_unique<GxCore>(std::move(services));
        m_Core->UseVirtualClock();
        m_Core->SetRedrawOnChange(false);
        ASSERT_TRUE(m_Core->Startup());
        gx::ClearMessageQueue();
        GxTaskManage& tasks = *m_Core->GetTaskManage();
        auto* screen = new GxSeqBase(tasks.GetRootTask(), u"SeqTextSettings");
        m_Window = new GxTaskUIMessageWindowFx(screen);
        tasks.ChangeSequence(screen, 0);
        m_Core->RunPass();
        ASSERT_EQ(tasks.GetCurrentSequence(), screen);
    }
    GxS64 Now() const { return static_cast<GxS64>(gx::NowMicroseconds()); }
    // The characters that appear while the virtual clock moves on by `microseconds`.
    int CharsShownOver(GxS64 microseconds) {
        const int before = m_Window->GetShownCharCount();
        const GxS64 end = Now() + microseconds;
        while (Now() < end)
            m_Core->RunPass();
        return m_Window->GetShownCharCount() - before;
    }

    gxtest::TempDir m_Runtime;
    gxtest::GameFolder m_Game;
    std::unique_ptr<gxtest::RecordingServices> m_Recording;
    std::unique_ptr<GxCore> m_Core;
    GxUserConfig* m_User = nullptr;
    GxTaskUIMessageWindowFx* m_Window = nullptr;
    GxTextLayoutSettings m_SavedSettings;
};

TEST_F(TextSettingsTest, ASpeedChangeMidMessageChangesTheRevealRate) {
    Start();
    m_User->m_TextWaitTime = 100;
    m_Window->SetMessage(std::u16string(200, u'あ'), true, false, false, false);
    // About ten characters a second at 100 ms each (frames carry whole milliseconds).
    const int slow = CharsShownOver(kSecond);
    EXPECT_GE(slow, 9);
    EXPECT_LE(slow, 11);
    // The player turns the speed up: about fifty a second from the next character on.
    m_User->m_TextWaitTime = 20;
    const int fast = CharsShownOver(kSecond);
    EXPECT_GE(fast, 45);
    EXPECT_LE(fast, 52);
    EXPECT_LT(m_Window->GetShownCharCount(), 200);
}

TEST_F(TextSettingsTest, TheReadTextOptionsAndTheLongWaitFollowThePlayer) {
    Start();
    m_User->m_TextLongWaitTime = 2000;
    m_User->m_FastShowReadedText = false;
    m_User->m_ChangeColorReadedText = false;
    CharsShownOver(kSecond / 10);
    const GxTextLayoutSettings& layout = gx::GetTextLayoutSettings();
    EXPECT_EQ(layout.textLongWaitTime, 2000);
    EXPECT_FALSE(layout.fastShowReadedText);
    EXPECT_FALSE(layout.changeColorReadedText);
    // A read message now appears character by character.
    m_Window->SetMessage(u"既読の文", true, true, false, false);
    EXPECT_EQ(m_Window->GetShownCharCount(), 0);
}

TEST(TextSettingsApplyTest, ReportsWhetherAPlayerSettingChanged) {
    GxTextLayoutSettings layout;
    GxUserConfig user;
    EXPECT_FALSE(gx::ApplyUserTextSettings(user, layout));
    user.m_TextWaitTime = 0;
    EXPECT_TRUE(gx::ApplyUserTextSettings(user, layout));
    EXPECT_EQ(layout.textWaitTime, 0);
    EXPECT_FALSE(gx::ApplyUserTextSettings(user, layout));
    // The game's part comes from the configuration and stays.
    GxSystemConfig config;
    gx::ApplySystemTextSettings(config, layout);
    EXPECT_EQ(layout.fontSizes[2], config.GetFontSize(2));
    EXPECT_EQ(layout.textWaitTime, 0);
}

}  // namespace
