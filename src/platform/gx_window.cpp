/*
 * Keeps one SDL main window and a main-thread message queue. SDL events for that window are
 * translated into Windows-style WM_* messages, with wParam and lParam packed the way a window
 * procedure expects, and appended to a deque alongside the messages the engine posts itself.
 * Translation happens only while PeekMessage, WaitForMessage or GetMessage drain SDL's queue, so
 * nothing arrives between those calls. Pointer position and buttons come from SDL until
 * StartSyntheticInput; after that they come from g_Pointer, which each translated motion and
 * button event updates. Window calls do nothing, or return zero, false or empty, when there is no
 * window.
 */
#include "platform/gx_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "platform/gx_sdl_keys.h"
#include "platform/gx_synthetic_input.h"

namespace {

// Null until CreateMainWindow succeeds and again after DestroyMainWindow; events carrying any
// other window ID are dropped by IsMainWindowEvent.
SDL_Window* g_Window = nullptr;
// Mirrors the last SetMouseCapture request, so a repeated request does not reach SDL a second
// time.
bool g_Capture = false;
// First in, first out: Push appends at the back and GetMessage takes from the front.
std::deque<GxMessage> g_Queue;

// With synthetic input the pointer is the one the translated events describe.
struct TrackedPointer {
    // Set only by StartSyntheticInput; nothing in this file sets it back to false, so once started
    // the real pointer is ignored for the rest of the run.
    bool active = false;
    int x = 0;
    int y = 0;
    // Holds SDL_BUTTON masks, the same layout SDL_GetMouseState returns, so PointerState can hand
    // back either source unchanged.
    Uint32 buttons = 0;
} g_Pointer;

// Either out pointer may be null when the caller wants only the buttons.
Uint32 PointerState(int* x, int* y) {
    if (!g_Pointer.active)
        return SDL_GetMouseState(x, y);
    if (x)
        *x = g_Pointer.x;
    if (y)
        *y = g_Pointer.y;
    return g_Pointer.buttons;
}

// Called for every translated main-window motion and button event even while synthetic input is
// off; the values are read only once it is on.
void TrackPointer(int x, int y) {
    g_Pointer.x = x;
    g_Pointer.y = y;
}

void TrackButton(Uint8 button, bool pressed) {
    // SDL_BUTTON(n) is 1 << (n - 1), so for the right button (3) a press sets mask 4 and a release
    // clears only that bit.
    const Uint32 mask = SDL_BUTTON(button);
    g_Pointer.buttons = pressed ? (g_Pointer.buttons | mask) : (g_Pointer.buttons & ~mask);
}

// Mouse bits follow PointerState and so the synthetic pointer, while Shift and Control always come
// from SDL's modifier state; Alt has no bit here.
GxU32 CurrentKeyState() {
    GxU32 keys = 0;
    Uint32 buttons = PointerState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK)
        keys |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        keys |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK)
        keys |= MK_MBUTTON;
    SDL_Keymod mods = SDL_GetModState();
    if (mods & KMOD_SHIFT)
        keys |= MK_SHIFT;
    if (mods & KMOD_CTRL)
        keys |= MK_CONTROL;
    return keys;
}

// Links one SDL button to its base message and its MK_ bit in the key state.
struct ButtonMessages {
    GxU32 down;  // up is down + 1, double click down + 2
    GxU32 keyBit;
};

// WM_NULL for buttons the window procedure does not know.
ButtonMessages MessagesOfButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return {WM_LBUTTONDOWN, MK_LBUTTON};
        case SDL_BUTTON_RIGHT:
            return {WM_RBUTTONDOWN, MK_RBUTTON};
        case SDL_BUTTON_MIDDLE:
            return {WM_MBUTTONDOWN, MK_MBUTTON};
        default:
            return {WM_NULL, 0};
    }
}

// False without a window, so every event is dropped before CreateMainWindow.
bool IsMainWindowEvent(Uint32 windowId) {
    return g_Window && windowId == SDL_GetWindowID(g_Window);
}

void Push(GxU32 message, std::uintptr_t wParam, std::intptr_t lParam) {
    g_Queue.push_back(GxMessage{message, wParam, lParam});
}

// Packs lParam as Windows key messages do: a repeat count of 1 in the low word, the scancode's low
// 8 bits at bit 16, bit 30 for a repeat or a release, and bit 31 for a release. For example, a
// release with scancode 41 gives 1 | 0x290000 | 1 << 30 | 1 << 31 = 0xC0290001.
std::intptr_t KeyData(const SDL_KeyboardEvent& key, bool up) {
    std::uint32_t data = 1u | ((static_cast<std::uint32_t>(key.keysym.scancode) & 0xFFu) << 16);
    if (key.repeat || up)
        data |= 1u << 30;
    if (up)
        data |= 1u << 31;
    // Going through int32 makes a release negative, and it is sign-extended into a 64-bit intptr_t
    // the way a 32-bit LPARAM would be.
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(data));
}

// Moves, resizes, minimising and restoring all become one WM_WINDOWPOSCHANGED without parameters,
// so receivers must ask GetClientSize for the new size. Any other window event is dropped.
void TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Push(WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Push(WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Push(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Push(WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            Push(WM_WINDOWPOSCHANGED, 0, 0);
            break;
        default:
            break;
    }
}

void TranslateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (IsMainWindowEvent(event.window.windowID))
                TranslateWindowEvent(event.window);
            break;
        case SDL_MOUSEMOTION:
            if (!IsMainWindowEvent(event.motion.windowID))
                break;
            TrackPointer(event.motion.x, event.motion.y);
            Push(WM_MOUSEMOVE, CurrentKeyState(), gx::MakeLParam(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            // Buttons other than left, right and middle map to WM_NULL and are dropped before the
            // tracked pointer changes.
            const ButtonMessages messages = MessagesOfButton(button.button);
            const GxU32 down = messages.down;
            if (down == WM_NULL || !IsMainWindowEvent(button.windowID))
                break;
            bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            TrackPointer(button.x, button.y);
            TrackButton(button.button, pressed);
            GxU32 keys = CurrentKeyState();
            // Forces this button's own bit to match the event, whichever source PointerState read,
            // so wParam never disagrees with the message.
            keys = pressed ? (keys | messages.keyBit) : (keys & ~messages.keyBit);
            // The second press of a pair arrives as a double click, as with a double-click window
            // class.
            GxU32 message = !pressed                                         ? down + 1
                            : (button.clicks >= 2 && button.clicks % 2 == 0) ? down + 2
                                                                             : down;
            // The message uses SDL's click count: 1 gives down, 2 gives down + 2, 3 gives down
            // again and 4 gives down + 2. Every release gives down + 1.
            Push(message, keys, gx::MakeLParam(button.x, button.y));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (!IsMainWindowEvent(event.wheel.windowID))
                break;
            // Flipped wheels are negated so positive always means away from the user, and a purely
            // horizontal event (y = 0) is dropped.
            int steps = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            if (steps == 0)
                break;
            int x = 0;
            int y = 0;
            // The wheel event's own position is not used. The position comes from PointerState, so
            // under synthetic input it is the last position a motion or button event reported.
            PointerState(&x, &y);
            // The key state and the scaled delta share one wParam; two steps toward the user give
            // -2 × WHEEL_DELTA.
            Push(WM_MOUSEWHEEL,
                 gx::MakeWParam(static_cast<int>(CurrentKeyState()), steps * WHEEL_DELTA),
                 gx::MakeLParam(x, y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (!IsMainWindowEvent(event.key.windowID))
                break;
            GxU32 virtualKey = gx::SdlKeyToVirtualKey(event.key.keysym.sym);
            // Keys with no virtual-key mapping produce no message at all.
            if (virtualKey == 0)
                break;
            bool up = event.type == SDL_KEYUP;
            Push(up ? WM_KEYUP : WM_KEYDOWN, virtualKey, KeyData(event.key, up));
            break;
        }
        default:
            break;
    }
}

// Never blocks; it translates everything SDL has queued at this moment.
void GatherEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateEvent(event);
}

// The offscreen and dummy video drivers cannot wait for an event: SDL then polls every
// millisecond, a few percent of a core while the game rests. Only events other threads push
// reach them, so sleeping in steps of about a frame serves them as well at a fraction of it.
bool VideoDriverWaitsForEvents() {
    // A null driver name counts as not waiting, so the polling path is taken.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// About one frame at 50 frames per second.
constexpr Uint32 kPolledWaitStepMilliseconds = 20;

bool WaitByPolling(std::uint32_t timeoutMilliseconds) {
    // The 64-bit deadline cannot overflow for any 32-bit timeout. The queue is checked before the
    // deadline, so a timeout of 0 still gathers once.
    const Uint64 deadline = SDL_GetTicks64() + timeoutMilliseconds;
    for (;;) {
        GatherEvents();
        if (!g_Queue.empty())
            return true;
        const Uint64 now = SDL_GetTicks64();
        if (now >= deadline)
            return false;
        // Sleeps the smaller of the time left and one step. For a 50 ms timeout that is 20, 20 and
        // then 10 ms, after which the next pass gathers once more and returns false.
        SDL_Delay(
            static_cast<Uint32>(std::min<Uint64>(deadline - now, kPolledWaitStepMilliseconds)));
    }
}

}  // namespace

namespace gx {

bool CreateMainWindow(const GxWindowDesc& desc) {
    // A second call keeps the existing window and ignores the new desc.
    if (g_Window)
        return true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (desc.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string title = Utf16ToUtf8(desc.title);
    g_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                desc.clientWidth, desc.clientHeight, flags);
    if (!g_Window) {
        LogErrorNarrow("Error/CreateMainWindow/ウィンドウを作成できません: %s\n",
                       std::string_view(SDL_GetError()));
        return false;
    }
    // Sets the standard arrow explicitly, so the window starts with the system cursor.
    SDL_SetCursor(SDL_GetDefaultCursor());
    return true;
}

void DestroyMainWindow() {
    if (!g_Window)
        return;
    // Capture is released first, so HasMouseCapture is not left true without a window.
    SetMouseCapture(false);
    SDL_DestroyWindow(g_Window);
    g_Window = nullptr;
}

bool HasMainWindow() {
    return g_Window != nullptr;
}

void* GetNativeWindow() {
    return g_Window;
}

void SetMainWindowTitle(std::u16string_view title) {
    if (!g_Window)
        return;
    SDL_SetWindowTitle(g_Window, Utf16ToUtf8(title).c_str());
}

std::u16string GetMainWindowTitle() {
    return g_Window ? Utf8ToUtf16(SDL_GetWindowTitle(g_Window)) : std::u16string();
}

bool SetMainWindowFullScreen(bool fullScreen) {
    if (!g_Window)
        return false;
    // SDL returns 0 on success, which becomes true here.
    return SDL_SetWindowFullscreen(g_Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void GetClientSize(int& width, int& height) {
    width = 0;
    height = 0;
    if (!g_Window || (SDL_GetWindowFlags(g_Window) & SDL_WINDOW_MINIMIZED))
        return;
    SDL_GetWindowSize(g_Window, &width, &height);
}

void GetCursorClientPosition(int& x, int& y) {
    x = 0;
    y = 0;
    PointerState(&x, &y);
}

void StartSyntheticInput() {
    // Restarting zeroes the position and buttons, so no held button, real or earlier synthetic,
    // carries over.
    g_Pointer = TrackedPointer{};
    g_Pointer.active = true;
}

bool IsSyntheticInputStarted() {
    return g_Pointer.active;
}

std::uint32_t GetMainWindowId() {
    return g_Window ? SDL_GetWindowID(g_Window) : 0;
}

void SetMouseCapture(bool capture) {
    // Skipping repeated requests keeps the SDL_CaptureMouse calls in matching on/off pairs.
    if (capture == g_Capture)
        return;
    g_Capture = capture;
    // Capture needs input focus; without it the flag still pairs button down and up.
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool HasMouseCapture() {
    return g_Capture;
}

bool IsVirtualKeyDown(GxU32 virtualKey) {
    // Modifiers come from SDL's modifier state, mouse buttons go through PointerState, and every
    // other key uses the scancode table below.
    SDL_Keymod mods = SDL_GetModState();
    switch (virtualKey) {
        case VK_CONTROL:
            return (mods & KMOD_CTRL) != 0;
        case VK_SHIFT:
            return (mods & KMOD_SHIFT) != 0;
        case VK_MENU:
            return (mods & KMOD_ALT) != 0;
        case VK_LBUTTON:
            return (PointerState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
        case VK_RBUTTON:
            return (PointerState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0;
        case VK_MBUTTON:
            return (PointerState(nullptr, nullptr) & SDL_BUTTON_MMASK) != 0;
        default:
            break;
    }
    SDL_Scancode scancode = VirtualKeyToSdlScancode(virtualKey);
    if (scancode == SDL_SCANCODE_UNKNOWN)
        return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // The scancode is checked against the length SDL reports before the array is indexed.
    return scancode < count && state[scancode] != 0;
}

void PostMessage(GxU32 message, std::uintptr_t wParam, std::intptr_t lParam) {
    Push(message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    // The exit code is cast through intptr_t so a negative code is sign-extended; for example -1
    // gives a wParam with every bit set.
    Push(WM_QUIT, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(exitCode)), 0);
}

bool PeekMessage() {
    // Without the SDL events subsystem, only messages posted with PostMessage can be waiting.
    if (SDL_WasInit(SDL_INIT_EVENTS))
        GatherEvents();
    return !g_Queue.empty();
}

bool WaitForMessage(std::uint32_t timeoutMilliseconds) {
    // Returns at once without waiting out the timeout when the events subsystem is not
    // initialised.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return !g_Queue.empty();
    GatherEvents();
    if (!g_Queue.empty())
        return true;
    if (!VideoDriverWaitsForEvents())
        return WaitByPolling(timeoutMilliseconds);
    SDL_Event event;
    // If the event that wakes this call is for another window or has no translation, the queue
    // stays empty and the result is false before the timeout has run out.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMilliseconds))) {
        TranslateEvent(event);
        GatherEvents();
    }
    return !g_Queue.empty();
}

bool GetMessage(GxMessage& message) {
    // Waits in 100 ms slices until something is queued. If the events subsystem is not initialised
    // while the queue is empty, it hands back a WM_QUIT made here.
    while (g_Queue.empty()) {
        if (!SDL_WasInit(SDL_INIT_EVENTS)) {
            message = GxMessage{WM_QUIT, 0, 0};
            return false;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100)) {
            TranslateEvent(event);
            GatherEvents();
        }
    }
    message = g_Queue.front();
    g_Queue.pop_front();
    // A queued WM_QUIT is still removed and copied out, with the exit code in its wParam, before
    // false is returned.
    return message.message != WM_QUIT;
}

void ClearMessageQueue() {
    g_Queue.clear();
}

}  // namespace gx
