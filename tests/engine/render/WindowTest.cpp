/*
 * Pushes made-up SDL events into the queue, lets PollEvents drain them, and checks both what it
 * returns and what the window remembers. The returned flags describe changes seen in that one
 * call, while focused(), minimised() and quitRequested() hold the state between calls. The
 * remaining tests draw with that state: a minimised window must keep its last picture, and a
 * resized one must give images of its new size.
 */
#include <SDL.h>

#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

void PushWindowEvent(Window& w, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Window events carry the ID of the window they concern, so the pushed event has to name this
    // one.
    e.window.windowID = SDL_GetWindowID(w.sdlWindow());
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST_F(RenderTest, WindowTracksFocusMinimiseAndQuitAndForwardsEveryEvent) {
    // A leftover window event would raise the forwarded count above the one that the first step
    // expects.
    m_window->PollEvents();  // drain what the driver queued on its own
    struct Step {
        Uint8 event;
        bool focusChanged, focused, minimisedChanged, minimised;
    };
    // The steps build on each other and cannot be reordered: the first expects the window to start
    // focused, and the restore step expects it to be minimised by the step before.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true, false, false, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, false, false, false, false},  // no change the second time
        {SDL_WINDOWEVENT_MINIMIZED, false, false, true, true},
        {SDL_WINDOWEVENT_RESTORED, false, false, true, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, true, false, false},
    };
    for (const Step& s : steps) {
        PushWindowEvent(*m_window, s.event);
        int forwarded = 0;
        const WindowEvents ev =
            m_window->PollEvents([&](const SDL_Event& e) { forwarded += e.type == SDL_WINDOWEVENT; });
        EXPECT_EQ(forwarded, 1);
        EXPECT_EQ(ev.focusChanged, s.focusChanged) << int(s.event);
        EXPECT_EQ(m_window->focused(), s.focused) << int(s.event);
        EXPECT_EQ(ev.minimisedChanged, s.minimisedChanged) << int(s.event);
        EXPECT_EQ(m_window->minimised(), s.minimised) << int(s.event);
    }
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5f;
    SDL_PushEvent(&touch);
    // A value no touch would report, so 0.5 can only have come through the callback.
    float seenX = -1.f;
    m_window->PollEvents([&](const SDL_Event& e) {
        if (e.type == SDL_FINGERDOWN) seenX = e.tfinger.x;
    });
    EXPECT_FLOAT_EQ(seenX, 0.5f);
    // Checked before the quit event is pushed, so the true values below are due to that event.
    EXPECT_FALSE(m_window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(m_window->PollEvents().quit);
    EXPECT_TRUE(m_window->quitRequested());
}

TEST_F(RenderTest, NothingIsDrawnWhileMinimisedAndTheLastFrameStaysReadable) {
    MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    MeshRenderer* r = MakeShape("box", Vec3(0), Colored(Vec4(1, 0, 0, 1), ShaderKind::Unlit));
    const Rgb before = PixelAt(Frame(), 360, 640);
    PushWindowEvent(*m_window, SDL_WINDOWEVENT_MINIMIZED);
    // The window learns that it is minimised only by polling; without this the next Frame could
    // still draw.
    m_window->PollEvents();
    // The colour changes while nothing may be drawn. An exact match with the earlier pixel then
    // shows that the old frame was kept, and green after the restore shows that the change was not
    // lost.
    r->material()->SetColor(Vec4(0, 1, 0, 1));
    const Rgb during = PixelAt(Frame(), 360, 640);
    EXPECT_EQ(Distance(before, during), 0);
    PushWindowEvent(*m_window, SDL_WINDOWEVENT_RESTORED);
    m_window->PollEvents();
    EXPECT_LT(Distance(PixelAt(Frame(), 360, 640), Rgb{0, 255, 0}), 12);
}

}  // namespace

namespace {

TEST_F(RenderTest, AResizedWindowGetsFramesOfItsNewSizeAndTheSameScreenMapping) {
    Camera* cam = MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    MakeShape("sphere", Vec3(1, 1, 0), Colored(Vec4(1, 0, 0, 1), ShaderKind::Unlit));
    m_window->SetSize(360, 640);
    const Image small = Frame();
    // The small image has already been read back and keeps its 360x640 size. Growing the window
    // again lets the final Frame check the change in the other direction.
    m_window->SetSize(720, 1280);
    ASSERT_EQ(small.width, 360);
    ASSERT_EQ(small.height, 640);
    // Reference coordinates stay 720x1280 whatever the window's size.
    const Vec3 s = cam->WorldToScreenPoint(Vec3(1, 1, 0));
    // The window was half the reference size on both axes, so a reference point such as (480, 520)
    // is found at (240, 260).
    const Rgb c = PixelAt(small, static_cast<int>(s.x / 2.f), static_cast<int>(s.y / 2.f));
    EXPECT_LT(Distance(c, Rgb{255, 0, 0}), 12);
    EXPECT_EQ(Frame().width, 720);
}

}  // namespace
