/*
 * Drives the platform layer through SDL: each test opens an 800 by 600 main window, pushes
 * hand-built SDL events and checks the Windows-style messages they turn into, along with posted
 * messages, timed waits and the message box. The platform is started once for the whole suite and
 * shut down after the last test. Before each test the window is created and whatever its creation
 * queued is drained, so Translate sees only the messages of the event it pushes. Teardown destroys
 * the window and clears the queue so nothing carries into the next test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/gx_message_box.h"
#include "platform/gx_platform.h"
#include "platform/gx_window.h"

namespace {

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gx::InitPlatform(true)); }
    static void TearDownTestSuite() { gx::ShutdownPlatform(); }
    void SetUp() override {
        ASSERT_TRUE(gx::CreateMainWindow(GxWindowDesc{u"テスト", 800, 600, false}));
        Drain();
    }
    void TearDown() override {
        gx::DestroyMainWindow();
        gx::ClearMessageQueue();
    }
    static void Drain() {
        GxMessage message;
        // PeekMessage only reports that a message is waiting and GetMessage takes it off, so the
        // loop ends with the queue empty.
        while (gx::PeekMessage())
            gx::GetMessage(message);
    }
    // Every event built below carries this id, tying it to the window created in SetUp.
    static Uint32 WindowId() {
        return SDL_GetWindowID(static_cast<SDL_Window*>(gx::GetNativeWindow()));
    }
    // The first message of the given id after pushing `event`.
    static GxMessage Translate(SDL_Event event, GxU32 wanted) {
        SDL_PushEvent(&event);
        GxMessage message;
        // Other messages the event produces are read and dropped; if the wanted one never comes a
        // default GxMessage is returned, so the caller's check on .message fails visibly.
        while (gx::PeekMessage()) {
            gx::GetMessage(message);
            if (message.message == wanted)
                return message;
        }
        return GxMessage{};
    }
    static SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = WindowId();
        event.button.button = button;
        // The state follows the type, so a down event is always pressed and an up event released.
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // A down event with clicks of 2 is what yields the double-click message in the mouse test.
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = WindowId();
        event.key.keysym.sym = key;
        // The scancode is derived from the keycode so both fields name the same key.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        return event;
    }
    static SDL_Event Window(Uint8 kind) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = kind;
        return event;
    }
};

TEST_F(WindowTest, WindowHasNativeHandleAndClientSize) {
    EXPECT_NE(gx::GetNativeWindow(), nullptr);
    int width = 0;
    int height = 0;
    gx::GetClientSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(WindowTest, MouseButtonsBecomeDownUpAndDoubleClickMessages) {
    GxMessage down =
        Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 40, 30), WM_LBUTTONDOWN);
    EXPECT_EQ(down.message, WM_LBUTTONDOWN);
    // The position rides in lParam: x = 40 in the signed low word and y = 30 in the signed high
    // word.
    EXPECT_EQ(gx::SignedLowWord(static_cast<std::uintptr_t>(down.lParam)), 40);
    EXPECT_EQ(gx::SignedHighWord(static_cast<std::uintptr_t>(down.lParam)), 30);
    // wParam holds the buttons that are down, so the left button's flag is set on its own press.
    EXPECT_NE(down.wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(
        Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 40, 30), WM_LBUTTONUP).message,
        WM_LBUTTONUP);
    EXPECT_EQ(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 40, 30), WM_LBUTTONDBLCLK)
                  .message,
              WM_LBUTTONDBLCLK);
    EXPECT_EQ(
        Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, 2), WM_RBUTTONDOWN).message,
        WM_RBUTTONDOWN);
    EXPECT_EQ(
        Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1, 2), WM_MBUTTONUP).message,
        WM_MBUTTONUP);
}

TEST_F(WindowTest, WheelCarriesSignedDeltaInTheHighWord) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    event.wheel.y = -2;
    GxMessage wheel = Translate(event, WM_MOUSEWHEEL);
    EXPECT_EQ(wheel.message, WM_MOUSEWHEEL);
    // The high word carries the delta scaled per notch and keeps its sign: y = -2 gives -2 × 120 =
    // -240.
    EXPECT_EQ(gx::SignedHighWord(wheel.wParam), -240);
}

TEST_F(WindowTest, KeysArriveAsVirtualKeyCodes) {
    // Letters arrive as their upper-case character, digits as their own character, and the left
    // control key as the generic control code.
    struct {
        SDL_Keycode key;
        GxU32 virtualKey;
    } const cases[] = {{SDLK_F5, VK_F5},
                       {SDLK_a, 'A'},
                       {SDLK_7, '7'},
                       {SDLK_RETURN, VK_RETURN},
                       {SDLK_ESCAPE, VK_ESCAPE},
                       {SDLK_LCTRL, VK_CONTROL},
                       {SDLK_UP, VK_UP}};
    for (const auto& c : cases) {
        GxMessage down = Translate(Key(SDL_KEYDOWN, c.key), WM_KEYDOWN);
        EXPECT_EQ(down.wParam, c.virtualKey) << c.key;
        GxMessage up = Translate(Key(SDL_KEYUP, c.key), WM_KEYUP);
        EXPECT_EQ(up.wParam, c.virtualKey) << c.key;
        EXPECT_NE(static_cast<std::uint32_t>(up.lParam) & 0x80000000u,
                  0u);  // transition bit of a release
    }
}

TEST_F(WindowTest, WindowEventsAndPostedMessages) {
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_CLOSE), WM_CLOSE).message, WM_CLOSE);
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_MOVED), WM_WINDOWPOSCHANGED).message,
              WM_WINDOWPOSCHANGED);
    GxMessage activate = Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), WM_ACTIVATE);
    EXPECT_EQ(activate.wParam, WA_ACTIVE);
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), WM_ACTIVATE).wParam, WA_INACTIVE);

    // Posted messages come back in order; GetMessage returns true for the ordinary WM_DESTROY and
    // false for WM_QUIT, while still filling in its wParam of 3.
    gx::PostMessage(WM_DESTROY);
    gx::PostQuitMessage(3);
    GxMessage message;
    ASSERT_TRUE(gx::PeekMessage());
    EXPECT_TRUE(gx::GetMessage(message));
    EXPECT_EQ(message.message, WM_DESTROY);
    EXPECT_FALSE(gx::GetMessage(message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

// Headless drivers cannot wait for an event themselves; the wait still ends when another thread
// pushes one, and ends empty-handed when its time is up.
TEST_F(WindowTest, AWaitEndsWithAnEventFromAnotherThreadOrItsTime) {
    // With nothing queued, the 30 wait runs out on its own and reports false.
    EXPECT_FALSE(gx::WaitForMessage(30));
    std::thread pusher([] {
        SDL_Delay(50);
        SDL_Event event = Key(SDL_KEYDOWN, SDLK_a);
        SDL_PushEvent(&event);
    });
    // The long limit only bounds a hung test; the key event pushed after the 50 ms delay is what
    // ends the wait.
    const bool woken = gx::WaitForMessage(60'000);
    // Joining before the assertion keeps a failed ASSERT from leaving with a joinable thread,
    // whose destructor would call std::terminate.
    pusher.join();
    ASSERT_TRUE(woken);
    GxMessage message;
    ASSERT_TRUE(gx::GetMessage(message));
    EXPECT_EQ(message.message, WM_KEYDOWN);
}

TEST_F(WindowTest, MessageBoxGoesToStderrWhenHeadless) {
    testing::internal::CaptureStderr();
    // The format is printf-like over UTF-16 arguments: %s and %d with 7 give 既に起動中です7, which must
    // show up in stderr along with the title.
    gx::ShowMessage(u"Title", u"%s%d", u"既に起動中です", 7);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Title"), std::string::npos);
    EXPECT_NE(err.find("既に起動中です7"), std::string::npos);
}

}  // namespace
