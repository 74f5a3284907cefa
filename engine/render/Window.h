#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (through epoxy), resizable
// portrait by default. Works on a desktop, under xvfb-run and with SDL_VIDEODRIVER=offscreen
// (EGL on Mesa's software renderer). Headless runs never make one. A window run's loop:
//
//   engine::Window window({.width = 720, .height = 1280});
//   auto* renderer = rt.AddSubsystem(std::make_unique<engine::Renderer>(&window));
//   while (!window.quitRequested()) {
//       const engine::WindowEvents ev = window.PollEvents([&](const SDL_Event& e) { /* input */ });
//       if (ev.focusChanged) rt.SendApplicationFocus(window.focused());
//       rt.Frame(window.minimised() ? 0.f : realDt);  // the game clock waits while minimised
//   }
//   renderer->SaveScreenshot("shot.png");  // the last frame drawn, any time after a frame
#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/Screen.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 720;    // pixels
    int height = 1280;  // pixels
    std::string title = "Tetherdash";
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // tests that only read pixels back
};

// What one PollEvents() saw, besides the events handed to the caller.
struct WindowEvents {
    bool quit = false;          // close button, Alt+F4, SIGINT
    bool focusChanged = false;  // `focused` then says which way
    bool minimisedChanged = false;
    bool resized = false;
};

class Window {
public:
    // Throws std::runtime_error naming SDL's error when no window or GL 3.3 context can be made:
    // a run that asked for pictures must not carry on drawing nothing.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue. Every event (touches, mouse, keys...) goes to `forward` when given;
    // quit, focus and minimise are also tracked here.
    WindowEvents PollEvents(const std::function<void(const SDL_Event&)>& forward = {});
    void SwapBuffers();
    void SetSize(int width, int height);

    // Size of the drawable in pixels (may differ from the window size on high-density screens).
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool minimised() const { return m_minimised; }
    bool focused() const { return m_focused; }
    bool quitRequested() const { return m_quit; }
    // The platform's safe-area insets in drawable pixels. SDL 2 tells of no notch; on phones the
    // display's usable bounds (what the system leaves to apps) say what a full-screen window
    // covers beyond them. Desktop windows: none.
    SafeInsets PlatformSafeArea() const;
    SDL_Window* sdlWindow() const { return m_window; }
    // "OpenGL 4.5 (Core Profile) Mesa ... llvmpipe", for logs.
    const std::string& glDescription() const { return m_glDescription; }

    // Bumped each time a GL context is made; 0 while none exists. GPU handles made under another
    // generation belong to a context that is gone and must not be deleted.
    static uint32_t ContextGeneration();

private:
    void UpdateDrawableSize();
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_minimised = false;
    bool m_focused = true;
    bool m_quit = false;
    std::string m_glDescription;
};

}  // namespace engine
