/*
 * Wraps an SDL window and its OpenGL 3.3 core context behind untyped pointers. CreateForWindow
 * attaches a context to a caller's window without owning it; CreateHidden may start the video
 * subsystem and makes a hidden window of its own, then goes through CreateForWindow and records in
 * m_OwnsWindow and m_OwnsVideo what the destructor must undo. The other methods pass the stored
 * window and context to SDL; SetSwapInterval acts on whichever context is current.
 */
#include "platform/gx_gl_context.h"

#include <SDL.h>

#include "base/gx_log.h"
#include "base/gx_string.h"

namespace {

// SDL reads these attributes when the next context is created, so this runs before each
// SDL_GL_CreateContext; no depth or stencil buffer is asked for.
void RequestCoreProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

// Tears down in reverse order of creation: the context before its window, and the video subsystem
// last, only when this object started it.
GxGLContext::~GxGLContext() {
    if (m_Context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    if (m_OwnsWindow && m_Window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    if (m_OwnsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GxGLContext> GxGLContext::CreateForWindow(void* window) {
    if (!window)
        return nullptr;
    RequestCoreProfile();
    SDL_GLContext context = SDL_GL_CreateContext(static_cast<SDL_Window*>(window));
    if (!context) {
        gx::LogError(u"Error/GxGLContext SDL_GL_CreateContext Failed(%s)\n",
                     std::string_view(SDL_GetError()));
        return nullptr;
    }
    // Both ownership flags start false, so destroying this object leaves the caller's window
    // alone.
    std::unique_ptr<GxGLContext> made(new GxGLContext);
    made->m_Window = window;
    made->m_Context = context;
    // Makes the new context current on this thread so GL calls can follow at once; the result is
    // not checked.
    made->MakeCurrent();
    return made;
}

std::unique_ptr<GxGLContext> GxGLContext::CreateHidden(int width, int height) {
    bool startedVideo = false;
    // Starts video only when it is not yet running, and remembers that so teardown quits only what
    // was started here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            gx::LogError(u"Error/GxGLContext SDL_Init Failed(%s)\n",
                         std::string_view(SDL_GetError()));
            return nullptr;
        }
        startedVideo = true;
    }
    RequestCoreProfile();
    SDL_Window* window = SDL_CreateWindow("gx", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        gx::LogError(u"Error/GxGLContext SDL_CreateWindow Failed(%s)\n",
                     std::string_view(SDL_GetError()));
        if (startedVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GxGLContext> made = CreateForWindow(window);
    // No object owns the window yet, so the window and any video start are undone by hand.
    if (!made) {
        SDL_DestroyWindow(window);
        if (startedVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The flags are set only after success, so every earlier return has done its own cleanup.
    made->m_OwnsWindow = true;
    made->m_OwnsVideo = startedVideo;
    return made;
}

bool GxGLContext::MakeCurrent() {
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window),
                              static_cast<SDL_GLContext>(m_Context)) == 0;
}

bool GxGLContext::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void GxGLContext::SwapWindow() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window));
}

void GxGLContext::GetDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}

void GxGLContext::SetWindowStyle(bool fullScreen, int width, int height) {
    SDL_Window* window = static_cast<SDL_Window*>(m_Window);
    if (fullScreen) {
        // A borderless, always-on-top window the size of the desktop at the origin, not an
        // exclusive display mode; if the desktop mode cannot be read, the given width and height
        // are used.
        int w = width, h = height, rate = 0;
        GetDesktopMode(w, h, rate);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, 0, 0);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // A window this object made was created hidden and stays hidden; a caller's window is shown.
    if (!m_OwnsWindow)
        SDL_ShowWindow(window);
}

bool GxGLContext::GetDesktopMode(int& width, int& height, int& refreshRate) {
    SDL_DisplayMode mode;
    // Only display 0 is asked.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    refreshRate = mode.refresh_rate;
    return true;
}

int GxGLContext::GetDisplayCount() {
    return SDL_GetNumVideoDisplays();
}
