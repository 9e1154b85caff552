/*
 * Injects made-up mouse, wheel, key and window-close events into SDL's event queue for the main
 * window, so they reach the ordinary event loop as user input would. Each public function asks
 * GetMainWindowId for the target and fills an SDL_Event, which Queue stamps and pushes. Key names
 * become keycodes through KeyOfName, which falls back to a built-in mapping when SDL has no
 * keyboard layout yet.
 */
#include "platform/gx_synthetic_input.h"

#include <SDL.h>

#include <string>

#include "platform/gx_sdl_keys.h"
#include "platform/gx_window.h"

namespace {

bool Queue(SDL_Event& event) {
    // Without the event subsystem nothing is pushed and false is returned.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    event.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 1 when queued, 0 when an event filter dropped the event and a negative
    // value on error; only 1 counts.
    return SDL_PushEvent(&event) == 1;
}

// The keycode that the default keyboard layout gives a scancode; also before the video system
// (which loads the layout) has started.
SDL_Keycode DefaultKeyOfScancode(SDL_Scancode scancode) {
    if (SDL_Keycode key = SDL_GetKeyFromScancode(scancode); key != SDLK_UNKNOWN)
        return key;
    // Letters and digits 1 to 9 have consecutive scancodes and keycodes, so an offset maps them:
    // SDL_SCANCODE_C gives SDLK_a + 2, which is SDLK_c.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return SDLK_a + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return SDLK_1 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        // The 0 scancode follows 9 while the 0 keycode precedes 1, so neither offset covers it.
        case SDL_SCANCODE_0:
            return SDLK_0;
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE:
            return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        default:
            return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
}

SDL_Keycode KeyOfName(std::string_view keyName) {
    if (keyName.empty())
        return SDLK_UNKNOWN;
    const std::string name(keyName);
    // A single character such as "a" is looked up as a key name directly; longer names such as
    // "Return" go through their scancode.
    if (name.size() == 1)
        return SDL_GetKeyFromName(name.c_str());
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    return scancode == SDL_SCANCODE_UNKNOWN ? SDLK_UNKNOWN : DefaultKeyOfScancode(scancode);
}

bool QueueKey(SDL_Keycode key, bool pressed, std::uint32_t window) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.sym = key;
    // The scancode is derived back from the keycode and no modifier is set, so a synthetic key
    // never looks shifted.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = KMOD_NONE;
    return Queue(event);
}

}  // namespace

namespace gx {

bool PushSyntheticMouseMove(int x, int y) {
    const std::uint32_t window = GetMainWindowId();
    // Each push fails when GetMainWindowId returns 0.
    if (window == 0)
        return false;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    return Queue(event);
}

bool PushSyntheticMouseButton(int x, int y, GxSyntheticButton button, bool pressed) {
    const std::uint32_t window = GetMainWindowId();
    if (window == 0)
        return false;
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = button == GxSyntheticButton::Left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    // Each press or release counts as a single click.
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return Queue(event);
}

bool PushSyntheticMouseWheel(int steps) {
    const std::uint32_t window = GetMainWindowId();
    if (window == 0)
        return false;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window;
    // Positive steps scroll away from the user, as SDL counts wheel motion.
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Queue(event);
}

bool PushSyntheticKeyPress(std::string_view keyName) {
    const std::uint32_t window = GetMainWindowId();
    const SDL_Keycode key = KeyOfName(keyName);
    if (window == 0 || key == SDLK_UNKNOWN)
        return false;
    // The release is queued only when the press was, so a failed press never leaves a lone key-up.
    return QueueKey(key, true, window) && QueueKey(key, false, window);
}

bool PushSyntheticWindowClose() {
    const std::uint32_t window = GetMainWindowId();
    if (window == 0)
        return false;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return Queue(event);
}

bool IsSyntheticKeyName(std::string_view keyName) {
    const SDL_Keycode key = KeyOfName(keyName);
    // The key must also map to a nonzero value through SdlKeyToVirtualKey, not just be known to
    // SDL.
    return key != SDLK_UNKNOWN && SdlKeyToVirtualKey(key) != 0;
}

}  // namespace gx
