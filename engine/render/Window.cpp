/*
 * Opens an SDL window with an OpenGL 3.3 core context and tracks its size, focus, minimise and
 * quit state. The constructor brings up SDL video, the window, the context and the version check
 * in that order, as each step needs the one before. PollEvents then drains the queue, updates the
 * stored state and reports what changed. File-level counters record how many windows use SDL video
 * and which context generation is live, so GPU handles can be matched to the context that made
 * them.
 */
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Grows with each context and is not reset, so a number is not handed out again after its window
// closes; g_liveGeneration is the one that drops back to 0.
uint32_t g_generation = 0;
uint32_t g_liveGeneration = 0;
uint32_t g_sdlVideoUsers = 0;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("cannot open the game window: " + what + ": " + SDL_GetError());
}
}  // namespace

uint32_t Window::ContextGeneration() {
    return g_liveGeneration;
}

Window::Window(const WindowOptions& options) {
    if (g_sdlVideoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("SDL video");
    // Counted after the initialisation succeeded, so a throw above leaves the count as it was.
    ++g_sdlVideoUsers;
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!m_window) {
        --g_sdlVideoUsers;
        if (g_sdlVideoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("SDL_CreateWindow");
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        SDL_DestroyWindow(m_window);
        --g_sdlVideoUsers;
        if (g_sdlVideoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("an OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Epoxy reports ten times the major version plus the minor, so 3.3 reads as 33. It asks the
    // current context, hence the call after SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(m_context);
        SDL_DestroyWindow(m_window);
        --g_sdlVideoUsers;
        throw std::runtime_error("cannot open the game window: the driver offers OpenGL " +
                                 std::to_string(epoxy_gl_version()) + ", 33 is needed");
    }
    // The swap interval belongs to the current context, so this too has to follow
    // SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Published only once the context has passed the version check.
    g_liveGeneration = ++g_generation;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_glDescription =
        std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
    UpdateDrawableSize();
}

Window::~Window() {
    // Cleared before the context goes, so handles released later see that their generation is no
    // longer live.
    g_liveGeneration = 0;
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (--g_sdlVideoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    // Falls back to window units when the drawable has no size yet.
    if (m_width <= 0 || m_height <= 0) SDL_GetWindowSize(m_window, &m_width, &m_height);
}

WindowEvents Window::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // m_quit stays set for the window's life, while out.quit covers this one call.
            m_quit = true;
            out.quit = true;
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(m_window)) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Reported only when the state flips: a minimise followed by a hide in one
                    // poll counts as one change.
                    if (!m_minimised) out.minimisedChanged = true;
                    m_minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (m_minimised) out.minimisedChanged = true;
                    m_minimised = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!m_focused) out.focusChanged = true;
                    m_focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (m_focused) out.focusChanged = true;
                    m_focused = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // SDL can send both size events for one resize. Querying the size again is
                    // harmless, and `resized` is a flag, not a count.
                    UpdateDrawableSize();
                    out.resized = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    out.quit = true;
                    break;
                default:
                    break;
            }
        }
        // Forwarded after the state above is updated, so the callback can already read the new
        // focus or size.
        if (forward) forward(e);
    }
    return out;
}

SafeInsets Window::PlatformSafeArea() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    const int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
    if (w <= 0 || h <= 0) return {};
    // Window units to drawable pixels (they differ on high-density screens).
    const float sx = static_cast<float>(m_width) / static_cast<float>(w);
    const float sy = static_cast<float>(m_height) / static_cast<float>(h);
    // How far a reaches beyond b, never negative: a window at y = 0 with usable space from y = 40
    // gives 40 units, or 80 pixels at a scale of 2.
    auto over = [](int a, int b) { return static_cast<float>(std::max(0, a - b)); };
    // The order is top, right, bottom, left.
    return {over(usable.y, y) * sy, over(x + w, usable.x + usable.w) * sx, over(y + h, usable.y + usable.h) * sy,
            over(usable.x, x) * sx};
#else
    return {};
#endif
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_window);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    // Refreshes the stored size at once instead of waiting for the resize event to be polled.
    UpdateDrawableSize();
}

}  // namespace engine
